// run_in_window for the browser: the program's page is its window. The
// programs' mains (programs/*.cpp) call run_in_window from
// platform/window/window.h; the web build links this definition instead of
// the SDL one, so the mains stay the same.
#include <memory>
#include <string>
#include <vector>

#include "../window/window.h"
#include "web_backend.h"

#ifndef VLAB_WEB_PROGRAMS
#error "VLAB_WEB_PROGRAMS: the programs that have a page, as \":NAME:NAME:\""
#endif

namespace vlab {

namespace {

std::vector<std::string> web_programs() {
    std::vector<std::string> names;
    const std::string list = VLAB_WEB_PROGRAMS;
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

int run_in_window(const char*, void (*entry)(Screen&)) {
    WebBackend backend(web_programs());
    auto screen = std::make_unique<Screen>();
    screen->backend = &backend;
    entry(*screen);
    screen->backend = nullptr;
    return 0;
}

}  // namespace vlab
