// The records of VLABC001, which live for the whole run.
#pragma once

#include <array>
#include <string>

#include "../../common/kitscreen/highlight.h"
#include "logic_gates.h"

namespace vlab {

// Topic 1: each gate's input combination (A = bit 0, B = bit 1), kept for
// the run, and the self-test's series of questions.
struct GateScreenState {
    std::array<int, GateCount> input_code{};
    int current = 0;
    Colour fill = Cyan;
    bool names_hidden = false;
    std::array<bool, GateCount> asked{};
    int asked_count = 0;
    int asked_gate = 0;
    std::array<Highlight, GateCount> row_highlight;  // each table's input row
};

// Topic 2: the two 8-bit operands of each gate's panel.
struct EightBitState {
    std::array<int, GateCount> a{};
    std::array<int, GateCount> b{};
    int current = 0;
    int input = 0;  // 0 A, 1 B
    bool self_test = false;
    bool keep_values = false;
    Highlight input_highlight;  // the current gate's "A" or "B" label
    std::array<std::string, GateCount> expected_binary;
    std::array<std::string, GateCount> expected_decimal;
};

// Topic 3: the converter value in five rows, each with its own cursor place.
struct ConverterState {
    double value = 3339722116.0;
    int row = 0;  // 0 binary, 1 hex nibbles, 2 hex bytes, 3 hex, 4 decimal
    std::array<int, 5> place{};
    bool next_is_hex_from_binary = false;  // the first question asks binary from hex
};

// Topic 4: the texts of 0..255 from the number-table files, and the blank
// entries 256..264 that fill the last page.
inline constexpr int NumberTableEntries = 265;
struct NumberTables {
    std::array<std::string, NumberTableEntries> decimal;
    std::array<std::string, NumberTableEntries> binary;
    std::array<std::string, NumberTableEntries> hex;
};

struct LogicLesson {
    GateScreenState gates;
    EightBitState eight_bit;
    ConverterState converter;
    NumberTables tables;
};

}  // namespace vlab
