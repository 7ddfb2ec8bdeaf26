// Key streams: the fuzzer's bytes as keys for a headless run of one program
// (VLAB_FUZZ_PROGRAM), with the shipped data files, until the bytes end.
//
// The first byte is the hand-over file's line: a digit "0".."9" names that
// topic, any other byte leaves VLABPATH.TXT out. Each further byte is a key
// or a wait (keys_of_bytes), so a seed is readable: "0+-*/S" is topic 1,
// then + - * / and S.
//
// A fault: a crash or sanitizer report, a hang (no poll for a key within
// fuzz::HangSeconds of virtual time), a stop over a data file (they are the
// shipped ones), a start of a program the course lacks, a pixel that is no
// colour, or an exception that no lesson should throw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_course.h"
#include "programs/registry.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {

const char* const ScanKeys[] = {"Up", "Down", "Left", "Right", "Home", "End", "PgUp"};  // bytes 1..7
const char* const WaitTokens[] = {"wait:0.05", "wait:0.1", "wait:0.25", "wait:0.5",
                                  "wait:1",    "wait:2",   "wait:5",    "wait:11"};  // bytes 0x10..0x17

// 0x00 a short wait; 0x01..0x07 the cursor keys, Home, End, PgUp; 0x0A and
// 0x0D Enter; 0x0B PgDn, 0x0C Del, 0x0E Ins, 0x0F F1; 0x10..0x17 waits from
// 0.05 to 11 seconds; every other byte types itself (Backspace 8, Tab 9,
// Esc 27, the control characters of Ctrl+letter, code page 437 above 127).
std::string token_of_byte(std::uint8_t b) {
    if (b == 0x00) return "wait:0.01";
    if (b <= 0x07) return ScanKeys[b - 1];
    if (b == 0x0A || b == 0x0D) return "Enter";
    if (b == 0x0B) return "PgDn";
    if (b == 0x0C) return "Del";
    if (b == 0x0E) return "Ins";
    if (b == 0x0F) return "F1";
    if (b >= 0x10 && b <= 0x17) return WaitTokens[b - 0x10];
    return std::string(1, static_cast<char>(b));
}

std::vector<std::string> keys_of_bytes(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> script;
    script.reserve(size);
    for (std::size_t i = 0; i < size; ++i) script.push_back(token_of_byte(data[i]));
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto files = shipped_files();
    if (data[0] >= '0' && data[0] <= '9') files["VLABPATH.TXT"] = std::string(1, static_cast<char>(data[0])) + "\r\n";

    auto s = std::make_unique<Screen>();
    MemoryCourseBackend backend(keys_of_bytes(data + 1, size - 1), files);
    const RunEnd end = run_program(VLAB_FUZZ_PROGRAM, *s, backend);
    if (end.exit_status != 0) fault(std::string(VLAB_FUZZ_PROGRAM) + " stopped with status " + std::to_string(end.exit_status));
    if (!end.started.empty() && !find_program(end.started)) fault("started " + end.started + ", no program of the course");
    check_screen_colours(*s);
    return 0;
}
