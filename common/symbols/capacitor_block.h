// The capacitor of the circuit drawings: two plates across a lead, drawn in
// one colour from the lead's first end.
#pragma once

#include "../screen/screen.h"
#include "resistor.h"

namespace vlab {

// Size of the small capacitor: 13 pixels along the lead (a 4-pixel lead,
// a plate, a 3-pixel gap, a plate, a 4-pixel lead) and 15 across it, with
// the lead at the middle (7 pixels from either side).
inline constexpr int CapacitorLength = 13;
inline constexpr int CapacitorWidth = 15;

// Draws the capacitor with its lead starting at (x, y) and running right
// (Horizontal) or down (Vertical). Only the leads and plates are drawn, so
// a capacitor put over a line as a block breaks it between the plates.
void draw_capacitor(Screen& s, int x, int y, Orientation orientation, Colour colour);

}  // namespace vlab
