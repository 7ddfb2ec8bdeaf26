// Pixel blocks and their put actions, and turtle drawing from the pen.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "screen_helpers.h"

namespace vlab {
namespace {

using test::fresh_screen;
using test::lit_pixels;
using test::Point;
using test::random_screen;

// Pixels lie row by row, so (10, 2) is element 2 x 640 + 10 = 1290. There is no range check: x and
// y must be on the screen.
int index_at(const Screen& s, int x, int y) { return s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)]; }

// Runs to the right edge with both ends included; an x_from at or beyond ScreenWidth gives an
// empty set.
std::set<Point> row_of(int y, int x_from) {
    std::set<Point> row;
    for (int x = x_from; x < ScreenWidth; ++x) row.insert({x, y});
    return row;
}

TEST(PutActions, ToggleTwiceAndInverseTwiceRestoreEveryPixel) {
    // Fully inside, over the top left corner, over the bottom right corner, and flush with the
    // origin. At (630, 345) just 10 x 5 pixels of the block land on the screen.
    const Point places[] = {{100, 50}, {-30, -20}, {630, 345}, {0, 0}};
    for (auto [x, y] : places) {
        auto s = random_screen(1);
        const auto original = s->pixels;
        const PixelBlock block = capture_block(*random_screen(2), 10, 10, 109, 59);
        put_block(*s, x, y, block, PutAction::Toggle);
        // Guards against a put that does nothing, which would pass the restore check below.
        EXPECT_NE(s->pixels, original);
        put_block(*s, x, y, block, PutAction::Toggle);
        EXPECT_EQ(s->pixels, original) << "Toggle at " << x << "," << y;

        // The highlight: capture a rectangle and put it back with Inverse.
        for (int time = 0; time < 2; ++time)
            put_block(*s, x, y, capture_block(*s, x, y, x + 99, y + 49), PutAction::Inverse);
        // Inverse stores 15 - c, and 15 - (15 - c) is c again. Where the rectangle hangs off the
        // screen, the captured zeros turn into 15 but are put back off the screen, so they leave
        // no mark.
        EXPECT_EQ(s->pixels, original) << "Inverse at " << x << "," << y;
    }
}

TEST(PutActions, InvertRectangleInvertsExactlyItsRectangleWhicheverCornersComeFirst) {
    // Three ways to name the same rectangle, columns 40 to 139 and rows 30 to 79, with both edges
    // included.
    const int corners[][4] = {{40, 30, 139, 79}, {139, 79, 40, 30}, {139, 30, 40, 79}};
    for (const auto& c : corners) {
        auto s = random_screen(3);
        const auto original = s->pixels;
        invert_rectangle(*s, c[0], c[1], c[2], c[3]);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const int before = original[static_cast<std::size_t>(y * ScreenWidth + x)];
                const bool inside = x >= 40 && x <= 139 && y >= 30 && y <= 79;
                // Colour 4 becomes 11 inside; a pixel outside must keep its value, so an edge that
                // is one off fails here.
                ASSERT_EQ(index_at(*s, x, y), inside ? 15 - before : before) << x << "," << y;
            }
        invert_rectangle(*s, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(s->pixels, original);
    }
}

TEST(PutActions, EachActionCombinesPixelByPixel) {
    const auto screen = random_screen(3);
    const auto source = random_screen(4);
    const PixelBlock block = capture_block(*source, 200, 100, 239, 129);  // 40 x 30
    ASSERT_EQ(block.width, 40);
    ASSERT_EQ(block.height, 30);
    // Each action is paired with its rule for one pixel. For a screen pixel of 12 and a block
    // pixel of 10, Overwrite gives 10, Merge 14, Inverse 5 and Toggle 6.
    const struct {
        PutAction action;
        int (*combine)(int screen, int block);
    } cases[] = {
        {PutAction::Overwrite, [](int, int b) { return b; }},
        {PutAction::Merge, [](int p, int b) { return p | b; }},
        {PutAction::Inverse, [](int, int b) { return 15 - b; }},
        {PutAction::Toggle, [](int p, int b) { return p ^ b; }},
    };
    for (const auto& c : cases)
        for (auto [x, y] : {Point{300, 200}, Point{-7, -3}, Point{620, 330}}) {
            // Works on a copy, so `screen` keeps the old values that the expected result is
            // computed from.
            auto s = copy_screen(*screen);
            put_block(*s, x, y, block, c.action);
            for (int py = 0; py < ScreenHeight; ++py)
                for (int px = 0; px < ScreenWidth; ++px) {
                    // Position within the block. For a put at (-7, -3), screen pixel (0, 0) takes
                    // block pixel (7, 3), which was captured from (207, 103) of the source.
                    const int bx = px - x, by = py - y;
                    const bool covered = bx >= 0 && bx < 40 && by >= 0 && by < 30;
                    const int expected = covered ? c.combine(index_at(*screen, px, py),
                                                             index_at(*source, 200 + bx, 100 + by))
                                                 : index_at(*screen, px, py);
                    ASSERT_EQ(index_at(*s, px, py), expected)
                        << "action " << static_cast<int>(c.action) << " at " << x << "," << y << ", pixel " << px
                        << "," << py;
                }
        }
}

TEST(Blocks, CapturesOffTheScreenAndWildPlaces) {
    const auto screen = random_screen(5);
    // Off-screen pixels are captured as 0.
    const PixelBlock corner = capture_block(*screen, 1, 1, -2, -2);  // corners in any order
    ASSERT_EQ(corner.width, 4);
    ASSERT_EQ(corner.height, 4);
    // The capture spans -2 to 1 both ways, so block columns and rows 0 and 1 lie off the screen
    // and position 2 is screen coordinate 0.
    for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx)
            EXPECT_EQ(corner.pixels[static_cast<std::size_t>(by * 4 + bx)],
                      bx >= 2 && by >= 2 ? index_at(*screen, bx - 2, by - 2) : 0);

    // Captures reaching far out, put back at their own corner on a blank
    // screen, restore exactly the on-screen part.
    const struct {
        // In these cases the first corner is the top left one, so it doubles as the place to put
        // the block back. The second is 2^32 pixels wide and high, more than an int can hold, so
        // the size cannot be worked out in plain int arithmetic.
        int x1, y1, x2, y2;
    } captures[] = {{-5000, -3000, 20, 30}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {600, 300, INT_MAX, INT_MAX},
                    {INT_MIN, 100, 5, 100}};
    for (const auto& c : captures) {
        const PixelBlock block = capture_block(*screen, c.x1, c.y1, c.x2, c.y2);
        auto s = fresh_screen();
        put_block(*s, c.x1, c.y1, block, PutAction::Overwrite);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const bool inside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
                ASSERT_EQ(index_at(*s, x, y), inside ? index_at(*screen, x, y) : 0)
                    << "capture " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " at " << x << "," << y;
            }
    }

    // Puts entirely off the screen change nothing.
    const PixelBlock block = capture_block(*screen, 0, 0, 99, 99);
    // The last two places only just miss: a block 100 wide at -100 ends at column -1, and 640 is
    // the first column past the right edge. At INT_MAX, adding the block's size to the place would
    // overflow an int.
    for (auto [x, y] : {Point{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 0}, {0, INT_MAX}, {-100, 0}, {640, 0}}) {
        auto s = fresh_screen();
        put_block(*s, x, y, block, PutAction::Overwrite);
        EXPECT_TRUE(lit_pixels(*s).empty()) << x << "," << y;
    }
}

TEST(Blocks, BlocksBuiltByHandPutOnlyWhatTheyHold) {
    // Nine pixels at a width of 4 are two whole rows and one pixel over; that ninth pixel must not
    // be drawn.
    PixelBlock short_block{4, 4, std::vector<std::uint8_t>(9, 7)};  // pixels for 2 whole rows
    auto s = fresh_screen();
    put_block(*s, 10, 10, short_block, PutAction::Overwrite);
    std::set<Point> two_rows;
    for (int y = 10; y < 12; ++y)
        for (int x = 10; x < 14; ++x) two_rows.insert({x, y});
    EXPECT_EQ(lit_pixels(*s), two_rows);
    // A negative width with pixels present, a height of zero, and an empty block: none has a row
    // to draw.
    for (PixelBlock odd : {PixelBlock{-1, 4, std::vector<std::uint8_t>(16, 7)}, PixelBlock{4, 0, {}}, PixelBlock{}}) {
        auto t = fresh_screen();
        put_block(*t, 10, 10, odd, PutAction::Overwrite);
        EXPECT_TRUE(lit_pixels(*t).empty());
    }
}

// set_pixel places the pen and sets the colour the moves draw in. The starting pixel is lit by it,
// so the result includes that pixel even if the commands draw nothing.
std::set<Point> turtle_pixels(const std::string& commands, int x = 100, int y = 100, Colour colour = White) {
    auto s = fresh_screen();
    set_pixel(*s, x, y, colour);
    turtle_draw(*s, commands);
    return lit_pixels(*s);
}

TEST(Turtle, MovesFromThePenWithOrWithoutBlanks) {
    auto s = fresh_screen();
    set_pixel(*s, 100, 100, Cyan);
    turtle_draw(*s, "c14d15");  // two commands: colour 14, then 15 down
    // The loop starts at 100: the move redraws its own starting pixel, turning it from cyan to
    // yellow, hence 16 pixels for a move of 15.
    for (int y = 100; y <= 115; ++y) EXPECT_EQ(pixel_at(*s, 100, y), Yellow) << y;
    EXPECT_EQ(lit_pixels(*s).size(), 16u);
    EXPECT_EQ(s->pen_x, 100);
    EXPECT_EQ(s->pen_y, 115);

    std::set<Point> square;
    // The path runs (100,100), (100,90), (110,90), (110,100) and back. Corners come up on two
    // sides, and the set keeps them once.
    for (int k = 0; k <= 10; ++k) square.insert({{100 + k, 90}, {100 + k, 100}, {100, 90 + k}, {110, 90 + k}});
    EXPECT_EQ(turtle_pixels("u10 r10 d10 l10"), square);
    EXPECT_EQ(turtle_pixels("u10r10d10l10"), square);
    EXPECT_EQ(turtle_pixels("U10R10D10L10"), square);
    EXPECT_EQ(turtle_pixels("x u10 ? r10 d10 l10 z"), square);  // unknown characters are skipped

    std::set<Point> diagonals;
    // The letters e, f, g and h go up right, down right, down left and up left: (100,100),
    // (103,97), (106,100), (103,103) and back to the start.
    for (int k = 0; k <= 3; ++k) diagonals.insert({{100 + k, 100 - k}, {103 + k, 97 + k}, {106 - k, 100 + k}, {103 - k, 103 - k}});
    EXPECT_EQ(turtle_pixels("e3 f3 g3 h3"), diagonals);
}

TEST(Turtle, ColourDefaultsToTheLastSetPixel) {
    auto s = fresh_screen();
    set_pixel(*s, 50, 50, LightBlue);
    turtle_draw(*s, "r5");
    for (int x = 50; x <= 55; ++x) EXPECT_EQ(pixel_at(*s, x, 50), LightBlue);
    turtle_draw(*s, "c4 d5");
    turtle_draw(*s, "l5");  // a "c" lasts for its own command string only
    // Both loops stop short of (55, 55), where the red and the blue move meet.
    for (int y = 50; y < 55; ++y) EXPECT_EQ(pixel_at(*s, 55, y), Red);
    for (int x = 50; x < 55; ++x) EXPECT_EQ(pixel_at(*s, x, 55), LightBlue);
}

TEST(Turtle, RotationTurnsLaterMovesCounterClockwise) {
    auto s = fresh_screen();
    set_pixel(*s, 200, 200, White);
    turtle_draw(*s, "ta90 r10");  // right turned a quarter counter-clockwise: up
    EXPECT_EQ(s->pen_x, 200);
    EXPECT_EQ(s->pen_y, 190);
    turtle_draw(*s, "u5");  // the rotation stays: up becomes left
    EXPECT_EQ(s->pen_x, 195);
    EXPECT_EQ(s->pen_y, 190);
    // Angles are absolute, not added to the one in force: after "ta90", "ta-90" makes right point
    // down, where a relative turn would have brought it back to plain right.
    turtle_draw(*s, "ta-90 r4 ta45 r10 ta0 r1");  // 4 down, then (7.07, -7.07) rounded, then 1 right
    EXPECT_EQ(s->pen_x, 195 + 7 + 1);
    EXPECT_EQ(s->pen_y, 194 - 7);
}

TEST(Turtle, HugeMovesDrawTheOnScreenPart) {
    auto s = fresh_screen();
    set_pixel(*s, 10, 10, White);
    // The distance is far beyond an int, so it must be limited without wrapping round to a
    // negative move.
    turtle_draw(*s, "r99999999999999");
    EXPECT_EQ(lit_pixels(*s), row_of(10, 10));
    EXPECT_GE(s->pen_x, ScreenWidth);
    EXPECT_EQ(s->pen_y, 10);
    // Two moves, because one may do no more than undo the move to the right; the second carries
    // the pen on past the left edge.
    turtle_draw(*s, "l99999999999999 l99999999999999");  // back across the whole screen
    EXPECT_EQ(lit_pixels(*s), row_of(10, 0));
    EXPECT_LT(s->pen_x, 0);
    // Huge moves at an angle, starting with the pen far off the screen; the row drawn earlier must
    // still be there afterwards.
    turtle_draw(*s, "ta33 u99999999999999 d99999999999999 ta0 d99999999999999");
    EXPECT_EQ(pixel_at(*s, 5, 10), White);
}

}  // namespace
}  // namespace vlab
