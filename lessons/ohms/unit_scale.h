// The unit scale of the Ohm's-law read-outs (UnitScale): a scale index k of
// 0, 1 or 2 with factor 1000^k; volts, amperes and watts are shown
// multiplied by it, resistances divided, with these unit texts.
#pragma once

#include <string>

namespace vlab {

enum class Quantity { Voltage, Current, Power, Resistance };
float scale_factor(int k);
// "V"/"mV"/micro+"V", "A "/"mA"/micro+"A", "W "/"mW"/micro+"W", and for
// resistance letter+" ", "k"+letter, "M"+letter.
std::string unit_text(Quantity q, int k, char resistance_letter = 'R');

}  // namespace vlab
