// Helpers for the VLABC001 tests: run a topic headless and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"

namespace vlab::test {

// VLABC001 on topic 1..4 (hand-over line topic - 1) with a key script.
inline CourseRun run_logic(int topic, const std::string& keys, std::uint64_t seed = 1) {
    return run_course_program("VLABC001", keys, std::to_string(topic - 1), seed);
}

// Whether the cell's centre column shows inverted: a pixel that the text
// leaves unlit reads 15 (white) where the highlight is on.
inline int pixel_in_cell(const Screen& s, int row, int column, int dx, int dy) {
    return pixel_at(s, (column - 1) * CellWidth + dx, (row - 1) * CellHeight + dy);
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace vlab::test
