// Number text and value stepping shared by every lesson's read-outs.
//
// Values are single-precision reals. number_text gives a leading blank (or
// "-"), at most 7 significant digits, no "0" before the point of a value
// below 1, and exponent form ("1.234568E+07") from 10^7 up and for values too
// small to show in 7 places after the point.
#pragma once

#include <string>
#include <string_view>

#include "../screen/screen.h"

namespace vlab {

std::string number_text(float value);

// How a number text that is shortened to fit drops its digits: to the
// nearest, or toward minus infinity (for read-outs rounded down, so that a
// shortened minimum never reads above its maximum).
enum class Rounding { Nearest, Floor };

// A number text of at most `width` characters that still tells the value
// truly: number_text when it fits, else the value with fewer significant
// digits, never a text cut short. At each number of digits, from 7 down,
// both forms are tried, number_text's own choice first: fixed form (with
// as many places after the point as it needs) and exponent form. The
// first that fits is shown: the most digits the field can hold (1.0001E+07
// in six characters is " 1E+07", 5.015625E-04 in twelve " .0005015625").
// Floor drops the digits of number_text toward minus infinity (11.97 in
// five characters is " 11.9", -9.94 in four "-10").
// A field too narrow for any true form shows "*" in each place. For
// read-outs whose field is narrower than number_text can need.
std::string number_text_within(float value, int width, Rounding rounding = Rounding::Nearest);
// Prints number_text of the value and one blank at the cursor.
void print_number(Screen& s, float value);
// The decimal number at the start of the text (leading blanks skipped,
// optional sign, digits, point, exponent); 0 when there is none.
float text_value(std::string_view text);
// The text followed by blanks, cut to its first n characters.
std::string fit_left(std::string_view text, int n);
// Blanks followed by the text, cut to its last n characters.
std::string fit_right(std::string_view text, int n);
// The text without leading and trailing blanks.
std::string trimmed(std::string_view text);
// floor(x * 10^p + 0.5) / 10^p: rounded to p places, an exact half upwards.
// (x * 10^p is a float product; the rounding after it is exact.)
float to_places(float x, int places);
// Whole numbers for indexes and positions; saturate at the int range, NaN 0.
int floor_of(float x);
int nearest_whole(float x);  // an exact half to the even neighbour

// A value held as a whole count n >= 1 and a decade exponent e.
struct DecadeValue {
    int n = 1;
    int e = 0;
};
// n x 10^e as the float nearest to it (for exponents within +-10).
float decade_value(const DecadeValue& v);
// "+" n+1 (no upper limit), "-" n-1 while it stays above 0, "*" e+1 up to
// `highest`, "/" e-1 down to `lowest`. Other keys change nothing.
void step_decade(DecadeValue& v, const KeyPress& key, int lowest, int highest);

// An index into a table of preferred values, 24 per decade.
struct PreferredIndex {
    int i = 1;
};
// "+" +1, "-" -1, "*" +24, "/" -24, then held between 1 and `highest`.
void step_index(PreferredIndex& p, const KeyPress& key, int highest);

}  // namespace vlab
