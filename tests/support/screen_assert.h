// What a student sees, read back from a screen's pixels, and assertions
// about it, shared by every test: the text and colour of cells, a cell's
// exact pixels, UTF-8 readings, the highlight of a topic menu's items.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "common/screen/cp437.h"
#include "common/screen/font.h"
#include "common/screen/screen.h"
#include "common/screen/textread.h"

namespace vlab {
// Test failures name colours: "Yellow", not a byte.
inline std::ostream& operator<<(std::ostream& os, Colour c) { return os << colour_name(c); }
}  // namespace vlab

namespace vlab::test {

// `length` cells of text from (row, column), code page 437; '\0' marks a
// cell that shows no character.
inline std::string text_at(const Screen& s, int row, int column, int length) {
    return read_text(s, row, column, length);
}
// The one colour a text cell is lit in (its pixels other than Black);
// nothing for a blank cell or one lit in several colours.
inline std::optional<Colour> ink_colour(const Screen& s, int row, int column) {
    std::optional<Colour> ink;
    for (int y = (row - 1) * CellHeight; y < row * CellHeight; ++y)
        for (int x = (column - 1) * CellWidth; x < column * CellWidth; ++x) {
            const Colour p = *pixel_at(s, x, y);
            if (p == Black || p == ink) continue;
            if (ink) return std::nullopt;
            ink = p;
        }
    return ink;
}

// Whether every pixel of a text cell is Black (the background).
inline bool blank_cell(const Screen& s, int row, int column) {
    for (int y = (row - 1) * CellHeight; y < row * CellHeight; ++y)
        for (int x = (column - 1) * CellWidth; x < column * CellWidth; ++x)
            if (pixel_at(s, x, y) != Black) return false;
    return true;
}

// Whether two screens show the same picture: every pixel and the background.
inline bool same_pixels(const Screen& a, const Screen& b) {
    return a.pixels == b.pixels && a.background == b.background;
}

// The six-item topic menus: items 0..2 down the left column from row 4,
// 3..5 down the right column.
inline int menu_item_row(int item) { return 4 + item % 3; }
inline int menu_item_column(int item) { return item < 3 ? 4 : 43; }
// The highlight inverts from one pixel left of the item's first character:
// that pixel, half-way down the row, turns from 0 to 15.
inline bool menu_item_highlighted(const Screen& s, int item) {
    return pixel_at(s, (menu_item_column(item) - 1) * CellWidth - 1, (menu_item_row(item) - 1) * CellHeight + 7) ==
           White;
}

// A whole row as read back, trailing blanks trimmed (code page 437 bytes).
inline std::string row_text(const Screen& s, int row) {
    std::string text = read_text(s, row, 1, TextColumns);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A text reads at (row, column) and every non-blank character is lit in
// `colour`.
inline ::testing::AssertionResult shows_text(const Screen& s, int row, int column, const std::string& text,
                                             Colour colour) {
    const std::string seen = text_at(s, row, column, static_cast<int>(text.size()));
    if (seen != text)
        return ::testing::AssertionFailure() << "row " << row << " column " << column << " reads \"" << seen
                                             << "\", not \"" << text << "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int column_i = column + static_cast<int>(i);
        const std::optional<Colour> ink = ink_colour(s, row, column_i);
        if (ink != colour)
            return ::testing::AssertionFailure() << "\"" << text << "\" at row " << row << " column " << column_i
                                                 << " is lit in " << (ink ? colour_name(*ink) : "no one colour")
                                                 << ", not " << colour_name(colour);
    }
    return ::testing::AssertionSuccess();
}

// `length` cells from (row, column) as UTF-8, so expectations can show
// the micro, root and squared signs as they look.
inline std::string read_utf8(const Screen& s, int row, int column, int length) {
    return cp437::to_utf8(text_at(s, row, column, length));
}

// Whether the cells from (row, column) read `expected` (UTF-8, one code
// point per cell).
inline ::testing::AssertionResult reads(const Screen& s, int row, int column, const std::string& expected) {
    int cells = 0;
    for (unsigned char c : expected)
        if ((c & 0xC0) != 0x80) ++cells;
    const std::string got = read_utf8(s, row, column, cells);
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << row << "," << column << ") reads \"" << got << "\", not \""
                                         << expected << "\"";
}

// Every pixel of cell (row, column) shows character `code` with its lit
// pixels in `lit` and the others in `unlit` (a highlighted cell has 0 and 15).
inline ::testing::AssertionResult cell_shows(const Screen& s, int row, int column, unsigned char code, Colour lit,
                                             Colour unlit) {
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    for (int dy = 0; dy < CellHeight; ++dy)
        for (int dx = 0; dx < CellWidth; ++dx) {
            const bool on = (Font8x14[code][dy] & (0x80 >> dx)) != 0;
            const Colour want = on ? lit : unlit;
            const Colour got = *pixel_at(s, x0 + dx, y0 + dy);
            if (got != want)
                return ::testing::AssertionFailure() << "cell (" << row << "," << column << ") pixel (" << dx << ","
                                                     << dy << ") is " << colour_name(got) << ", not "
                                                     << colour_name(want);
        }
    return ::testing::AssertionSuccess();
}

// The centre pixel of a text cell.
inline Colour cell_centre(const Screen& s, int row, int column) {
    return *pixel_at(s, (column - 1) * CellWidth + 4, (row - 1) * CellHeight + 7);
}

// Expected field texts: padded with blanks to `width` on the right or left.
inline std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
inline std::string right_aligned(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace vlab::test
