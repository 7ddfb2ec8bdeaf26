// Keys as their key texts, so that expected keys can be written as literals
// ("a", "\r") beside named keys (KeyUp) and compared with what came.
#pragma once

#include <ostream>
#include <string>

#include "common/screen/keys.h"

namespace vlab::test {

struct KeyText {
    std::string text;
    KeyText(const char* t) : text(t) {}       // NOLINT: implicit on purpose
    KeyText(const KeyPress& key) : text(key.text()) {}  // NOLINT
    bool operator==(const KeyText&) const = default;
};

inline void PrintTo(const KeyText& key, std::ostream* out) {
    *out << '"';
    for (unsigned char c : key.text) {
        if (c >= 32 && c < 127) *out << c;
        else *out << "\\x" << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    }
    *out << '"';
}

}  // namespace vlab::test
