// Topic 1 of VLABD001: transistor principles. The gain factor hfe, an NPN
// and a PNP transistor with their three currents; "+" "-" "*" "/" change the
// base current, Up and Down change hfe.
#pragma once

#include "../../common/screen/screen.h"
#include "blocks.h"

namespace vlab {

// Draws the topic and runs its key loop; returns on "M" (back to the menu).
void run_transistor_principle(Screen& s, const TransistorBlocks& blocks);

}  // namespace vlab
