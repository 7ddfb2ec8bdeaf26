// The course module's main: runs the program its page names (page.js reads
// it from the page) on the web backend, after writing the hand-over file
// that the page's address asks for (?topic=, ?lesson=: web_links.h). Every
// program of the registry is in the module; starting another one loads that
// program's page, so each program starts in a fresh module, as on the
// desktop in a fresh process.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../common/frame/frame.h"
#include "programs/registry.h"
#include "web_backend.h"
#include "web_links.h"

// clang-format off
// The program the page asks for (at most `size` - 1 bytes).
EM_JS(void, vlab_web_program, (char* buffer, int size), {
    stringToUTF8(VlabPage.program || "", buffer, size);
});
// The page's fixed random seed (?seed=N), or -1 for one from the clock.
EM_JS(double, vlab_web_seed, (), { return VlabPage.seed === null ? -1 : VlabPage.seed; });
EM_JS(void, vlab_web_unknown_program, (const char* name), { VlabPage.unknownProgram(UTF8ToString(name)); });
// The address's parameter `which` ("topic" or "lesson"): its length in
// UTF-8 bytes, or -1 when the address has none; copies at most `size` - 1
// bytes of it to `buffer`.
EM_JS(int, vlab_web_parameter, (const char* which, char* buffer, int size), {
    const value = VlabPage.link[UTF8ToString(which)];
    if (value === null || value === undefined) return -1;
    if (size > 0) stringToUTF8(value, buffer, size);
    return lengthBytesUTF8(value);
});
// clang-format on

namespace {

std::vector<std::string> program_names() {
    std::vector<std::string> names;
    for (const auto& program : vlab::course_programs()) names.emplace_back(program.name);
    return names;
}

std::optional<std::string> page_parameter(const char* which) {
    const int length = vlab_web_parameter(which, nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(length) + 1, '\0');
    vlab_web_parameter(which, value.data(), length + 1);
    value.resize(static_cast<std::size_t>(length));
    return value;
}

std::optional<std::uint64_t> page_seed() {
    const double seed = vlab_web_seed();
    if (seed < 0) return std::nullopt;
    return static_cast<std::uint64_t>(seed);
}

}  // namespace

int main() {
    char name[64];
    vlab_web_program(name, sizeof name);
    const vlab::ProgramInfo* program = vlab::find_program(name);
    if (!program) {
        vlab_web_unknown_program(name);
        return 1;
    }
    vlab::WebBackend backend(program_names(), page_seed());
    const vlab::PageLink link{name, page_parameter("topic"), page_parameter("lesson")};
    if (const auto contents = vlab::linked_hand_over(link, vlab::course_programs(), backend.read_file(vlab::HandOverFile)))
        backend.hand_over(*contents);
    auto screen = std::make_unique<vlab::Screen>();
    screen->backend = &backend;
    program->entry(*screen);
    backend.finish(*screen, 0);
    screen->backend = nullptr;
    return 0;
}
