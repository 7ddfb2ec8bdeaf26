// Reading VLABH001's screens back for the tests: texts with their colours,
// the segments of the digits, key scripts into each topic.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

// The keys that open topic 1..5 from the menu as it first opens.
inline std::string open_topic(int topic) { return repeated("Down", topic - 1) + "Enter "; }

// Runs VLABH001 into a topic and then the keys.
inline CourseRun run_topic(int topic, const std::string& keys) {
    return run_course_program("VLABH001", open_topic(topic) + keys);
}

// The colour in the middle of a filled box.
inline Colour centre_colour(const Screen& s, int x1, int y1, int x2, int y2) {
    return *pixel_at(s, (x1 + x2) / 2, (y1 + y2) / 2);
}

// Whether every pixel of a box has one colour.
inline bool box_all(const Screen& s, int x1, int y1, int x2, int y2, Colour colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixel_at(s, x, y) != colour) return false;
    return true;
}

}  // namespace vlab::test
