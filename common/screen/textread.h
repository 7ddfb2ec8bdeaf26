// Reading text back from the screen's pixels: each 8 x 14 cell is matched
// against the font in any foreground colour, plain or inverted (highlighted).
// Used by the lessons that read displayed characters, by the tests (which
// assert what a student sees) and by vlab-run --text.
#pragma once

#include <string>

#include "screen.h"

namespace vlab {

constexpr int NoGlyph = -1;

// The code page 437 character a cell shows, or NoGlyph for a drawing. A cell
// of one colour only (blank, painted or a highlighted blank) reads as a blank.
int read_cell(const Screen& s, int row, int column);
// `length` cells from (row, column) as code page 437 text; a cell that shows
// no character reads as '\0'.
std::string read_text(const Screen& s, int row, int column, int length);
// A whole row as UTF-8, trailing blanks trimmed; a drawing reads as U+FFFD.
std::string read_row_utf8(const Screen& s, int row);

}  // namespace vlab
