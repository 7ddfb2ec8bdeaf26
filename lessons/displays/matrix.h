// Topic 4: matrixed displays. For each key, a 5 x 7 matrix from the
// patterns of VLABMTRX.TXT and the 8 x 14 matrix read back from the screen
// cell where the character was printed (the screen font's own glyph).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

inline constexpr const char* MatrixFile = "VLABMTRX.TXT";
inline constexpr int MatrixDots = 35;  // 5 x 7
inline constexpr int NamedSkippedLines = 5;  // the note names at most this many

// The 5 x 7 patterns by character code (35 "0"/"1", five a row from the
// top; empty for a character without one), and what was wrong with the
// file, for the one plain line the topic shows about it.
struct MatrixPatterns {
    std::array<std::string, 256> patterns;
    bool file_missing = false;
    std::array<int, NamedSkippedLines> skipped_line_numbers{};  // the first ones, from 1
    int skipped_lines = 0;
};

// Reads VLABMTRX.TXT: each line the character, one separator, the pattern.
// A missing file leaves every character without a pattern; a line of
// another form is skipped and counted, the others still serve; a later
// line for a character replaces an earlier one.
void load_matrix_patterns(Screen& s, MatrixPatterns& matrix);
// Whether a line has the form of a pattern line.
bool is_pattern_line(const std::string& line);
// The plain line about a missing file or skipped lines; empty when the
// file was read whole. It fits 76 columns.
std::string matrix_file_note(const MatrixPatterns& matrix);

// The 14 pixel rows of a text cell as bytes (bit 7 the leftmost pixel), a
// bit set where the pixel's colour has bit 0 set.
std::array<std::uint8_t, 14> read_cell_rows(const Screen& s, int row, int column);

void run_matrix_displays(Screen& s, const MatrixPatterns& matrix);

}  // namespace vlab
