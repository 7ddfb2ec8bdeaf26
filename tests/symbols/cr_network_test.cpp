// The capacitor and resistor shapes of the CR network drawings.
#include <gtest/gtest.h>

#include <memory>

#include "common/symbols/cr_network.h"

namespace vlab::test {
namespace {

// Counts every pixel whose colour index is not 0, so an exact total also rules out stray pixels
// that no single check looks at.
int lit_count(const Screen& s) {
    int count = 0;
    for (auto p : s.pixels) count += p != 0 ? 1 : 0;
    return count;
}

TEST(CrNetworkSymbols, CapacitorHasTwoFilledPlatesAGapAndItsLeads) {
    auto s = std::make_unique<Screen>();
    draw_vertical_capacitor(*s, 100, 50, 60, 90, LightCyan);
    // Leads 50..60 and 75..90 down column 100; plates 60..65 and 69..75
    // across x 92..108; the gap 66..68 stays clear.
    for (int y : {50, 55, 59, 76, 90}) EXPECT_EQ(pixel_at(*s, 100, y), LightCyan) << y;
    for (int y : {60, 65, 69, 75})
        for (int x : {92, 100, 108}) EXPECT_EQ(pixel_at(*s, x, y), LightCyan) << x << "," << y;
    for (int y : {66, 67, 68}) EXPECT_EQ(pixel_at(*s, 100, y), Black) << y;
    for (int x : {91, 109}) EXPECT_EQ(pixel_at(*s, x, 62), Black) << x;
    EXPECT_EQ(pixel_at(*s, 100, 49), Black);
    EXPECT_EQ(pixel_at(*s, 100, 91), Black);
    // Upper lead rows 50 to 59, plates 17 wide over 6 and 7 rows, lower lead rows 76 to 90: 10 +
    // 102 + 119 + 15 = 246. Lead rows inside a plate count once, with the plate.
    EXPECT_EQ(lit_count(*s), 10 + 17 * 6 + 17 * 7 + 15) << "nothing beyond the leads and plates";
}

TEST(CrNetworkSymbols, ResistorZigzagsFourPixelsEitherSideOverTwentyPixels) {
    auto s = std::make_unique<Screen>();
    draw_zigzag(*s, 200, 100, CrNetworkResistorOutline, Orientation::Vertical, Yellow);
    // The peaks swing to x 204 and 196 every four rows from y 102 to 118, return to the centre at
    // 120, and a straight lead runs on to 126.
    for (auto [x, y] : {std::pair{200, 100}, {204, 102}, {196, 106}, {204, 110}, {196, 114}, {204, 118}, {200, 120},
                        {200, 126}})
        EXPECT_EQ(pixel_at(*s, x, y), Yellow) << x << "," << y;
    EXPECT_EQ(pixel_at(*s, 200, 127), Black);
    EXPECT_EQ(pixel_at(*s, 205, 110), Black);
    EXPECT_EQ(pixel_at(*s, 195, 106), Black);
}

}  // namespace
}  // namespace vlab::test
