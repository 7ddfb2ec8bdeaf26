// Reading text back from the screen's pixels: each 8 x 14 cell is matched
// against the font in any foreground colour, plain or inverted (highlighted).
// Used by the lessons that read displayed characters, by the tests (which
// assert what a student sees) and by vlab-run --text.
//
// A cell reads as character ch when its pixels are ch printed in some colour
// f (unlit pixels 0), with the colours inside one rectangle of the cell
// inverted (c -> 15 - c) by a highlight. The highlights of the lessons cover
// part of a cell as often as all of it (the menu's leaves the first pixel
// line alone; most reach a pixel or two into the neighbouring cells), so the
// rectangle may be any part of the cell that reaches its left or right edge
// and reaches its top or bottom edge or is at least half a cell high.
// Ambiguities, settled as stated:
//  - a cell of one colour only (blank, painted, a highlighted blank, or a
//    full block) reads as a blank;
//  - a plain reading wins over a highlighted one: a highlighted white
//    glyph whose complement is another glyph (7/8, 9/10, 220/223, 221/222)
//    reads as that other glyph;
//  - the block glyphs 219..223 are read plain only (a white one under a
//    highlight reads as a blank or a drawing), and white rectangles that
//    could be a highlight over a blank cell read as blanks, not drawings;
//  - as a last resort, a two-colour cell reads as a glyph in either colour
//    on the other (text on a painted background, a Toggle with a colour).
#pragma once

#include <string>

#include "screen.h"

namespace vlab {

constexpr int NoGlyph = -1;

// The code page 437 character a cell shows, or NoGlyph for a drawing.
int read_cell(const Screen& s, int row, int column);
// `length` cells from (row, column) as code page 437 text; a cell that shows
// no character reads as '\0'.
std::string read_text(const Screen& s, int row, int column, int length);
// A whole row as UTF-8, trailing blanks trimmed; a drawing reads as U+FFFD.
std::string read_row_utf8(const Screen& s, int row);

}  // namespace vlab
