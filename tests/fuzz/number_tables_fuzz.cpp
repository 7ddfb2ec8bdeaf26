// The number tables of VLABC001: the first byte picks the file (VLABBIN2,
// VLABHEX1, VLABDEC1), the rest is its bytes; the others are the shipped
// ones. A damaged file gives a message naming it; tables that load are
// shown, every page, within the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/frame/frame.h"
#include "fuzz_course.h"
#include "lessons/logic/number_tables.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {
constexpr const char* TableFiles[] = {"VLABBIN2", "VLABHEX1", "VLABDEC1"};
// Whether the lesson frame's right-hand outlines (x 634 and 637) stand
// from top to bottom.
bool right_frame_stands(const Screen& s) {
    for (int y = 6; y <= 343; ++y)
        if (pixel_at(s, 634, y) != White || pixel_at(s, 637, y) != White) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* file = TableFiles[data[0] % 3];
    auto files = shipped_files();
    files[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    auto s = std::make_unique<Screen>();
    auto lesson = std::make_unique<LogicLesson>();
    {
        MemoryCourseBackend backend({}, files);
        s->backend = &backend;
        if (const auto message = load_number_tables(*s, lesson->tables)) {
            if (message->find(file) == std::string::npos) fault("the message names another file: " + *message);
            return 0;
        }
        s->backend = nullptr;
    }
    for (int k = 0; k < 256; ++k)
        if (lesson->tables.binary[static_cast<std::size_t>(k)].empty() ||
            lesson->tables.hex[static_cast<std::size_t>(k)].empty())
            fault("value " + std::to_string(k) + " loaded without a text");

    // Every page inside the frame, as VLABC001 shows them.
    MemoryCourseBackend backend({"Space", "Space", "Space"}, files);
    s->backend = &backend;
    draw_lesson_frame(*s);
    try {
        run_number_tables(*s, *lesson);
    } catch (const ScriptFinished&) {
    }
    s->backend = nullptr;
    if (!right_frame_stands(*s)) fault("a table page draws over the frame");
    check_screen_colours(*s);
    return 0;
}
