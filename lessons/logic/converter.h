// Topic 3 of VLABC001: one 32-bit value in binary, hex nibbles, hex bytes,
// hex and decimal, edited digit by digit or typed in any of the bases, and
// the conversion self-test that works on the same screen.
#pragma once

#include <string>

#include "../../common/screen/screen.h"
#include "logic_lesson.h"

namespace vlab {

inline constexpr double LargestConverterValue = 4294967295.0;

// The texts the rows show for a value 0..4294967295, from their first
// column: binary from column 23, nibbles from 25, bytes from 26, hex from
// 50 (each ending at column 57), decimal from 42 (16 characters).
struct ConverterRows {
    std::string binary, nibbles, bytes, hex, decimal;
    int bit_width = 8;
};
ConverterRows converter_rows(double value);
// The decimal digits with a "," before each group of three from the right.
std::string grouped_digits(double value);

// What a conversion question expects, by the rows' rules: the hex digits of
// the bytes shown, and the bits of those bytes in nibbles ("0000 0101").
std::string expected_hex_text(double value);
std::string expected_nibble_text(double value);

void run_converter(Screen& s, LogicLesson& lesson);

}  // namespace vlab
