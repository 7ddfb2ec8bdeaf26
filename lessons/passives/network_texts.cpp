/*
 * Turns resistances, currents and capacitances into short texts by moving the value in steps of
 * 1000 until it suits a unit, then joining number and unit in read_out.
 */
#include "network_texts.h"

#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"

namespace vlab {

namespace {

std::string read_out(float number, const std::string& unit, int field) {
    const auto word = unit.find_last_not_of(' ');
    // Only the unit word counts towards the field; its trailing blanks may run past it. With
    // "kilohms     " and field 15 the word takes 7 columns and the blank 1, which leaves 7 for the
    // number.
    const int unit_width = word == std::string::npos ? 0 : static_cast<int>(word) + 1;
    return number_text_within(number, field - 1 - unit_width) + " " + unit;
}

}  // namespace

std::string resistance_read_out(float ohms, int field) {
    if (ohms < 1000) return read_out(ohms, "ohms      ", field);
    float r = ohms / 1000;
    if (r < 1000) return read_out(r, "kilohms     ", field);
    r /= 1000;
    if (r < 1000) return read_out(r, "Megohms     ", field);
    return read_out(r / 1000, "Gigohms      ", field);
}

std::string current_read_out(float volts, float ohms, int field) {
    const float amperes = volts / ohms;
    if (amperes >= 1) return read_out(amperes, "A ", field);
    // Scales upwards until the value reaches 1: 5 V over 1 megohm gives 0.005 mA, then about 5
    // microamperes.
    const float milli = amperes * 1000;
    if (milli >= 1) return read_out(milli, "mA", field);
    const float micro = milli * 1000;
    if (micro >= 1) return read_out(micro, std::string(1, cp437::MicroSign) + "A", field);
    return read_out(micro * 1000, "nA", field);
}

std::string capacitance_read_out(float picofarads, int field) {
    if (picofarads < 1000) return read_out(picofarads, "pF     ", field);
    const float nano = picofarads / 1000;
    if (nano < 1000) return read_out(nano, "nF     ", field);
    return read_out(nano / 1000, std::string(1, cp437::MicroSign) + "F      ", field);
}

}  // namespace vlab
