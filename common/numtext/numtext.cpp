#include "numtext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../screen/cp437.h"

namespace vlab {

namespace {
// Digits after the point that number_text's fixed form may use for a
// small value.
constexpr int MostFixedPlaces = 7;

// A value's decimal digits: the first one not 0, no trailing zeros (at
// least one digit), and the power of ten of the first digit.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void drop_trailing_zeros(DecimalDigits& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The finite, non-zero value rounded to `significant` (1..7) digits.
DecimalDigits nearest_digits(float value, int significant) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(static_cast<double>(value)));
    DecimalDigits d;
    d.negative = std::signbit(value);
    d.digits += buffer[0];
    const char* after = buffer + 1;
    if (*after == '.') d.digits.append(++after, static_cast<std::size_t>(significant - 1));
    d.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    drop_trailing_zeros(d);
    return d;
}

// The digits number_text shows, with those after the first `significant`
// dropped toward minus infinity: cut off, and for a negative value one
// more in the last digit kept (which may carry into a new first digit).
DecimalDigits floored_digits(float value, int significant) {
    DecimalDigits d = nearest_digits(value, 7);
    const auto kept = static_cast<std::size_t>(significant);
    if (d.digits.size() <= kept) return d;
    d.digits.resize(kept);  // what is dropped is not all zeros: the last digit never is
    if (d.negative) {
        std::size_t i = kept;
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    drop_trailing_zeros(d);
    return d;
}

DecimalDigits digits_of(float value, int significant, Rounding rounding) {
    return rounding == Rounding::Floor ? floored_digits(value, significant) : nearest_digits(value, significant);
}

// number_text's choice: exponent form from 10^7 up, and where fixed form
// would need more places after the point than it may use.
bool exponent_form_chosen(const DecimalDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    return d.exponent >= 7 || (d.exponent < 0 && count - d.exponent - 1 > MostFixedPlaces);
}

std::string exponent_form(const DecimalDigits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + tail;
}

// Digits with the point in place, any number of places after it, no "0"
// before it.
std::string fixed_form(const DecimalDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    const auto units = static_cast<std::size_t>(d.exponent + 1);
    if (count <= d.exponent + 1) return d.digits + std::string(units - d.digits.size(), '0');
    return d.digits.substr(0, units) + "." + d.digits.substr(units);
}

std::string signed_text(const DecimalDigits& d, bool exponent) {
    return (d.negative ? "-" : " ") + (exponent ? exponent_form(d) : fixed_form(d));
}

}  // namespace

std::string number_text(float value) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
    if (value == 0) return " 0";
    const DecimalDigits d = nearest_digits(value, 7);
    return signed_text(d, exponent_form_chosen(d));
}

std::string number_text_within(float value, int width, Rounding rounding) {
    const auto fits = [width](const std::string& text) { return static_cast<int>(text.size()) <= width; };
    if (std::string text = number_text(value); fits(text)) return text;
    if (std::isfinite(value) && value != 0) {
        for (int significant = 7; significant >= 1; --significant) {
            const DecimalDigits d = digits_of(value, significant, rounding);
            const bool exponent_first = exponent_form_chosen(d);
            for (bool exponent : {exponent_first, !exponent_first})
                if (std::string text = signed_text(d, exponent); fits(text)) return text;
        }
    }
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
}

void print_number(Screen& s, float value) { print_inline(s, number_text(value) + " "); }

float text_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool any_digit = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number += text[i++], any_digit = true;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) number += text[i++], any_digit = true;
    }
    // A sign or a point with no digit beside it is not a number.
    if (!any_digit) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t first_digit = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
        // The exponent joins only if it has a digit, so "5E" reads as 5. It was rebuilt with "e"
        // because strtof does not take "D".
        if (j > first_digit) number += exponent;
    }
    return std::strtof(number.c_str(), nullptr);
}

std::string fit_left(std::string_view text, int n) {
    if (n <= 0) return {};
    std::string out(text.substr(0, static_cast<std::size_t>(n)));
    out.resize(static_cast<std::size_t>(n), ' ');
    return out;
}

std::string fit_right(std::string_view text, int n) {
    if (n <= 0) return {};
    const auto width = static_cast<std::size_t>(n);
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Negative places round to the left of the point: 1234 at -2 gives 1200. Halves go up for negative
// values too, so -2.5 at 0 places gives -2.
float to_places(float x, int places) {
    const float scale = std::pow(10.0f, static_cast<float>(places));
    if (!std::isfinite(scale)) return x;  // far more places than a float holds
    if (scale == 0) return 0.0f;          // rounded to a power of ten beyond any float
    const float scaled = x * scale;
    if (!std::isfinite(scaled)) return x;
    // The half is added in double: in float, 0.49999997 + 0.5 would round
    // to 1, and an odd whole number from 2^23 up would go to the next even.
    return static_cast<float>(std::floor(static_cast<double>(scaled) + 0.5) / static_cast<double>(scale));
}

namespace {
// Converting a float outside the int range is undefined, so NaN and both ends are dealt with
// before the cast. INT_MAX becomes 2^31 as a float, hence >=; the next float below it, 2147483520,
// fits.
int saturate(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}
}  // namespace

int floor_of(float x) { return saturate(std::floor(x)); }
int nearest_whole(float x) { return saturate(std::nearbyint(x)); }

float decade_value(const DecadeValue& v) {
    // Divide by the (exact) power of ten for negative exponents, so 47 x
    // 10^-6 is the float nearest 0.000047 rather than 47 times an inexact 1E-06.
    const float n = static_cast<float>(v.n);
    if (v.e >= 0) return n * std::pow(10.0f, static_cast<float>(v.e));
    return n / std::pow(10.0f, -static_cast<float>(v.e));
}

void step_decade(DecadeValue& v, const KeyPress& key, int lowest, int highest) {
    if (key.character() == '+') {
        if (v.n < INT_MAX) ++v.n;
    } else if (key.character() == '-') {
        if (v.n > 1) --v.n;
    } else if (key.character() == '*') {
        // Comparing before adding keeps e from overflowing and also pulls an e already past the
        // limit back to it.
        v.e = v.e >= highest ? highest : v.e + 1;
    } else if (key.character() == '/') {
        v.e = v.e <= lowest ? lowest : v.e - 1;
    }
}

void step_index(PreferredIndex& p, const KeyPress& key, int highest) {
    int step = 0;
    if (key.character() == '+') step = 1;
    else if (key.character() == '-') step = -1;
    else if (key.character() == '*') step = 24;
    else if (key.character() == '/') step = -24;
    // The sum is made in long long so that a step near the int limits cannot overflow. From 10,
    // "/" gives -14, which is held at 1; a `highest` below 1 counts as 1, since clamp needs its
    // bounds in order.
    const long long moved = static_cast<long long>(p.i) + step;
    p.i = static_cast<int>(std::clamp<long long>(moved, 1, std::max(highest, 1)));
}

}  // namespace vlab
