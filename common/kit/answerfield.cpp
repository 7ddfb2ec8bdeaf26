/*
 * Collects an answer key by key, echoing at the text cursor, until Enter; without a backend it
 * returns an empty string at once.
 */
#include "answerfield.h"

namespace vlab {

std::string read_typed_field(Screen& s, int max_length) {
    print_inline(s, "? ");
    std::string typed;
    while (s.backend) {
        const KeyPress key = wait_key(s);
        if (key.empty() || key.is_extended()) continue;
        const unsigned char c = static_cast<unsigned char>(key.character());
        if (c == '\r' || c == '\n') break;
        if (c == '\b') {
            if (!typed.empty()) {
                typed.pop_back();
                // Printing moves the cursor on, so the erased cell needs a step back, a blank and
                // another step back.
                move_text_cursor(s, s.cursor_row, s.cursor_column - 1);
                print_inline(s, " ");
                move_text_cursor(s, s.cursor_row, s.cursor_column - 1);
            }
            continue;
        }
        if (c < 32 || c == 127 || static_cast<int>(typed.size()) >= max_length) continue;
        typed += static_cast<char>(c);
        print_inline(s, std::string(1, static_cast<char>(c)));
    }
    return typed;
}

}  // namespace vlab
