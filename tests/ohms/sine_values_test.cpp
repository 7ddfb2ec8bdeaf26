// The sine-wave value screen of VLABB001 (topic 3) as the student sees it:
// the marked cycle, the factor table and its highlight, the formula line
// and presets, the scale and the self-test. Expected lines were worked out
// separately from value = n x 10^e x 1000^k and result = input x factor.
#include <gtest/gtest.h>

#include <string>

#include "common/numtext/numtext.h"
#include "ohms_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

CourseRun run_sine(const std::string& keys, std::uint64_t seed = 1) {
    return run_course_program("VLABB001", keys, std::string("2"), seed);
}

const std::string Micro = "\xc2\xb5";

// The factor cell of formula g: columns 33, 47, 61 and rows 20 to 23.
int factor_row(int g) { return 20 + g % 4; }
int factor_column(int g) { return 33 + 14 * (g / 4); }
// A highlighted cell shows its lit pixels in 0 on 15; its first pixel is then 15.
bool factor_highlighted(const Screen& s, int g) {
    return pixel_at(s, (factor_column(g) - 1) * CellWidth, (factor_row(g) - 1) * CellHeight + 1) == White;
}

TEST(SineValuesEntry, DrawsTheMarkedCycleTableAndPresets) {
    const auto run = run_sine("");
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());
    EXPECT_TRUE(reads(s, 1, 13, "SINE WAVE VALUE RELATIONSHIPS"));
    EXPECT_EQ(ink_colour(s, 1, 13), LightCyan);
    const char* keys[3] = {"X SCALE", "S SELFTEST", "M MENU"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(reads(s, 2 + k, 64, keys[k]));
        EXPECT_EQ(ink_colour(s, 2 + k, 64), LightCyan);
        EXPECT_EQ(ink_colour(s, 2 + k, 66), White);
    }
    struct Text {
        int row, column;
        const char* text;
    };
    const Text texts[] = {{3, 7, "+VE"}, {9, 8, "0V"}, {15, 7, "-VE"}, {9, 48, "TIME"},
                                           {7, 29, "Vav"}, {6, 40, "Vpk"}, {6, 45, "Vpk-pk"}, {7, 34, "Vrms"},
                                           {17, 7, "PRESET VALUES"}, {18, 7, "ADJUSTABLE WHEN"}, {19, 7, "VALUE SHOWN"},
                                           {12, 60, "VALUE CONTROLS:"}, {13, 60, "+ - * /"},
                                           {14, 60, "FORMULA CONTROLS:"}, {15, 60, "KEYBOARD ARROWS"}};
    for (const Text& t : texts) EXPECT_TRUE(reads(s, t.row, t.column, t.text));

    // Formula 0: the average from the peak of 1 V.
    EXPECT_TRUE(reads(s, 17, 25, "ANSWER =" + std::string(37, ' ')));
    EXPECT_TRUE(reads(s, 18, 25, padded("AV = 1Vpk x .636 = .636Vav", 48)));
    const char* presets[4] = {"AV         ", "Pk    1V   ", "Pk-Pk      ", "RMS        "};
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(reads(s, 20 + j, 7, presets[j]));
    // The column lines run through the blank cells between the factors.
    EXPECT_TRUE(reads(s, 20, 25, "AV =   │Pk x 0.636   │Pk-Pk x 0.318│RMS   x 0.9"));
    EXPECT_TRUE(reads(s, 23, 25, "RMS =  │AV x 1.11    │Pk    x 0.707│Pk-Pk x 0.353"));
    EXPECT_TRUE(cell_shows(s, 20, 33, 'P', Black, White));
    EXPECT_TRUE(factor_highlighted(s, 0));
    EXPECT_FALSE(factor_highlighted(s, 1));

    // The cycle: axes, the peak lines one pixel beyond the peaks (33, 205),
    // the average at 119 - 86 x 0.636 (64) and the RMS at 119 - 86 x 0.7 (59)
    // with the half-cycle red below them.
    EXPECT_EQ(pixel_at(s, 75, 28), White);
    EXPECT_EQ(pixel_at(s, 300, 119), White);
    EXPECT_EQ(pixel_at(s, 200, 33), Yellow);
    EXPECT_EQ(pixel_at(s, 200, 205), Yellow);
    EXPECT_EQ(pixel_at(s, 140, 34), White);  // the positive peak
    EXPECT_EQ(pixel_at(s, 140, 32), Black);
    EXPECT_EQ(pixel_at(s, 100, 64), White);
    EXPECT_EQ(pixel_at(s, 100, 59), White);
    EXPECT_EQ(pixel_at(s, 140, 100), Red);
    EXPECT_EQ(pixel_at(s, 140, 62), Red);
    EXPECT_EQ(pixel_at(s, 140, 50), Black);
    EXPECT_EQ(pixel_at(s, 240, 150), Black);  // the negative half stays unfilled
    // Dimension lines with their arrow heads.
    EXPECT_EQ(pixel_at(s, 216, 90), Yellow);
    EXPECT_EQ(pixel_at(s, 256, 90), Yellow);
    EXPECT_EQ(pixel_at(s, 304, 60), Yellow);
    EXPECT_EQ(pixel_at(s, 344, 150), Yellow);
    EXPECT_EQ(pixel_at(s, 216, 67), Yellow);   // up head below the average line
    EXPECT_EQ(pixel_at(s, 212, 110), Yellow);  // down head on the axis
    EXPECT_EQ(pixel_at(s, 344, 202), Yellow);  // down head at the negative peak
    EXPECT_EQ(pixel_at(s, 365, 120), Yellow);  // the time axis's arrow
    EXPECT_GOLDEN(s, "ohms/sine_entry");
}

TEST(SineValuesFormulas, CursorKeysPickTheConversionHeldAtTheEnds) {
    struct Case {
        const char* keys;
        int formula;
        const char* line;
        int preset_row;  // the input's row in the preset list
        const char* preset;
    };
    const Case cases[] = {
        {"Up", 0, "AV = 1Vpk x .636 = .636Vav", 21, " 1V"},
        {"Left", 0, "AV = 1Vpk x .636 = .636Vav", 21, " 1V"},
        {"Down", 1, "Pk = 1Vav x 1.57 = 1.57Vpk", 20, " 1V"},
        {"Down Down Down", 3, "RMS = 1Vav x 1.11 = 1.11Vrms", 20, " 1V"},
        {"Down Down Down Down", 4, "AV = 1Vpk-pk x .318 = .318Vav", 22, " 1V"},
        {"Right", 4, "AV = 1Vpk-pk x .318 = .318Vav", 22, " 1V"},
        {"Right Right Down Down", 10, "Pk-Pk = 1Vrms x 2.828 = 2.828Vpk-pk", 23, " 1V"},
        {"Right Right Right", 11, "RMS = 1Vpk-pk x .353 = .353Vrms", 22, " 1V"},
        {"Right Down Down Down Right", 11, "RMS = 1Vpk-pk x .353 = .353Vrms", 22, " 1V"},
        {"Right Down Down", 6, "Pk-Pk = 1Vpk x 2 = 2Vpk-pk", 21, " 1V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = run_sine(c.keys);
        const Screen& s = *run.screen;
        EXPECT_TRUE(reads(s, 18, 25, padded(c.line, 48)));
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(reads(s, 20 + j, 12, 20 + j == c.preset_row ? padded(c.preset, 11) : std::string(11, ' ')));
        for (int g = 0; g < 12; ++g) EXPECT_EQ(factor_highlighted(s, g), g == c.formula) << g;
    }
    // At formula 11, Right changes nothing at all.
    EXPECT_TRUE(same_pixels(*run_sine("Right Right Right Right").screen, *run_sine("Right Right Right").screen));
}

TEST(SineValuesValues, ValueKeysAndScaleStepTheInput) {
    const std::pair<const char*, std::string> cases[] = {
        {"+", "AV = 2Vpk x .636 = 1.272Vav"},
        {"-", "AV = 1Vpk x .636 = .636Vav"},  // a count stops at 1
        {"*", "AV = 10Vpk x .636 = 6.36Vav"},
        {"* *", "AV = 10Vpk x .636 = 6.36Vav"},  // the exponent stops at 1
        {"/", "AV = .1Vpk x .636 = .0636Vav"},
        {"/ / / / / /", "AV = .000001Vpk x .636 = 6.36E-07Vav"},
        {"/ / / / / / /", "AV = .000001Vpk x .636 = 6.36E-07Vav"},  // and at -6
        {"X", "AV = 1000mVpk x .636 = 636mVav"},
        {"X X", "AV = 1000000" + Micro + "Vpk x .636 = 636000" + Micro + "Vav"},
        {"X X X", "AV = 1Vpk x .636 = .636Vav"},
        {"Down + +", "Pk = 3Vav x 1.57 = 4.71Vpk"},
        {"Down + + Up", "AV = 1Vpk x .636 = .636Vav"},  // each quantity keeps its own value
    };
    for (const auto& [keys, line] : cases) {
        SCOPED_TRACE(keys);
        const auto run = run_sine(keys);
        EXPECT_TRUE(reads(*run.screen, 18, 25, line));
    }
    const auto milli = run_sine("X");
    EXPECT_TRUE(reads(*milli.screen, 21, 12, padded(" 1000mV", 11)));
    const auto micro = run_sine("X X");
    EXPECT_TRUE(reads(*micro.screen, 21, 12, padded(" 1000000" + Micro + "V", 11)));
}

// A count with no upper limit still reads truly: fewer digits, never a cut.
TEST(SineValuesValues, LongValuesGetFewerDigitsNotACut) {
    // 1234 x 10 V in microvolts: 1.234E+10 and the unit take 12 characters.
    const auto run = run_sine("X X * " + repeated("+", 1233));
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 21, 12, " 1.23E+10" + Micro + "V"));
    EXPECT_TRUE(reads(s, 18, 25, padded("AV = 1.234E+10" + Micro + "Vpk x .636 = 7.84824E+09" + Micro + "Vav", 48)));
}

TEST(SineValuesSelfTest, HidesTheTableAndAsksInTurn) {
    const auto run = run_sine("S");
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 17, 25, "USING THE PRESET VALUES SHOWN, CALCULATE THE"));
    EXPECT_EQ(ink_colour(s, 17, 25), LightCyan);
    for (int row = 20; row <= 23; ++row) EXPECT_TRUE(reads(s, row, 25, std::string(49, ' '))) << row;
    EXPECT_EQ(pixel_at(s, 251, 300), Black);
    EXPECT_EQ(pixel_at(s, 500, 259), LightGreen);
    for (int g = 0; g < 12; ++g) EXPECT_FALSE(factor_highlighted(s, g)) << g;
    EXPECT_GOLDEN(s, "ohms/sine_selftest");

    // From formula 0 the questions go seven places on each time.
    struct Question {
        int formula;
        const char* name;
        int input_row;
    };
    const Question questions[] = {{7, "RMS", 21},       {2, "PEAK-PEAK", 20}, {9, "PEAK", 23}, {4, "AVERAGE", 22},
                                  {11, "RMS", 22},      {6, "PEAK-PEAK", 21}, {1, "PEAK", 20}};
    std::string keys = "S";
    for (const Question& q : questions) {
        SCOPED_TRACE(keys);
        const auto asked = run_sine(keys, 4);
        const Screen& a = *asked.screen;
        EXPECT_TRUE(reads(a, 18, 25, padded(std::string(q.name) + " VALUE", 20)));
        EXPECT_TRUE(reads(a, 18, 45, "PRESS [A] TO SHOW ANSWER"));
        EXPECT_EQ(ink_colour(a, 18, 45), LightCyan);
        for (int j = 0; j < 4; ++j) {
            const std::string field = text_at(a, 20 + j, 12, 11);
            EXPECT_EQ(field == std::string(11, ' '), 20 + j != q.input_row) << "row " << 20 + j << ": " << field;
        }
        // The preset is n x 10^e volts with n 1 to 99 and e -6 to -1.
        const float input = text_value(text_at(a, q.input_row, 12, 11));
        EXPECT_GE(input, 1e-6f);
        EXPECT_LE(input, 9.9f);

        // "A" shows the line for that value, the table and the highlight.
        const auto answered = run_sine(keys + " A", 4);
        const Screen& b = *answered.screen;
        EXPECT_TRUE(reads(b, 17, 25, "ANSWER ="));
        EXPECT_TRUE(factor_highlighted(b, q.formula));
        EXPECT_EQ(pixel_at(b, 251, 300), LightGreen);
        const std::string line = text_at(b, 18, 25, 48);
        const float factors[12] = {0.636f, 1.57f, 3.14f, 1.11f, 0.318f, 0.5f, 2, 0.707f, 0.9f, 1.414f, 2.828f, 0.353f};
        const std::string result = number_text(input * factors[q.formula]);
        EXPECT_NE(line.find(" =" + number_text(input) + "V"), std::string::npos) << line;
        EXPECT_NE(line.find(" =" + result + "V"), std::string::npos) << line << " wants " << result;
        keys += " Y";
    }
}

TEST(SineValuesSelfTest, CursorKeysAndASecondSDoNothingButValuesFollow) {
    const auto asked = run_sine("S", 2);
    EXPECT_TRUE(same_pixels(*run_sine("S Up Down Left Right S", 2).screen, *asked.screen));
    // "+" steps the shown input; the hidden answer follows it.
    const auto stepped = run_sine("S + A", 2);
    const auto plain = run_sine("S A", 2);
    const float before = text_value(text_at(*plain.screen, 21, 12, 11));
    const float after = text_value(text_at(*stepped.screen, 21, 12, 11));
    EXPECT_GT(after, before);
    EXPECT_NE(text_at(*stepped.screen, 18, 25, 48), text_at(*plain.screen, 18, 25, 48));
}

TEST(SineValuesExit, MStartsTheMainMenu) {
    for (const char* keys : {"M", "m", "S M", "Down X M"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(run_sine(keys).started, "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab::test
