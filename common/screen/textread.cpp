#include "textread.h"

#include <array>
#include <unordered_map>

#include "cp437.h"
#include "font.h"

namespace vlab {

namespace {

using Mask = std::array<std::uint8_t, CellHeight>;

struct MaskHash {
    std::size_t operator()(const Mask& m) const {
        std::size_t h = 1469598103934665603ULL;
        for (auto b : m) h = (h ^ b) * 1099511628211ULL;
        return h;
    }
};

const std::unordered_map<Mask, int, MaskHash>& glyph_lookup() {
    static const auto table = [] {
        std::unordered_map<Mask, int, MaskHash> map;
        for (int code = 255; code >= 0; --code) {  // lower codes win (blank -> 32 below)
            Mask m;
            for (int r = 0; r < CellHeight; ++r) m[static_cast<std::size_t>(r)] = Font8x14[code][r];
            map[m] = code;
        }
        map[Mask{}] = ' ';
        return map;
    }();
    return table;
}

int match_with_background(const Screen& s, int x0, int y0, int background) {
    Mask m{};
    for (int dy = 0; dy < CellHeight; ++dy) {
        std::uint8_t bits = 0;
        const auto* row = s.pixels.data() + (y0 + dy) * ScreenWidth + x0;
        for (int dx = 0; dx < CellWidth; ++dx)
            if (row[dx] != background) bits = static_cast<std::uint8_t>(bits | (0x80 >> dx));
        m[static_cast<std::size_t>(dy)] = bits;
    }
    const auto& lookup = glyph_lookup();
    auto it = lookup.find(m);
    return it == lookup.end() ? NoGlyph : it->second;
}

}  // namespace

int read_cell(const Screen& s, int row, int column) {
    if (row < 1 || row > TextRows || column < 1 || column > TextColumns) return NoGlyph;
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    int first = -1, second = -1;
    for (int dy = 0; dy < CellHeight; ++dy) {
        const auto* p = s.pixels.data() + (y0 + dy) * ScreenWidth + x0;
        for (int dx = 0; dx < CellWidth; ++dx) {
            const int c = p[dx];
            if (c == first || c == second) continue;
            if (first < 0) first = c;
            else if (second < 0) second = c;
            else return NoGlyph;  // three colours: a drawing
        }
    }
    if (second < 0) return ' ';
    // Printed text has background 0; a highlighted (inverted) cell has 15.
    int order[2] = {first, second};
    if (second == 0 || (second == 15 && first != 0)) order[0] = second, order[1] = first;
    for (int background : order) {
        const int code = match_with_background(s, x0, y0, background);
        if (code != NoGlyph) return code;
    }
    return NoGlyph;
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
        if (code == ' ' || code == 0 || code == 255) {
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
