// Resistor zig-zags: a polyline of points given along and across the
// resistor from its first end, drawn down a column or along a row.
#pragma once

#include <span>

#include "../screen/screen.h"

namespace vlab {

struct ZigzagPoint {
    int along;   // pixels along the resistor
    int across;  // pixels (or steps of the scale) across it
};

enum class Orientation { Vertical, Horizontal };

// Lines between successive points from (x, y); `across` values are
// multiplied by `across_scale`.
void draw_zigzag(Screen& s, int x, int y, std::span<const ZigzagPoint> points, Orientation orientation, Colour colour,
                 int across_scale = 1);

// The small resistor of the transistor drawings: 4-pixel leads and six
// strokes over 28 pixels, one step of the scale to either side (at a scale
// of 4, the resistors of the LED display circuits).
inline constexpr ZigzagPoint SmallResistorOutline[] = {
    {0, 0}, {4, 0}, {6, 1}, {10, -1}, {14, 1}, {18, -1}, {22, 1}, {24, 0}, {28, 0},
};
// The large resistor of the Ohm's-law circuit: six strokes over 40 pixels,
// 8 pixels to either side.
inline constexpr ZigzagPoint LargeResistorOutline[] = {
    {0, 0}, {4, 8}, {12, -8}, {20, 8}, {28, -8}, {36, 8}, {40, 0},
};

}  // namespace vlab
