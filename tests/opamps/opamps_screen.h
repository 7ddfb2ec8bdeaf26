// Reading VLABG001's screens back for the tests: trace pixels, key scripts
// to each topic, and the lesson's formulas worked out independently (the
// resistor list and the triangle generator).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "common/valuelists/valuelists.h"
#include "platform/headless/run.h"
#include "tests/support/course_run.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

// Keys from the menu (item 0 highlighted) into topic 1..5.
inline std::string enter_topic(int topic) { return repeated("Down", topic - 1) + "Enter "; }

inline CourseRun run_topic(int topic, const std::string& keys = "", std::uint64_t seed = 1) {
    return run_course_program("VLABG001", enter_topic(topic) + keys, "0", seed);
}

// The rows of column x between y1 and y2 lit in `colour`.
inline std::vector<int> lit_rows(const Screen& s, int x, int y1, int y2, Colour colour) {
    std::vector<int> rows;
    for (int y = y1; y <= y2; ++y)
        if (pixel_at(s, x, y) == colour) rows.push_back(y);
    return rows;
}

// The resistor list as the lesson reads it, for working out read-outs.
inline const ResistorList& course_resistors() {
    static const ResistorList list = [] {
        ResistorList r;
        Screen files;
        DirectoryChange change(course_directory());
        if (auto fault = load_value_lists(files, r, LabelForm::Short)) throw std::runtime_error(*fault);
        return r;
    }();
    return list;
}
inline float ohms(int index) { return course_resistors().entries[static_cast<std::size_t>(index)].value; }
inline const std::string& label(int index) { return course_resistors().entries[static_cast<std::size_t>(index)].label; }

// Generator 0 of the bench: the phase stops at +-45 and the step turns.
struct HeldTriangle {
    float phase = 0;
    float step = 5;
    float amplitude = 0.5f;
    float sample = 0;
    float next() {
        phase += step;
        if (std::fabs(phase) >= 45) {
            phase = phase < 0 ? -45.0f : 45.0f;
            step = -step;
        }
        sample = std::fmin(std::fmax(phase * amplitude, -115.0f), 115.0f);
        return sample;
    }
};

inline int nearest_pixel(float y) { return static_cast<int>(std::nearbyint(y)); }

// A text that `keys` in a topic leave at its place in its colour.
struct TopicTextCase {
    int topic;
    const char* keys;
    int row, column;
    Colour colour;
    const char* text;
};
inline void expect_topic_texts(std::span<const TopicTextCase> cases) {
    for (const TopicTextCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.topic) + ": " + c.keys);
        const CourseRun run = run_topic(c.topic, c.keys);
        EXPECT_TRUE(shows_text(*run.screen, c.row, c.column, c.text, c.colour));
    }
}

}  // namespace vlab::test
