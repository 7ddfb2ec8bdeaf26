// The one inverse-colour highlight a selection moves: its cell areas, and
// that moving it puts the old place back, so only one ever shows.
#include <gtest/gtest.h>

#include "common/kitscreen/highlight.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

// Whether every pixel inside `area` shows the inverse of the colour drawn there.
bool area_inverted(const Screen& s, const PixelArea& a, Colour drawn) {
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x)
            if (pixel_at(s, x, y) != inverse_of(drawn)) return false;
    return true;
}

TEST(Highlight, CellAreasWithTheirOverhang) {
    EXPECT_EQ(cell_area(1, 1, 1), (PixelArea{0, 0, 7, 13}));
    // Row 17, columns 28 to 38, reaching one pixel into the next cells.
    EXPECT_EQ(cell_area(17, 28, 11, OneMoreBelowAndRight), (PixelArea{216, 224, 304, 238}));
    EXPECT_EQ(cell_area(4, 4, 33, {1, -1, 1, -1}), (PixelArea{23, 43, 288, 54}));
    EXPECT_EQ(cell_area(3, 10, 5, {}, 2), (PixelArea{72, 28, 111, 55}));
}

TEST(Highlight, MovingPutsTheOldPlaceBackSoOnlyOneShows) {
    Screen s;
    fill_box(s, 0, 0, 639, 349, Blue);
    const auto before = copy_screen(s);
    Highlight h;
    const PixelArea first = cell_area(5, 10, 8), second = cell_area(7, 10, 8);
    h.move_to(s, first);
    EXPECT_TRUE(h.shown());
    EXPECT_TRUE(area_inverted(s, first, Blue));
    h.move_to(s, second);
    EXPECT_TRUE(area_inverted(s, second, Blue));
    EXPECT_EQ(pixel_at(s, first.x1, first.y1), Blue);  // the first place is restored
    h.move_to(s, second);  // moving onto itself keeps it shown, once
    EXPECT_TRUE(area_inverted(s, second, Blue));
    h.hide(s);
    h.hide(s);  // hiding twice changes nothing more
    EXPECT_EQ(s.pixels, before->pixels);
    // After a redraw under it, a forgotten highlight puts nothing back.
    h.move_to(s, first);
    fill_box(s, 0, 0, 639, 349, Blue);
    h.forget();
    h.move_to(s, second);
    EXPECT_EQ(pixel_at(s, first.x1, first.y1), Blue);
    EXPECT_TRUE(area_inverted(s, second, Blue));
}

}  // namespace
}  // namespace vlab
