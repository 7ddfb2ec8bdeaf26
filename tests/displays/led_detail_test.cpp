// Topic 2: the LEDs, the digit and the segment-line levels of both
// circuits as the letter keys switch the segments.
#include <gtest/gtest.h>

#include <string>

#include "display_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Corner pixels x1, y1, x2, y2 of the large digit's bars, both corners included, in the order A to
// G: top, upper right, lower right, bottom, lower left, upper left, middle. expect_segment uses
// one index for this table, LetterPlaces and the LED positions, so the orders must stay alike.
constexpr int DigitBoxes[7][4] = {{272, 98, 356, 104}, {360, 108, 368, 164}, {360, 178, 368, 234},
                                  {272, 238, 356, 244}, {260, 178, 268, 234}, {260, 108, 268, 164},
                                  {272, 168, 356, 174}};
// Text row and column, not pixels, of the letter that labels each bar.
constexpr int LetterPlaces[7][2] = {{7, 40}, {10, 48}, {15, 48}, {17, 40}, {15, 32}, {10, 32}, {12, 40}};

// A pixel inside the LED triangle of segment i in either circuit.
Colour led_colour(const Screen& s, int i, bool anode) {
    // The anode circuit stands 376 pixels right of the cathode one, the same distance as the 47
    // text columns of 8 pixels that expect_segment adds for the levels. Segment C, i = 2, is read
    // at x = 17 + 64 + 10 = 91 and at 467.
    return *pixel_at(s, 17 + 32 * i + (anode ? 376 : 0) + 10, 178);
}

// Checks segment i everywhere it shows, for `on`.
void expect_segment(const Screen& s, int i, bool on) {
    SCOPED_TRACE("segment " + std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(led_colour(s, i, false), on ? LightRed : DarkGrey);
    EXPECT_EQ(led_colour(s, i, true), on ? LightRed : DarkGrey);
    const int* b = DigitBoxes[i];
    EXPECT_TRUE(box_all(s, b[0], b[1], b[2], b[3], on ? LightRed : DarkGrey));
    EXPECT_TRUE(shows_text(s, LetterPlaces[i][0], LetterPlaces[i][1], std::string(1, static_cast<char>('A' + i)),
                           on ? LightGreen : LightGrey));
    // Common cathode: logic 1 lights it; common anode: logic 0.
    EXPECT_TRUE(shows_text(s, 9, 4 * (i + 1), on ? "1" : "0", Yellow));
    // Both rows of levels line up with the letter headings: A has its levels in columns 4 and 51,
    // G in columns 28 and 75. The two levels of one segment are always opposite.
    EXPECT_TRUE(shows_text(s, 17, 4 * (i + 1) + 47, on ? "0" : "1", Yellow));
}

const char* const Notes[6] = {
    "COMMON CATHODE SEGMENTS TURNED ON BY LOGIC 1 (+V)",
    "COMMON ANODE SEGMENTS TURNED ON BY LOGIC 0 (0V)",
    "RESISTOR VALUES CALCULATED AS FOR SINGLE LEDS",
    "NEVER REPLACE THE 7 RESISTORS WITH A SINGLE RESISTOR IN THE COMMON LINE -",
    "THE TOTAL CURRENT VARIES WITH THE NUMBER OF 'ON' SEGMENTS AND THE SEGMENT",
    "BRILLIANCE WILL CHANGE ACCORDINGLY IF JUST A SINGLE RESISTOR IS USED",
};

TEST(Vlabh001LedDetail, OpensWithEverySegmentLitInBothCircuits) {
    const CourseRun run = run_topic(2, "");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 2, 26, "7-SEGMENT LED DISPLAY DETAIL", Yellow));
    EXPECT_TRUE(shows_text(s, 3, 22, "CONTROLS: A-G    MENU - PRESS <ENTER> ", LightGreen));
    EXPECT_TRUE(shows_text(s, 4, 32, "N = NOTES ON/OFF", LightGreen));
    EXPECT_TRUE(shows_text(s, 6, 5, "COMMON CATHODE DISPLAY", LightCyan));
    EXPECT_TRUE(shows_text(s, 6, 53, "COMMON ANODE DISPLAY", LightCyan));
    EXPECT_TRUE(shows_text(s, 8, 4, "A   B   C   D   E   F   G", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 51, "A   B   C   D   E   F   G", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 4, "0V", Yellow));
    EXPECT_TRUE(shows_text(s, 8, 74, "+V", Yellow));
    for (int i = 0; i < 7; ++i) expect_segment(s, i, true);
    for (int row = 0; row < 6; ++row) EXPECT_TRUE(shows_text(s, 19 + row, 4, Notes[row], LightCyan));
    // The common lines: cathodes joined along y = 225, anodes along y = 125.
    EXPECT_EQ(pixel_at(s, 100, 225), LightCyan);
    EXPECT_EQ(pixel_at(s, 500, 125), LightCyan);
    EXPECT_GOLDEN(s, "displays/led_detail");
}

TEST(Vlabh001LedDetail, LetterKeysSwitchTheirSegmentOnly) {
    struct Case {
        const char* keys;
        const char* on;  // segments A..G afterwards
    };
    // Each press toggles its segment and case does not matter: "f F f" turns F off, on and off
    // again, which leaves the sixth digit 0. Keys outside A to G must leave all seven lit.
    const Case cases[] = {
        {"b", "1011111"}, {"B", "1011111"}, {"a g", "0111110"}, {"c c", "1111111"},
        {"a b c d e f g", "0000000"}, {"H 1 x Up Space", "1111111"}, {"f F f", "1111101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(2, c.keys);
        for (int i = 0; i < 7; ++i) expect_segment(*run.screen, i, c.on[i] == '1');
    }
}

TEST(Vlabh001LedDetail, NotesHideAndShowLeavingTheRestAlone) {
    // B is switched off first, so that a notes key which redrew the topic in its opening state
    // would light B again and fail the comparison below.
    const CourseRun opened = run_topic(2, "b");
    const CourseRun hidden = run_topic(2, "b n");
    for (int row = 19; row <= 24; ++row) EXPECT_EQ(text_at(*hidden.screen, row, 2, 78), std::string(78, ' ')) << row;
    const CourseRun shown = run_topic(2, "b n N");
    EXPECT_TRUE(same_pixels(*opened.screen, *shown.screen));
}

TEST(Vlabh001LedDetail, EnterGoesBackToTheMenu) {
    const CourseRun run = run_topic(2, "a Enter");
    EXPECT_EQ(text_at(*run.screen, 2, 24, 32), "BENCHLAB PLUS DISPLAYS MENU V1.1");
    // Menu items count from 0, topics from 1, so topic 2 is item 1.
    EXPECT_TRUE(menu_item_highlighted(*run.screen, 1));
}

}  // namespace
}  // namespace vlab::test
