/*
 * Reads an answer into a fixed stretch of one row, placing each echoed character by its index
 * instead of trusting the moving cursor.
 */
#include "typedfield.h"

#include <algorithm>

namespace vlab {

std::string read_typed_field(Screen& s, int length) {
    print_inline(s, "? ");
    const int row = s.cursor_row;
    // Taken after the prompt, so the "? " does not count towards the answer's cells.
    const int first = s.cursor_column;
    // The cells the answer may use: `length` of them, none past the row.
    const int room = std::clamp(TextColumns + 1 - first, 0, std::max(length, 0));
    std::string typed;
    while (s.backend) {
        const KeyPress key = wait_key(s);
        if (key.is_extended()) continue;
        const unsigned char c = static_cast<unsigned char>(key.character());
        if (c == '\r' || c == '\n') break;
        if (c == '\b') {
            if (typed.empty()) continue;
            typed.pop_back();
            // The size is already reduced here: removing C from "ABC" leaves 2, and the blank
            // lands on first + 2.
            print_at(s, row, first + static_cast<int>(typed.size()), " ");
            continue;
        }
        if (c < 32 || c == 127 || static_cast<int>(typed.size()) >= room) continue;
        print_at(s, row, first + static_cast<int>(typed.size()), std::string(1, static_cast<char>(c)));
        typed += static_cast<char>(c);
    }
    // Enter moves to the start of the next row, but never below the last one.
    move_text_cursor(s, std::min(row + 1, TextRows), 1);
    return typed;
}

std::string read_typed_field_at(Screen& s, int row, int column, int length) {
    move_text_cursor(s, row, column);
    return read_typed_field(s, length);
}

}  // namespace vlab
