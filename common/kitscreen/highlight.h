// The inverse-colour highlight of formulas, quantities, menu items and list
// rows: one rectangle of the screen shown with every colour c as 15 - c.
//
// A Highlight remembers where it is shown, so moving it is one call that
// first puts the old place back; a screen that keeps one Highlight per
// selection can never show two of them, or none once shown.
//
//   Highlight formula;
//   formula.move_to(s, cell_area(17, 28, 11, OneMoreBelowAndRight));
//   ...
//   formula.move_to(s, cell_area(18, 28, 11, OneMoreBelowAndRight));  // old one restored
#pragma once

#include "../screen/screen.h"

namespace vlab {

// A pixel rectangle, corners included.
struct PixelArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// How far a highlight reaches past its cells, in pixels, on each side
// (negative values stop short of the cell edge).
struct Overhang {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Several screens' highlights take one pixel more to the right and below.
inline constexpr Overhang OneMoreBelowAndRight{0, 0, 1, 1};

// The pixels of `columns` text cells from (row, column), `rows` rows deep,
// widened by the overhang.
PixelArea cell_area(int row, int column, int columns, Overhang overhang = {}, int rows = 1);

class Highlight {
public:
    // Shows the highlight over `area`, putting back the one shown before.
    void move_to(Screen& s, const PixelArea& area);
    // Puts the highlighted pixels back; nothing when none is shown.
    void hide(Screen& s);
    // The screen under the highlight was redrawn (a clearing or a fresh
    // screen): it shows no highlight any more, so nothing is to be put back.
    void forget() { shown_ = false; }
    bool shown() const { return shown_; }
    const PixelArea& area() const { return area_; }

private:
    PixelArea area_;
    bool shown_ = false;
};

}  // namespace vlab
