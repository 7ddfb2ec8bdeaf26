// The read-out texts of the resistor and capacitor networks: a value scaled
// to its unit, printed as a number (its number text and a blank), then the
// unit text. The number keeps to `width` characters (fewer digits, never a
// cut): 7 lets number and unit word fit a circuit's 15-column field.
#pragma once

#include <string>

namespace vlab {

constexpr int NetworkNumberWidth = 7;

// Ohms, kilohms, megohms or gigohms: "ohms      ", "kilohms     ", ...
std::string resistance_read_out(float ohms, int width = NetworkNumberWidth);
// V / R in amperes, milliamperes, microamperes or nanoamperes.
std::string current_read_out(float volts, float ohms, int width = NetworkNumberWidth);
// Picofarads, nanofarads or microfarads: "pF     ", "nF     ", micro "F      ".
std::string capacitance_read_out(float picofarads, int width = NetworkNumberWidth);

}  // namespace vlab
