// Pixel helpers that the drawing files of the screen share: clipped plots,
// Bresenham's segments and filled rectangles in 64-bit coordinates, so no
// coordinate can overflow. Private to common/screen.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "screen.h"

namespace vlab::raster {

using Wide = long long;

inline std::uint8_t colour_index(const Screen& s, ColourOrForeground colour) {
    return static_cast<std::uint8_t>(colour_number(colour.value_or(s.foreground)));
}

inline bool on_screen(Wide x, Wide y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

inline void plot(Screen& s, Wide x, Wide y, std::uint8_t index) {
    if (on_screen(x, y)) s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = index;
}

// Nearest whole number, an exact half to the even neighbour.
inline Wide round_even(double v) { return static_cast<Wide>(std::nearbyint(v)); }

// The pixels of a segment from (x1, y1) to (x2, y2) as Bresenham's walk
// draws them; only the on-screen part is visited (see raster.cpp).
void line_pixels(Screen& s, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t index);
// A filled rectangle, corners in any order, clipped to the screen.
void fill_rect(Screen& s, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t index);

}  // namespace vlab::raster
