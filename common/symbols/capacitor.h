// The capacitor of the circuit drawings: two short thick plates between
// leads, standing in a column 17 pixels wide and 44 pixels tall.
#pragma once

#include "../screen/screen.h"

namespace vlab {

constexpr int CapacitorWidth = 17;
constexpr int CapacitorHeight = 44;

// The capacitor in the column whose top-left corner is (x, y): a lead down
// the middle (x + 8) from y to the top plate, the plates 3 pixels thick with
// a 2-pixel gap, the lead on to y + 43.
void draw_capacitor(Screen& s, int x, int y, int colour);

}  // namespace vlab
