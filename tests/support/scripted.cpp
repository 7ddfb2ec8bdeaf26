/*
 * Joins a screen to the headless backend stored beside it, so the pair must live together.
 */
#include "scripted.h"

#include <utility>

namespace vlab::test {

ScriptedScreen::ScriptedScreen(std::vector<std::string> keys, std::optional<std::uint64_t> seed, double start_clock)
    : backend(std::move(keys), seed, start_clock) {
    screen->backend = &backend;
}

std::string course_directory() { return VLAB_COURSE_DIR; }

}  // namespace vlab::test
