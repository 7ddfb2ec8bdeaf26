// Topic 2: the seven-segment LED display in detail. A common-cathode and a
// common-anode circuit of seven LEDs with series resistors, the large digit
// between them and the logic level each segment line needs in both.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

void run_led_detail(Screen& s);

}  // namespace vlab
