// Topics 4 and 5 of VLABG001: the non-inverting comparator and the inverting
// comparator with hysteresis. Without noise the generator alone fixes every
// input sample, so the outputs are checked column by column against the
// switching rules; with noise, what noise cannot change is checked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/numtext/numtext.h"
#include "opamps_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Topic numbers for run_topic. NonInverting is the comparator, topic 4, here; the amplifier tests
// use the same name for topic 3 in their own unnamed namespace.
constexpr int NonInverting = 4, Hysteresis = 5;

// The whole input samples of the last of `sweeps` sweeps without noise:
// each sweep starts at `start_phase` one step on, keeping the direction.
std::vector<int> last_sweep_inputs(float start_phase, int sweeps, float amplitude) {
    // Lives across all sweeps because a sweep inherits the direction in which the previous one
    // ended. Simulating only the last sweep could therefore run the triangle the wrong way.
    HeldTriangle g;
    // Matches the cycle count of 2 at entry, so the helper suits only runs whose keys leave the
    // frequency alone.
    g.step = 2;
    g.amplitude = amplitude;
    std::vector<int> v;
    for (int k = 0; k < sweeps; ++k) {
        // The first advance supplies the sample for column 1. Putting the phase back afterwards
        // makes the next advance start from start_phase again.
        g.phase = start_phase;
        g.next();
        g.phase = start_phase;
        // Drops the previous sweep and puts a placeholder at index 0, so that v[i] belongs to
        // column i.
        v.assign(1, 0);
        for (int i = 1; i <= 179; ++i) {
            // Rounds downwards, also below zero: -0.5 becomes -1, where a plain cast would give 0.
            // That decides comparisons near the threshold.
            v.push_back(std::clamp(static_cast<int>(std::floor(g.sample)), -110, 110));
            g.next();
        }
    }
    return v;
}

// Counts blank-separated tokens, so "B * * *" gives 4, a named key such as "Up" counts once and an
// empty string gives 0. Callers add 1 for the sweep drawn at entry.
int key_count(const std::string& keys) {
    int n = 0;
    bool in_token = false;
    for (char c : keys) {
        if (c != ' ' && !in_token) ++n;
        in_token = c != ' ';
    }
    return n;
}

// The output level of each output column: +1 when only the 4 V row is lit,
// -1 when only the 1 V row is, 0 otherwise (a switching stroke passing).
std::vector<int> output_levels(const Screen& s) {
    std::vector<int> levels(1, 0);
    for (int x = 446; x <= 624; ++x) {
        // A stroke between the levels lights both rows, and a column that reaches neither lights
        // none. Equal flags therefore mean that no level can be read.
        const bool high = pixel_at(s, x, 120) == LightGreen, low = pixel_at(s, x, 258) == LightGreen;
        levels.push_back(high == low ? 0 : high ? 1 : -1);
    }
    return levels;
}

// How often the output switches within the sweep.
int switches(const std::vector<int>& levels) {
    // Here last is 0 until a first level is seen, so the starting level is not counted as a
    // switch. Undecided columns are skipped: +1, 0, -1, -1, +1 counts as 2.
    int n = 0, last = 0;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i] == 0) continue;
        if (last != 0 && levels[i] != last) ++n;
        last = levels[i];
    }
    return n;
}

// Keys with the bias in volts and the amplitude they must produce. The amplitude is half the
// peak-to-peak value.
struct NonInvertingCase {
    const char* keys;
    float bias, amplitude;
};
// Includes both ends of the bias range and a flat input just at and just above the threshold. The
// "S" keys add sweeps without changing a value, which exercises the direction carried from sweep
// to sweep.
const NonInvertingCase NonInvertingCases[] = {
    {"", 2.5f, 0.5f},   {"B +", 2.6f, 0.5f},   {"B * * *", 5, 0.5f},
    {"B / / /", 0, 0.5f}, {"V /", 2.5f, 0},     {"V / B -", 2.4f, 0},
    {"V + + S S", 2.5f, 0.6f},
};

TEST(NonInvertingComparator, WithoutNoiseTheOutputIsHighExactlyWhileTheInputIsAboveTheThreshold) {
    for (const NonInvertingCase& c : NonInvertingCases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(NonInverting, c.keys);
        const Screen& s = *run.screen;
        // One volt is 45 units and 2.5 V is zero. A bias of 2.6 gives 4.5, rounded down to 4. The
        // extremes give 112 and -113, outside the input's range of -110 to 110, so the output
        // cannot switch there.
        const int threshold = static_cast<int>(std::floor(45 * c.bias - 112.5f));
        const std::vector<int> v = last_sweep_inputs(-32, 1 + key_count(c.keys), c.amplitude);
        const std::vector<int> levels = output_levels(s);
        for (int i = 1; i <= 179; ++i) {
            // An input equal to the threshold counts as low. With a flat input of 0, bias 2.5
            // gives threshold 0 and a low output, while bias 2.4 gives -5 and a high one.
            const int o = v[static_cast<std::size_t>(i)] > threshold ? 69 : -69;
            ASSERT_EQ(pixel_at(s, 445 + i, 189 - o), LightGreen) << "column " << i;
            const int level = levels[static_cast<std::size_t>(i)];
            // Columns with a switching stroke have no single level; for them the pixel check above
            // has to do.
            if (level != 0) {
                ASSERT_EQ(level, o > 0 ? 1 : -1) << i;
            }
        }
        // The reference line at the unrounded threshold's level.
        for (int x : {15, 100, 193}) EXPECT_EQ(pixel_at(s, x, nearest_pixel(296.5f - 45 * c.bias)), LightCyan) << x;
    }
}

// Puts the threshold at either end of the bias range, first without noise and then with the
// largest noise.
TEST(NonInvertingComparator, ThresholdsBeyondTheInputKeepTheOutputAtOneLevel) {
    EXPECT_EQ(switches(output_levels(*run_topic(NonInverting, "B * * *").screen)), 0);
    EXPECT_EQ(switches(output_levels(*run_topic(NonInverting, "B / / /").screen)), 0);
    // Full noise cannot reach past the limits either: always low at B = 5.
    const std::vector<int> levels = output_levels(*run_topic(NonInverting, "B * * * N * * * * *").screen);
    // Index 0 is the placeholder, and column 1 is left out of the check as well.
    for (std::size_t i = 2; i < levels.size(); ++i) EXPECT_EQ(levels[i], -1) << i;
}

// Expected list indexes of R3 and R5 and the bias in volts after the keys.
struct HysteresisCase {
    const char* keys;
    int r3, r5;
    float bias;
};
// R5 starts at index 109, so twelve "-" steps make it equal to R3 at 97. The bias moves by 0.05 V
// for each "+" here, against 0.1 V in the other comparator.
const HysteresisCase HysteresisCases[] = {
    {"", 97, 109, 2.5f},
    {"5 - - - - - - - - - - - -", 97, 97, 2.5f},
    {"3 *", 121, 109, 2.5f},
    {"B +", 97, 109, 2.55f},
    {"B / / / / / /", 97, 109, 0},
    {"B * * * * * *", 97, 109, 5},
};

// Rounds to hundredths of a volt and drops the leading blank that number_text puts in the sign
// position.
std::string level_text(float volts) { return number_text(std::nearbyint(volts * 100) / 100).substr(1) + "V"; }

TEST(HysteresisComparator, ReferencesAndOutputFollowTheResistorsAndTheBias) {
    for (const HysteresisCase& c : HysteresisCases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(Hysteresis, c.keys);
        const Screen& s = *run.screen;
        const float r3 = ohms(c.r3), r5 = ohms(c.r5);
        // Each reference is a resistor-weighted mean: high lies between the bias and 4 V, low
        // between 1 V and the bias. Their gap is 3 V * R3/(R3+R5) whatever the bias. Equal
        // resistors at 2.5 V give 0.75 + 2.5 = 3.25 and 0.75 + 1 = 1.75, a gap of 1.5 V.
        const float high = r3 / (r3 + r5) * (4 - c.bias) + c.bias, low = r5 / (r3 + r5) * (c.bias - 1) + 1;
        EXPECT_EQ(text_at(s, 7, 27, 8), fit_left("= " + level_text(high), 8));
        EXPECT_EQ(text_at(s, 11, 27, 8), fit_left("= " + level_text(low), 8));
        EXPECT_EQ(text_at(s, 16, 36, 7), "R3 " + label(c.r3));
        EXPECT_EQ(text_at(s, 19, 45, 7), "R5 " + label(c.r5));
        // The same scale of 45 units per volt around 2.5 V, but kept unrounded: 3.25 V becomes
        // 33.75 and 1.75 V becomes -33.75.
        const float high_threshold = 45 * high - 112.5f, low_threshold = 45 * low - 112.5f;
        EXPECT_EQ(pixel_at(s, 100, nearest_pixel(184 - high_threshold)), LightCyan);
        EXPECT_EQ(pixel_at(s, 100, nearest_pixel(184 - low_threshold)), LightRed);
        const std::vector<int> v = last_sweep_inputs(45, 1 + key_count(c.keys), 0.5f);
        float o = -69;  // every sweep starts low
        for (int i = 1; i <= 179; ++i) {
            const float vi = static_cast<float>(v[static_cast<std::size_t>(i)]);
            // Rising above the upper reference switches the output low, falling below the lower
            // one switches it high. In between neither line applies and o keeps its value from the
            // previous column, which is the hysteresis. Both cannot apply at once, because the
            // upper reference lies above the lower.
            if (vi > high_threshold) o = -69;
            if (vi < low_threshold) o = 69;
            ASSERT_EQ(pixel_at(s, 445 + i, nearest_pixel(189 - o)), LightGreen) << "column " << i;
        }
    }
}

// States the voltages as literals, so a mistake shared by the screen and the formulas of the test
// above would still show.
TEST(HysteresisComparator, ReferencesAtEntryAndWithEqualResistors) {
    const CourseRun entry = run_topic(Hysteresis);
    EXPECT_TRUE(shows_text(*entry.screen, 7, 27, "= 2.85V ", LightCyan));
    EXPECT_TRUE(shows_text(*entry.screen, 11, 27, "= 2.15V ", LightCyan));
    const CourseRun equal = run_topic(Hysteresis, "5 - - - - - - - - - - - -");
    EXPECT_TRUE(shows_text(*equal.screen, 7, 27, "= 3.25V ", LightCyan));
    EXPECT_TRUE(shows_text(*equal.screen, 11, 27, "= 1.75V ", LightCyan));
}

TEST(Comparators, NoiseBelowTheHysteresisGapCausesNoChatterWhileTheOtherComparatorChatters) {
    // Noise 30 peak-to-peak (0.67 V) against a gap of 0.70 V.
    const int quiet = switches(output_levels(*run_topic(Hysteresis, "S").screen));
    // Different numbers of sweeps give different noise, and each must switch exactly as often as
    // the noiseless sweep.
    for (const char* sweeps : {"N * * *", "N * * * S", "N * * * S S"})
        EXPECT_EQ(switches(output_levels(*run_topic(Hysteresis, sweeps).screen)), quiet) << sweeps;
    const int clean = switches(output_levels(*run_topic(NonInverting, "S").screen));
    // Makes sure that the undisturbed outputs switch at all; with no switching the comparisons of
    // counts would prove little.
    EXPECT_GE(quiet, 3);
    EXPECT_GE(clean, 3);
    const int noisy = switches(output_levels(*run_topic(NonInverting, "N * * * * *").screen));
    EXPECT_GT(noisy, 2 * clean);
}

TEST(Comparators, NoiseStaysWithinItsLimits) {
    // Noise 50 on a flat input at the centre: every sample within +-25.
    const CourseRun run = run_topic(NonInverting, "V / N * * * * * + B * * *");
    // The fifth "*" reaches 50 and the "+" after it must not pass that limit. Selecting the bias
    // last returns the noise read-out to cyan and leaves the input trace green for the scan below.
    EXPECT_TRUE(shows_text(*run.screen, 2, 41, "NOISE = 50   ", LightCyan));
    int top = 999, bottom = 0;
    for (int x = 15; x <= 193; ++x)
        for (int y : lit_rows(*run.screen, x, 69, 299, LightGreen)) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(top, 184 - 25);
    EXPECT_LE(bottom, 184 + 25);
    EXPECT_GT(bottom - top, 30);  // and it is there
}

// The third argument is the seed of the noise. Equal seeds must repeat the picture, while one more
// "S" draws a further sweep with other noise.
TEST(Comparators, TheSameSeedGivesTheSamePictureAndEachSweepNewNoise) {
    for (int topic : {NonInverting, Hysteresis}) {
        SCOPED_TRACE(topic);
        const CourseRun a = run_topic(topic, "N * S", 7);
        const CourseRun b = run_topic(topic, "N * S", 7);
        const CourseRun again = run_topic(topic, "N * S S", 7);
        EXPECT_TRUE(same_pixels(*a.screen, *b.screen));
        EXPECT_FALSE(same_pixels(*a.screen, *again.screen));
    }
}

// With noise switched on, equal pictures require that the key draws exactly one sweep and uses up
// the random numbers just as "S" does.
TEST(Comparators, KeysThatChangeNothingDrawANewSweepLikeS) {
    const struct {
        int topic;
        const char* key;
    } cases[] = {{NonInverting, "x"}, {NonInverting, "3"}, {NonInverting, "5"}, {NonInverting, "1"},
                 {Hysteresis, "x"},   {Hysteresis, "1"},   {Hysteresis, "7"},   {Hysteresis, "Up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const CourseRun with_s = run_topic(c.topic, std::string("N * S"));
        const CourseRun with_key = run_topic(c.topic, std::string("N * ") + c.key);
        EXPECT_TRUE(same_pixels(*with_s.screen, *with_key.screen));
    }
    // A waiting comparator leaves its picture still.
    EXPECT_TRUE(same_pixels(*run_topic(Hysteresis, "N *").screen, *run_topic(Hysteresis, "N * wait:2").screen));
}

// The range is 2.5 V plus and minus the amplitude: 0.55 gives 1.95V to 3.05V, and the largest
// amplitude gives 0V to 5V. Noise stays between 0 and 50. In both topics the bias is yellow at
// entry, so it is the item selected first.
const TopicTextCase ReadoutCases[] = {
    {NonInverting, "", 4, 4, LightGreen, "RANGE= 2V TO 3V      "},
    {NonInverting, "", 5, 6, LightGreen, "CYCLE COUNT = 2   "},
    {NonInverting, "", 13, 29, Yellow, "2.5V  "},
    {NonInverting, "", 2, 37, White, "N = "},
    {NonInverting, "", 2, 41, LightCyan, "NOISE = 0    "},
    {NonInverting, "", 2, 60, White, "+ - * /"},
    {NonInverting, "", 23, 15, White, "S = "},
    {NonInverting, "", 23, 19, LightCyan, "STEP"},
    {NonInverting, "", 6, 63, LightCyan, "GAIN = MAX"},
    {NonInverting, "B +", 13, 29, Yellow, "2.6V  "},
    {NonInverting, "V +", 4, 4, Yellow, "RANGE= 1.95V TO 3.05V"},
    {NonInverting, "V * * *", 4, 4, Yellow, "RANGE= .5V TO 4.5V   "},
    {NonInverting, "V * * * * *", 4, 4, Yellow, "RANGE= 0V TO 5V      "},
    {NonInverting, "F +", 5, 6, Yellow, "CYCLE COUNT = 2.1 "},
    {NonInverting, "N +", 2, 41, Yellow, "NOISE = 1    "},
    {NonInverting, "N * * * * * * +", 2, 41, Yellow, "NOISE = 50   "},
    {Hysteresis, "", 16, 29, Yellow, "2.5V  "},
    {Hysteresis, "", 24, 3, White, "N = "},
    {Hysteresis, "", 24, 7, LightCyan, "NOISE = 0    "},
    {Hysteresis, "", 2, 37, White, "NUMERALS"},
    {Hysteresis, "", 6, 27, LightGreen, "R3/(R3+R5) * (4V - BIAS)"},
    {Hysteresis, "", 10, 27, LightGreen, "R5/(R3+R5) * (BIAS - 1V)"},
    {Hysteresis, "B +", 16, 29, Yellow, "2.55V "},
    {Hysteresis, "V +", 4, 4, Yellow, "RANGE= 1.95V TO 3.05V"},
    {Hysteresis, "N -", 24, 7, Yellow, "NOISE = 0    "},
    {Hysteresis, "3 +", 16, 36, Yellow, "R3 "},
    {Hysteresis, "5", 19, 45, Yellow, "R5 "},
};

TEST(Comparators, ReadoutsAfterEachKey) {
    expect_topic_texts(ReadoutCases);
}

// The second picture contains noise, so its stored copy can only match while run_topic uses a
// fixed seed by default.
TEST(Comparators, FirstSweeps) {
    EXPECT_GOLDEN(*run_topic(NonInverting).screen, "opamps/comparator");
    const CourseRun hysteresis = run_topic(Hysteresis, "N * * *");
    EXPECT_TRUE(shows_text(*hysteresis.screen, 24, 7, "NOISE = 30   ", Yellow));
    EXPECT_GOLDEN(*hysteresis.screen, "opamps/hysteresis");
}

}  // namespace
}  // namespace vlab::test
