// The op-amp symbol: a filled triangle pointing right, with the two supply
// leads that meet its upper and lower edges.
#pragma once

#include "../screen/screen.h"

namespace vlab {

// The triangle's back edge runs from (x, y) down to (x, y + OpAmpHeight);
// its apex is at (x + OpAmpWidth, y + OpAmpHeight / 2).
inline constexpr int OpAmpWidth = 48;
inline constexpr int OpAmpHeight = 56;
// The supply leads stand this far right of the back edge.
inline constexpr int OpAmpSupplyOffset = 31;

// The outline in `outline`, then the inside flood-filled with `fill` up to
// the outline (texts printed inside in the outline colour stay).
void draw_opamp_triangle(Screen& s, int x, int y, Colour outline, Colour fill);
// The positive supply lead from 7 pixels above the triangle's top corner
// down to its upper edge, and the 0 V lead from the lower edge to 7 pixels
// below its bottom corner, both at x + OpAmpSupplyOffset.
void draw_opamp_supply_leads(Screen& s, int x, int y, Colour colour);

}  // namespace vlab
