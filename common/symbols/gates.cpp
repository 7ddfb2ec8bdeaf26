/*
 * Builds the gate shapes from arcs and lines, then flood-fills each body from a point inside it,
 * so the outline has to be closed before the fill starts.
 */
#include "gates.h"

namespace vlab {

namespace {

void draw_arc(Screen& s, int cx, int cy, int radius, double from_degrees, double to_degrees, Colour colour) {
    draw_circle(s, cx, cy, radius, colour, {from_degrees * DegreesToRadians, to_degrees * DegreesToRadians});
}

}  // namespace

void draw_or_outline(Screen& s, int x0, int y0, Colour fill, Colour outline) {
    draw_arc(s, x0, y0, 60, 25, 90, outline);
    draw_arc(s, x0, y0 - 36, 60, 270, 335, outline);
    // From 320 to 40 the arc passes through 0, its circle's right side: the back reaches x0 - 44 +
    // 56 = x0 + 12, just left of the fill point.
    draw_arc(s, x0 - 44, y0 - 18, 56, 320, 40, outline);
    flood_fill(s, x0 + 16, y0 - 19, fill, outline);
}

void draw_extra_back_arc(Screen& s, int x0, int y0, Colour outline) {
    draw_arc(s, x0 - 51, y0 - 18, 56, 320, 40, outline);
}

void draw_and_outline(Screen& s, int x0, int y0, Colour fill, Colour outline) {
    draw_arc(s, x0, y0, 40, 270, 90, outline);
    draw_line(s, x0 - 1, y0 + 28, x0 - 1, y0 - 28, outline);
    flood_fill(s, x0 + 6, y0, fill, outline);
}

void draw_bubble(Screen& s, int x, int y, Colour fill, Colour outline) {
    draw_circle(s, x, y, 4, outline);
    flood_fill(s, x, y, fill, outline);
}

}  // namespace vlab
