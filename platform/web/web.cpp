// The course module's main: runs the program its page names (page.js reads
// it from the page) on the web backend, after writing the hand-over file
// that the page's address asks for (?topic=, ?lesson=: web_links.h). Every
// program of the registry is in the module; starting another one loads that
// program's page, so each program starts in a fresh module, as on the
// desktop in a fresh process. The run keeps its self-test answers against
// the program's name, as a desktop run does; the page's Results view reads
// and clears them through the two functions exported here.
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../common/frame/frame.h"
#include "../../common/results/results.h"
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
// The results for the page's Results view: the file's `length` bytes, the
// table's text (UTF-8), the number of answers, and whether a file is kept.
EM_JS(void, vlab_web_take_results, (const char* bytes, int length, const char* table, int answers, int kept), {
    VlabPage.takeResults(HEAPU8.slice(bytes, bytes + length), UTF8ToString(table), answers, kept !== 0);
});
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

// The page's Results view (page.js) asks for the results kept in its
// storage: the file as its download gives it (the heading alone when none is
// kept, as vlab-run --results-csv prints it) and the table per topic as
// vlab-run --results prints it.
extern "C" EMSCRIPTEN_KEEPALIVE void vlab_web_results() {
    const std::optional<std::string> file = vlab::stored_results();
    const std::string csv = file ? *file : std::string(vlab::ResultsHeading);
    const std::string table = vlab::results_table_text(csv);
    const auto answers = vlab::parse_results(csv).records.size();
    vlab_web_take_results(csv.data(), static_cast<int>(csv.size()), table.c_str(), static_cast<int>(answers),
                          file.has_value());
}

// Clears the stored results: 0, or 1 when the storage refused.
extern "C" EMSCRIPTEN_KEEPALIVE int vlab_web_clear_results() { return vlab::clear_stored_results() ? 0 : 1; }

int main() {
    char name[64];
    vlab_web_program(name, sizeof name);
    const vlab::ProgramInfo* program = vlab::find_program(name);
    if (!program) {
        vlab_web_unknown_program(name);
        return 1;
    }
    vlab::WebBackend backend(program_names(), page_seed());
    backend.results.program = program->name;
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
