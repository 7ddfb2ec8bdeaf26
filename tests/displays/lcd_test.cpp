// Topic 5: the LCD states through a few seconds of virtual time, the "+"
// key and the state kept between visits.
#include <gtest/gtest.h>

#include <string>

#include "common/screen/font.h"
#include "display_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// The truth-table frames run along the first pixel row or column of the
// cells they cross; a text there is read from the rest of each cell.
::testing::AssertionResult shows_framed_text(const Screen& s, int row, int column, const std::string& text,
                                            Colour colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const int x0 = (column + static_cast<int>(i) - 1) * CellWidth, y0 = (row - 1) * CellHeight;
        for (int dy = 1; dy < CellHeight; ++dy)
            for (int dx = 1; dx < CellWidth; ++dx) {
                const bool lit = (Font8x14[code][dy] & (0x80 >> dx)) != 0;
                if (pixel_at(s, x0 + dx, y0 + dy) != (lit ? colour : Black))
                    return ::testing::AssertionFailure() << "(" << row << "," << column + static_cast<int>(i)
                                                         << ") does not show '" << text[i] << "' in " << colour;
            }
    }
    return ::testing::AssertionSuccess();
}

struct Levels {
    int a, b, y;
    bool segment_on;
};

// A, B and Y as read from the screen, with their level markers and the
// driven segment, checked against each other.
Levels lcd_levels(const Screen& s) {
    const auto digit = [&](int row, int column) {
        const std::string t = text_at(s, row, column, 1);
        EXPECT_TRUE(t == "0" || t == "1") << "(" << row << "," << column << ") reads " << t;
        EXPECT_EQ(ink_colour(s, row, column), White);
        return t == "1" ? 1 : 0;
    };
    const auto marker = [&](int x, int upper_y, int level, const char* name) {
        EXPECT_EQ(centre_colour(s, x, upper_y, x + 8, upper_y + 6), level ? LightGreen : Black) << name;
        EXPECT_EQ(centre_colour(s, x, upper_y + 8, x + 8, upper_y + 14), level ? Black : LightRed) << name;
    };
    Levels levels{digit(9, 19), digit(11, 19), digit(10, 38), false};
    marker(178, 112, levels.a, "A");
    marker(178, 140, levels.b, "B");
    marker(260, 126, levels.y, "Y");
    const Colour segment = *pixel_at(s, 346, 172);
    EXPECT_TRUE(box_all(s, 336, 169, 380, 175, segment));  // segment A itself, whole
    EXPECT_TRUE(segment == White || segment == LightGrey) << segment;
    levels.segment_on = segment == White;
    // The other segments stay grey on the dark panel.
    EXPECT_EQ(pixel_at(s, 388, 197), LightGrey);
    EXPECT_EQ(pixel_at(s, 358, 227), LightGrey);
    EXPECT_EQ(pixel_at(s, 346, 163), DarkGrey);  // above segment A: the panel
    return levels;
}

TEST(Vlabh001Lcd, OpensWithTheGateTablesAndADarkSegment) {
    const CourseRun run = run_topic(5, "wait:0.2");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 2, 23, "LCD DISPLAYS - BASIC PRINCIPLE", LightCyan));
    EXPECT_TRUE(shows_text(s, 3, 21, "MENU ", LightCyan));
    EXPECT_TRUE(shows_text(s, 3, 26, "<M>   ", Yellow));
    EXPECT_TRUE(shows_text(s, 3, 32, "SEGMENT LOGIC ON/OFF ", LightCyan));
    EXPECT_TRUE(shows_text(s, 3, 53, "<+>", Yellow));
    EXPECT_TRUE(shows_text(s, 5, 42, "LCD SEGMENTS ARE ON ONLY WHEN THE", LightGreen));
    EXPECT_TRUE(shows_text(s, 10, 48, " OWN INTERNAL OSCILLATOR", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 3, "AT ABOUT 30Hz TO 50Hz", LightGreen));
    EXPECT_TRUE(shows_text(s, 23, 3, "TO ALL SEGMENTS", LightGreen));
    EXPECT_TRUE(shows_text(s, 24, 20, "LCD SEGMENTS (AND PIXELS) MUST NEVER BE CONTROLLED BY DC", Yellow));
    EXPECT_TRUE(shows_text(s, 7, 26, "XOR GATE", LightCyan));
    EXPECT_TRUE(shows_framed_text(s, 20, 26, "XOR GATE", LightCyan));
    EXPECT_TRUE(shows_framed_text(s, 20, 57, "DISPLAY", LightCyan));
    EXPECT_TRUE(shows_text(s, 9, 5, "SEGMENT LOGIC", LightCyan));
    EXPECT_TRUE(shows_text(s, 11, 3, "BACKPLANE LOGIC", LightCyan));
    EXPECT_TRUE(shows_text(s, 9, 21, "A", Yellow));
    EXPECT_TRUE(shows_text(s, 10, 36, "Y", Yellow));
    EXPECT_TRUE(shows_text(s, 11, 21, "B", Yellow));
    EXPECT_TRUE(shows_framed_text(s, 15, 26, "B  A  Y", Yellow));
    EXPECT_TRUE(shows_framed_text(s, 15, 56, "B  Y  LCD", Yellow));
    const char* const rows[4] = {"0  0  0", "0  1  1", "1  0  1", "1  1  0"};
    const char* const lcd_rows[4] = {"0  0   0", "0  1   1", "1  0   1", "1  1   0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(shows_framed_text(s, 16 + i, 26, rows[i], White));
        EXPECT_TRUE(shows_framed_text(s, 16 + i, 56, lcd_rows[i], White));
    }
    EXPECT_EQ(pixel_at(s, 216, 132), Cyan);    // inside the gate
    EXPECT_EQ(pixel_at(s, 190, 119), Yellow);  // the A wire
    const Levels levels = lcd_levels(s);
    EXPECT_EQ(levels.a, 0);
    EXPECT_EQ(levels.b, 0);
    EXPECT_EQ(levels.y, 0);
    EXPECT_FALSE(levels.segment_on);
    EXPECT_GOLDEN(s, "displays/lcd");
}

TEST(Vlabh001Lcd, TheBackplaneInvertsEverySecondAndTheSegmentFollowsA) {
    struct Case {
        const char* keys;
        int a, b;
    };
    // The clock starts on a whole second as the topic opens.
    const Case cases[] = {
        {"wait:0.9", 0, 0}, {"wait:1.1", 0, 1}, {"wait:2.1", 0, 0}, {"wait:3.5", 0, 1},
        {"+ wait:0.5", 1, 0}, {"+ wait:1.5", 1, 1}, {"+ wait:2.5", 1, 0}, {"wait:1.2 + wait:0.1", 1, 1},
        {"+ + wait:0.5", 0, 0}, {"+ wait:0.2 + wait:0.2", 0, 0}, {"+ wait:3.3 +", 0, 1},
        {"x - Up wait:1.5", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(5, c.keys);
        const Levels levels = lcd_levels(*run.screen);
        EXPECT_EQ(levels.a, c.a);
        EXPECT_EQ(levels.b, c.b);
        EXPECT_EQ(levels.y, c.a ^ c.b);
        // Visible exactly while the drive differs from the backplane: when A = 1.
        EXPECT_EQ(levels.segment_on, c.a == 1);
    }
}

TEST(Vlabh001Lcd, ComingBackFromTheMenuShowsTheStateAsItWasLeft) {
    // The menu reopens on the LCD item, so Enter enters it again.
    const CourseRun run = run_topic(5, "+ wait:1.5 Enter Enter wait:0.3");
    EXPECT_EQ(run.started, "");
    const Levels levels = lcd_levels(*run.screen);
    EXPECT_EQ(levels.a, 1);
    EXPECT_EQ(levels.b, 1);
}

TEST(Vlabh001Lcd, EnterOrMGoBackToTheMenu) {
    for (const char* keys : {"Enter", "m", "+ wait:1.2 M"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_topic(5, keys);
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(text_at(*run.screen, 2, 24, 32), "BENCHLAB PLUS DISPLAYS MENU V1.1");
        EXPECT_TRUE(menu_item_highlighted(*run.screen, 4));
    }
}

}  // namespace
}  // namespace vlab::test
