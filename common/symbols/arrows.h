// Arrows of the circuit drawings: filled current arrow heads (captured as
// blocks for the flow animations), solid heads on diagonal leads, and open
// voltage-notation arrows.
#pragma once

#include <string_view>

#include "../screen/screen.h"

namespace vlab {

// The turtle outlines of the filled arrow heads, 8 pixels from tip to back
// across a 16-pixel back, drawn from the point given in the drawing.
inline constexpr std::string_view ArrowUpOutline = "f8 l16 e8";     // from the tip
inline constexpr std::string_view ArrowRightOutline = "f8 g8 u16";  // from the back's top
inline constexpr std::string_view ArrowDownOutline = "e8 l16 f8";   // from the tip
inline constexpr std::string_view ArrowLeftOutline = "g8 f8 u16";   // from the back's top

// A filled arrow head: its outline drawn by the turtle from (x, y), filled
// from the seed (both in `colour`), then the rectangle captured.
struct FilledArrow {
    int x, y;
    std::string_view outline;
    int seed_x, seed_y;
    int left, top, right, bottom;  // the captured rectangle
};
PixelBlock make_filled_arrow(Screen& s, const FilledArrow& arrow, Colour colour);

// A solid arrow head on a diagonal lead: the tip at (x, y) points towards
// (x + dx, y + dy) (dx, dy each +1 or -1); its two barbs, `size` pixels
// long, run back along the row and the column.
void fill_arrowhead(Screen& s, int x, int y, int dx, int dy, int size, Colour colour);

// An open arrow: a shaft from the tail to the head (along a row or a column)
// and two 3-pixel barbs at the head.
void draw_open_arrow(Screen& s, int tail_x, int tail_y, int head_x, int head_y, Colour colour);

}  // namespace vlab
