// The text mirror's reading of the screen: what the page keeps under the
// canvas for screen readers and for "Show text".
//
// The 25 text rows are read from the pixels as vlab-run --text reads them
// (textread.h), with two differences for the reader:
//  - a cell that holds a drawing rather than a character reads as a blank
//    (vlab-run --text shows U+FFFD there);
//  - each row says which of its characters are highlighted: a cell is
//    highlighted when the ground around its character is white (the
//    inverse-colour highlight turns the black ground white, and
//    textread.h already reads such a cell as its character).
#pragma once

#include <array>
#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

struct MirrorRow {
    std::string text;  // UTF-8, one character a cell, trailing blanks trimmed
    // The first and last highlighted cells that show a character (columns
    // from 1), 0 and 0 when the row has none.
    int highlight_first = 0;
    int highlight_last = 0;
    friend bool operator==(const MirrorRow&, const MirrorRow&) = default;
};

using MirrorRows = std::array<MirrorRow, TextRows>;

// Whether the cell's ground (the pixels its character leaves unlit) is
// mostly white. `code` is the character the cell reads as.
bool on_white_ground(const Screen& s, int row, int column, int code);
MirrorRow read_mirror_row(const Screen& s, int row);
MirrorRows read_mirror(const Screen& s);

}  // namespace vlab
