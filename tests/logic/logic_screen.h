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
inline Colour pixel_in_cell(const Screen& s, int row, int column, int dx, int dy) {
    return *pixel_at(s, (column - 1) * CellWidth + dx, (row - 1) * CellHeight + dy);
}

// The text without leading and trailing blanks.
inline std::string trimmed_text(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The converter's highlights as the screen shows them. A highlighted strip
// of a row is mostly white: inverted, the blank pixels of the cells turn
// white, and the characters light far less than half of a cell.
inline bool mostly_white(const Screen& s, int x1, int y1, int x2, int y2) {
    int white = 0, all = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x, ++all) white += pixel_at(s, x, y) == White ? 1 : 0;
    return 2 * white > all;
}

// Value row f (0 binary .. 4 decimal) is text row 8 + 2f; its highlights
// cover pixel rows 100 + 28f to 111 + 28f.
struct ConverterHighlights {
    int labels = 0;            // rows whose label shows any highlighted strip
    bool labels_whole = true;  // each of them highlighted from x 476 to 572
    int label_row = -1;        // text row of the last label seen highlighted
    int cursors = 0;           // highlighted digit cells, columns 23..57
    int cursor_row = -1;       // text row and column of the last one seen
    int cursor_column = -1;
};

inline ConverterHighlights converter_highlights(const Screen& s) {
    ConverterHighlights h;
    for (int f = 0; f < 5; ++f) {
        const int row = 8 + 2 * f, y1 = 100 + 28 * f, y2 = 111 + 28 * f;
        // The label's strips: the half cell before column 61, columns 61 to
        // 71, and the five pixels of column 72 it takes; and the three
        // pixels after it, which it leaves alone.
        int strips = 0, lit = 0;
        const auto strip = [&](int x1, int x2) {
            ++strips;
            lit += mostly_white(s, x1, y1, x2, y2) ? 1 : 0;
        };
        strip(476, 479);
        for (int c = 61; c <= 71; ++c) strip((c - 1) * CellWidth, c * CellWidth - 1);
        strip(568, 572);
        const bool beyond = mostly_white(s, 573, y1, 575, y2);
        if (lit > 0 || beyond) {
            ++h.labels;
            h.label_row = row;
            h.labels_whole = h.labels_whole && lit == strips && !beyond;
        }
        for (int c = 23; c <= 57; ++c)
            if (mostly_white(s, (c - 1) * CellWidth, y1, c * CellWidth - 1, y2)) {
                ++h.cursors;
                h.cursor_row = row;
                h.cursor_column = c;
            }
    }
    return h;
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace vlab::test
