// The seven-segment character table of the displays lesson and the large
// digit that topics 1 and 2 draw it on.
#pragma once

#include <array>
#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

inline constexpr int SegmentCount = 7;  // A, B, C, D, E, F, G

// Turn-on patterns by character code: seven "0"/"1" characters for the
// segments A to G, or the empty text for a character without a row.
struct SegmentTable {
    std::array<std::string, 256> patterns;
};

// Fills the table from the program's own rows (done once at start-up).
void load_segment_table(SegmentTable& table);
// The pattern of a character, indexed by its unsigned code.
const std::string& segment_pattern(const SegmentTable& table, char c);
// Whether segment i (0 = A .. 6 = G) is on in a pattern; a short or empty
// pattern leaves the missing segments off.
bool segment_on(const std::string& pattern, int i);
// Whether a display can form the pattern: any segment on.
bool pattern_feasible(const std::string& pattern);

// The character a key shows on the display: letters change case (so an
// unshifted letter key shows the capital), anything else stays.
char shown_character(char c);

// Segment i (0 = A .. 6 = G) of the large digit: its filled box in
// `box_colour` and its letter beside it in `letter_colour`.
void draw_large_segment(Screen& s, int i, Colour box_colour, Colour letter_colour);

}  // namespace vlab
