/*
 * Draws a polyline by joining each point to the one before it, so fewer than two points draw
 * nothing; the scale changes `across` alone, and {6, 1} at 4 becomes 6 along, 4 across.
 */
#include "resistor.h"

namespace vlab {

void draw_zigzag(Screen& s, int x, int y, std::span<const ZigzagPoint> points, Orientation orientation, Colour colour,
                 int across_scale) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ZigzagPoint a = points[i - 1], b = points[i];
        if (orientation == Orientation::Vertical)
            draw_line(s, x + a.across * across_scale, y + a.along, x + b.across * across_scale, y + b.along, colour);
        else
            draw_line(s, x + a.along, y + a.across * across_scale, x + b.along, y + b.across * across_scale, colour);
    }
}

}  // namespace vlab
