// The read-out texts of the resistor and capacitor networks: a value scaled
// to its unit, printed as a number (its number text and a blank), then the
// unit text. Number, blank and unit word keep within `field` columns: the
// number gets fewer digits where it would not fit (never a cut text), so a
// circuit's read-out never runs into the one beside it.
#pragma once

#include <string>

namespace vlab {

// The columns of one circuit's read-outs, up to the next circuit's.
constexpr int NetworkField = 15;

// Ohms, kilohms, megohms or gigohms: "ohms      ", "kilohms     ", ...
std::string resistance_read_out(float ohms, int field = NetworkField);
// V / R in amperes, milliamperes, microamperes or nanoamperes.
std::string current_read_out(float volts, float ohms, int field = NetworkField);
// Picofarads, nanofarads or microfarads: "pF     ", "nF     ", micro "F      ".
std::string capacitance_read_out(float picofarads, int field = NetworkField);

}  // namespace vlab
