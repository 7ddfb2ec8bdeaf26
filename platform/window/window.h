// The desktop window backend (SDL2): the program's main calls run_in_window.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// Opens the window titled with the program's name, runs the program on it
// and returns the exit status for main. Starting another program replaces
// this process (the window closes and the next one opens).
int run_in_window(const char* program_name, void (*entry)(Screen&));

}  // namespace vlab
