// Assertions about what a student sees, shared by every lesson's tests:
// a text at a cell in a colour, a cell's exact pixels, UTF-8 readings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/screen/cp437.h"
#include "common/screen/font.h"
#include "tests/support/course_run.h"

namespace vlab::test {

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
