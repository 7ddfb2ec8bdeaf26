// The tall capacitor of the component drawings, on a blank screen.
#include <gtest/gtest.h>

#include <memory>

#include "common/screen/screen.h"
#include "common/symbols/capacitor.h"

namespace vlab {
namespace {

// From the corner (100, 50) the 17 x 44 column covers x 100 to 116 and y 50 to 93, which puts the
// leads at the middle, x 108.
TEST(TallCapacitor, PlatesBetweenLeadsWithinItsColumn) {
    auto s = std::make_unique<Screen>();
    draw_tall_capacitor(*s, 100, 50, Yellow);
    for (int y : {50, 60, 68, 77, 90, 93}) EXPECT_EQ(pixel_at(*s, 108, y), Yellow) << "lead at y " << y;
    for (int y : {69, 70, 71, 74, 75, 76})
        for (int x : {100, 108, 116}) EXPECT_EQ(pixel_at(*s, x, y), Yellow) << "plate at " << x << "," << y;
    for (int y : {72, 73}) EXPECT_EQ(pixel_at(*s, 108, y), Black) << "the gap between the plates";
    // Nothing outside its 17 x 44 column.
    int outside = 0;
    // The scan takes in a margin of ten or eleven pixels round the column, not the whole screen.
    for (int y = 40; y < 105; ++y)
        for (int x = 90; x < 127; ++x) {
            const bool inside = x >= 100 && x < 100 + TallCapacitorWidth && y >= 50 && y < 50 + TallCapacitorHeight;
            if (!inside && pixel_at(*s, x, y) != Black) ++outside;
        }
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace vlab
