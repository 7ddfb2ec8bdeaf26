/*
 * Deals with extended keys on a screen with a row list and hands the first other key back to the
 * caller.
 */
#include "selection.h"

namespace vlab {

int wrapped_row(int row, int count, const KeyPress& key) {
    if (key == KeyUp) return row == 1 ? count : row - 1;
    if (key == KeyDown) return row == count ? 1 : row + 1;
    return row;
}

KeyPress wait_for_character_key(Screen& s, const RowSelection& selection,
                                const std::function<void()>& before_each_key) {
    for (;;) {
        before_each_key();
        const KeyPress key = wait_key(s);
        if (!key.is_extended()) return key;
        // row is a reference, so this changes the caller's own variable before before_each_key
        // runs again.
        selection.row = wrapped_row(selection.row, selection.count, key);
        selection.highlight.move_to(s, selection.area_of(selection.row));
    }
}

}  // namespace vlab
