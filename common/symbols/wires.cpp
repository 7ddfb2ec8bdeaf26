/*
 * Draws a table of lines in order, all in one colour.
 */
#include "wires.h"

namespace vlab {

void draw_wires(Screen& s, std::span<const Wire> wires, Colour colour) {
    for (const Wire& w : wires) draw_line(s, w.x1, w.y1, w.x2, w.y2, colour);
}

}  // namespace vlab
