// Topic 1: the seven-segment principle. Every key is shown on one large
// digit with the turn-on bits of its segments; Enter goes back to the menu.
#pragma once

#include "../../common/screen/screen.h"
#include "segments.h"

namespace vlab {

void run_segment_principle(Screen& s, const SegmentTable& table);

}  // namespace vlab
