/*
 * Turns screen pixels back into text: each cell is first read as a character, then the pixels that
 * character leaves unlit decide whether the cell widens its row's highlight span.
 */
#include "web_mirror.h"

#include "../../common/screen/cp437.h"
#include "../../common/screen/font.h"
#include "../../common/screen/textread.h"

namespace vlab {

bool on_white_ground(const Screen& s, int row, int column, int code) {
    if (code == NoGlyph) return false;
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    int ground = 0, white = 0;
    for (int dy = 0; dy < CellHeight; ++dy) {
        const unsigned bits = Font8x14[code & 0xFF][dy];
        const auto* line = s.pixels.data() + (y0 + dy) * ScreenWidth + x0;
        for (int dx = 0; dx < CellWidth; ++dx) {
            if (bits & (0x80u >> dx)) continue;  // the character's own pixel
            ++ground;
            if (line[dx] == colour_number(White)) ++white;
        }
    }
    // Strictly more than half: of 80 ground pixels, 41 must be white; with no ground at all, 0 > 0
    // gives false.
    return white * 2 > ground;
}

MirrorRow read_mirror_row(const Screen& s, int row) {
    MirrorRow out;
    std::string cells;
    for (int column = 1; column <= TextColumns; ++column) {
        const int code = read_cell(s, row, column);
        cells += code == NoGlyph ? ' ' : static_cast<char>(code);
        // Blanks never start or end the span, though ones between two highlighted characters fall
        // inside it.
        if (code == NoGlyph || code == ' ' || !on_white_ground(s, row, column, code)) continue;
        if (out.highlight_first == 0) out.highlight_first = column;
        out.highlight_last = column;
    }
    // On an all-blank row npos + 1 wraps to 0, so everything is erased.
    cells.erase(cells.find_last_not_of(' ') + 1);
    out.text = cp437::to_utf8(cells);
    return out;
}

MirrorRows read_mirror(const Screen& s) {
    MirrorRows rows;
    for (int row = 1; row <= TextRows; ++row) rows[static_cast<std::size_t>(row - 1)] = read_mirror_row(s, row);
    return rows;
}

}  // namespace vlab
