#include "web_keys.h"

#include <string>

#include "../../common/screen/cp437.h"

namespace vlab::web_keys {

namespace {

struct NamedKey {
    std::string_view name;
    const KeyPress* key;
};

const NamedKey NamedKeys[] = {
    {"Enter", &KeyEnter},     {"Backspace", &KeyBackspace}, {"Tab", &KeyTab},
    {"Escape", &KeyEscape},   {"Esc", &KeyEscape},          {"ArrowUp", &KeyUp},
    {"ArrowDown", &KeyDown},  {"ArrowLeft", &KeyLeft},      {"ArrowRight", &KeyRight},
    {"Up", &KeyUp},           {"Down", &KeyDown},           {"Left", &KeyLeft},
    {"Right", &KeyRight},     {"Home", &KeyHome},           {"End", &KeyEnd},
    {"PageUp", &KeyPageUp},   {"PageDown", &KeyPageDown},   {"Insert", &KeyInsert},
    {"Delete", &KeyDelete},   {"Del", &KeyDelete},          {"F1", &KeyF1},
    {"F2", &KeyF2},              {"F3", &KeyF3},                  {"F4", &KeyF4},
    {"F5", &KeyF5},              {"F6", &KeyF6},                  {"F7", &KeyF7},
    {"F8", &KeyF8},              {"F9", &KeyF9},                  {"F10", &KeyF10},
};

// The one character of `key`, or U+FFFD when it names a key instead.
char32_t single_character(std::string_view key) {
    std::size_t i = 0;
    const char32_t c = cp437::next_utf8_character(key, i);
    return i == key.size() ? c : U'\uFFFD';
}

}  // namespace

KeyPress key_of_keydown(std::string_view key, Modifiers modifiers) {
    if (key.empty()) return {};
    for (const auto& named : NamedKeys)
        if (key == named.name) return *named.key;
    const char32_t c = single_character(key);
    if (c == U'\uFFFD') return {};  // Shift, Dead, F11, Unidentified, ...
    // AltGr arrives as Ctrl+Alt with the character it types.
    const bool alt_gr = modifiers.ctrl && modifiers.alt;
    if (modifiers.meta || (modifiers.alt && !alt_gr)) return {};
    if (modifiers.ctrl && !alt_gr) {
        if (c >= U'a' && c <= U'z') return KeyPress::of_character(static_cast<char>(c - U'a' + 1));
        if (c >= U'A' && c <= U'Z') return KeyPress::of_character(static_cast<char>(c - U'A' + 1));
        return {};
    }
    const int b = cp437::from_unicode(c);
    // Printable bytes only: the symbols of the control bytes would
    // otherwise type as control keys.
    if (b < 0x20 || b == 0x7F) return {};
    return KeyPress::of_character(static_cast<char>(b));
}

}  // namespace vlab::web_keys
