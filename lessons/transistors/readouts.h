// Number texts of the amplifier read-outs, each made to fit a fixed field.
#pragma once

#include <string>
#include <string_view>

#include "../../common/numtext/numtext.h"

namespace vlab {

// The number text of |x| without its sign blank, "0" before the point of
// a value below 1 (".5" reads "0.5"), then "-" in front when x < 0, else a
// blank. Not padded.
std::string signed_number_text(float x);

// Whether a field's text keeps the blank in front of a value that is not
// negative.
enum class SignBlank { Kept, Dropped };

// signed_number_text of x followed by the unit, at most `width` characters:
// a text too long for the field shows x with fewer digits (the rule of
// number_text_within, dropping them to the nearest or, for a value rounded
// down, toward minus infinity); it is never cut, and the unit stays.
// Should no true form fit, the field is filled with "*". Not padded.
std::string field_number(float x, std::string_view unit, int width, SignBlank sign = SignBlank::Kept,
                         Rounding rounding = Rounding::Nearest);

// field_number padded with blanks on the right to the width, so that it
// overwrites a longer earlier text.
std::string left_field(float x, std::string_view unit, int width, SignBlank sign = SignBlank::Kept,
                       Rounding rounding = Rounding::Nearest);
// The same padded on the left (right-aligned).
std::string right_field(float x, std::string_view unit, int width, SignBlank sign = SignBlank::Kept,
                        Rounding rounding = Rounding::Nearest);

// floor(x / 10) / 100: millivolts to volts, rounded down to 10 mV.
float volts_down(float millivolts);
// floor(x * 10^places) / 10^places.
float floor_to_places(float x, int places);

}  // namespace vlab
