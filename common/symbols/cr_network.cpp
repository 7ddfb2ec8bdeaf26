/*
 * Draws a capacitor from two leads and two filled boxes; with plates_top at 20 the plates cover
 * rows 20 to 25 and 29 to 35.
 */
#include "cr_network.h"

namespace vlab {

void draw_vertical_capacitor(Screen& s, int x, int top, int plates_top, int bottom, Colour colour) {
    const int plates_bottom = plates_top + CapacitorPlatesHeight - 1;
    draw_line(s, x, top, x, plates_top, colour);
    fill_box(s, x - 8, plates_top, x + 8, plates_top + 5, colour);
    fill_box(s, x - 8, plates_top + 9, x + 8, plates_bottom, colour);
    draw_line(s, x, plates_bottom, x, bottom, colour);
}

}  // namespace vlab
