// Reading VLABK001's screens back for the tests: texts with their colours,
// the traces of the plot, the selection highlight, key scripts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen/cp437.h"
#include "tests/support/course_run.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

inline const std::string Micro(1, cp437::MicroSign);

// The plot's columns n = 1..400 lie at x = 35 + n.
inline int column_x(int n) { return 35 + n; }

// The rows of pixel column x inside the plot (y 35..315) lit in `colour`.
inline std::vector<int> trace_rows(const Screen& s, int x, Colour colour) {
    std::vector<int> rows;
    for (int y = 35; y <= 315; ++y)
        if (pixel_at(s, x, y) == colour) rows.push_back(y);
    return rows;
}

// Vin is drawn in light green (10), Vc in yellow (14).
constexpr Colour VinColour = LightGreen;
constexpr Colour VcColour = Yellow;

// The panel's text rows for the selected rows 1..6; the highlight inverts
// column 59's last pixel column (x 471), which is blank otherwise.
constexpr int PanelTextRows[] = {3, 4, 5, 7, 8, 9};
inline bool row_highlighted(const Screen& s, int panel_row) {
    const int t = PanelTextRows[panel_row - 1];
    return pixel_at(s, 471, 14 * t - 7) == White;
}
inline int highlighted_rows(const Screen& s) {
    int count = 0;
    for (int row = 1; row <= 6; ++row) count += row_highlighted(s, row) ? 1 : 0;
    return count;
}

// Keys that select panel row 1..6 from row 1.
inline std::string select_row(int row) { return repeated("Down", row - 1); }

}  // namespace vlab::test
