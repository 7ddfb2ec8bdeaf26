/*
 * Turns single-precision values into read-out text and back, with the rounding and key-driven
 * stepping that go with them. number_text and number_text_within share one formatter, which lets
 * snprintf do the decimal rounding and then only rearranges the digits it gave. Nothing here keeps
 * state between calls: print_number writes to the Screen it is given, and the two step functions
 * change the caller's value in place. Both conversions to int go through one saturating helper.
 */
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
// Digits after the point that fixed form may use for a small value.
constexpr int MostFixedPlaces = 7;

// The number text with `significant` (1..7) significant digits of the
// exact single-precision value.
std::string number_text_with_digits(float value, int significant, bool exponent_only = false) {
    if (std::isnan(value)) return " NaN";
    const std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    if (std::isinf(value)) return sign + "INF";
    if (value == 0) return " 0";
    char buffer[32];
    // Rounding can carry into the next decade (9.99 at two digits gives "1.0e+01"), so the
    // exponent is read back from this text, not worked out from the value.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, std::fabs(static_cast<double>(value)));
    std::string digits;
    digits += buffer[0];
    const char* after = buffer + 1;
    if (*after == '.') digits.append(++after, static_cast<std::size_t>(significant - 1));
    const char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());
    // For a negative exponent, count - exponent - 1 is the number of places fixed form needs.
    // 0.000047 has digits "47" and exponent -5, so 6 places and ".000047"; 0.00001234 needs 8 and
    // becomes "1.234E-05".
    const bool exponent_form = exponent_only || exponent >= 7 || (exponent < 0 && count - exponent - 1 > MostFixedPlaces);
    std::string text;
    if (exponent_form) {
        text = digits.substr(0, 1);
        if (count > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += tail;
    } else if (exponent < 0) {
        text = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // Puts back zeros that the trimming took off: 1500 has digits "15" and exponent 3, so two
        // are added.
        text = digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return sign + text;
}

}  // namespace

std::string number_text(float value) { return number_text_with_digits(value, 7); }

// Tries fixed form before exponent form at each digit count, so a digit is given up only when
// neither fits. 123456.7 in six characters fails down to one digit, where " 100000" is still too
// long and " 1E+05" fits.
std::string number_text_within(float value, int width) {
    for (int significant = 7; significant >= 1; --significant) {
        for (bool exponent_only : {false, true}) {
            std::string text = number_text_with_digits(value, significant, exponent_only);
            if (static_cast<int>(text.size()) <= width) return text;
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
