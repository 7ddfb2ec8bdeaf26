// Topics 1 to 3 of VLABG001: the inverting amplifier, the mixer and the
// non-inverting amplifier. Read-outs are worked out here from the resistor
// list and the circuit formulas; traces are checked at columns whose points
// the generator and the output model fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/numtext/numtext.h"
#include "lessons/opamps/bench.h"
#include "opamps_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Topic numbers handed to run_topic, in the order of the course menu.
constexpr int Inverting = 1, Mixer = 2, NonInverting = 3;

// Takes a non-negative count of tenths and always prints one decimal: 5 gives "0.5V" and 30 gives
// "3.0V".
std::string volt_label(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "V";
}

// The gain as the amplifiers use it and its read-out.
float used_gain(float g) { return g >= 100 ? std::floor(g) : g; }
// Cuts the gain to one decimal instead of rounding it, so 2.99 reads 2.9. Exactly 100000 is still
// printed as a number; only larger gains read MAX.
std::string expected_gain_text(float g, bool keep_blank, int width) {
    std::string text = g > 100000 ? " MAX  " : number_text(std::floor(g * 10) / 10);
    // The text begins with a blank in the sign position. The inverting amplifier and the mixer
    // show it, while the non-inverting read-out starts directly with the digit.
    if (!keep_blank) text.erase(0, 1);
    // Padding to the full field width lets the comparison also catch characters left over from a
    // longer earlier value. The text must not be longer than width, because the unsigned
    // subtraction would wrap to a huge count.
    return text + std::string(static_cast<std::size_t>(width) - text.size(), ' ');
}
// Doubles the amplitude into a peak-to-peak value rounded to 0.1 V, applies the gain and caps the
// result at 3 V, the distance between the 4 V and 1 V lines. Amplitude 0.5 with gain 2 gives 10 /
// 10 * 2 = 2, shown as "2.0V"; a gain of 5 would give 5 V and shows "3.0V".
std::string expected_output_text(float amplitude, float g) {
    const float p = std::min(std::nearbyint(amplitude * 20) / 10 * g, 3.0f);
    return volt_label(static_cast<int>(std::nearbyint(p * 10)));
}

// Checks the labels with their colours, then single pixels of the drawing, then the whole picture.
// With all resistors at index 97 the expected read-outs follow directly: R2/R1 is 1, and
// R4/(R3+R4) halves the 5 V supply to 2.5 V.
TEST(InvertingAmplifier, EntryScreenTextsAndReadouts) {
    const CourseRun run = run_topic(Inverting);
    const Screen& s = *run.screen;
    struct Text {
        int row, column;
        Colour colour;
        std::string text;
    };
    // Trailing blanks belong to the expected texts, since they show that the whole field is
    // written. Colours carry meaning too: yellow marks the selected item, light green the other
    // read-outs, light cyan the fixed labels and unselected resistors.
    const Text texts[] = {
        {2, 3, LightCyan, "           "},
        {2, 14, White, "F"},
        {2, 15, LightCyan, " = FREQ   "},
        {2, 25, White, "V"},
        {2, 37, White, "NUMERALS"},
        {2, 45, LightCyan, " = RESISTORS   "},
        {2, 60, White, "+ - * /"},
        {2, 67, LightCyan, " = VALUES"},
        {3, 27, LightCyan, "VALUE CHANGEABLE WHEN YELLOW"},
        {9, 54, LightCyan, "4V"},
        {19, 54, LightCyan, "1V"},
        {12, 48, LightCyan, "+5V"},
        {12, 31, LightCyan, "C1"},
        {15, 31, LightCyan, "+5V"},
        {6, 58, LightCyan, "GAIN = R2/R1 ="},
        {7, 58, LightCyan, "BIAS=R4/(R3+R4)="},
        {4, 6, LightGreen, "INPUT PK-PK = 1V  "},
        {5, 6, LightGreen, "CYCLE COUNT = 5   "},
        {4, 58, LightGreen, "OUTPUT PK-PK = 1.0V"},
        {6, 72, LightGreen, " 1     "},
        {7, 74, LightGreen, "2.5V "},
        // R2 is selected after start-up.
        {9, 45, Yellow, "R2 " + label(97)},
        {12, 36, LightCyan, "R1 " + label(97)},
        {16, 36, LightCyan, "R3 " + label(97)},
        {20, 45, LightCyan, "R4 " + label(97)},
    };
    for (const Text& t : texts) EXPECT_TRUE(shows_text(s, t.row, t.column, t.text, t.colour));
    EXPECT_EQ(text_at(s, 13, 46, 1), "-");
    EXPECT_EQ(text_at(s, 15, 46, 1), "+");
    EXPECT_EQ(pixel_at(s, 375, 189), LightRed);  // inside the triangle
    EXPECT_EQ(pixel_at(s, 404, 189), White);     // its apex
    // These rows lie 70 pixels above and below the output centre at 189. The trace is limited to
    // 69, so it runs just inside the lines and never paints over them.
    EXPECT_EQ(pixel_at(s, 500, 119), LightRed);  // the 4 V and 1 V lines
    EXPECT_EQ(pixel_at(s, 500, 259), LightRed);
    EXPECT_GOLDEN(s, "opamps/inverting");
}

TEST(InvertingAmplifier, FirstFrameTracesFollowTheGeneratorAndTheOutputModel) {
    const CourseRun run = run_topic(Inverting);
    const Screen& s = *run.screen;
    // Phase 0, one advance before the frame; then 179 input columns, then
    // 179 output columns, each output column from the sample before it.
    HeldTriangle g;
    // This advance belongs to no column. Leaving it out would shift each expected sample by one
    // column.
    g.next();
    // Slot 0 is never filled or read, so samples[n] is the n-th sample after the discarded
    // advance. Indexes 1 to 179 feed the input columns; the output columns read from 179 on.
    float samples[1 + 2 * 179 + 1];
    for (int n = 1; n <= 2 * 179; ++n) samples[n] = g.next();
    for (int i : {1, 9, 18, 50, 100, 179}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixel_at(s, 14 + i, nearest_pixel(184 - samples[i])), LightGreen);
        // The minus sign is the inversion at gain 1. Output column 1 reads samples[179], the very
        // sample that input column 179 showed, and output column 179 reads samples[357].
        const float o = std::clamp(-samples[179 + i - 1], -69.0f, 69.0f);
        // Screen rows grow downwards, so a positive output is subtracted from the centre row.
        // Input columns occupy x = 15 to 193 around row 184, output columns x = 446 to 624 around
        // row 189.
        EXPECT_EQ(pixel_at(s, 445 + i, nearest_pixel(189 - o)), LightGreen);
    }
    // Centred between the rail lines: gain 1 and a 1 V input swing 1 V.
    int top = 999, bottom = 0;
    // Scans the full height the output may use, 189 - 69 = 120 to 189 + 69 = 258. The two checks
    // that follow place the extremes 23 rows either side of the centre, at 166 and 212.
    for (int x = 446; x <= 624; ++x)
        for (int y : lit_rows(s, x, 120, 258, LightGreen)) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_EQ(189 - top, bottom - 189);
    EXPECT_EQ(bottom - top, 46);
}

// A key sequence and the resistor list indexes it must lead to. The r6 index is read only for the
// mixer, the one topic here whose gain for input A uses it.
struct GainCase {
    int topic;
    const char* keys;
    int r1, r2, r6;
};
// A digit selects a resistor, "+" and "-" move its index by 1, "*" and "/" by 24. From the
// starting index 97, "2 *" gives 121, "2 - - -" gives 94, and "1 / / / /" gives 97 - 96 = 1.
const GainCase GainCases[] = {
    {Inverting, "", 97, 97, 97},
    {Inverting, "2 *", 97, 121, 97},
    {Inverting, "2 - - -", 97, 94, 97},
    {Inverting, "2 * * * *", 97, 193, 97},
    {Inverting, "1 / / / / 2 * * * * *", 1, 217, 97},
    // Back from MAX to gain 1: no leftover characters.
    {Inverting, "1 / / / / 2 * * * * * 1 * * * * 2 / / / / /", 97, 97, 97},
    {Mixer, "6 / 2 *", 97, 121, 73},
    {Mixer, "1 / / / / 2 * * * * *", 1, 217, 97},
    {NonInverting, "", 97, 97, 97},
    {NonInverting, "2 * 1 -", 96, 121, 97},
    {NonInverting, "1 / / / / 2 * * * * *", 1, 217, 97},
};

// Recomputes the gain from the expected indexes and compares it with the screen, so that both the
// key handling and the formulas must be right for a case to pass.
TEST(AmplifierReadouts, GainAndOutputFollowTheResistors) {
    for (const GainCase& c : GainCases) {
        SCOPED_TRACE(std::to_string(c.topic) + ": " + c.keys);
        const CourseRun run = run_topic(c.topic, c.keys);
        const Screen& s = *run.screen;
        const float r1 = ohms(c.r1), r2 = ohms(c.r2);
        EXPECT_EQ(text_at(s, 12, 36, 7), "R1 " + label(c.r1));
        if (c.topic == NonInverting) {
            // The non-inverting stage adds 1 to the resistor ratio, so equal resistors give a gain
            // of 2 and an output of 2.0V from the 1 V input.
            const float g = used_gain(r2 / r1 + 1);
            EXPECT_TRUE(shows_text(s, 7, 73, expected_gain_text(g, false, 6), LightGreen));
            EXPECT_EQ(text_at(s, 4, 73, 4), expected_output_text(0.5f, g));
        } else {
            const float g = used_gain(r2 / r1);
            EXPECT_TRUE(shows_text(s, 6, 72, expected_gain_text(g, true, 7), LightGreen));
            if (c.topic == Inverting) {
                EXPECT_EQ(text_at(s, 4, 73, 4), expected_output_text(0.5f, g));
            } else {
                // The mixer has one gain per input: row 5 shows R2/R6 for input A, row 6 shows
                // R2/R1. The case "6 / 2 *" moves R6 and R2 apart so that the two read-outs differ
                // and cannot be mixed up unnoticed.
                EXPECT_TRUE(shows_text(s, 5, 72, expected_gain_text(used_gain(r2 / ohms(c.r6)), true, 7), LightGreen));
            }
        }
    }
}

// Drives R1 to the lowest and R2 to the highest list entry, then replays the generator up to the
// frame on the screen to predict each output column.
TEST(AmplifierReadouts, AboveMaxGainTheOutputIsASquareWaveAgainstTheRails) {
    const std::string keys = "1 / / / / 2 * * * * *";
    const CourseRun run = run_topic(Inverting, keys);
    const Screen& s = *run.screen;
    const float g = used_gain(ohms(217) / ohms(1));
    // Stops here if the resistor list no longer yields a gain in the MAX range, since the checks
    // below would then describe another situation.
    ASSERT_GT(g, 100000);
    EXPECT_TRUE(shows_text(s, 6, 72, " MAX   ", LightGreen));
    EXPECT_TRUE(shows_text(s, 4, 58, "OUTPUT PK-PK = 3.0V", LightGreen));
    // The frame on the screen is the twelfth (one after each key): one advance at entry, then
    // 358 a frame (179 input columns, 179 output columns).
    HeldTriangle gen;
    gen.next();
    // Eleven complete frames and the input half of the twelfth: 11 * 358 + 179 = 4117 advances.
    // The generator then holds the sample for the first output column.
    for (int n = 0; n < 11 * 358 + 179; ++n) gen.next();
    int on_a_rail = 0;
    for (int i = 1; i <= 179; ++i) {
        // The held sample is used before the generator advances, which keeps the one-sample lag
        // between input and output.
        const float o = std::clamp(-gen.sample * g, -69.0f, 69.0f);
        gen.next();
        EXPECT_EQ(pixel_at(s, 445 + i, nearest_pixel(189 - o)), LightGreen) << i;
        // Comparing with exactly 69 works because clamp returns the limit itself, without any
        // rounding.
        on_a_rail += std::fabs(o) == 69 ? 1 : 0;
    }
    // Flat against the 4 V and 1 V lines but where the input crosses 2.5 V.
    EXPECT_GE(on_a_rail, 179 - 12);
}

// Each entry gives topic, keys, row, column, colour and text. Values stop at their limits: eleven
// steps of 0.1 down from 1 V end at 0V, and the inverter's input stops at 5V while its output
// read-out stays at 3.0V. The mixer limits its inputs separately, to 3.2V for A and 4V for B.
const TopicTextCase ValueKeyCases[] = {
    {Inverting, "V", 4, 6, Yellow, "INPUT PK-PK = 1V  "},
    {Inverting, "V", 5, 6, LightGreen, "CYCLE COUNT = 5   "},
    {Inverting, "V +", 4, 6, Yellow, "INPUT PK-PK = 1.1V"},
    {Inverting, "V +", 4, 58, LightGreen, "OUTPUT PK-PK = 1.1V"},
    {Inverting, "V - - - - - - - -", 4, 6, Yellow, "INPUT PK-PK = 0.2V"},
    {Inverting, "V - - - - - - - - - - -", 4, 6, Yellow, "INPUT PK-PK = 0V  "},
    {Inverting, "V - - - - - - - - - - -", 4, 58, LightGreen, "OUTPUT PK-PK = 0.0V"},
    {Inverting, "V * * * * * * +", 4, 6, Yellow, "INPUT PK-PK = 5V  "},
    {Inverting, "V * * * * * * +", 4, 58, LightGreen, "OUTPUT PK-PK = 3.0V"},
    {Inverting, "F", 5, 6, Yellow, "CYCLE COUNT = 5   "},
    {Inverting, "F +", 5, 6, Yellow, "CYCLE COUNT = 5.1 "},
    {Inverting, "F / / / / / / / / / / / /", 5, 6, Yellow, "CYCLE COUNT = .1  "},
    {Inverting, "F * * * * * * * * * * * * * * * * * *", 5, 6, Yellow, "CYCLE COUNT = 22  "},
    {Mixer, "F * * * * * * * * * * * * * * * * * * * *", 5, 36, Yellow, "FREQ 24  "},
    {Mixer, "", 5, 36, LightGreen, "FREQ 9.2 "},
    {Mixer, "", 6, 36, LightGreen, "FREQ 2   "},
    {Mixer, "", 7, 74, LightGreen, "2.5V "},
    // Entered with a resistor selected, "V" first selects input A.
    {Mixer, "V", 5, 46, Yellow, "PK-PK 1V  "},
    {Mixer, "V", 6, 46, LightGreen, "PK-PK 1V  "},
    {Mixer, "V V", 6, 46, Yellow, "PK-PK 1V  "},
    {Mixer, "V V", 5, 46, LightGreen, "PK-PK 1V  "},
    {Mixer, "V +", 5, 46, Yellow, "PK-PK 1.1V"},
    {Mixer, "V V +", 6, 46, Yellow, "PK-PK 1.1V"},
    {Mixer, "V V +", 5, 46, LightGreen, "PK-PK 1V  "},
    {Mixer, "V * * * * *", 5, 46, Yellow, "PK-PK 3.2V"},
    {Mixer, "V V * * * * *", 6, 46, Yellow, "PK-PK 4V  "},
    {NonInverting, "", 23, 41, LightCyan, "2.5V  "},
    {NonInverting, "", 23, 47, LightCyan, "(BIAS = "},
    {NonInverting, "", 23, 55, White, "B"},
    {NonInverting, "B", 23, 41, Yellow, "2.5V  "},
    {NonInverting, "B +", 23, 41, Yellow, "2.55V "},
    {NonInverting, "B * * * * * *", 23, 41, Yellow, "5V    "},
    {NonInverting, "B / / / / / /", 23, 41, Yellow, "0V    "},
    // Only R1 and R2 are chosen by their digits here.
    {NonInverting, "1", 12, 36, Yellow, "R1 "},
    {NonInverting, "4 +", 9, 45, Yellow, "R2 "},
    {NonInverting, "4 +", 20, 45, LightCyan, "R4"},
};

TEST(AmplifierKeys, ValueAndSelectionKeysShowAtOnce) {
    expect_topic_texts(ValueKeyCases);
}

// Indexes run from 1 to 217. A large step that overshoots lands on the limit instead of being
// refused: the third case goes 97 + 96 + 7 = 200, and the final "*" would reach 224 but stops at
// 217.
TEST(AmplifierKeys, ResistorIndexesStayWithinTheList) {
    const struct {
        const char* keys;
        int index;
    } cases[] = {{"1 / / / / / /", 1}, {"1 * * * * * * *", 217}, {"1 * * * * + + + + + + + *", 217}, {"1 - -", 95}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(Inverting, c.keys);
        EXPECT_TRUE(shows_text(*run.screen, 12, 36, "R1 " + label(c.index), Yellow));
    }
}

// At amplitude 0 each sampled column must contain row 184 and no other yellow pixel, so remains of
// the previous trace would fail too. The trace is yellow because "V" selected the input.
TEST(AmplifierTraces, AFlatInputAtZeroAmplitude) {
    const CourseRun run = run_topic(Inverting, "V - - - - - - - - - - -");
    for (int x : {15, 60, 120, 193}) EXPECT_EQ(lit_rows(*run.screen, x, 69, 299, Yellow), std::vector<int>{184}) << x;
}

TEST(AmplifierTraces, AFrequencyChangeRestartsTheTriangleUpwardsFromTheCentre) {
    // The frame after the key starts at phase 0 with the step 5.1.
    const CourseRun run = run_topic(Inverting, "F +");
    const Screen& s = *run.screen;
    // At amplitude 0.5 each column climbs 2.55 rows: column 4 lies at 184 - 10.2 = 173.8, drawn at
    // 174. By column 8 the phase is 40.8, still below the turning point at 45, so a straight line
    // describes all three columns.
    for (int i : {1, 4, 8}) EXPECT_EQ(pixel_at(s, 14 + i, nearest_pixel(184 - 0.5f * 5.1f * i)), Yellow) << i;
}

// The sample keeps its sign here, unlike in the inverting amplifier. At the highest bias the whole
// output is pushed to the upper limit, so row 120 must be the only lit row in every column.
TEST(AmplifierTraces, NonInvertingDoublesAroundTheCentreAndClipsAtFullBias) {
    {
        const CourseRun run = run_topic(NonInverting);
        HeldTriangle g;
        g.next();
        float samples[2 * 179 + 1];
        for (int n = 1; n <= 2 * 179; ++n) samples[n] = g.next();
        for (int i : {1, 30, 90, 179}) {
            const float o = std::clamp(samples[179 + i - 1] * 2, -69.0f, 69.0f);
            EXPECT_EQ(pixel_at(*run.screen, 445 + i, nearest_pixel(189 - o)), LightGreen) << i;
        }
    }
    const CourseRun full = run_topic(NonInverting, "B * * * * *");
    for (int x = 446; x <= 624; ++x) EXPECT_EQ(lit_rows(*full.screen, x, 120, 258, LightGreen), std::vector<int>{120}) << x;
}

TEST(AmplifierTraces, MixerUpperTracePeaksOneStepPast45AndTheLowerStartsWithoutAJump) {
    // Input A at 1.6 (the limit): peaks of 46 phase units reach y = 67.
    const CourseRun run = run_topic(Mixer, "V * * + + + +");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 5, 46, "PK-PK 3.2V", Yellow));
    // Starts below any screen row, so a missing trace leaves 999 and fails the comparison.
    int top = 999;
    for (int x = 15; x <= 193; ++x)
        for (int y : lit_rows(s, x, 66, 296, Yellow)) top = std::min(top, y);
    // Input A advances by 9.2, so five steps from 0 give 46, the first value past 45. With
    // amplitude 1.6 that is 73.6 rows above the trace's centre at 141, which is 67.4 and drawn at
    // 67.
    EXPECT_EQ(top, nearest_pixel(141 - 46 * 1.6f));
    // Input B selected: its trace at the left edge is one short stroke.
    const CourseRun lower = run_topic(Mixer, "V V");
    const std::vector<int> rows = lit_rows(*lower.screen, 15, 66, 296, Yellow);
    // Must abort the test when nothing is lit, because front() and back() are undefined on an
    // empty vector.
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.back() - rows.front(), 1);
}

// Compares a run ending in "+" with one ending in "x", a key without effect. Both have the same
// number of keys and therefore frames, so any difference in the pictures comes from "+" alone.
TEST(AmplifierKeys, AnItemTheTopicDoesNotShowTakesNoValueKeys) {
    // Input A's frequency, selected in the mixer, carried into the inverting
    // and the non-inverting amplifier: "+" must not restart their generator.
    const struct {
        const char* into;
        const char* title;
    } cases[] = {{"Down Enter F M Up Enter", "OP.AMP SIMPLE INVERTER"},
                 {"Down Enter F M Down Enter", "NON-INVERTING OP.AMP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.into);
        const CourseRun plus = run_course_program("VLABG001", std::string(c.into) + " +");
        const CourseRun ignored = run_course_program("VLABG001", std::string(c.into) + " x");
        EXPECT_TRUE(same_pixels(*plus.screen, *ignored.screen));
        // Confirms that the menu keys arrived at the intended topic; two equal pictures of a wrong
        // screen would otherwise pass.
        EXPECT_NE(text_at(*plus.screen, 23, 1, 80).find(c.title), std::string::npos);
    }
}

// Half a second without keys must change the picture while the read-outs in row 4 stay as they
// were.
TEST(AmplifierTraces, TracesMoveWhileNoKeyIsPressedAndTheRunEndsCleanly) {
    for (int topic : {Inverting, Mixer, NonInverting}) {
        SCOPED_TRACE(topic);
        const CourseRun first = run_topic(topic);
        const CourseRun later = run_topic(topic, "wait:0.5");
        EXPECT_EQ(later.exit_status, 0);
        EXPECT_FALSE(same_pixels(*first.screen, *later.screen));
        EXPECT_EQ(row_text(*first.screen, 4), row_text(*later.screen, 4));
    }
}

// Checks labels that set these two topics apart from the inverter, then compares each entry screen
// as a whole.
TEST(AmplifierScreens, FirstFramesOfTheMixerAndTheNonInvertingAmplifier) {
    const CourseRun mixer = run_topic(Mixer);
    EXPECT_TRUE(shows_text(*mixer.screen, 5, 58, "GAIN A= R2/R6=", LightCyan));
    EXPECT_TRUE(shows_text(*mixer.screen, 5, 27, "INPUT A", LightGreen));
    EXPECT_TRUE(shows_text(*mixer.screen, 9, 36, "R6 " + label(97), LightCyan));
    EXPECT_GOLDEN(*mixer.screen, "opamps/mixer");
    const CourseRun non_inverting = run_topic(NonInverting);
    EXPECT_TRUE(shows_text(*non_inverting.screen, 7, 58, "(R2/R1) + 1 =", LightCyan));
    EXPECT_TRUE(shows_text(*non_inverting.screen, 13, 29, "+2.5V", LightCyan));
    EXPECT_GOLDEN(*non_inverting.screen, "opamps/noninverting");
}

// The read-out texts at values no key sequence reaches.
TEST(AmplifierReadoutTexts, RoundedValuesDecideTheTexts) {
    EXPECT_EQ(amplitude_text(0.49999994f), "1V  ");  // rounds to 1, so no "0" in front
    EXPECT_EQ(amplitude_text(0.25f), "0.5V");
    EXPECT_EQ(amplitude_text(0.0f), "0V  ");
    EXPECT_EQ(amplitude_text(0.5f), "1V  ");
    EXPECT_EQ(gain_text(1e30f, true, 7), " MAX   ");   // no whole number formed
    // The limit itself still prints as a number and fills the field: seven characters with the
    // leading blank, six without it.
    EXPECT_EQ(gain_text(100000.0f, true, 7), " 100000");
    EXPECT_EQ(gain_text(100000.0f, false, 6), "100000");
    EXPECT_EQ(gain_text(2.99f, true, 7), " 2.9   ");
    // The index is the voltage in tenths, so 25 finds "2.5V" and the last label checked, 50, is
    // the 5 V supply.
    const auto labels = make_volt_labels();
    EXPECT_EQ(labels[0], "0.0V");
    EXPECT_EQ(labels[5], "0.5V");
    EXPECT_EQ(labels[25], "2.5V");
    EXPECT_EQ(labels[50], "5.0V");
    // An infinite gain must meet the 3 V cap before the value becomes an index, since converting
    // infinity or NaN to an integer is undefined in C++.
    EXPECT_EQ(output_text(labels, 2.5f, INFINITY), "3.0V");
    EXPECT_EQ(output_text(labels, 0.0f, INFINITY), "3.0V");  // an undefined product shows the limit
}

}  // namespace
}  // namespace vlab::test
