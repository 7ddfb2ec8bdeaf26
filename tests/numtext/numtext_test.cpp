// Number text, parsing, fitting, rounding and value stepping: tables of
// cases worked out by hand from the rules of the read-outs.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "common/numtext/numtext.h"
#include "common/screen/cp437.h"
#include "common/screen/textread.h"

namespace vlab {
namespace {

struct TextCase {
    float value;
    const char* text;
};

TEST(NumberText, LeadingSignSevenDigitsNoLeadingZeroAndExponentForm) {
    const TextCase cases[] = {
        {1, " 1"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {4700, " 4700"},
        {12345678, " 1.234568E+07"},
        {-12345678, "-1.234568E+07"},
        {10, " 10"},
        {0, " 0"},
        {-0.0f, " 0"},
        {1234567, " 1234567"},
        {9999999, " 9999999"},           // the largest whole number in fixed form
        {10000000, " 1E+07"},            // 10^7 goes to exponent form, no point without digits
        {16777217.0f, " 1.677722E+07"},  // single precision: 16777216 is stored
        {1.2345678f, " 1.234568"},       // seven significant digits
        {3.14159265f, " 3.141593"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {123.456f, " 123.456"},          // float 123.456001 shows as typed
        {0.1f, " .1"},
        {0.99999994f, " .9999999"},
        {1.99999988f, " 2"},             // the float just below 2: seven digits carry into the units
        {0.001f, " .001"},
        {-4.7e-6f, "-.0000047"},         // 7 places after the point still fit
        {1.5e-5f, " .000015"},
        {1.5e-7f, " 1.5E-07"},           // would need 8 places: exponent form
        {1.234567e-3f, " 1.234567E-03"},
        {1e20f, " 1E+20"},
        {3.4e38f, " 3.4E+38"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
}

TEST(NumberText, PrintNumberPrintsTheTextAndOneBlank) {
    auto s = std::make_unique<Screen>();
    print_at(*s, 5, 10, "#########");
    move_text_cursor(*s, 5, 10);
    print_number(*s, 4.7f);
    EXPECT_EQ(read_text(*s, 5, 10, 9), " 4.7 ####");
    EXPECT_EQ(s->cursor_column, 15);
}

TEST(TextValue, TheNumberAtTheStartOfTheText) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"  7", 7},     {"x7", 0},       {"3.5", 3.5f},   {"1e3", 1000},  {"-2.5e-1", -0.25f},
        {"1.6", 1.6f},  {"", 0},         {".", 0},        {"-", 0},       {"+.5", 0.5f},
        {"12abc", 12},  {"1e", 1},       {"1e+", 1},      {"2.5E2", 250}, {"  -3 4", -3},
        {"0x10", 0},    {"1,5", 1},      {"- 5", 0},      {"7.", 7},      {"inf", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(text_value(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(text_value("1e99")));
}

TEST(FitText, LeftPadsOrCutsTheEndRightPadsOrCutsTheStart) {
    const std::string seven = "1234567";
    EXPECT_EQ(fit_right(seven, 13), "      1234567");  // six blanks in front
    EXPECT_EQ(fit_right(seven, 5), "34567");          // the last five
    EXPECT_EQ(fit_right(seven, 7), seven);
    EXPECT_EQ(fit_left(seven, 13), "1234567      ");
    EXPECT_EQ(fit_left(seven, 5), "12345");
    EXPECT_EQ(fit_right("", 3), "   ");
    EXPECT_EQ(fit_left("ab", 0), "");
    EXPECT_EQ(fit_right("ab", -4), "");
}

TEST(Rounding, ToPlacesTakesAnExactHalfUpwards) {
    const struct {
        float x;
        int places;
        float expected;
    } cases[] = {
        {2.5f, 0, 3},      {-2.5f, 0, -2},          {0.125f, 2, 0.13f},  {-0.125f, 2, -0.12f},
        {3.14159f, 3, 3.142f}, {1234.5f, -2, 1200}, {1250, -2, 1300},    {-0.4f, 0, 0},
        {8388609.0f, 0, 8388609.0f},  // odd whole numbers from 2^23 stay themselves
        {0.49999997f, 0, 0},    // just under a half rounds down
        {1e30f, 2, 1e30f},      // x * 100 overflows a float; the value is already whole
        {7, 50, 7},             // more places than a float holds
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(to_places(c.x, c.places), c.expected) << c.x << " to " << c.places << " places";
}

TEST(Rounding, FloorAndNearestWholeSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float x;
        int floor, nearest;
    } cases[] = {
        {2.7f, 2, 3},      {-2.1f, -3, -2},     {-0.5f, -1, 0},     {0.5f, 0, 0},    {1.5f, 1, 2},
        {2.5f, 2, 2},      {-1.5f, -2, -2},     {2.4f, 2, 2},       {5, 5, 5},       {2147483520.0f, 2147483520, 2147483520},
        {1e10f, INT_MAX, INT_MAX}, {-1e10f, INT_MIN, INT_MIN}, {inf, INT_MAX, INT_MAX}, {-inf, INT_MIN, INT_MIN},
        {nan, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floor_of(c.x), c.floor) << c.x;
        EXPECT_EQ(nearest_whole(c.x), c.nearest) << c.x;
    }
}

TEST(Stepping, DecadeValueKeys) {
    const struct {
        DecadeValue before;
        const char* key;
        int lowest, highest;
        DecadeValue after;
    } cases[] = {
        {{1, 0}, "-", -6, 1, {1, 0}},      // n stops at 1
        {{2, 0}, "-", -6, 1, {1, 0}},
        {{99, 0}, "+", -6, 1, {100, 0}},   // 100 x 10^0, not 1 x 10^1
        {{5, 0}, "*", -6, 1, {5, 1}},
        {{5, 1}, "*", -6, 1, {5, 1}},      // held at the upper limit
        {{5, -5}, "/", -6, 1, {5, -6}},
        {{5, -6}, "/", -6, 1, {5, -6}},    // held at the lower limit
        {{5, 0}, "x", -6, 1, {5, 0}},      // other keys change nothing
        {{INT_MAX, 0}, "+", -6, 1, {INT_MAX, 0}},
        {{5, INT_MAX}, "*", -6, INT_MAX, {5, INT_MAX}},
        {{5, INT_MIN}, "/", INT_MIN, 1, {5, INT_MIN}},
    };
    for (const auto& c : cases) {
        DecadeValue v = c.before;
        step_decade(v, KeyPress::from_text(c.key), c.lowest, c.highest);
        EXPECT_EQ(v.n, c.after.n) << c.before.n << "e" << c.before.e << " " << c.key;
        EXPECT_EQ(v.e, c.after.e) << c.before.n << "e" << c.before.e << " " << c.key;
    }
    EXPECT_EQ(decade_value({100, 0}), 100.0f);
    EXPECT_EQ(decade_value({47, 3}), 47000.0f);
    EXPECT_EQ(decade_value({47, -6}), 4.7e-5f);  // the float nearest 0.000047
    EXPECT_EQ(number_text(decade_value({33, -6})), " .000033");
}

TEST(Stepping, PreferredIndexKeys) {
    const struct {
        int before;
        const char* key;
        int highest, after;
    } cases[] = {
        {10, "/", 153, 1},   {150, "*", 153, 153}, {1, "-", 153, 1},   {5, "+", 153, 6},
        {30, "/", 153, 6},   {100, "*", 153, 124}, {153, "+", 153, 153}, {5, "q", 153, 5},
        {INT_MAX, "*", INT_MAX, INT_MAX},          {INT_MIN, "/", 153, 1},
    };
    for (const auto& c : cases) {
        PreferredIndex p{c.before};
        step_index(p, KeyPress::from_text(c.key), c.highest);
        EXPECT_EQ(p.i, c.after) << c.before << " " << c.key;
    }
}

struct WithinCase {
    float value;
    int width;
    const char* text;
};

TEST(NumberText, WithinAFieldFewerDigitsNeverACut) {
    const WithinCase cases[] = {
        {4700, 10, " 4700"},                  // fits: number_text as it is
        {3.333333e-3f, 14, " 3.333333E-03"},  // fits
        {1.0001e7f, 11, " 1.0001E+07"},
        {1.0001e7f, 8, " 1E+07"},             // not "0001E+07"
        {3.333333e-3f, 8, " .003333"},        // not ".333333E-03"
        {1.1e-6f, 7, " 1E-06"},               // " 1.1E-06" needs 8
        {9.999999e6f, 6, " 1E+07"},           // rounding may carry into the exponent
        {123.456f, 7, " 123.46"},
        {123456, 4, "****"},                  // no true form fits in 4
        {0, 1, "*"},
        {0, 2, " 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text_within(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(NumberText, WithinAFieldTheFormWithTheMostDigitsThatFits) {
    // At each number of digits both forms are tried, number_text's choice
    // first: fixed form may need more places after the point than
    // number_text gives it, exponent form may be shorter than fixed form.
    const WithinCase cases[] = {
        {5.015625e-4f, 12, " .0005015625"},   // all 7 digits; " 5.015625E-04" needs 13
        {5.015625e-4f, 11, " .000501562"},    // 6 digits either way: fixed is the shorter
        {0.01003125f, 10, " .01003125"},      // not " .0100313"
        {1.234567e-3f, 11, " .001234567"},    // not " 1.23457E-03"
        {-1.2345678e7f, 9, "-12345680"},      // 7 digits in fixed form, not "-1.23E+07"
        {-1.2345678e7f, 8, "-1.2E+07"},
        {4.567891e-5f, 10, " 4.568E-05"},     // 4 digits, both forms 10 long: number_text's choice
        {4.567891e-5f, 9, " .0000457"},       // 3 digits, both 9 long: now fixed form
        {2.5e-8f, 11, " 2.5E-08"},            // fits: number_text, though " .000000025" fits too
    };
    for (const auto& c : cases) EXPECT_EQ(number_text_within(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(NumberText, WithinAFieldRoundedDownDropsDigitsTowardMinusInfinity) {
    // The digits dropped are those number_text shows (5.015625E-04 is the
    // float .000501562492), so a value already rounded down keeps what it
    // reads and loses only what does not fit.
    const struct {
        float value;
        int width;
        const char* floor, *nearest;
    } cases[] = {
        {11.97f, 5, " 11.9", " 12"},
        {15.56f, 5, " 15.5", " 15.6"},
        {11.97f, 6, " 11.97", " 11.97"},            // fits: number_text
        {123.456f, 7, " 123.45", " 123.46"},
        {-10.56f, 5, "-10.6", "-10.6"},             // below the value either way
        {-10.51f, 5, "-10.6", "-10.5"},
        {-9.94f, 4, "-10", "-9.9"},                 // the dropped digit carries into a new one
        {-0.0105f, 4, "-.02", "-.01"},
        {9999999, 6, " 9E+06", " 1E+07"},
        {5.015625e-4f, 12, " .0005015625", " .0005015625"},
        {5.015625e-4f, 9, " .0005015", " .0005016"},
        {-1.2345678e7f, 8, "-1.3E+07", "-1.2E+07"},
        {0, 2, " 0", " 0"},
        {7, 1, "*", "*"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text_within(c.value, c.width, Rounding::Floor), c.floor) << c.value << " in " << c.width;
        EXPECT_EQ(number_text_within(c.value, c.width, Rounding::Nearest), c.nearest) << c.value << " in " << c.width;
    }
}

}  // namespace
}  // namespace vlab
