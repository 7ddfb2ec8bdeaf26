// Text on the 80 x 25 grid: the 8 x 14 glyphs, the cursor and typed lines.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "font.h"
#include "raster_internal.h"

namespace vlab {

using namespace raster;

namespace {

// For each row byte of a glyph, its eight pixels as one word of 0x00 / 0xFF
// bytes in memory order (leftmost pixel first), so a glyph row is drawn with
// one AND and one 8-byte store.
constexpr std::array<std::uint64_t, 256> GlyphRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned dx = 0; dx < CellWidth; ++dx) {
            if (!(bits & (0x80u >> dx))) continue;
            const unsigned byte = std::endian::native == std::endian::little ? dx : CellWidth - 1 - dx;
            masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    return masks;
}();

// Row and column must be on the grid (print_text keeps the cursor there).
void draw_cell(Screen& s, int row, int column, unsigned char code, std::uint8_t index) {
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    const std::uint64_t colour = index * 0x0101010101010101ULL;
    auto* out = s.pixels.data() + y0 * ScreenWidth + x0;
    for (int dy = 0; dy < CellHeight; ++dy, out += ScreenWidth) {
        const std::uint64_t row_pixels = GlyphRowMasks[Font8x14[code][dy]] & colour;
        std::memcpy(out, &row_pixels, sizeof row_pixels);
    }
}

void print_text(Screen& s, std::string_view text) {
    const std::uint8_t index = colour_index(s, UseForeground);
    // The cursor fields are plain data: bring them back onto the grid.
    s.cursor_row = std::clamp(s.cursor_row, 1, TextRows);
    s.cursor_column = std::clamp(s.cursor_column, 1, TextColumns + 1);
    for (unsigned char c : text) {
        if (s.cursor_column > TextColumns) {
            s.cursor_column = 1;
            s.cursor_row = std::min(s.cursor_row + 1, TextRows);
        }
        draw_cell(s, s.cursor_row, s.cursor_column, c, index);
        ++s.cursor_column;
    }
}

}  // namespace

void move_text_cursor(Screen& s, int row, int column) {
    s.cursor_row = std::clamp(row, 1, TextRows);
    s.cursor_column = std::clamp(column, 1, TextColumns);
}

void print_inline(Screen& s, std::string_view text) { print_text(s, text); }

void print_line(Screen& s, std::string_view text) {
    print_text(s, text);
    s.cursor_row = std::min(s.cursor_row + 1, TextRows);
    s.cursor_column = 1;
}

void print_at(Screen& s, int row, int column, std::string_view text, ColourOrForeground colour) {
    if (colour) s.foreground = *colour;
    move_text_cursor(s, row, column);
    print_text(s, text);
}

std::string read_typed_line(Screen& s) {
    print_text(s, "? ");
    std::string typed;
    while (s.backend) {
        const KeyPress key = poll_key(s);
        if (key.empty() || key.is_extended()) continue;
        const unsigned char c = static_cast<unsigned char>(key.character());
        if (c == '\r' || c == '\n') break;
        if (c == '\b') {
            if (!typed.empty() && s.cursor_column > 1) {
                typed.pop_back();
                --s.cursor_column;
                draw_cell(s, s.cursor_row, s.cursor_column, ' ', 0);
            }
            continue;
        }
        if (c < 32 || c == 127 || s.cursor_column > TextColumns) continue;
        typed += static_cast<char>(c);
        print_text(s, std::string_view(&typed.back(), 1));
    }
    s.cursor_row = std::min(s.cursor_row + 1, TextRows);
    s.cursor_column = 1;
    return typed;
}

}  // namespace vlab
