/*
 * Draws an upright capacitor downwards from y: lead, plate, gap, plate, lead.
 */
#include "capacitor.h"

namespace vlab {

void draw_tall_capacitor(Screen& s, int x, int y, Colour colour) {
    const int middle = x + TallCapacitorWidth / 2;
    draw_line(s, middle, y, middle, y + 18, colour);
    // The plates take rows y + 19 to 21 and y + 24 to 26; the two rows between are left untouched.
    fill_box(s, x, y + 19, x + TallCapacitorWidth - 1, y + 21, colour);
    fill_box(s, x, y + 24, x + TallCapacitorWidth - 1, y + 26, colour);
    draw_line(s, middle, y + 27, middle, y + TallCapacitorHeight - 1, colour);
}

}  // namespace vlab
