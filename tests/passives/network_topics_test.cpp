// What the resistor and capacitor network topics (3 and 4) do alike: keys
// with no command for the screen as it stands change no pixel.
#include <gtest/gtest.h>

#include <string>

#include "passives_screen.h"

namespace vlab::test {
namespace {

struct IgnoredKeys {
    const char* before;   // the keys that set the screen up
    const char* ignored;  // keys that must leave it as it was
};

const IgnoredKeys Cases[] = {
    // "A" answers only an open question.
    {"Down +", "A a"},
    {"Down + S S", "a"},
    {"S a y S", "A"},
    // Extended keys but Up and Down, and letters without a command.
    {"Down Down +", "Home End Left Right PgUp PgDn Del Ins Enter Esc F1"},
    {"Up -", "b x q 1 Y N"},
    {"S", "Home Left Right b"},
};

TEST(NetworkTopics, KeysWithoutACommandLeaveTheScreenAsItWas) {
    for (int topic : {3, 4}) {
        for (const IgnoredKeys& c : Cases) {
            SCOPED_TRACE(std::to_string(topic) + ": " + c.before + " then " + c.ignored);
            const CourseRun before = run_topic(topic, c.before);
            const CourseRun after = run_topic(topic, std::string(c.before) + " " + c.ignored);
            EXPECT_TRUE(same_pixels(*before.screen, *after.screen));
        }
    }
}

}  // namespace
}  // namespace vlab::test
