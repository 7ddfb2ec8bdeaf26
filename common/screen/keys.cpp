/*
 * Converts key presses to and from key text, told apart by length and a leading NUL.
 */
#include "keys.h"

namespace vlab {

KeyPress KeyPress::from_text(std::string_view text) {
    if (text.size() == 1) return of_character(text[0]);
    if (text.size() == 2 && text[0] == '\0') return of_scan_code(text[1]);
    return {};
}

std::string KeyPress::text() const {
    if (empty()) return {};
    // The initialiser list keeps the NUL, which would end a C string.
    if (extended_) return std::string{'\0', code_};
    return std::string(1, code_);
}

}  // namespace vlab
