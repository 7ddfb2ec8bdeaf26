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

}  // namespace vlab::test
