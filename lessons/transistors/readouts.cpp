#include "readouts.h"

#include <cmath>

namespace vlab {

namespace {

// A number text (a blank or "-", then the digits) in the signed form: "0"
// before a leading point, and the blank of a value not negative kept or not.
std::string signed_form(const std::string& text, SignBlank sign) {
    std::string digits = text.substr(1);
    if (!digits.empty() && digits.front() == '.') digits.insert(digits.begin(), '0');
    if (text.front() == '-') return "-" + digits;
    return sign == SignBlank::Kept ? " " + digits : digits;
}

}  // namespace

std::string signed_number_text(float x) { return signed_form(number_text(x), SignBlank::Kept); }

std::string field_number(float x, std::string_view unit, int width, SignBlank sign, Rounding rounding) {
    const int budget = width - static_cast<int>(unit.size());
    // One more than the budget: a dropped sign blank may make room, a
    // leading "0" may take it again.
    for (int within = budget + 1; within >= 1; --within) {
        const std::string text = number_text_within(x, within, rounding);
        if (text.front() == '*') break;
        const std::string shown = signed_form(text, sign);
        if (static_cast<int>(shown.size()) <= budget) return shown + std::string(unit);
    }
    return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*');
}

std::string left_field(float x, std::string_view unit, int width, SignBlank sign, Rounding rounding) {
    return fit_left(field_number(x, unit, width, sign, rounding), width);
}

std::string right_field(float x, std::string_view unit, int width, SignBlank sign, Rounding rounding) {
    return fit_right(field_number(x, unit, width, sign, rounding), width);
}

// Rounds towards minus infinity, not towards zero: 1239 gives 1.23, but -5 gives -0.01.
float volts_down(float millivolts) { return std::floor(millivolts / 10.0f) / 100.0f; }

float floor_to_places(float x, int places) {
    const float scale = std::pow(10.0f, static_cast<float>(places));
    return std::floor(x * scale) / scale;
}

}  // namespace vlab
