/*
 * Turns text cells into pixel rectangles and shows a highlight by inverting one, relying on a
 * second inversion of the same rectangle to restore it.
 */
#include "highlight.h"

namespace vlab {

PixelArea cell_area(int row, int column, int columns, Overhang overhang, int rows) {
    const int x1 = (column - 1) * CellWidth, y1 = (row - 1) * CellHeight;
    return {x1 - overhang.left, y1 - overhang.top, x1 + columns * CellWidth - 1 + overhang.right,
            y1 + rows * CellHeight - 1 + overhang.bottom};
}

void Highlight::move_to(Screen& s, const PixelArea& area) {
    // hide inverts the old area_, so it must run before the new one is stored.
    hide(s);
    area_ = area;
    invert_rectangle(s, area.x1, area.y1, area.x2, area.y2);
    shown_ = true;
}

void Highlight::hide(Screen& s) {
    if (!shown_) return;
    invert_rectangle(s, area_.x1, area_.y1, area_.x2, area_.y2);
    shown_ = false;
}

}  // namespace vlab
