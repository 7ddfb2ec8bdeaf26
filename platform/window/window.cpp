// run_in_window: a program main on the window backend.
#include "window.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "window_backend.h"

namespace vlab {

namespace {

void print_usage(std::FILE* out, const char* program_name) {
    std::fprintf(out, "usage: %s (no options; it runs in a window and reads the course's files from the current directory)\n",
                 program_name);
}

}  // namespace

int run_in_window(const char* program_name, void (*entry)(Screen&), int argc, char** argv) {
    // All arguments are searched for help before any is rejected, so an unknown argument followed
    // by -h still returns 0.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print_usage(stdout, program_name);
            return 0;
        }
    }
    if (argc > 1) {
        std::fprintf(stderr, "%s: unknown argument: %s\n", program_name, argv[1]);
        print_usage(stderr, program_name);
        return 2;
    }
    // Declared before the screen, so it is destroyed after it; its destructor closes the window on
    // each return below.
    WindowBackend backend;
    std::string error;
    if (!backend.open(program_name, error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    backend.results.program = program_name;
    auto screen = std::make_unique<Screen>();
    screen->backend = &backend;
    // Comes back only if the program returns by itself: closing the window exits the process from
    // within the backend's poll_key or idle, skipping the lines below.
    entry(*screen);
    screen->backend = nullptr;
    return 0;
}

}  // namespace vlab
