// VLABD001: transistor principles and NPN amplifier circuits.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, then its topic menu until the exit.
[[noreturn]] void run_vlabd001(Screen& s);

}  // namespace vlab
