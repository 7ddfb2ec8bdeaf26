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

// Keys on panel rows in turn: each press moves the selection down to its
// row (from row 1 at the start) and types its key `times` times.
struct Press {
    int row;
    std::string key;
    int times;
};
inline std::string panel_keys(const std::vector<Press>& presses) {
    std::string keys;
    int at = 1;
    for (const Press& p : presses) {
        keys += repeated("Down", (p.row - at + 6) % 6) + repeated(p.key, p.times);
        at = p.row;
    }
    return keys;
}
constexpr int CRow = 1, RRow = 2, FRow = 3, ScaleRow = 4;

// Up the time base: from C 1 pF and R 1 ohm the scale goes fourteen steps
// up (as far as R's list allows, to C 10 uF and R 10 megohms), C and R go
// back to their first entries, and again; ten more steps reach scale 39
// (read-out 47) with C 100 nF, R 100 kilohms. Then F = 1.
inline const std::vector<Press> ToScale39 = {
    {CRow, "/", 4},      {RRow, "/", 4},
    {ScaleRow, "+", 14}, {RRow, "/", 7}, {CRow, "/", 7},
    {ScaleRow, "+", 14}, {RRow, "/", 7}, {CRow, "/", 7},
    {ScaleRow, "+", 10}, {FRow, "/", 6},
};
// Down the time base: from C 1000 uF and R 10 megohms the scale goes
// fourteen steps down (to C 100 pF, R 1 ohm), C and R go back to their last
// entries, and again twice; with R at 100 ohms three more steps reach scale
// -44 (read-out -36) with C 3.3 pF, R 3.3 ohms. Then F = 1280.
inline const std::vector<Press> ToScaleMinus44 = {
    {CRow, "*", 5},      {RRow, "*", 3},
    {ScaleRow, "-", 14}, {CRow, "*", 7}, {RRow, "*", 7},
    {ScaleRow, "-", 14}, {CRow, "*", 7}, {RRow, "*", 7},
    {ScaleRow, "-", 14}, {RRow, "*", 2},
    {ScaleRow, "-", 3},  {FRow, "*", 6},
};
inline std::vector<Press> followed_by(std::vector<Press> presses, const std::vector<Press>& more) {
    presses.insert(presses.end(), more.begin(), more.end());
    return presses;
}

}  // namespace vlab::test
