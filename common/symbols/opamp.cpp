#include "opamp.h"

namespace vlab {

void draw_opamp_triangle(Screen& s, int x, int y, Colour outline, Colour fill) {
    const int apex_x = x + OpAmpWidth, apex_y = y + OpAmpHeight / 2;
    draw_line(s, x, y, apex_x, apex_y, outline);
    draw_line(s, apex_x, apex_y, x, y + OpAmpHeight, outline);
    draw_line(s, x, y + OpAmpHeight, x, y, outline);
    // Two pixels in from the top corner lies inside for this slope.
    flood_fill(s, x + 2, y + 2, fill, outline);
}

void draw_opamp_supply_leads(Screen& s, int x, int y, Colour colour) {
    const int lead_x = x + OpAmpSupplyOffset;
    // Where the edges cross the lead's column (rounded to the pixel).
    const int rise = (OpAmpSupplyOffset * OpAmpHeight / 2 + OpAmpWidth / 2) / OpAmpWidth;
    draw_line(s, lead_x, y + 7, lead_x, y + rise, colour);
    draw_line(s, lead_x, y + OpAmpHeight - rise, lead_x, y + OpAmpHeight - 7, colour);
}

}  // namespace vlab
