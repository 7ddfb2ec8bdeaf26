// Monkey runs: 10,000 seeded random keys in each topic of VLABH001; every
// run must come back to the menu and end through its main-menu row.
#include <gtest/gtest.h>

#include <string>

#include "display_screen.h"

namespace vlab::test {
namespace {

// Every kind of key a topic sees, without Enter (and "M", which leaves the
// multiplexing and LCD topics): letters of both cases, digits, signs,
// control and extended keys, high codes, and pauses for the clock.
const std::string TopicKeys =
    "a b c d e f g n x A B C D E F G N Z 0 1 2 3 4 5 9 + - * / ? , \" Space Esc Tab Backspace "
    "Up Down Left Right Home End PgUp PgDn Del Ins F1 type:\xc3\xa9 type:\xc3\xbf wait:0.4 wait:1.1";

TEST(Vlabh001Monkey, TenThousandRandomKeysInEachTopicEndNormally) {
    for (int topic = 1; topic <= 5; ++topic) {
        SCOPED_TRACE(topic);
        const std::string keys = open_topic(topic) + random_keys(static_cast<std::uint64_t>(topic), 10000, TopicKeys) +
                                 "Enter End Enter";
        const CourseRun run = run_course_program("VLABH001", keys);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.started, "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab::test
