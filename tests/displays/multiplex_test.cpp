// Topic 3: which digit is lit when, in virtual time, and what the keys do
// to the number and the rate.
#include <gtest/gtest.h>

#include <string>

#include "display_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

constexpr int SlotColumns[4] = {15, 27, 39, 51};
// A pixel inside each small-digit segment A..G, relative to 8c.
constexpr int SegmentPoints[7][2] = {{46, 103}, {76, 130}, {76, 190}, {46, 215}, {16, 190}, {16, 130}, {46, 159}};
const char* const DigitSegments[10] = {"1111110", "0110000", "1101101", "1111001", "0110011",
                                       "1011011", "0011111", "1110000", "1111111", "1110011"};

// The digit slot d (1..4) shows in `colour`, '-' for a blank slot, '?' for
// anything else.
char slot_digit(const Screen& s, int d, Colour colour) {
    std::string lit;
    for (const auto& p : SegmentPoints) {
        const Colour c = *pixel_at(s, 8 * SlotColumns[d - 1] + p[0], p[1]);
        if (c != colour && c != Black) return '?';
        lit += c == colour ? '1' : '0';
    }
    if (lit == "0000000") return '-';
    for (int digit = 0; digit < 10; ++digit)
        if (lit == DigitSegments[digit]) return static_cast<char>('0' + digit);
    return '?';
}

std::string slots(const Screen& s, Colour colour) {
    std::string shown;
    for (int d = 1; d <= 4; ++d) shown += slot_digit(s, d, colour);
    return shown;
}

std::string digit_on_pattern(int lit_slot) {
    std::string pattern;
    for (int d = 1; d <= 4; ++d) pattern += std::string(d == 1 ? "" : "           ") + (d == lit_slot ? "1" : "0");
    return pattern;
}

TEST(Vlabh001Multiplex, OpensFastShowingAllFourDigitsDimmer) {
    const CourseRun run = run_topic(3, "wait:0.1");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 2, 23, "7-SEGMENT LED DISPLAY - MULTIPLEX", Yellow));
    EXPECT_EQ(text_at(s, 3, 17, 46), "CONTROLS: MENU M   FAST/SLOW F   DIGITS 1 to 4");
    EXPECT_TRUE(shows_text(s, 3, 27, "MENU ", LightCyan));
    EXPECT_TRUE(shows_text(s, 3, 32, "M", Yellow));
    EXPECT_TRUE(shows_text(s, 6, 3, "DIGIT ON LOGIC =", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 26, "NUMBER BEING MULTIPLEXED ", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 51, "3456", Yellow));
    EXPECT_TRUE(shows_text(s, 19, 23, "MULTIPLEXING RATE DISPLAYED = ", LightGreen));
    EXPECT_TRUE(shows_text(s, 19, 53, "FAST", Yellow));
    EXPECT_TRUE(shows_text(s, 22, 14, "FOR THE SAME VOLTAGE AND CURRENT RAPIDLY MULTIPLEXED", LightCyan));
    EXPECT_TRUE(shows_text(s, 23, 14, "DIGITS WILL ALWAYS APPEAR LESS BRIGHT THAN SLOW ONES", LightCyan));
    EXPECT_EQ(slots(s, Brown), "3456");
    for (int c : SlotColumns) EXPECT_EQ(pixel_at(s, 8 * c + 2, 150), LightGreen);  // the housings
    EXPECT_GOLDEN(s, "displays/multiplex_fast");
}

TEST(Vlabh001Multiplex, SlowLightsOneDigitASecondLeftToRight) {
    struct Case {
        const char* wait;
        int lit;
    };
    // The clock starts on a whole second as "F" is pressed.
    const Case cases[] = {{"wait:0.3", 1}, {"wait:0.99", 1}, {"wait:1.2", 2}, {"wait:2.5", 3},
                          {"wait:3.9", 4}, {"wait:4.1", 1},  {"wait:6.5", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        const CourseRun run = run_topic(3, std::string("F ") + c.wait);
        const Screen& s = *run.screen;
        std::string expected = "----";
        expected[static_cast<std::size_t>(c.lit - 1)] = "3456"[c.lit - 1];
        EXPECT_EQ(slots(s, LightRed), expected);
        EXPECT_EQ(text_at(s, 6, 21, 37), digit_on_pattern(c.lit));
        EXPECT_TRUE(shows_text(s, 19, 53, "SLOW", Yellow));
    }
}

TEST(Vlabh001Multiplex, DigitKeysAddOneWithCarry) {
    struct Case {
        std::string keys;
        const char* number;
    };
    const Case cases[] = {
        {"4", "3457"},
        {repeated("4", 4), "3460"},           // 3459 + 1
        {repeated("1", 7), "0456"},           // 9456 + 1000
        {repeated("3", 5), "3506"},
        {repeated("1", 6) + repeated("2", 5) + repeated("3", 4) + repeated("4", 4), "0000"},  // 9999 + 1
        {"5 0 9 x Up", "3456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(3, c.keys + " wait:0.1");
        EXPECT_TRUE(shows_text(*run.screen, 18, 51, c.number, Yellow));
        EXPECT_EQ(slots(*run.screen, Brown), c.number);
    }
}

TEST(Vlabh001Multiplex, ADigitKeyInSlowModeRedrawsTheLitSlotAtOnce) {
    // Slot 1 is lit from 0 to 1 s: "1" at 0.2 s shows the new digit there
    // at once, not only on its next turn four seconds later.
    const CourseRun run = run_topic(3, "F wait:0.2 1 wait:0.2");
    EXPECT_EQ(slots(*run.screen, LightRed), "4---");
    EXPECT_TRUE(shows_text(*run.screen, 18, 51, "4456", Yellow));
    const CourseRun later = run_topic(3, "F wait:2.2 3 wait:0.2");
    EXPECT_EQ(slots(*later.screen, LightRed), "--6-");
}

TEST(Vlabh001Multiplex, SwitchingRatesBlanksOrRefillsTheSlots) {
    // Back to FAST in the middle of slot 2's second: all four shown dim.
    const CourseRun fast = run_topic(3, "F wait:1.5 f wait:0.1");
    EXPECT_EQ(slots(*fast.screen, Brown), "3456");
    EXPECT_TRUE(shows_text(*fast.screen, 19, 53, "FAST", Yellow));
    // To SLOW again: blanked, and lit one at a time from slot 1 (until the
    // seconds text changes at 2 s).
    const CourseRun slow = run_topic(3, "F wait:1.5 f wait:0.1 F wait:0.3");
    EXPECT_EQ(slots(*slow.screen, LightRed), "3---");
}

TEST(Vlabh001Multiplex, EnterOrMGoBackToTheMenu) {
    for (const char* keys : {"Enter", "m", "F wait:1.5 M"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_topic(3, keys);
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(text_at(*run.screen, 2, 24, 32), "BENCHLAB PLUS DISPLAYS MENU V1.1");
        EXPECT_TRUE(menu_item_highlighted(*run.screen, 2));
    }
}

}  // namespace
}  // namespace vlab::test
