// Drawing and text pieces that several VLABA001 topics share.
#pragma once

#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

// The upright resistor of the circuit drawings, its lead starting at
// (x, top): a wire 18 pixels down, the zig-zag 4 pixels either side to
// top + 38, and the wire on to top + 70.
void draw_circuit_resistor(Screen& s, int x, int top, Colour colour);
// The rectangle of one resistor (a wire, the zig-zag and a wire, 57 pixels
// tall) for copying: x - 8 .. x + 8, top .. top + 56.
PixelBlock capture_circuit_resistor(const Screen& s, int x, int top);
// A junction or wiper dot centred at (x, y): a grey circle of radius 3, filled
// white, outlined white again.
void draw_tap_dot(Screen& s, int x, int y);

// A value printed as a number: its number text and one blank.
std::string printed_number(float value);
// The number text of a value in at most `width` characters (fewer digits
// when it would not fit, never a cut), then padded with blanks to `width`.
std::string number_field(float value, int width);
// The number text without its leading sign blank.
std::string bare_number_text(float value);
// 10 to a whole power, multiplied or divided out one 10 at a time in
// single precision.
float power_of_ten(int exponent);

}  // namespace vlab
