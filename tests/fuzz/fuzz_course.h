// What the fuzz targets share: a course whose files live in memory, so a
// target can hand any bytes to a loader as a file's contents, and a
// headless backend that counts a run that stops polling as a hang.
//
// Each target is a libFuzzer program (LLVMFuzzerTestOneInput) built with
// AddressSanitizer and UndefinedBehaviorSanitizer; a fault is a crash, a
// sanitizer report or an abort with a line on standard error saying what
// was wrong. scripts/fuzz.sh runs them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/screen/screen.h"
#include "platform/headless/headless.h"

namespace vlab::fuzz {

// The data files of the built course (VLABRES1, VLABBIN2, VLABMTRX.TXT, ...)
// by name, read once from the build's course directory.
const std::map<std::string, std::string>& shipped_files();

// A run that neither polls for a key nor ends within this much virtual
// time is a hang. The longest stretch a lesson spends without polling is an
// animation of some 12 seconds.
inline constexpr double HangSeconds = 60.0;

// The headless backend over files in memory. Writes replace a file's
// contents in the map; nothing reaches the file system.
class MemoryCourseBackend : public HeadlessBackend {
public:
    MemoryCourseBackend(std::vector<std::string> script, std::map<std::string, std::string> course_files);

    KeyPress poll_key(const Screen& s) override;
    void idle(const Screen& s) override;
    std::optional<std::string> read_file(const std::string& name) override;
    std::optional<FileWriteFailure> write_file(const std::string& name, std::string_view contents) override;
    std::string files_location() override { return "(memory)"; }

    std::map<std::string, std::string> files;

private:
    std::uint64_t idle_steps_since_poll_ = 0;
};

// Stops the fuzzer with a message: the input that led here is a fault.
[[noreturn]] void fault(const std::string& what);

// How a run of a program ended.
struct RunEnd {
    std::string started;  // the program it started, if any
    int exit_status = 0;  // from stop_program or the main menu's end
};

// Runs `program` (a name of the course) with the backend until the script
// is used up, it starts a program, it ends or (the main menu) returns;
// other exceptions fly on, and are faults.
RunEnd run_program(const std::string& program, Screen& s, MemoryCourseBackend& backend);

// A fault unless every pixel is a colour index 0..15 and the background one
// of the 16 colours: what the screen can show.
void check_screen_colours(const Screen& s);

}  // namespace vlab::fuzz
