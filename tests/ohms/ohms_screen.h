// Helpers for the VLABB001 tests: run the program headless on topic 1 and
// look at the screen as the student sees it.
#pragma once

#include <string>

#include "tests/support/course_run.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

// VLABB001 with the hand-over file naming topic 1 (first line "0").
inline CourseRun run_ohms(const std::string& keys, std::uint64_t seed = 1) {
    return run_course_program("VLABB001", keys, std::string("0"), seed);
}

}  // namespace vlab::test
