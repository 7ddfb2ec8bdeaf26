// Monkey runs: seeded random keys through VLABD001's menu, the principle
// topic and the four amplifier circuits; every run must end normally,
// through the main-menu row, with the circuit screens still whole.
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

// Every key a circuit knows but "M", and some it does not.
const std::string CircuitKeys =
    "+ + + - - - * * / / 1 2 3 4 5 6 7 8 9 0 d D a A v V h H s S S S Up Down Left Right Home Del Esc Space Tab "
    "Enter x q ? . Backspace";

// Rounds of: wander in the menu, choose an item (0..4), press keys in the
// topic and go back with "M"; at the end the main-menu row.
std::string monkey_script(std::uint64_t seed, int rounds) {
    std::mt19937 choose(static_cast<std::mt19937::result_type>(seed));
    std::string keys;
    for (int round = 0; round < rounds; ++round) {
        keys += random_keys(seed * 1000 + static_cast<std::uint64_t>(round), 20, MenuKeys);
        const int item = static_cast<int>(choose() % 5);
        keys += "Home " + repeated("Down", item) + "Enter ";
        const std::string& alphabet = item == 0 ? TopicKeys : CircuitKeys;
        keys += random_keys(seed * 1000 + 500 + static_cast<std::uint64_t>(round), 150, alphabet) + "m ";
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

// 10,000 keys in each circuit: it keeps its fixed texts, its controls panel
// and one selection highlight, and "M" still goes back to the menu.
TEST(Vlabd001Monkey, TenThousandKeysInEachCircuitLeaveItsScreenWhole) {
    struct Case {
        const char* enter;
        int item;
        int title_column;
        const char* title;
    };
    const Case cases[] = {
        {"Down Enter ", 1, 27, "NPN DC VOLTAGE AMPLIFIER"},
        {"Down Down Enter ", 2, 32, "NPN AC VOLTAGE AMPLIFIER"},
        {"Right Enter ", 3, 30, "NPN DC CURRENT AMPLIFIER"},
        {"Right Down Enter ", 4, 34, "NPN PHASE-SPLIT AMPLIFIER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string flood = c.enter + random_keys(static_cast<std::uint64_t>(c.item), 10000, CircuitKeys);
        const CourseRun run = run_course_program("VLABD001", flood);
        ASSERT_EQ(run.exit_status, 0);
        ASSERT_EQ(run.started, "");
        const Screen& s = *run.screen;
        EXPECT_TRUE(shows_text(s, 2, c.title_column, c.title, LightGreen));
        EXPECT_TRUE(shows_text(s, 9, 68, "CONTROLS:", LightCyan));
        EXPECT_TRUE(shows_text(s, 21, 68, "* / + -", Yellow));
        EXPECT_TRUE(shows_text(s, 19, 71, "STEP", LightGreen));
        EXPECT_EQ(text_at(s, 22, 60, 3), "MAX");
        EXPECT_EQ(text_at(s, 23, 60, 11), "AC GAIN p-p");
        int highlights = 0;
        for (const auto& [a, r] : {std::pair{27, 15}, {36, 8}, {36, 18}, {27, 8}, {29, 18}, {2, 21}, {2, 22}, {47, 7},
                                   {43, 7}})
            highlights += pixel_at(s, 8 * a - 2, 14 * r + 7) == White ? 1 : 0;
        EXPECT_EQ(highlights, 1);
        // No read-out ran past its field into the labels beside it.
        EXPECT_EQ(text_at(s, 24, 18, 3), "MAX");
        EXPECT_EQ(text_at(s, 24, 29, 4), "DIFF");
        EXPECT_EQ(text_at(s, 23, 48, 4), "DIFF");

        const CourseRun back = run_course_program("VLABD001", flood + " M");
        EXPECT_TRUE(menu_item_highlighted(*back.screen, c.item));
        EXPECT_EQ(highlighted_menu_items(*back.screen), 1);
    }
}

}  // namespace
}  // namespace vlab::test
