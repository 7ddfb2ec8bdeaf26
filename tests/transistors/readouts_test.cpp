// Read-out texts of the amplifier screens: a number that does not fit its
// field shows fewer digits, never a cut text.
#include <gtest/gtest.h>

#include "lessons/transistors/readouts.h"

namespace vlab::test {
namespace {

// Checks how the amplifier screens turn numbers into text, from the bare signed number to fields
// padded to a fixed width. The first test covers sign and leading zero; the second covers
// shortening to a width, with the unit counted in that width, and then padding on either side.
TEST(AmplifierReadouts, SignedNumberTextPutsASignAndALeadingZero) {
    struct Case {
        float x;
        const char* text;
    };
    for (const Case& c : {Case{0.5f, " 0.5"}, Case{-0.25f, "-0.25"}, Case{12, " 12"}, Case{0, " 0"},
                          Case{-3.01f, "-3.01"}, Case{1e7f, " 1E+07"}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(signed_number_text(c.x), c.text);
    }
}

TEST(AmplifierReadouts, TooLongNumbersLoseDecimalsThenDigitsButNeverTheirUnit) {
    struct Case {
        float x;
        const char* unit;
        int width;
        SignBlank sign;
        const char* text;
        // Rows that leave this out are checked with Nearest.
        Rounding rounding = Rounding::Nearest;
    };
    // The sign's blank counts towards the width when kept: " 472.79V" fills 8, so width 7 costs a
    // decimal. A trailing zero is dropped, so -11.99 gives "-12V", and a number too long even in
    // exponent form fills the field with asterisks. Floor goes towards minus infinity: -10.51
    // becomes -10.6.
    const Case cases[] = {
        {472.79f, "V", 8, SignBlank::Kept, " 472.79V"},
        {472.79f, "V", 7, SignBlank::Kept, " 472.8V"},
        {472.79f, "V", 5, SignBlank::Kept, " 473V"},
        {-11.99f, "V", 6, SignBlank::Kept, "-12V"},
        {-10.56f, "V", 6, SignBlank::Kept, "-10.6V"},
        {14977.53f, "R", 9, SignBlank::Kept, " 14977.5R"},
        {1.5e9f, "mA", 8, SignBlank::Kept, " 2E+09mA"},
        {123456.7f, "V", 6, SignBlank::Dropped, "1E+05V"},
        {0.5f, "V", 5, SignBlank::Dropped, "0.5V"},
        {-1e30f, "V", 4, SignBlank::Kept, "****"},
        // Values rounded down lose their digits downward too.
        {472.79f, "V", 7, SignBlank::Kept, " 472.7V", Rounding::Floor},
        {-11.99f, "V", 6, SignBlank::Kept, "-12V", Rounding::Floor},
        {-10.51f, "V", 6, SignBlank::Kept, "-10.6V", Rounding::Floor},
        {0.599f, "V", 5, SignBlank::Dropped, "0.59V", Rounding::Floor},
        {0.599f, "V", 5, SignBlank::Dropped, "0.6V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(field_number(c.x, c.unit, c.width, c.sign, c.rounding), c.text);
    }
    EXPECT_EQ(left_field(1.2f, "mA", 8), " 1.2mA  ");
    EXPECT_EQ(right_field(12, "V", 6, SignBlank::Dropped), "   12V");
}

}  // namespace
}  // namespace vlab::test
