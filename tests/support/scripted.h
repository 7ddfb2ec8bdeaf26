// What the tests of the shared units run on, with no lesson linked: a
// screen whose keys come from a script on the headless backend, and the
// build's course directory with the data files a start-up reads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/screen/screen.h"
#include "platform/headless/headless.h"

namespace vlab::test {

// A screen on a headless backend with the key script `keys` (the tokens of
// vlab-run --keys, one a string): seed and start clock as HeadlessBackend
// takes them. When the script is used up, the next poll that finds no key
// throws ScriptFinished.
struct ScriptedScreen {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    HeadlessBackend backend;
    explicit ScriptedScreen(std::vector<std::string> keys, std::optional<std::uint64_t> seed = {},
                            double start_clock = 12 * 3600.0);
    ScriptedScreen(const ScriptedScreen&) = delete;
    ScriptedScreen& operator=(const ScriptedScreen&) = delete;
};

// The course directory of the build: the programs and the data files
// (TemporaryCourse copies the data files from it).
std::string course_directory();

}  // namespace vlab::test
