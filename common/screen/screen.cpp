// The screen record: the standard colours, copies, colours in force and clearing.
#include "screen.h"

#include "backend.h"

namespace vlab {

// Entry i + 8 is entry i with 0x55 added to each component, except entry 14, whose green is 0xFF
// where entry 6 has 0x55.
const Rgb StandardColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Screen's own copy operations are deleted, so the fields are copied by hand; a field added to
// Screen needs a line here, or the target silently keeps its old value.
void copy_screen_into(Screen& to, const Screen& from) {
    to.pixels = from.pixels;
    to.foreground = from.foreground;
    to.background = from.background;
    to.cursor_row = from.cursor_row;
    to.cursor_column = from.cursor_column;
    to.pen_x = from.pen_x;
    to.pen_y = from.pen_y;
    to.pen_colour = from.pen_colour;
    to.turtle_degrees = from.turtle_degrees;
    to.random = from.random;
    to.backend = from.backend;
}

std::unique_ptr<Screen> copy_screen(const Screen& from) {
    auto to = std::make_unique<Screen>();
    copy_screen_into(*to, from);
    return to;
}

// ---- Colours and text ------------------------------------------------------

void set_colour(Screen& s, Colour foreground, std::optional<Colour> background) {
    s.foreground = foreground;
    if (background) s.background = *background;
}

void clear_screen(Screen& s) {
    // Index 0 shows the background in force, so the cleared screen takes that colour; the colours
    // and the pen stay as they are.
    s.pixels.fill(0);
    s.cursor_row = 1;
    s.cursor_column = 1;
}

}  // namespace vlab
