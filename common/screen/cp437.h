// Code page 437: names for the special characters the lessons print, and the
// Unicode character each byte shows (for reading the screen back as text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vlab::cp437 {

constexpr char RightTriangle = 16;
constexpr char LeftTriangle = 17;
constexpr char UpArrow = 24;
constexpr char DownArrow = 25;
constexpr char RightArrow = 26;
constexpr char LeftArrow = 27;
constexpr char MicroSign = static_cast<char>(230);
constexpr char Omega = static_cast<char>(234);
constexpr char RootSign = static_cast<char>(251);
constexpr char SuperscriptTwo = static_cast<char>(253);

// The Unicode code point byte `code` shows as.
char32_t to_unicode(unsigned char code);
// The byte that shows as `u`, or -1 when none does. The control bytes 1..31
// and 127 are found by their symbols; U+0000 gives 0.
int from_unicode(char32_t u);
// UTF-8 text of a code page 437 byte string.
std::string to_utf8(const std::string& text);
// Decodes the UTF-8 character at text[i] and moves i past it; a malformed
// or cut-off sequence gives U+FFFD and moves one byte on.
char32_t next_utf8_character(std::string_view text, std::size_t& i);

}  // namespace vlab::cp437
