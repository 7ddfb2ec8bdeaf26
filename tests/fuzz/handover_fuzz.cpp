// The hand-over file: any bytes as VLABPATH.TXT. The topic number stays in
// its range, and each lesson that takes its topic from the file draws its
// first screen and waits for a key, or goes to the main menu; the main menu,
// which reads the file for the row to highlight, draws itself and waits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/frame/frame.h"
#include "fuzz_course.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {
constexpr const char* HandOverLessons[] = {"VLABB001", "VLABA001", "VLABC001", "VLABK001"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto files = shipped_files();
    files[HandOverFile] = std::string(reinterpret_cast<const char*>(data), size);

    {
        auto s = std::make_unique<Screen>();
        MemoryCourseBackend backend({}, files);
        s->backend = &backend;
        const TopicChoice choice = read_topic_number(*s);
        if (choice.missing != (size == 0)) fault(size == 0 ? "an empty file read as a topic" : "a line read as no line");
        if (choice.topic <= -1000 || choice.topic >= 1000) fault("topic " + std::to_string(choice.topic));
    }
    for (const char* lesson : HandOverLessons) {
        auto s = std::make_unique<Screen>();
        MemoryCourseBackend backend({}, files);
        const RunEnd end = run_program(lesson, *s, backend);
        if (end.exit_status != 0) fault(std::string(lesson) + " stopped with status " + std::to_string(end.exit_status));
        if (!end.started.empty() && end.started != MainMenuProgram)
            fault(std::string(lesson) + " started " + end.started);
        check_screen_colours(*s);
    }
    {
        auto s = std::make_unique<Screen>();
        MemoryCourseBackend backend({}, files);
        const RunEnd end = run_program(MainMenuProgram, *s, backend);
        if (end.exit_status != 0 || !end.started.empty())
            fault(std::string(MainMenuProgram) + " ended with status " + std::to_string(end.exit_status) +
                  ", starting '" + end.started + "'");
        check_screen_colours(*s);
    }
    return 0;
}
