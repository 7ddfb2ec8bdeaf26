// The six two-input gates of the lesson, in the order of its screens, and
// what each one gives for its inputs.
#pragma once

#include <array>
#include <string_view>

namespace vlab {

enum class GateFamily { Or, And };

struct LogicGate {
    std::string_view name;
    std::string_view logic_order;  // Y for (B, A) = 00, 01, 10, 11
    GateFamily family;
    bool bubble;
    bool extra_back_arc;
    int column;       // anchor text column of the gate screen
    int row;          // anchor text row
    int name_column;  // where "... GATE" starts
};

inline constexpr int GateCount = 6;

inline constexpr std::array<LogicGate, GateCount> LogicGates{{
    {"OR", "0111", GateFamily::Or, false, false, 6, 4, 7},
    {"NOR", "1000", GateFamily::Or, true, false, 26, 4, 27},
    {"XOR", "0110", GateFamily::Or, false, true, 46, 4, 47},
    {"XNOR", "1001", GateFamily::Or, true, true, 66, 4, 66},
    {"AND", "0001", GateFamily::And, false, false, 6, 16, 7},
    {"NAND", "1110", GateFamily::And, true, false, 26, 16, 27},
}};

// Gate g applied bit by bit to the `bits` low bits of a and b.
constexpr int gate_output(int g, int a, int b, int bits = 1) {
    const int mask = (1 << bits) - 1;
    a &= mask;
    b &= mask;
    switch (g) {
        case 0: return a | b;
        case 1: return mask & ~(a | b);
        case 2: return a ^ b;
        case 3: return mask & ~(a ^ b);
        case 4: return a & b;
        default: return mask & ~(a & b);
    }
}

}  // namespace vlab
