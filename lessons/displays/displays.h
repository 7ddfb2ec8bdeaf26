// VLABH001: seven-segment, matrixed and liquid-crystal displays.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, then its topic menu until the exit.
[[noreturn]] void run_vlabh001(Screen& s);

}  // namespace vlab
