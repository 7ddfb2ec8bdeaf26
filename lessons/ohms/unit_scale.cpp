/*
 * Pairs a multiplier with its unit text; both need the same index, so 0.005 volts at index 1 reads
 * 5mV.
 */
#include "unit_scale.h"

#include <algorithm>

#include "../../common/screen/cp437.h"

namespace vlab {

float scale_factor(int k) { return k == 1 ? 1000.0f : k == 2 ? 1000000.0f : 1.0f; }

std::string unit_text(Quantity q, int k, char resistance_letter) {
    if (q == Quantity::Resistance) {
        const char* prefix[] = {"", "k", "M"};
        // A char added straight to a const char* would move the pointer instead of joining text.
        std::string text = prefix[std::clamp(k, 0, 2)] + std::string(1, resistance_letter);
        return k == 0 ? text + " " : text;
    }
    const char letter = q == Quantity::Voltage ? 'V' : q == Quantity::Current ? 'A' : 'W';
    switch (std::clamp(k, 0, 2)) {
    // The blank makes A and W as wide as mA; V goes without.
    case 0: return q == Quantity::Voltage ? "V" : std::string(1, letter) + " ";
    case 1: return std::string("m") + letter;
    default: return std::string(1, cp437::MicroSign) + letter;
    }
}

}  // namespace vlab
