// Topic 3: multiplexing. A four-digit display lit one digit at a time:
// SLOW lights each digit alone for a second, in turn, by the clock; FAST
// refreshes them one after another, so all four are seen, dimmer.
#pragma once

#include "../../common/screen/screen.h"
#include "segments.h"

namespace vlab {

void run_multiplex(Screen& s, const SegmentTable& table);

}  // namespace vlab
