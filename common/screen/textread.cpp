#include "textread.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "cp437.h"
#include "font.h"

namespace vlab {

namespace {

using Mask = std::array<std::uint8_t, CellHeight>;  // one row byte per pixel line, bit 7 leftmost
using CellPixels = std::array<std::array<std::uint8_t, CellWidth>, CellHeight>;

struct MaskHash {
    std::size_t operator()(const Mask& m) const {
        std::uint64_t h = 1469598103934665603ULL;  // FNV-1a, 64 bits wherever size_t is narrower
        for (auto b : m) h = (h ^ b) * 1099511628211ULL;
        return static_cast<std::size_t>(h);
    }
};

Mask glyph_mask(int code) {
    Mask m;
    for (int r = 0; r < CellHeight; ++r) m[static_cast<std::size_t>(r)] = Font8x14[code][r];
    return m;
}

const std::unordered_map<Mask, int, MaskHash>& glyph_lookup() {
    static const auto table = [] {
        std::unordered_map<Mask, int, MaskHash> map;
        for (int code = 255; code >= 0; --code) map[glyph_mask(code)] = code;  // lower codes win
        map[Mask{}] = ' ';  // of the three blank glyphs (0, 32, 255)
        return map;
    }();
    return table;
}

int glyph_of(const Mask& m) {
    const auto& lookup = glyph_lookup();
    auto it = lookup.find(m);
    return it == lookup.end() ? NoGlyph : it->second;
}

// The mask of the pixels whose colour passes `lit`.
template <typename Lit>
Mask mask_of(const CellPixels& cell, Lit&& lit) {
    Mask m{};
    for (std::size_t dy = 0; dy < CellHeight; ++dy) {
        unsigned bits = 0;
        for (std::size_t dx = 0; dx < CellWidth; ++dx)
            if (lit(cell[dy][dx])) bits |= 0x80u >> dx;
        m[dy] = static_cast<std::uint8_t>(bits);
    }
    return m;
}

bool power_of_two(unsigned v) { return v != 0 && (v & (v - 1)) == 0; }

// Whether a mask of inverted pixels can be a highlight (see textread.h):
// empty, or one rectangle reaching the cell's left or right edge that
// reaches its top or bottom edge or is at least half a cell high. Gives its
// area in pixels, or -1 when it cannot be one.
int highlight_area(const Mask& inverted) {
    int top = -1, bottom = -1;
    unsigned bits = 0;
    for (int dy = 0; dy < CellHeight; ++dy) {
        const unsigned b = inverted[static_cast<std::size_t>(dy)];
        if (b == 0) continue;
        if (top < 0) top = dy, bits = b;
        else if (bottom != dy - 1 || b != bits) return -1;  // not one rectangle
        bottom = dy;
    }
    if (top < 0) return 0;
    const bool from_left = (bits & 0x80) && power_of_two((~bits & 0xFF) + 1);  // 1..10..0
    const bool to_right = (bits & 0x01) && power_of_two(bits + 1);             // 0..01..1
    if (!from_left && !to_right) return -1;
    if (top != 0 && bottom != CellHeight - 1 && bottom - top + 1 < CellHeight / 2) return -1;
    int width = 0;
    for (unsigned b = bits; b; b >>= 1) width += static_cast<int>(b & 1);
    return width * (bottom - top + 1);
}

// The block glyphs (full, lower, left, right and upper half) are rectangles
// themselves: under a highlight they would explain any white rectangle.
bool is_block_glyph(int code) { return code >= 219 && code <= 223; }

// White text (colours 0 and 15 only): plain, or the glyph that a highlight
// rectangle leaves when taken out. The largest such rectangle wins, as
// highlights are large.
int read_white(const CellPixels& cell) {
    const Mask lit = mask_of(cell, [](std::uint8_t c) { return c == 15; });
    if (const int code = glyph_of(lit); code != NoGlyph) return code;
    int best = NoGlyph, best_area = 0;
    for (int code = 1; code < 255; ++code) {
        if (is_block_glyph(code)) continue;
        const Mask glyph = glyph_mask(code);
        Mask inverted;
        for (std::size_t r = 0; r < inverted.size(); ++r) inverted[r] = static_cast<std::uint8_t>(lit[r] ^ glyph[r]);
        const int area = highlight_area(inverted);
        if (area > best_area) best = code, best_area = area;
    }
    return best;
}

// Text in colour c (not 0 or 15): outside the highlight its pixels are 0
// and c, inside it 15 and 15 - c. So the lit pixels are those of c or
// 15 - c, and the inverted ones (15 and 15 - f for text colour f, which is
// c or 15 - c) must make up a highlight rectangle.
int read_coloured(const CellPixels& cell, int c) {
    const int d = 15 - c;
    const int code = glyph_of(mask_of(cell, [&](std::uint8_t p) { return p == c || p == d; }));
    if (code == NoGlyph) return NoGlyph;
    const Mask inverted_if_c = mask_of(cell, [&](std::uint8_t p) { return p == 15 || p == d; });
    const Mask inverted_if_d = mask_of(cell, [&](std::uint8_t p) { return p == 15 || p == c; });
    return highlight_area(inverted_if_c) >= 0 || highlight_area(inverted_if_d) >= 0 ? code : NoGlyph;
}

// A glyph in one colour on a plain background of the other: a background of
// 0 is tried first, then 15, then the other colour.
int read_two_colours(const CellPixels& cell, int a, int b) {
    const int first = (b == 0 || (b == 15 && a != 0)) ? b : a;
    for (int background : {first, first == a ? b : a}) {
        const int code = glyph_of(mask_of(cell, [&](std::uint8_t p) { return p != background; }));
        if (code != NoGlyph) return code;
    }
    return NoGlyph;
}

}  // namespace

int read_cell(const Screen& s, int row, int column) {
    if (row < 1 || row > TextRows || column < 1 || column > TextColumns) return NoGlyph;
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    CellPixels cell;
    int colours[4], count = 0;
    for (std::size_t dy = 0; dy < CellHeight; ++dy) {
        const auto* p = s.pixels.data() + (y0 + static_cast<int>(dy)) * ScreenWidth + x0;
        for (std::size_t dx = 0; dx < CellWidth; ++dx) {
            const int c = p[dx];
            cell[dy][dx] = p[dx];
            if (std::find(colours, colours + count, c) != colours + count) continue;
            if (count == 4) return NoGlyph;  // five colours: a drawing
            colours[count++] = c;
        }
    }
    if (count == 1) return ' ';
    const int* coloured = std::find_if(colours, colours + count, [](int c) { return c != 0 && c != 15; });
    const int code = coloured == colours + count ? read_white(cell) : read_coloured(cell, *coloured);
    if (code != NoGlyph || count != 2) return code;
    return read_two_colours(cell, colours[0], colours[1]);
}

std::string read_text(const Screen& s, int row, int column, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        const int code = read_cell(s, row, column + i);
        out += static_cast<char>(code == NoGlyph ? 0 : code);
    }
    return out;
}

std::string read_row_utf8(const Screen& s, int row) {
    std::string out;
    std::string pending_blanks;
    for (int column = 1; column <= TextColumns; ++column) {
        const int code = read_cell(s, row, column);
        if (code == ' ') {
            pending_blanks += ' ';
            continue;
        }
        out += pending_blanks;
        pending_blanks.clear();
        out += code == NoGlyph ? std::string("\xEF\xBF\xBD") : cp437::to_utf8(std::string(1, static_cast<char>(code)));
    }
    return out;
}

}  // namespace vlab
