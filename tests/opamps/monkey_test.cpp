// Monkey run: 10,000 seeded random keys in each topic of VLABG001; the run
// must end normally, back through the menu's main-menu row.
#include <gtest/gtest.h>

#include <string>

#include "opamps_screen.h"

namespace vlab::test {
namespace {

// Everything but "M" (which would leave the topic): value and selection
// keys weighted up, digits, letters, cursor and editing keys.
const std::string TopicKeys =
    "+ - * / + - * / 1 2 3 4 5 6 7 8 9 0 v V f F b B n N s S v f b n + + - - * / x q ? Enter Esc Space Tab Backspace "
    "Up Down Left Right Home End PgUp PgDn Del Ins F1";

// One run through all five topics, so that the selection of one topic is
// carried into the next; each topic takes 10,000 keys, then "m" and the
// menu moves on to the next topic; at the end the main-menu row.
TEST(Vlabg001Monkey, TenThousandRandomKeysInEachTopicEndNormally) {
    std::string keys;
    for (int topic = 1; topic <= 5; ++topic)
        keys += "Home " + enter_topic(topic) + random_keys(static_cast<std::uint64_t>(topic), 10000, TopicKeys) + "m ";
    const CourseRun run = run_course_program("VLABG001", keys + "End Enter");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.started, "VLABMENU");
}

}  // namespace
}  // namespace vlab::test
