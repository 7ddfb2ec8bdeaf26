// The tall capacitor of the component drawings: two short thick plates
// between long leads, standing in a column 17 pixels wide and 44 tall (the
// small one of the amplifier drawings is in capacitor_block.h).
#pragma once

#include "../screen/screen.h"

namespace vlab {

inline constexpr int TallCapacitorWidth = 17;
inline constexpr int TallCapacitorHeight = 44;

// The capacitor in the column whose top-left corner is (x, y): a lead down
// the middle (x + 8) from y to the top plate, the plates 3 pixels thick with
// a 2-pixel gap between them, the lead on to y + 43.
void draw_tall_capacitor(Screen& s, int x, int y, Colour colour);

}  // namespace vlab
