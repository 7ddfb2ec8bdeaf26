// The wiring of a circuit drawing as a table of straight lines.
//
//   constexpr Wire SupplyWires[] = {{243, 56, 387, 56}, {387, 56, 387, 84}};
//   draw_wires(s, SupplyWires, White);
#pragma once

#include <span>

#include "../screen/screen.h"

namespace vlab {

struct Wire {
    int x1, y1, x2, y2;
};

void draw_wires(Screen& s, std::span<const Wire> wires, Colour colour);

}  // namespace vlab
