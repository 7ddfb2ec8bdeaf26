// A list row chosen with Up and Down that wraps round at the ends, and the
// wait for a character key of a screen that has one:
//
//   const KeyPress key = wait_for_character_key(s, {n.selected_row, RowCount, n.highlight, row_area},
//                                               [&] { show_inputs(s, n); });
#pragma once

#include <functional>

#include "../screen/screen.h"
#include "highlight.h"

namespace vlab {

// Rows count from 1 to `count`. Up gives the row before (the last before
// the first), Down the row after (the first after the last); any other key
// keeps the row.
int wrapped_row(int row, int count, const KeyPress& key);

// The selected row of a screen's list and its highlight, shown over
// area_of(row).
struct RowSelection {
    int& row;
    int count;
    Highlight& highlight;
    PixelArea (*area_of)(int row);
};

// Waits for a key that is not an extended key and returns it (no key when
// none can come). `before_each_key` runs before every wait, to print what
// the last key changed. Up and Down move the row; after every extended key
// the highlight is shown over the row's area again.
KeyPress wait_for_character_key(Screen& s, const RowSelection& selection,
                                const std::function<void()>& before_each_key);

}  // namespace vlab
