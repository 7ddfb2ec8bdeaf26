// The gate outlines of common/symbols: closed bodies whose fill stays inside
// them, the extra back arc and the bubble, at the pixels the drawings name.
#include <gtest/gtest.h>

#include <memory>

#include "common/symbols/gates.h"

namespace vlab {
namespace {

struct Box {
    int x1, y1, x2, y2;
};

// Every pixel of colour `colour` lies inside the box, and there are at
// least `at_least` of them.
void expect_colour_only_inside(const Screen& s, Colour colour, Box box, int at_least) {
    int count = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            if (pixel_at(s, x, y) != colour) continue;
            ++count;
            ASSERT_TRUE(x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2) << "at " << x << "," << y;
        }
    EXPECT_GE(count, at_least);
}

TEST(GateOutlines, OrBodyIsClosedAndFilledInside) {
    auto s = std::make_unique<Screen>();
    const int x0 = 200, y0 = 151;
    draw_or_outline(*s, x0, y0, Cyan);
    // Top and bottom of the front arcs, the tip, the back arc's middle.
    EXPECT_EQ(pixel_at(*s, x0, y0 - 44), White);
    EXPECT_EQ(pixel_at(*s, x0, y0 + 8), White);
    EXPECT_EQ(pixel_at(*s, x0 - 44 + 56, y0 - 18), White);
    EXPECT_EQ(pixel_at(*s, x0 + 16, y0 - 19), Cyan);
    EXPECT_EQ(pixel_at(*s, x0 + 50, y0 - 18), Cyan);
    EXPECT_EQ(pixel_at(*s, x0 + 60, y0 - 18), Black);  // beyond the tip
    EXPECT_EQ(pixel_at(*s, x0 + 8, y0 - 18), Black);   // behind the back arc
    expect_colour_only_inside(*s, Cyan, {x0 - 1, y0 - 43, x0 + 54, y0 + 7}, 1200);
    expect_colour_only_inside(*s, White, {x0 - 2, y0 - 45, x0 + 55, y0 + 9}, 100);
}

TEST(GateOutlines, AndBodyIsClosedAndFilledInside) {
    auto s = std::make_unique<Screen>();
    const int x0 = 58, y0 = 217;
    draw_and_outline(*s, x0, y0, Cyan);
    EXPECT_EQ(pixel_at(*s, x0 - 1, y0 + 28), White);
    EXPECT_EQ(pixel_at(*s, x0 - 1, y0 - 28), White);
    EXPECT_EQ(pixel_at(*s, x0 + 40, y0), White);
    EXPECT_EQ(pixel_at(*s, x0 + 6, y0), Cyan);
    EXPECT_EQ(pixel_at(*s, x0 + 38, y0), Cyan);
    EXPECT_EQ(pixel_at(*s, x0 + 42, y0), Black);
    EXPECT_EQ(pixel_at(*s, x0 - 2, y0), Black);
    expect_colour_only_inside(*s, Cyan, {x0, y0 - 29, x0 + 39, y0 + 29}, 1500);
    expect_colour_only_inside(*s, White, {x0 - 1, y0 - 30, x0 + 40, y0 + 30}, 100);
}

TEST(GateOutlines, ExtraBackArcIsAnOpenWhiteCurveLeftOfTheBody) {
    auto s = std::make_unique<Screen>();
    draw_extra_back_arc(*s, 200, 151);
    EXPECT_EQ(pixel_at(*s, 149 + 56, 133), White);
    expect_colour_only_inside(*s, White, {149 + 40, 133 - 42, 149 + 56, 133 + 42}, 60);
    draw_or_outline(*s, 200, 151, Cyan);
    EXPECT_EQ(pixel_at(*s, 203, 133), Black);  // between the two back arcs: not filled
}

TEST(GateOutlines, BubbleIsAFilledCircleOfRadiusFour) {
    auto s = std::make_unique<Screen>();
    draw_bubble(*s, 100, 100, Cyan, White);
    EXPECT_EQ(pixel_at(*s, 100, 100), Cyan);
    EXPECT_EQ(pixel_at(*s, 104, 100), White);
    EXPECT_EQ(pixel_at(*s, 96, 100), White);
    EXPECT_EQ(pixel_at(*s, 105, 100), Black);
    expect_colour_only_inside(*s, Cyan, {97, 98, 103, 102}, 9);
}

}  // namespace
}  // namespace vlab
