// Keys as the lessons see them.
//
// A KeyPress is no key, one plain character, or an extended key (a cursor or
// editing key, told by its scan-code letter). It compares only with another
// KeyPress, so a comparison with a text such as "\0H" cannot compile: test a
// plain key with character() or upper(), a named key with ==.
//
// At the backend edge and in key scripts a key is text: "" for none, one
// byte for a character, NUL and the scan-code letter for an extended key.
// from_text and text() convert between the two.
#pragma once

#include <string>
#include <string_view>

namespace vlab {

class KeyPress {
public:
    constexpr KeyPress() = default;
    // A plain character key; NUL gives no key.
    static constexpr KeyPress of_character(char c) { return KeyPress(c, false); }
    // An extended key by its scan-code letter ('H' Up, 'P' Down, ...).
    static constexpr KeyPress of_scan_code(char scan) { return KeyPress(scan, true); }
    // The key a key text stands for; a text that is no key gives no key.
    static KeyPress from_text(std::string_view text);
    std::string text() const;

    constexpr bool empty() const { return code_ == 0; }
    constexpr bool is_extended() const { return extended_; }
    // The character of a plain key; NUL for no key and for an extended key.
    constexpr char character() const { return extended_ ? '\0' : code_; }
    // The character with an ASCII letter upper-cased, for letter commands.
    constexpr char upper() const {
        const char c = character();
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // The digit 0..9 of a digit key, or -1.
    constexpr int digit() const {
        const char c = character();
        return c >= '0' && c <= '9' ? c - '0' : -1;
    }
    // The scan-code letter of an extended key; NUL otherwise.
    constexpr char scan_code() const { return extended_ ? code_ : '\0'; }

    friend constexpr bool operator==(const KeyPress&, const KeyPress&) = default;

private:
    constexpr KeyPress(char code, bool extended) : code_(code), extended_(code != 0 && extended) {}
    char code_ = 0;
    bool extended_ = false;
};

inline constexpr KeyPress KeyUp = KeyPress::of_scan_code('H');
inline constexpr KeyPress KeyDown = KeyPress::of_scan_code('P');
inline constexpr KeyPress KeyLeft = KeyPress::of_scan_code('K');
inline constexpr KeyPress KeyRight = KeyPress::of_scan_code('M');
inline constexpr KeyPress KeyHome = KeyPress::of_scan_code('G');
inline constexpr KeyPress KeyEnd = KeyPress::of_scan_code('O');
inline constexpr KeyPress KeyPageUp = KeyPress::of_scan_code('I');
inline constexpr KeyPress KeyPageDown = KeyPress::of_scan_code('Q');
inline constexpr KeyPress KeyInsert = KeyPress::of_scan_code('R');
inline constexpr KeyPress KeyDelete = KeyPress::of_scan_code('S');
inline constexpr KeyPress KeyF1 = KeyPress::of_scan_code(';');
inline constexpr KeyPress KeyF2 = KeyPress::of_scan_code('<');
inline constexpr KeyPress KeyF3 = KeyPress::of_scan_code('=');
inline constexpr KeyPress KeyF4 = KeyPress::of_scan_code('>');
inline constexpr KeyPress KeyF5 = KeyPress::of_scan_code('?');
inline constexpr KeyPress KeyF6 = KeyPress::of_scan_code('@');
inline constexpr KeyPress KeyF7 = KeyPress::of_scan_code('A');
inline constexpr KeyPress KeyF8 = KeyPress::of_scan_code('B');
inline constexpr KeyPress KeyF9 = KeyPress::of_scan_code('C');
inline constexpr KeyPress KeyF10 = KeyPress::of_scan_code('D');
inline constexpr KeyPress KeyEnter = KeyPress::of_character('\r');
inline constexpr KeyPress KeyEscape = KeyPress::of_character('\x1b');
inline constexpr KeyPress KeyBackspace = KeyPress::of_character('\b');
inline constexpr KeyPress KeyTab = KeyPress::of_character('\t');

}  // namespace vlab
