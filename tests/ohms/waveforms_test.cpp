// The waveform screen of VLABB001 (topic 2) as the student sees it: the
// strips and their names, the period outline, the t and f read-outs, the
// scale and units, the panel forms and the self-test. Expected read-outs
// were worked out separately from W = a + 19 (sine 2a + 38), p = 100 W
// (triangle and square 200 W), t = p m / (10^k 320) and f = 1 / t.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "common/numtext/numtext.h"
#include "ohms_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

CourseRun run_waveforms(const std::string& keys, std::uint64_t seed = 1) {
    return run_course_program("VLABB001", keys, std::string("1"), seed);
}

// Strip centre lines and label rows by type (types 6 and 7 share strip 6).
constexpr int Centre[9] = {0, 48, 90, 132, 174, 216, 258, 258, 294};
constexpr int LabelRow[9] = {0, 4, 7, 10, 13, 16, 19, 19, 22};
const char* const Names[9] = {"", "TRIANGLE", "+VE RAMP", "-VE RAMP", "SINE", "SQUARE", "R-PULSE", "I-PULSE", "COMPLEX"};

const std::string Micro = "\xc2\xb5";  // the micro sign as read back

// The outlined period on a strip: the white box from y0 - 12 to y0 + 12.
struct Outline {
    int left = -1;
    int right = -1;
};
Outline outline_on(const Screen& s, int type) {
    const int y0 = Centre[type];
    Outline o;
    for (int x = 46; x <= 366; ++x) {
        if (pixel_at(s, x, y0 - 12) != White || pixel_at(s, x, y0 + 12) != White) continue;
        if (pixel_at(s, x, y0 - 11) != White || pixel_at(s, x, y0 + 11) != White) continue;
        if (o.left < 0) o.left = x;
        o.right = x;
    }
    return o;
}

// The type whose name is shown in green.
int selected_type(const Screen& s) {
    for (int type = 1; type <= 8; ++type)
        if (ink_colour(s, LabelRow[type], 48) == LightGreen && reads(s, LabelRow[type], 48, Names[type])) return type;
    return 0;
}

TEST(WaveformsEntry, DrawsTheGridStripsNamesAndPanel) {
    const auto run = run_waveforms("");
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());

    EXPECT_TRUE(reads(s, 1, 18, "SCALE = 10 secs     "));
    EXPECT_TRUE(reads(s, 1, 64, "CONTROLS:"));
    const char* keys[5] = {"F FREQ/TIME", "M MENU", "S SELFTEST", "U UNITS", "X SCALE"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(reads(s, 2 + k, 64, keys[k]));
        EXPECT_EQ(ink_colour(s, 2 + k, 64), LightCyan);
        EXPECT_EQ(ink_colour(s, 2 + k, 66), White);
    }
    EXPECT_TRUE(reads(s, 7, 60, "+ - * / plus arrows"));

    // Every name but type 7's, the sine's in green.
    for (int type : {1, 2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(Names[type]);
        EXPECT_TRUE(reads(s, LabelRow[type], 48, Names[type]));
        EXPECT_EQ(ink_colour(s, LabelRow[type], 48), type == 4 ? LightGreen : White);
    }
    EXPECT_EQ(selected_type(s), 4);

    // Frame band cyan, the shadow blue, grid dots yellow between the strips,
    // the selected strip brown and the others black.
    EXPECT_EQ(pixel_at(s, 39, 27), Cyan);
    EXPECT_EQ(pixel_at(s, 400, 70), Cyan);
    EXPECT_EQ(pixel_at(s, 449, 42), Blue);
    EXPECT_EQ(pixel_at(s, 200, 331), Blue);
    EXPECT_EQ(pixel_at(s, 78, 29), Yellow);
    EXPECT_EQ(pixel_at(s, 334, 65), Yellow);
    EXPECT_EQ(pixel_at(s, 79, 29), Black);
    EXPECT_EQ(pixel_at(s, 360, Centre[4] + 11), Brown);
    EXPECT_EQ(pixel_at(s, 360, Centre[5] + 11), Black);
    EXPECT_EQ(pixel_at(s, 45, 14), White);
    EXPECT_EQ(pixel_at(s, 367, 10), White);
    EXPECT_EQ(pixel_at(s, 474, 104), Cyan);

    // The sine's period, 32 pixels, outlined from 78 to 110: one second.
    const Outline o = outline_on(s, 4);
    EXPECT_EQ(o.left, 78);
    EXPECT_EQ(o.right, 110);
    EXPECT_TRUE(reads(s, 9, 65, "FREQUENCY"));
    EXPECT_TRUE(reads(s, 11, 63, "  f = 1 / t"));
    EXPECT_TRUE(reads(s, 13, 61, "where:"));
    EXPECT_TRUE(reads(s, 14, 61, "f = FREQUENCY"));
    EXPECT_TRUE(reads(s, 15, 61, "t = PERIODIC TIME"));
    EXPECT_TRUE(reads(s, 16, 65, "(outlined)"));
    EXPECT_TRUE(reads(s, 18, 62, "t ="));
    EXPECT_TRUE(reads(s, 19, 61, padded(" 1secs", 16)));
    EXPECT_TRUE(reads(s, 21, 62, "thus: f ="));
    EXPECT_TRUE(reads(s, 22, 61, padded(" 1Hz", 16)));
    EXPECT_EQ(ink_colour(s, 19, 62), Yellow);
    EXPECT_EQ(ink_colour(s, 21, 62), LightCyan);
    EXPECT_GOLDEN(s, "ohms/waveforms_entry");
}

TEST(WaveformsEntry, TracesPassThroughTheirCornerPoints) {
    const auto run = run_waveforms("");
    const Screen& s = *run.screen;
    // W = 16 for types 1, 2, 3, 5 and 6; 32 for the sine (a = -3 each).
    struct Point {
        const char* what;
        int x, y;
    };
    const Point points[] = {
        {"triangle starts high", 46, 38},   {"triangle low corner", 62, 58},   {"triangle half-way", 70, 48},
        {"ramp foot", 46, 100},             {"ramp top", 62, 80},              {"ramp drop", 62, 95},
        {"falling ramp mid", 54, 132},      {"falling ramp rise", 62, 127},    {"sine starts high", 46, 164},
        {"sine low half-way", 62, 184},     {"square high", 54, 206},          {"square edge", 62, 216},
        {"square low", 70, 226},            {"pulse high", 48, 248},           {"pulse first edge", 51, 258},
        {"pulse low", 56, 268},             {"pulse rising edge", 62, 258},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(pixel_at(s, p.x, p.y), LightGreen);
    }
    // No trace between the levels of the square away from its edges.
    EXPECT_NE(pixel_at(s, 54, 216), LightGreen);
}

struct ReadOutCase {
    const char* keys;
    int type;
    const char* time;
    const char* frequency;
    int left, right;  // the outline, -1 for none
};

TEST(WaveformsReadOuts, PeriodAndFrequencyFollowShapeScaleAndUnits) {
    const ReadOutCase cases[] = {
        {"", 4, " 1secs", " 1Hz", 78, 110},
        {"X", 4, " .1secs", " 10Hz", 78, 110},
        {"X X X X X X X X", 4, " 10secs", " .1Hz", 78, 110},  // k 8 wraps to 0
        {"U", 4, " 1000ms", " .001kHz", 78, 110},
        {"U U", 4, " 1000000\xe6s", " .000001MHz", 78, 110},
        {"U U U", 4, " 1secs", " 1Hz", 78, 110},
        {"5 /", 5, " 1.625secs", " .6153846Hz", 98, 150},           // W 26, twice W a period
        {"1 *", 1, " .375secs", " 2.666667Hz", 58, 70},             // W 6
        {"3 *", 3, " .1875secs", " 5.333333Hz", 52, 58},
        {"2 / / / / / /", 2, " 2.375secs", " .4210526Hz", 122, 198},  // W 76
        {"4 / / / / / / /", 4, " 5.375secs", " .1860465Hz", 132, 304},  // W 172: the half-shifted period
        {"6 / / / / / / / / / / / / / / /", 6, " 5.1875secs", " .1927711Hz", 101, 267},  // W 166: a third in
        {"4 * * *", 4, " .0375secs", " 26.66667Hz", 47, 48},        // held at -18.4: W 1.2
        {"4 * * * /", 4, " .6625secs", " 1.509434Hz", 67, 88},      // and kept there: -8.4
    };
    for (const ReadOutCase& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = run_waveforms(c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(selected_type(s), c.type);
        EXPECT_TRUE(text_at(s, 19, 61, 16) == fit_left(c.time, 16)) << text_at(s, 19, 61, 16);
        EXPECT_TRUE(text_at(s, 22, 61, 16) == fit_left(c.frequency, 16)) << text_at(s, 22, 61, 16);
        const Outline o = outline_on(s, c.type);
        EXPECT_EQ(o.left, c.left);
        EXPECT_EQ(o.right, c.right);
    }
}

TEST(WaveformsReadOuts, ScaleLineFollowsScaleAndUnits) {
    const std::pair<const char*, std::string> cases[] = {
        {"", "SCALE = 10 secs"},          {"X", "SCALE = 1 secs"},       {"X X X X X X X", "SCALE = .000001 secs"},
        {"X X X X X X X X", "SCALE = 100 secs"}, {"U", "SCALE = 10000 ms"}, {"U U", "SCALE = 1E+07 " + Micro + "s"},
        {"U U X X X X X X X", "SCALE = 1 " + Micro + "s"},
    };
    for (const auto& [keys, text] : cases) {
        SCOPED_TRACE(keys);
        const auto run = run_waveforms(keys);
        EXPECT_TRUE(reads(*run.screen, 1, 18, text + " "));
    }
}

TEST(WaveformsReadOuts, PeriodsThatDoNotFitAreUncertain) {
    // The square stops at a = 320 (W 339); the pulse and the complex wave
    // have no period. The texts fill their 16-character fields exactly.
    for (const std::string& keys : {"5 " + repeated("/", 40), std::string("7"), std::string("8"), std::string("2 ") + repeated("/", 15)}) {
        SCOPED_TRACE(keys.substr(0, 20));
        const auto run = run_waveforms(keys);
        const Screen& s = *run.screen;
        EXPECT_TRUE(reads(s, 19, 61, " UNCERTAIN       "));
        EXPECT_TRUE(reads(s, 22, 61, " UNRESOLVED      "));
        EXPECT_EQ(outline_on(s, selected_type(s)).left, -1);
    }
}

TEST(WaveformsSelection, ArrowsWrapDigitsSelectAndNineAndZeroDoNothing) {
    const std::pair<const char*, int> cases[] = {
        {"Up", 3}, {"Up Up Up", 1}, {"Up Up Up Up", 8}, {"Up Up Up Up Down", 1}, {"Down Down Down Down", 8},
        {"Down Down", 6}, {"2", 2}, {"8", 8}, {"9", 4}, {"0", 4}, {"5 9", 5}, {"5 0", 5},
    };
    for (const auto& [keys, type] : cases) {
        SCOPED_TRACE(keys);
        const auto run = run_waveforms(keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(selected_type(s), type);
        // Only the selected strip is brown (the complex wave's box reaches lower).
        for (int t : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(pixel_at(s, 360, Centre[t] + 11), t == type || (t == 6 && type == 7) ? Brown : Black) << t;
        EXPECT_EQ(pixel_at(s, 366, Centre[8] + 21), type == 8 ? Brown : Black);
    }
}

// Strip 6 holds types 6 and 7; its name is that of the one it shows.
TEST(WaveformsSelection, SharedStripIsNamedForTheWaveformItShows) {
    struct Case {
        const char* keys;
        const char* name;
        Colour colour;
    };
    const Case cases[] = {
        {"7", "I-PULSE", LightGreen}, {"7 Down", "I-PULSE", White}, {"7 3", "I-PULSE", White},
        {"7 6", "R-PULSE", LightGreen}, {"8", "R-PULSE", White},  {"7 Up", "R-PULSE", LightGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto run = run_waveforms(c.keys);
        EXPECT_TRUE(reads(*run.screen, 19, 48, c.name));
        EXPECT_EQ(ink_colour(*run.screen, 19, 48), c.colour);
    }
}

TEST(WaveformsSelection, IrregularAndComplexWavesDifferOnEveryDrawing) {
    for (const auto& [type, top, bottom] : {std::tuple{"7", 246, 270}, std::tuple{"8", 281, 315}}) {
        SCOPED_TRACE(type);
        const auto once = run_waveforms(type);
        const auto again = run_waveforms(std::string(type) + " U U U");
        int differing = 0, traced = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 46; x <= 366; ++x) {
                differing += pixel_at(*once.screen, x, y) != pixel_at(*again.screen, x, y);
                traced += pixel_at(*again.screen, x, y) == LightGreen;
            }
        EXPECT_GT(differing, 50);
        EXPECT_GT(traced, 100);
    }
}

TEST(WaveformsPanel, FSwitchesBetweenFrequencyAndTime) {
    const auto run = run_waveforms("F");
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 9, 65, "  TIME   "));
    EXPECT_TRUE(reads(s, 11, 63, "  t = 1 / f"));
    EXPECT_TRUE(reads(s, 15, 61, "t = PREIODIC TIME"));
    EXPECT_TRUE(reads(s, 18, 62, "f =          "));
    EXPECT_TRUE(reads(s, 19, 61, padded(" 1Hz", 16)));
    EXPECT_TRUE(reads(s, 21, 62, "thus: t =    "));
    EXPECT_TRUE(reads(s, 22, 61, padded(" 1secs", 16)));
    EXPECT_TRUE(reads(s, 10, 61, std::string(17, ' ')));

    const auto back = run_waveforms("F F");
    EXPECT_TRUE(same_pixels(*back.screen, *run_waveforms("").screen));
}

TEST(WaveformsSelfTest, QuestionsCycleThroughTheFourForms) {
    struct Form {
        const char* keys;
        int row, column;
        const char* prompt;  // the question's line
        int given_row;       // where the given quantity stands, 0 for none
    };
    const Form forms[] = {
        {"S", 21, 62, "CALCULATE t   ", 19},
        {"S Y", 17, 64, "ESTIMATE t   ", 0},
        {"S Y Y", 17, 64, "ESTIMATE f   ", 0},
        {"S Y Y Y", 21, 62, "CALCULATE f   ", 19},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.keys);
        const auto run = run_waveforms(f.keys, 5);
        const Screen& s = *run.screen;
        EXPECT_TRUE(reads(s, 11, 65, "SELFTEST "));
        EXPECT_EQ(ink_colour(s, 11, 65), Yellow);
        EXPECT_TRUE(reads(s, f.row, f.column, f.prompt));
        EXPECT_EQ(ink_colour(s, f.row, f.column), LightCyan);
        const int wanted_column = f.column + (f.prompt[0] == 'C' ? 10 : 9);
        EXPECT_EQ(ink_colour(s, f.row, wanted_column), Yellow);
        EXPECT_TRUE(reads(s, 23, 62, "A for ANSWER  "));
        EXPECT_EQ(ink_colour(s, 23, 62), White);
        const int type = selected_type(s);
        ASSERT_NE(type, 0);
        EXPECT_EQ(outline_on(s, type).left, -1) << "no outline while a question is open";
        if (f.given_row) {
            EXPECT_TRUE(reads(s, 13, 63, "ADJUST VALUES"));
            EXPECT_TRUE(reads(s, 14, 64, "IF YOU WANT"));
            EXPECT_EQ(text_at(s, f.given_row, 62, 9).find("UNCERTAIN"), std::string::npos);
            EXPECT_GT(text_value(text_at(s, f.given_row, 61, 16)), 0);
        } else {
            EXPECT_TRUE(reads(s, 13, 62, "USING THE GRID"));
            EXPECT_TRUE(reads(s, 14, 63, "AND WAVEFORM"));
            EXPECT_TRUE(reads(s, 15, 63, "   SHOWN "));
            for (int row : {19, 20, 22}) EXPECT_TRUE(reads(s, row, 61, std::string(17, ' '))) << row;
        }
    }
    EXPECT_GOLDEN(*run_waveforms("S Y", 5).screen, "ohms/waveforms_estimate_question");
}

// After "A" the answer shown must be the period outlined on the grid at the
// scale shown, whatever waveform was selected when the test began.
TEST(WaveformsSelfTest, EveryAnswerIsThePeriodOutlined) {
    for (int start = 1; start <= 8; ++start)
        for (std::uint64_t seed : {1u, 2u, 3u})
            for (int more = 0; more < 4; ++more) {
                const std::string keys = std::to_string(start) + " S A " + repeated("Y A", more);
                SCOPED_TRACE(keys + " seed " + std::to_string(seed));
                const auto run = run_waveforms(keys, seed);
                const Screen& s = *run.screen;
                const int mode = (more + 1) % 4;
                const int type = selected_type(s);
                ASSERT_GE(type, 1);
                ASSERT_LE(type, 6);
                const Outline o = outline_on(s, type);
                ASSERT_GE(o.left, 46);
                const float span = text_value(text_at(s, 1, 25, 13));  // after "SCALE ="
                const float outlined = static_cast<float>(o.right - o.left) / 320 * span;
                const float pixel_time = span / 320;
                float t = 0;
                switch (mode) {
                case 0: t = 1 / text_value(text_at(s, 22, 61, 16)); break;
                case 1: t = text_value(text_at(s, 22, 61, 16)); break;
                case 2: t = text_value(text_at(s, 20, 61, 16)); break;
                default: t = 1 / text_value(text_at(s, 20, 61, 16)); break;
                }
                EXPECT_NEAR(t, outlined, 1.01f * pixel_time);
                EXPECT_TRUE(reads(s, mode >= 2 ? 13 : 10, 66, "ANSWER"));
                EXPECT_TRUE(reads(s, 23, 62, "ANOTHER Y/N"));
            }
}

// An estimate question is read from the trace and the grid alone, so its
// period must be wide enough to see: at least 8 pixels between the edges of
// the outline its answer shows.
TEST(WaveformsSelfTest, EstimatedPeriodsAreAtLeastEightPixelsWide) {
    // Seed 3's estimate of t once asked about a sine of 2.6 pixels, a solid band.
    const auto sine = run_waveforms("S A Y A", 3);
    ASSERT_EQ(selected_type(*sine.screen), 4);
    ASSERT_TRUE(reads(*sine.screen, 17, 64, "ESTIMATE t"));
    const Outline shown = outline_on(*sine.screen, 4);
    ASSERT_GE(shown.left, 46);
    EXPECT_GE(shown.right - shown.left, 8);

    // Every type, both estimates, each drawing its shape value at random
    // ("/" first lifts a + 53.3 beyond every question limit).
    const std::string lift = repeated("/", 40);
    int narrowest = 320;
    for (int start = 1; start <= 8; ++start)
        for (const auto& [keys, prompt] : {std::pair{"F " + lift + "S A", "ESTIMATE t"}, std::pair{"F S " + lift + "Y A", "ESTIMATE f"}})
            for (std::uint64_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE(std::to_string(start) + " " + prompt + " seed " + std::to_string(seed));
                const auto run = run_waveforms(std::to_string(start) + " " + keys, seed);
                const Screen& s = *run.screen;
                ASSERT_TRUE(reads(s, 17, 64, prompt));
                ASSERT_TRUE(reads(s, 13, 66, "ANSWER"));
                const int type = selected_type(s);
                const Outline o = outline_on(s, type);
                ASSERT_GE(o.left, 46) << "type " << type;
                EXPECT_GE(o.right - o.left, 8) << "type " << type;
                narrowest = std::min(narrowest, o.right - o.left);
            }
    // Only the narrower ones are drawn again: periods of 8 pixels still come up.
    EXPECT_EQ(narrowest, 8);
}

TEST(WaveformsSelfTest, QuestionAfterAnotherTypeWithTheSameShapeEnds) {
    // The sine's question gives it a = 50.3; the triangle's a + 53.3 is the
    // same value, so its question draws a new one instead of the same.
    const auto run = run_waveforms("S 1 S A");
    const Screen& s = *run.screen;
    EXPECT_EQ(selected_type(s), 1);
    EXPECT_TRUE(reads(s, 13, 66, "ANSWER"));
    EXPECT_GE(outline_on(s, 1).left, 46);
}

TEST(WaveformsSelfTest, ShownAnswerHoldsUntilNSOrY) {
    const auto answered = run_waveforms("S A", 3);
    const auto pressed = run_waveforms("S A + - * / F X 3 Up Down", 3);
    EXPECT_TRUE(same_pixels(*answered.screen, *pressed.screen));
    EXPECT_TRUE(reads(*answered.screen, 10, 61, "     ANSWER"));
    EXPECT_GOLDEN(*answered.screen, "ohms/waveforms_time_answer");

    // "N" leaves the self-test in the time form; "+" then shortens the period.
    const auto off = run_waveforms("S A N", 3);
    EXPECT_TRUE(reads(*off.screen, 10, 61, std::string(17, ' ')));
    EXPECT_TRUE(reads(*off.screen, 23, 61, std::string(17, ' ')));
    EXPECT_TRUE(reads(*off.screen, 11, 63, "  t = 1 / f"));
    const auto stepped = run_waveforms("S A N +", 3);
    EXPECT_LT(text_value(text_at(*stepped.screen, 22, 61, 16)), text_value(text_at(*off.screen, 22, 61, 16)));

    // An estimate answer is left by "N" for the calculate form of its kind.
    const auto estimate = run_waveforms("S Y A N", 3);
    EXPECT_TRUE(reads(*estimate.screen, 9, 65, "FREQUENCY"));
    EXPECT_TRUE(reads(*estimate.screen, 11, 63, "  f = 1 / t"));
    EXPECT_TRUE(reads(*estimate.screen, 20, 61, std::string(17, ' ')));
}

TEST(WaveformsExit, MStartsTheMainMenu) {
    for (const char* keys : {"M", "m", "S M", "S A M"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(run_waveforms(keys).started, "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab::test
