// Monkey runs: seeded random keys through VLABD001's menu and the principle
// topic; every run must end normally, through the main-menu row.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/course_run.h"
#include "transistor_screen.h"

namespace vlab::test {
namespace {

// No menu letters (they would end the run) and no Enter (chosen on purpose
// below, so that the run visits every topic and comes back).
const std::string MenuKeys = "Up Down Left Right Home End PgUp PgDn Del Ins Esc Tab Space Backspace x 7";
const std::string TopicKeys = "+ + - - * / Up Down Left Right Home Del Esc Space Tab x a 0 9 ?";

// Rounds of: wander in the menu, choose an item (0..4), press keys in the
// topic and, from topic 1, go back with "M"; at the end the main-menu row.
std::string monkey_script(std::uint64_t seed, int rounds) {
    std::mt19937 choose(static_cast<std::mt19937::result_type>(seed));
    std::string keys;
    for (int round = 0; round < rounds; ++round) {
        keys += random_keys(seed * 1000 + static_cast<std::uint64_t>(round), 20, MenuKeys);
        const int item = static_cast<int>(choose() % 5);
        keys += "Home " + repeated("Down", item) + "Enter ";
        if (item == 0) keys += random_keys(seed * 1000 + 500 + static_cast<std::uint64_t>(round), 150, TopicKeys) + "m ";
        else keys += "Space ";  // past the notice of a topic not built yet
    }
    return keys + "End Enter";
}

TEST(Vlabd001Monkey, RandomKeysThroughMenuAndPrinciplesEndNormally) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const CourseRun run = run_course_program("VLABD001", monkey_script(seed, 60), "0", seed);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.started, "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab::test
