// Logic gate outlines: the OR-family body (curved back, pointed front), the
// AND body (flat back, round front), the extra back arc of the exclusive
// gates and the output bubble of the inverting ones.
//
// Each routine draws in `outline` (white unless told) and flood-fills the
// inside with `fill`, bounded by the outline colour, so the screen under the
// outline's inside must not hold that colour already. Arcs use the screen's
// default aspect. Wires, labels and names belong to each drawing.
#pragma once

#include "../screen/screen.h"

namespace vlab {

// The factor from degrees to the radians of draw_circle.
inline constexpr double DegreesToRadians = 0.01745329251993889;

// OR-family body from (x0, y0), the centre of its lower front arc: front
// arcs of radius 60 centred (x0, y0) from 25 to 90 degrees and (x0, y0 - 36)
// from 270 to 335 degrees, meeting in the tip near (x0 + 54, y0 - 18); the
// back arc centred (x0 - 44, y0 - 18), radius 56, 320 through 0 to 40
// degrees; filled from (x0 + 16, y0 - 19). The body spans y0 - 44 .. y0 + 8.
void draw_or_outline(Screen& s, int x0, int y0, Colour fill, Colour outline = White);

// The second back arc of XOR and XNOR in front of the inputs, for an OR body
// drawn from (x0, y0): centre (x0 - 51, y0 - 18), radius 56, 320 to 40
// degrees, not filled.
void draw_extra_back_arc(Screen& s, int x0, int y0, Colour outline = White);

// AND body around (x0, y0), the centre of its front half circle of radius 40
// (270 through 0 to 90 degrees); the flat back is the line from
// (x0 - 1, y0 + 28) to (x0 - 1, y0 - 28); filled from (x0 + 6, y0).
void draw_and_outline(Screen& s, int x0, int y0, Colour fill, Colour outline = White);

// The inverting bubble: a circle of radius 4 centred (x, y), filled from
// its centre.
void draw_bubble(Screen& s, int x, int y, Colour fill, Colour outline = White);

}  // namespace vlab
