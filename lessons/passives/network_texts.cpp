#include "network_texts.h"

#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"

namespace vlab {

namespace {

std::string read_out(float number, const std::string& unit, int width) {
    return number_text_within(number, width) + " " + unit;
}

}  // namespace

std::string resistance_read_out(float ohms, int width) {
    if (ohms < 1000) return read_out(ohms, "ohms      ", width);
    float r = ohms / 1000;
    if (r < 1000) return read_out(r, "kilohms     ", width);
    r /= 1000;
    if (r < 1000) return read_out(r, "Megohms     ", width);
    return read_out(r / 1000, "Gigohms      ", width);
}

std::string current_read_out(float volts, float ohms, int width) {
    const float amperes = volts / ohms;
    if (amperes >= 1) return read_out(amperes, "A ", width);
    const float milli = amperes * 1000;
    if (milli >= 1) return read_out(milli, "mA", width);
    const float micro = milli * 1000;
    if (micro >= 1) return read_out(micro, std::string(1, cp437::MicroSign) + "A", width);
    return read_out(micro * 1000, "nA", width);
}

std::string capacitance_read_out(float picofarads, int width) {
    if (picofarads < 1000) return read_out(picofarads, "pF     ", width);
    const float nano = picofarads / 1000;
    if (nano < 1000) return read_out(nano, "nF     ", width);
    return read_out(nano / 1000, std::string(1, cp437::MicroSign) + "F      ", width);
}

}  // namespace vlab
