// Running VLABA001's component topics and reading them back, for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"

namespace vlab::test {

// Topic t (2..6) is handed over as the line t - 1.
inline CourseRun run_topic(int topic, const std::string& keys, std::uint64_t seed = 1) {
    CourseRun run = run_course_program("VLABA001", keys, std::to_string(topic - 1), seed);
    EXPECT_EQ(run.exit_status, 0);
    return run;
}

inline std::string trimmed_text(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// Whether the pixel one column inside the left edge of text cell
// (row, column), half-way down, was inverted from colour 0.
inline bool cell_edge_inverted(const Screen& s, int x, int row) { return pixel_at(s, x, (row - 1) * 14 + 7) == 15; }

}  // namespace vlab::test
