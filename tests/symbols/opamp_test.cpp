// The op-amp symbol of common/symbols on a bare screen.
#include <gtest/gtest.h>

#include "common/symbols/opamp.h"

namespace vlab {
namespace {

TEST(OpAmpSymbol, TriangleIsClosedFilledAndLeavesTheOutsideAlone) {
    Screen s;
    // A white "-" inside stays white; the fill goes round it.
    fill_box(s, 362, 176, 366, 176, White);
    draw_opamp_triangle(s, 356, 161, White, LightRed);
    EXPECT_EQ(pixel_at(s, 356, 161), White);  // top corner
    EXPECT_EQ(pixel_at(s, 404, 189), White);  // apex
    EXPECT_EQ(pixel_at(s, 356, 217), White);  // bottom corner
    EXPECT_EQ(pixel_at(s, 380, 189), LightRed);
    EXPECT_EQ(pixel_at(s, 358, 163), LightRed);
    EXPECT_EQ(pixel_at(s, 364, 176), White);
    EXPECT_EQ(pixel_at(s, 370, 177), LightRed);
    // Nothing outside: above the upper edge, right of the apex, left of the back.
    EXPECT_EQ(pixel_at(s, 390, 170), Black);
    EXPECT_EQ(pixel_at(s, 406, 189), Black);
    EXPECT_EQ(pixel_at(s, 354, 189), Black);
    int outside = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if ((x < 356 || x > 404 || y < 161 || y > 217) && pixel_at(s, x, y) != Black) ++outside;
    EXPECT_EQ(outside, 0);
}

TEST(OpAmpSymbol, SupplyLeadsMeetTheEdges) {
    Screen s;
    draw_opamp_triangle(s, 356, 161, White, LightRed);
    draw_opamp_supply_leads(s, 356, 161, White);
    for (int y = 168; y <= 179; ++y) EXPECT_EQ(pixel_at(s, 387, y), White) << y;
    for (int y = 199; y <= 210; ++y) EXPECT_EQ(pixel_at(s, 387, y), White) << y;
    EXPECT_EQ(pixel_at(s, 387, 167), Black);
    EXPECT_EQ(pixel_at(s, 387, 211), Black);
    EXPECT_EQ(pixel_at(s, 387, 181), LightRed);  // the lead stops at the edge
}

}  // namespace
}  // namespace vlab
