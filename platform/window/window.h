// The desktop window backend (SDL2): the program's main calls run_in_window.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// Opens the window titled with the program's name, runs the program on it
// and returns the exit status for main. Starting another program replaces
// this process (the window closes and the next one opens). The programs
// take no arguments: --help (or -h) prints the usage line and returns 0;
// any other argument is named on stderr with the usage line, status 2. No
// display to open the window on: one line on stderr, status 1.
int run_in_window(const char* program_name, void (*entry)(Screen&), int argc, char** argv);

}  // namespace vlab
