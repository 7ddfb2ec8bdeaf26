// Reading VLABD001's screens back for the tests: texts with their colours,
// the menu highlight, key scripts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"

namespace vlab::test {


// A text reads at (row, column) and every non-blank character is lit in
// `colour`.
inline ::testing::AssertionResult shows_text(const Screen& s, int row, int column, const std::string& text,
                                             int colour) {
    const std::string seen = text_at(s, row, column, static_cast<int>(text.size()));
    if (seen != text)
        return ::testing::AssertionFailure() << "row " << row << " column " << column << " reads \"" << seen
                                             << "\", not \"" << text << "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        const int column_i = column + static_cast<int>(i);
        const int ink = ink_colour(s, row, column_i);
        if (ink != colour)
            return ::testing::AssertionFailure() << "\"" << text << "\" at row " << row << " column " << column_i
                                                 << " is lit in " << ink << ", not " << colour;
    }
    return ::testing::AssertionSuccess();
}

// Menu items: 0..2 down the left column from row 4, 3..5 down the right.
inline int menu_item_row(int item) { return 4 + item % 3; }
inline int menu_item_column(int item) { return item < 3 ? 4 : 43; }

// The menu highlight inverts the cell from one pixel left of the item's
// first character: that pixel, half-way down the row, turns from 0 to 15.
inline bool menu_item_highlighted(const Screen& s, int item) {
    return pixel_at(s, (menu_item_column(item) - 1) * CellWidth - 1, (menu_item_row(item) - 1) * CellHeight + 7) ==
           15;
}

// The highlight leaves the first pixel line of the item's row as it was
// and ends one pixel into its 34th cell; with that line lit too, the first
// 33 characters read back as text.
inline std::string highlighted_item_text(const Screen& s, int item) {
    Screen copy = s;
    const int y = (menu_item_row(item) - 1) * CellHeight;
    for (int x = 0; x < ScreenWidth; ++x) copy.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = 15;
    return text_at(copy, menu_item_row(item), menu_item_column(item), 33);
}

inline int highlighted_menu_items(const Screen& s) {
    int count = 0;
    for (int item = 0; item < 6; ++item) count += menu_item_highlighted(s, item) ? 1 : 0;
    return count;
}

inline std::string repeated(const std::string& token, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += token + " ";
    return keys;
}

}  // namespace vlab::test
