// run_in_window: a program main on the window backend.
#include "window.h"

#include <cstdio>
#include <memory>
#include <string>

#include "window_backend.h"

namespace vlab {

int run_in_window(const char* program_name, void (*entry)(Screen&)) {
    WindowBackend backend;
    std::string error;
    if (!backend.open(program_name, error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    auto screen = std::make_unique<Screen>();
    screen->backend = &backend;
    // Comes back only when the program itself returns. Closing the window, starting another
    // program and end_program all leave the process from inside this call, so nothing below runs
    // then.
    entry(*screen);
    screen->backend = nullptr;
    return 0;
}

}  // namespace vlab
