/*
 * Turns amplifier values into texts that keep to a fixed field width. A value first becomes its
 * shortest plain text, and field_number then gives up decimals and lastly exponent digits until
 * text and unit fit together. The padding functions add blanks to that result and change nothing
 * else in it.
 */
#include "readouts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

std::string with_sign(float x, std::string digits, SignBlank sign) {
    if (x < 0) return "-" + digits;
    return sign == SignBlank::Kept ? " " + digits : digits;
}

// Digits after the point of a fixed-form number text.
int decimals_of(std::string_view text) {
    // An exponent text counts as having no decimals, so field_number skips its decimal loop and
    // goes straight to the exponent form.
    if (text.find('E') != std::string_view::npos) return 0;
    const auto point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

std::string signed_text(float x, SignBlank sign) {
    std::string digits = number_text(std::fabs(x)).substr(1);
    if (!digits.empty() && digits.front() == '.') digits.insert(digits.begin(), '0');
    return with_sign(x, digits, sign);
}

// |x| in exponent form with `digits` digits after the point ("4.7E+08").
std::string exponent_text(float x, int digits, SignBlank sign) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*E", digits, std::fabs(static_cast<double>(x)));
    return with_sign(x, buffer, sign);
}

bool fits(const std::string& text, std::string_view unit, int width) {
    return static_cast<int>(text.size() + unit.size()) <= width;
}

}  // namespace

std::string signed_number_text(float x) { return signed_text(x, SignBlank::Kept); }

// For example, 12.345 with unit "V" in 6 characters: " 12.345V" takes 8, two decimals still take
// 7, and one decimal gives " 12.3V", which fits. Infinities and NaN skip both shortening loops, so
// they show as stars if their text is too long.
std::string field_number(float x, std::string_view unit, int width, SignBlank sign) {
    std::string text = signed_text(x, sign);
    if (fits(text, unit, width)) return text + std::string(unit);
    if (std::isfinite(x)) {
        for (int places = decimals_of(text) - 1; places >= 0; --places) {
            text = signed_text(to_places(x, places), sign);
            if (fits(text, unit, width)) return text + std::string(unit);
        }
        for (int digits = 5; digits >= 0; --digits) {
            text = exponent_text(x, digits, sign);
            if (fits(text, unit, width)) return text + std::string(unit);
        }
    }
    return std::string(static_cast<std::size_t>(width > 0 ? width : 0), '*');
}

std::string left_field(float x, std::string_view unit, int width, SignBlank sign) {
    return fit_left(field_number(x, unit, width, sign), width);
}

std::string right_field(float x, std::string_view unit, int width, SignBlank sign) {
    return fit_right(field_number(x, unit, width, sign), width);
}

// Rounds towards minus infinity, not towards zero: 1239 gives 1.23, but -5 gives -0.01.
float volts_down(float millivolts) { return std::floor(millivolts / 10.0f) / 100.0f; }

float floor_to_places(float x, int places) {
    const float scale = std::pow(10.0f, static_cast<float>(places));
    return std::floor(x * scale) / scale;
}

}  // namespace vlab
