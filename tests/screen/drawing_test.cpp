// Lines, boxes and circles: pixels worked out by hand, and clipping of any
// coordinates to exactly the part that lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <string>

#include "screen_helpers.h"

namespace vlab {
namespace {

using test::fresh_screen;
using test::lit_pixels;
using test::Point;

constexpr double Pi = std::numbers::pi;

std::set<Point> line_of(int x1, int y1, int x2, int y2) {
    auto s = fresh_screen();
    draw_line(*s, x1, y1, x2, y2, White);
    return lit_pixels(*s);
}

std::set<Point> row_of(int y, int x_from = 0, int x_to = ScreenWidth - 1) {
    std::set<Point> points;
    for (int x = x_from; x <= x_to; ++x) points.insert({x, y});
    return points;
}

std::set<Point> column_of(int x, int y_from = 0, int y_to = ScreenHeight - 1) {
    std::set<Point> points;
    for (int y = y_from; y <= y_to; ++y) points.insert({x, y});
    return points;
}

TEST(Lines, PixelsWorkedOutByHand) {
    const struct {
        int x1, y1, x2, y2;
        std::set<Point> pixels;
    } cases[] = {
        // Halves round away from the start: (1, 0.5) -> (1,1), (3, 1.5) -> (3,2).
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // The same segment drawn from the other end: the halves go the other way.
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // Steep: one pixel per row, x = 10 + round(k / 3).
        {10, 10, 11, 13, {{10, 10}, {10, 11}, {11, 12}, {11, 13}}},
        {5, 5, 5, 5, {{5, 5}}},
        {3, 7, 0, 7, {{0, 7}, {1, 7}, {2, 7}, {3, 7}}},
        {638, 348, 641, 351, {{638, 348}, {639, 349}}},  // cut at the corner of the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(line_of(c.x1, c.y1, c.x2, c.y2), c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
}

TEST(Lines, ExtremeCoordinatesDrawExactlyTheOnScreenPart) {
    std::set<Point> diagonal;
    for (int x = 0; x < ScreenHeight; ++x) diagonal.insert({x, x});
    EXPECT_EQ(line_of(INT_MIN, INT_MIN, INT_MAX, INT_MAX), diagonal);
    EXPECT_EQ(line_of(INT_MAX, INT_MAX, INT_MIN, INT_MIN), diagonal);
    EXPECT_EQ(line_of(INT_MIN, 0, INT_MAX, 0), row_of(0));
    EXPECT_EQ(line_of(0, INT_MIN, 0, INT_MAX), column_of(0));
    EXPECT_EQ(line_of(INT_MAX, 349, INT_MIN, 349), row_of(349));
    EXPECT_TRUE(line_of(INT_MIN, INT_MAX, INT_MAX, INT_MIN).empty());  // y = -x - 1 misses the screen
    EXPECT_TRUE(line_of(INT_MIN, -1, INT_MAX, -1).empty());
    // Half-way along, at x = 0, the line is at y = 0.5, which rounds away from
    // the start: from the left end that is row 1 for the whole screen...
    EXPECT_EQ(line_of(-100000, 0, 100000, 1), row_of(1));
    // ... and from the right end, row 0 at x = 0 only.
    std::set<Point> from_right = row_of(1, 1, 639);
    from_right.insert({0, 0});
    EXPECT_EQ(line_of(100000, 1, -100000, 0), from_right);
}

// A line through Q along (a, b) with ends near the int limits draws the same
// on-screen pixels as one with ends just beyond the screen: from any whole
// multiple of (a, b) along it, the rounding steps repeat.
TEST(Lines, FarEndsChangeNothingOnTheScreen) {
    const Point directions[] = {{1, 0}, {0, 1}, {1, 1}, {3, 1}, {1, 3}, {-5, 2}, {7, -4}, {2, -9}, {-1, -1}, {13, 11}};
    const Point through[] = {{300, 170}, {0, 0}, {639, 100}, {-50, 200}};
    for (auto [a, b] : directions)
        for (auto [qx, qy] : through) {
            const int longer = std::max(std::abs(a), std::abs(b));
            const int far = (INT_MAX - 1000) / longer, near = 1000 / longer + 1;
            const auto wild = line_of(qx - far * a, qy - far * b, qx + far * a, qy + far * b);
            EXPECT_EQ(wild, line_of(qx - near * a, qy - near * b, qx + near * a, qy + near * b))
                << "direction " << a << "," << b << " through " << qx << "," << qy;
            if (qx >= 0 && qx < ScreenWidth && qy >= 0 && qy < ScreenHeight) {
                EXPECT_TRUE(wild.count({qx, qy}));
            }
        }
}

TEST(Boxes, OutlinesAndFillsClipToTheScreen) {
    auto s = fresh_screen();
    draw_box(*s, -10, -10, 100, 50, Cyan);
    std::set<Point> visible = row_of(50, 0, 100);
    for (const auto& p : column_of(100, 0, 50)) visible.insert(p);
    EXPECT_EQ(lit_pixels(*s), visible);

    s = fresh_screen();
    draw_box(*s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, Cyan);  // every side off the screen
    EXPECT_TRUE(lit_pixels(*s).empty());
    draw_box(*s, 5, 5, 5, 5, Cyan);
    EXPECT_EQ(lit_pixels(*s), (std::set<Point>{{5, 5}}));

    s = fresh_screen();
    fill_box(*s, INT_MAX, 10, INT_MIN, 12, Brown);  // corners in any order
    std::set<Point> rows = row_of(10);
    for (int y : {11, 12})
        for (const auto& p : row_of(y)) rows.insert(p);
    EXPECT_EQ(lit_pixels(*s), rows);
    fill_box(*s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, LightBlue);
    EXPECT_EQ(std::count(s->pixels.begin(), s->pixels.end(), 9), ScreenWidth * ScreenHeight);
}

struct Extent {
    int left, right, top, bottom;
};

Extent extent_of(const std::set<Point>& pixels) {
    Extent e{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (auto [x, y] : pixels) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
    }
    return e;
}

// A circle's size from its radius and aspect, by hand: the horizontal radius
// is r when the aspect is at most 1 (the vertical one r x aspect, rounded),
// else the vertical one is r and the horizontal r / aspect.
TEST(Circles, SizeFollowsRadiusAndAspect) {
    const struct {
        double aspect;
        int radius, width, height;
    } cases[] = {
        {DefaultAspect, 3, 7, 5},  // vertical radius 3 x 0.729 = 2.19 -> 2
        {DefaultAspect, 10, 21, 15},  // 7.29 -> 7
        {1, 3, 7, 7},
        {2, 4, 5, 9},              // the radius is the vertical one: horizontal 2
        {0.5, 20, 41, 21},
        {DefaultAspect, 0, 1, 1},  // the centre point
    };
    for (const auto& c : cases) {
        auto s = fresh_screen();
        draw_circle(*s, 100, 100, c.radius, White, {0, 0, c.aspect});
        const auto pixels = lit_pixels(*s);
        const Extent e = extent_of(pixels);
        EXPECT_EQ(e.right - e.left + 1, c.width) << "radius " << c.radius << " aspect " << c.aspect;
        EXPECT_EQ(e.bottom - e.top + 1, c.height) << "radius " << c.radius << " aspect " << c.aspect;
        EXPECT_EQ(e.left + e.right, 200);  // centred
        EXPECT_EQ(e.top + e.bottom, 200);
        // The ends of both axes are on it.
        EXPECT_TRUE(pixels.count({e.left, 100}) && pixels.count({e.right, 100}));
        EXPECT_TRUE(pixels.count({100, e.top}) && pixels.count({100, e.bottom}));
    }
    // Radius 3 at the default aspect: the corners of its 7 x 5 box stay unlit.
    auto s = fresh_screen();
    draw_circle(*s, 100, 100, 3, White);
    for (auto [x, y] : {Point{97, 98}, {103, 98}, {97, 102}, {103, 102}, {100, 100}}) EXPECT_EQ(pixel_at(*s, x, y), Black);
}

TEST(Circles, ArcsAndRadiiKeepToTheirQuadrant) {
    auto s = fresh_screen();
    draw_circle(*s, 300, 150, 40, Yellow, {0, Pi / 2, 1});
    auto pixels = lit_pixels(*s);
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : pixels) EXPECT_TRUE(x >= 300 && y <= 150) << x << "," << y;
    EXPECT_TRUE(pixels.count({340, 150}) && pixels.count({300, 110}));  // both ends

    // Negative angles draw the radii too: a quarter pie to the upper left.
    s = fresh_screen();
    draw_circle(*s, 300, 150, 10, Yellow, {-Pi / 2, -Pi, 1});
    pixels = lit_pixels(*s);
    for (auto [x, y] : pixels) EXPECT_TRUE(x <= 300 && y <= 150) << x << "," << y;
    for (int k = 0; k <= 10; ++k) EXPECT_TRUE(pixels.count({300, 150 - k}) && pixels.count({300 - k, 150})) << k;
    EXPECT_EQ(pixel_at(*s, 295, 145), Black);  // inside the pie: not filled
}

TEST(Circles, HugeAndFarCirclesDrawExactlyTheOnScreenPart) {
    constexpr int R = 1 << 30;
    // The top of a circle of radius 2^30 lies along row 100: within the
    // screen's width it bends by (320^2) / 2^31 of a pixel, nothing.
    auto s = fresh_screen();
    draw_circle(*s, 320, R + 100, R, White, {0, 0, 1});
    EXPECT_EQ(lit_pixels(*s), row_of(100));
    // Its right end, standing upright along column 5.
    s = fresh_screen();
    draw_circle(*s, 5 - R, 175, R, White, {0, 0, 1});
    EXPECT_EQ(lit_pixels(*s), column_of(5));
    // Around the screen, or far away: nothing on it.
    for (auto [cx, cy, r] : {std::array<int, 3>{320, 175, INT_MAX}, {INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, 10},
                             {-20, 175, 10}, {320, 175, INT_MIN}}) {
        s = fresh_screen();
        draw_circle(*s, cx, cy, r, White);
        EXPECT_TRUE(lit_pixels(*s).empty()) << cx << "," << cy << " radius " << r;
    }
}

TEST(Circles, OddArgumentsFallBackToTheDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    auto reference = fresh_screen();
    draw_circle(*reference, 200, 100, 30, White);
    for (CircleArc arc : {CircleArc{0, 0, nan}, CircleArc{0, 0, -1}, CircleArc{0, 0, 0}, CircleArc{nan, inf, DefaultAspect}}) {
        auto s = fresh_screen();
        draw_circle(*s, 200, 100, 30, White, arc);
        EXPECT_EQ(s->pixels, reference->pixels) << arc.start << " " << arc.end << " " << arc.aspect;
    }
    // An absurd aspect with a huge radius: an ellipse 2^32 wide and 2.1 * 2
    // high, whose top and bottom run along rows 174 and 178 of the screen.
    auto s = fresh_screen();
    draw_circle(*s, 320, 176, INT_MAX, White, {0, 0, 1e-9});
    std::set<Point> rows = row_of(174);
    for (const auto& p : row_of(178)) rows.insert(p);
    EXPECT_EQ(lit_pixels(*s), rows);
}

// Every primitive with seeded random arguments, the int limits among them:
// nothing may write outside the screen (AddressSanitizer watches that) and
// every pixel stays a colour index.
TEST(AnyArguments, EveryPrimitiveKeepsEveryPixelAColour) {
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1000000, -641, -1, 0, 1, 100, 320, 639, 640, 1000000, INT_MAX - 1, INT_MAX};
    const double aspects[] = {DefaultAspect, 1, 0.5, 3, 1e-9, 1e9, 0, -2, std::numeric_limits<double>::quiet_NaN()};
    RandomState source;
    seed_random_with(source, 11);
    auto pick = [&](int n) { return static_cast<int>(random_unit(source) * static_cast<float>(n)); };
    auto any_int = [&] { return pick(3) == 0 ? pick(2000) - 700 : extremes[pick(14)]; };
    // A colour, or none for the foreground in force.
    auto any_colour = [&]() -> ColourOrForeground {
        const int c = pick(17) - 1;
        return c < 0 ? UseForeground : ColourOrForeground{colour_of_index(c)};
    };
    auto s = fresh_screen();
    for (int call = 0; call < 600; ++call) {
        switch (call % 9) {
        case 0: draw_line(*s, any_int(), any_int(), any_int(), any_int(), any_colour()); break;
        case 1: draw_box(*s, any_int(), any_int(), any_int(), any_int(), any_colour()); break;
        case 2: fill_box(*s, any_int(), any_int(), any_int(), any_int(), any_colour()); break;
        case 3:
            draw_circle(*s, any_int(), any_int(), pick(2) ? pick(400) : any_int(), any_colour(),
                        {(pick(13) - 6) * 1.1, (pick(13) - 6) * 0.9, aspects[pick(9)]});
            break;
        case 4: flood_fill(*s, any_int(), any_int(), any_colour(), any_colour()); break;
        case 5: {
            const PixelBlock block = capture_block(*s, any_int(), any_int(), any_int(), any_int());
            put_block(*s, any_int(), any_int(), block, static_cast<PutAction>(pick(4)));
            break;
        }
        case 6: {
            set_pixel(*s, any_int(), any_int(), any_colour());
            std::string commands;
            for (int k = 0; k < 8; ++k) commands += std::string(1, "udlrefghct a-"[pick(13)]) + std::to_string(any_int());
            turtle_draw(*s, commands);
            break;
        }
        case 7: {
            std::string text;
            for (int k = pick(200); k > 0; --k) text += static_cast<char>(pick(256));
            print_at(*s, any_int(), any_int(), text, any_colour());
            break;
        }
        case 8: s->cursor_row = any_int(), s->cursor_column = any_int(), print_line(*s, "R = 4.7k"); break;
        }
        const auto highest = *std::max_element(s->pixels.begin(), s->pixels.end());
        ASSERT_LE(highest, 15) << "after call " << call;
    }
}

}  // namespace
}  // namespace vlab
