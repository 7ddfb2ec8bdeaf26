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


inline int highlighted_menu_items(const Screen& s) {
    int count = 0;
    for (int item = 0; item < 6; ++item) count += menu_item_highlighted(s, item) ? 1 : 0;
    return count;
}

}  // namespace vlab::test
