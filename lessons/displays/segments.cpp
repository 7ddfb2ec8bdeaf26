/*
 * Turns characters into seven-segment patterns and paints the segments of the large digit.
 * load_segment_table has to run first: it copies the constant rows into a table indexed by
 * character code, which segment_pattern then reads. segment_on and pattern_feasible interpret the
 * pattern text. One index, 0 to 6, picks both the bit of a pattern and the box that
 * draw_large_segment fills.
 */
#include "segments.h"

#include <string_view>

namespace vlab {

namespace {

// The character, then its pattern for A to G; "*" ends the table.
constexpr std::string_view SegmentRows[] = {
    "01111110", "10110000", "21101101", "31111001", "40110011", "51011011", "60011111", "71110000",
    "81111111", "91110011", "A1110111", "a0000000", "B0000000", "b0011111", "C1001110", "c0001101",
    "D0000000", "d0111101", "E1001111", "e0000000", "F1000111", "f0000000", "G1011111", "g0000000",
    "H0110111", "h0010111", "I0110000", "i0010000", "J0111100", "j0000000", "K0000000", "k0000000",
    "L0001110", "l0000110", "M0000000", "m0000000", "N0000000", "n0010101", "O1111110", "o0011101",
    "P1100111", "p0000000", "Q0000000", "q0000000", "R0000000", "r0000101", "S1011011", "s0000000",
    "T0000000", "t0000000", "U0111110", "u0011100", "V0000000", "v0000000", "W0000000", "w0000000",
    "X0000000", "x0000000", "Y0000000", "y0111011", "Z0000000", "z0000000", "*",
};

// The box corners are in pixels, the letter position in text rows and columns.
struct LargeSegment {
    int x1, y1, x2, y2;
    int letter_row, letter_column;
    char letter;
};

// The order must stay A to G, as the index is also the position in a pattern.
constexpr LargeSegment LargeDigit[SegmentCount] = {
    {272, 98, 356, 104, 7, 40, 'A'},   {360, 108, 368, 164, 10, 48, 'B'}, {360, 178, 368, 234, 15, 48, 'C'},
    {272, 238, 356, 244, 17, 40, 'D'}, {260, 178, 268, 234, 15, 32, 'E'}, {260, 108, 268, 164, 10, 32, 'F'},
    {272, 168, 356, 174, 12, 40, 'G'},
};

}  // namespace

void load_segment_table(SegmentTable& table) {
    for (std::string_view row : SegmentRows) {
        if (row == "*") break;
        // "21101101" stores "1101101" under '2': A, B, D, E and G on. The unsigned cast keeps
        // codes above 127 from becoming negative indexes.
        table.patterns[static_cast<unsigned char>(row[0])] = std::string(row.substr(1));
    }
}

const std::string& segment_pattern(const SegmentTable& table, char c) {
    return table.patterns[static_cast<unsigned char>(c)];
}

bool segment_on(const std::string& pattern, int i) {
    return i >= 0 && i < static_cast<int>(pattern.size()) && pattern[static_cast<std::size_t>(i)] == '1';
}

// False both for an all-zero row, such as K, and for a character without a row.
bool pattern_feasible(const std::string& pattern) { return pattern.find('1') != std::string::npos; }

char shown_character(char c) {
    // Typing b looks up B, which has no segments on; typing B looks up b, which is "0011111".
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

void draw_large_segment(Screen& s, int i, Colour box_colour, Colour letter_colour) {
    const LargeSegment& seg = LargeDigit[i];
    fill_box(s, seg.x1, seg.y1, seg.x2, seg.y2, box_colour);
    print_at(s, seg.letter_row, seg.letter_column, std::string(1, seg.letter), letter_colour);
}

}  // namespace vlab
