/*
 * Draws arrows directly into the screen's pixels; make_filled_arrow also returns the finished
 * rectangle as a block.
 */
#include "arrows.h"

namespace vlab {

PixelBlock make_filled_arrow(Screen& s, const FilledArrow& arrow, Colour colour) {
    // turtle_draw takes no position or colour but works from the pen state in `s`, so this must
    // come first; the outline must then be complete before the fill it bounds.
    set_pixel(s, arrow.x, arrow.y, colour);
    turtle_draw(s, arrow.outline);
    flood_fill(s, arrow.seed_x, arrow.seed_y, colour, colour);
    return capture_block(s, arrow.left, arrow.top, arrow.right, arrow.bottom);
}

void fill_arrowhead(Screen& s, int x, int y, int dx, int dy, int size, Colour colour) {
    // With the tip at (10, 10), dx = dy = 1 and size 2, the last line joins (8, 10) to (10, 8).
    for (int i = 0; i <= size; ++i) draw_line(s, x - dx * i, y, x, y - dy * i, colour);
}

void draw_open_arrow(Screen& s, int tail_x, int tail_y, int head_x, int head_y, Colour colour) {
    draw_line(s, tail_x, tail_y, head_x, head_y, colour);
    if (tail_y == head_y) {
        const int back = head_x < tail_x ? head_x + 3 : head_x - 3;
        draw_line(s, head_x, head_y, back, head_y - 3, colour);
        draw_line(s, head_x, head_y, back, head_y + 3, colour);
    } else {
        const int back = head_y < tail_y ? head_y + 3 : head_y - 3;
        draw_line(s, head_x, head_y, head_x - 3, back, colour);
        draw_line(s, head_x, head_y, head_x + 3, back, colour);
    }
}

}  // namespace vlab
