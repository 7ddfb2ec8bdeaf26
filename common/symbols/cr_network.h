// Capacitor and resistor shapes of the CR network drawings, drawn down a
// column.
#pragma once

#include "../screen/screen.h"
#include "resistor.h"

namespace vlab {

// A capacitor down column x: a lead from `top` to the plates, two filled
// plates 17 pixels wide (x - 8 .. x + 8), the upper one from `plates_top`
// 6 pixels thick, a 3-pixel gap, the lower one 7 pixels thick, and a lead
// from the lower plate's bottom edge (plates_top + 15) down to `bottom`.
void draw_vertical_capacitor(Screen& s, int x, int top, int plates_top, int bottom, Colour colour);
inline constexpr int CapacitorPlatesHeight = 16;

// The CR networks' resistor: five strokes 4 pixels to either side over 20
// pixels, then a 6-pixel lead (26 pixels from its top end in all).
inline constexpr ZigzagPoint CrNetworkResistorOutline[] = {{0, 0},   {2, 4},  {6, -4}, {10, 4},
                                                           {14, -4}, {18, 4}, {20, 0}, {26, 0}};

}  // namespace vlab
