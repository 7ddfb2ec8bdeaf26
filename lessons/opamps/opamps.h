// VLABG001: operational-amplifier circuits with simulated scope traces.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, then its topic menu until the exit.
[[noreturn]] void run_vlabg001(Screen& s);

}  // namespace vlab
