// The four amplifier circuits as the student sees them: the read-outs that
// the models' formulas fix, the controls' steps and clamps, the traces and
// the "S" key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/golden.h"
#include "transistor_screen.h"

namespace vlab::test {
namespace {

const std::string DcVoltage = "Down Enter ";
const std::string AcVoltage = "Down Down Enter ";
const std::string DcCurrent = "Right Enter ";
const std::string PhaseSplit = "Right Down Enter ";

struct Field {
    int row, column;
    const char* text;  // the whole field, blanks included
};

void expect_fields(const Screen& s, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        const int width = static_cast<int>(std::string(f.text).size());
        EXPECT_EQ(text_at(s, f.row, f.column, width), f.text) << "row " << f.row << " column " << f.column;
    }
}

// The screen a run ends on, kept for the assertions.
struct Shown {
    std::unique_ptr<Screen> screen;
    operator const Screen&() const { return *screen; }
};

Shown run_screen(const std::string& keys) {
    CourseRun run = run_course_program("VLABD001", keys);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.started, "");
    return {std::move(run.screen)};
}

// The highlight inverts its rectangle from x 8a - 2: that pixel, blank
// background otherwise, then reads 15.
struct ControlCell {
    int a, r;
};
constexpr ControlCell ControlCells[] = {{27, 15}, {36, 8}, {36, 18}, {27, 8}, {29, 18}, {2, 21}, {2, 22}, {47, 7}, {43, 7}};
constexpr int ControlOfCell[] = {0, 1, 2, 3, 4, 6, 7, 8, 9};

// The controls whose highlight is shown.
std::vector<int> highlighted_controls(const Screen& s) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < std::size(ControlCells); ++i)
        if (pixel_at(s, 8 * ControlCells[i].a - 2, 14 * ControlCells[i].r + 7) == White) shown.push_back(ControlOfCell[i]);
    return shown;
}

std::string keys_times(const std::string& key, int times) { return repeated(key, times); }

// ---- First screens ---------------------------------------------------------------

TEST(Amplifiers, FirstScreensShowTheStartingValuesWorkedThroughTheirModels) {
    struct Case {
        std::string keys;
        const char* golden;
        int selected;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {DcVoltage, "transistors/dc_voltage", 7,
         {{3, 20, " 1.2mA  "}, {4, 69, " 0mA    "}, {5, 69, " 0mA    "}, {6, 69, " 12V    "},
          {24, 65, "UNDETERMINED"}, {8, 23, "   12V"}, {8, 52, "100  "}, {12, 22, "0.56V  "},
          {22, 52, " 12V  "}, {22, 64, " 12V   "}, {23, 52, " 0V    "}, {23, 72, " 0     "},
          {24, 11, " 0.56V"}, {24, 22, " 0.56V "}, {24, 33, " 0V    "}, {17, 26, "100k"}, {10, 35, " 10k"},
          {23, 13, " 560mV    "}, {22, 16, " 0mV      "}}},
        // Vbias = 22/202 x 6 V; Ibias = 5.4 V / 181 kilohms; Ic = 100 Ibias.
        {AcVoltage, "transistors/ac_voltage", 6,
         {{2, 21, " 6mA     "}, {3, 69, " 0.653V  "}, {4, 69, " 0.029mA "}, {5, 69, " 0.029mA "},
          {6, 69, " 2.983mA "}, {7, 69, " 3.01V   "}, {23, 72, " 0     "}, {8, 23, "    6V"},
          {10, 35, "1.0k"}, {10, 26, "180k"}, {20, 28, " 22k"}}},
        // Vb = 580 mV x Rx / (R1 + Rx) stays below the turn-on.
        {DcCurrent, "transistors/dc_current", 7,
         {{2, 21, " 12mA    "}, {3, 69, " 0.57V  "}, {4, 69, " 12V    "}, {5, 69, " 0V     "},
          {6, 69, " 0mA     "}, {7, 69, " 1E+07  "}, {24, 65, "UNDETERMINED"}, {22, 45, "Ve"},
          {22, 52, " 0V  "}, {23, 72, "0      "}, {17, 26, " 10k"}, {20, 35, "1.0k"}, {23, 13, " 580mV    "}}},
        // Rb = 15k || 10M; Vb = 5 V x Rb / (75k + Rb); Vc = 5 V - 10 (Vb - 0.6 V).
        {PhaseSplit, "transistors/phase_split", 6,
         {{2, 24, " 0.45mA  "}, {3, 69, " 0.83V  "}, {4, 69, " 2.68V  "}, {5, 69, " 0.23V  "},
          {6, 69, " 1E+07R  "}, {7, 69, " 14977.5R"}, {23, 38, " 10     "}, {24, 52, " 0.23V"},
          {24, 64, " 0.23V "}, {22, 52, " 2.67V"}, {8, 23, "    5V"}, {10, 35, " 10k"}, {10, 26, " 75k"},
          {20, 28, " 15k"}, {20, 35, "1.0k"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Shown s = run_screen(c.keys);
        expect_fields(s, c.fields);
        EXPECT_EQ(highlighted_controls(s), std::vector<int>{c.selected});
        EXPECT_TRUE(shows_text(s, 9, 68, "CONTROLS:", LightCyan));
        EXPECT_EQ(text_at(s, 18, 68, 10), "H  hfe    ");
        EXPECT_GOLDEN(s, c.golden);
    }
}

TEST(Amplifiers, EachCircuitOffersOnlyItsOwnControls) {
    struct Case {
        std::string keys;
        const char* rows_10_to_15;  // the key column, "." for a blanked line
    };
    const Case cases[] = {
        {DcVoltage, "12...D"}, {AcVoltage, ".2.45."}, {DcCurrent, "1.3..D"}, {PhaseSplit, ".2345."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Shown s = run_screen(c.keys);
        for (int i = 0; i < 6; ++i) {
            const char key = c.rows_10_to_15[i];
            if (key == '.')
                EXPECT_EQ(text_at(s, 10 + i, 68, 10), std::string(10, ' ')) << "row " << 10 + i;
            else
                EXPECT_EQ(text_at(s, 10 + i, 68, 1), std::string(1, key)) << "row " << 10 + i;
        }
        // Keys of controls a circuit lacks select nothing.
        const Shown after = run_screen(c.keys + "1 2 3 4 5 D");
        EXPECT_EQ(highlighted_controls(after).size(), 1u);
    }
}

// ---- Results ------------------------------------------------------------------------

TEST(Amplifiers, ResultsFollowTheModelsFormulas) {
    struct Case {
        std::string keys;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        // DC bias 660 mV: Ib = 60 mV / 101 kilohms, Ic = 100 Ib, Vc = 12 V - Ic x 10k.
        {DcVoltage + keys_times("*", 10),
         {{4, 69, " 0mA    "}, {5, 69, " 0.059mA"}, {6, 69, " 11.4V  "}, {24, 65, "-9.901      "},
          {22, 52, " 11.4V"}, {23, 13, " 660mV    "}}},
        // R1 1 kilohm: Ib = 0.03 mA, Ic held at Icmax = 1.2 mA, so Vc = 0.
        {DcVoltage + "1 / / D " + keys_times("*", 10),
         {{17, 26, "1.0k"}, {4, 69, " 0.03mA "}, {5, 69, " 1.2mA  "}, {6, 69, " 0V     "}, {24, 65, "UNDETERMINED"}}},
        // R4 1.8 megohms: Vbias below the turn-on, no bias current.
        {AcVoltage + "4 *",
         {{10, 26, "1.8M"}, {3, 69, " 0.072V  "}, {4, 69, " 0mA     "}, {6, 69, " 0mA     "}, {7, 69, " 6V       "}}},
        // 300 mV in: the output clips at 0 and 6 V; the last sample is the crest.
        {AcVoltage + "* * *",
         {{5, 69, " 0.329mA "}, {6, 69, " 6mA     "}, {7, 69, " 0V       "}, {22, 52, " 0V   "},
          {22, 64, " 6V     "}, {23, 52, " 6V     "}, {23, 72, "-10    "}, {24, 11, "-0.3V "},
          {24, 22, " 0.3V  "}, {24, 33, " 0.6V   "}, {22, 16, " 300mV    "}}},
        // DC bias 680 mV: Vb = 680 mV x Rx / (R1 + Rx), Ve = Vb - 600 mV, Ie = Ve / R3.
        {DcCurrent + keys_times("*", 10),
         {{3, 69, " 0.67V  "}, {5, 69, " 0.07V  "}, {6, 69, " 0.079mA "}, {24, 65, "0.992       "},
          {22, 52, " 0.07V"}}},
        // 1 V supply and 1.68 V in: Ie held at Iemax = 1 mA and Ve with it.
        {DcCurrent + "V " + keys_times("/", 12) + "D " + keys_times("*", 110),
         {{8, 23, "    1V"}, {2, 21, " 1mA     "}, {4, 69, " 1V     "}, {5, 69, " 1V     "},
          {6, 69, " 1mA     "}, {24, 65, "0.926       "}, {23, 13, " 1680mV   "}}},
        // R4 7.5 kilohms: Vb = 3.33 V, Ve = Vb - 0.6 V = 2.73 V; Vc = 5 V - 10 x 2.73 V
        // would drop below Ve, so Vc = Ve.
        {PhaseSplit + "4 /", {{10, 26, "7.5k"}, {3, 69, " 3.33V  "}, {4, 69, " 2.73V  "}, {5, 69, " 2.73V  "}}},
        // 1 V in: Vc swings up to the supply and no further.
        {PhaseSplit + keys_times("*", 10), {{22, 64, " 5V     "}, {24, 52, " 0V   "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        expect_fields(run_screen(c.keys), c.fields);
    }
}

TEST(Amplifiers, PhaseSplitEmitterFollowsTheBaseWithinTheSupply) {
    // Ve = Vb - 0.6 V, at least 0 and at most Vs; Vc = Vs - 10 (Vb - 0.6 V),
    // raised to Ve where it would drop below it, at most Vs. The last sample
    // and the first are the crest: Vb = 0.832 V + the amplitude, the trough
    // 0.832 V - the amplitude (R4 75 kilohms; 3.332 V with R4 7.5 kilohms).
    // Vc is lowest where 10 (Vb - 0.6 V) first passes Ve.
    struct Case {
        std::string keys;
        std::vector<Field> fields;
        int emitter_marker_y;  // 290 - Ve / 100 mV at the crest
    };
    const Case cases[] = {
        // 300 mV: Ve 0.532 V, above the 0.45 V of Icmax x R3. Vc lowest at
        // 50 degrees from the crest: Ve = 0.232 V + 0.3 V x sin 40 = 0.462 V.
        {PhaseSplit + "* * *",
         {{3, 69, " 1.13V  "}, {4, 69, " 0.53V  "}, {5, 69, " 0.53V  "}, {24, 52, " 0V   "}, {24, 64, " 0.53V "},
          {22, 52, " 0.46V"}, {22, 64, " 5V     "}, {23, 52, " 4.53V  "}, {23, 72, "-7.563 "}},
         285},
        // 2.2 V with R4 7.5 kilohms: Ve 4.93 V at the crest, still under the supply.
        {PhaseSplit + "4 / A " + keys_times("*", 22),
         {{3, 69, " 5.53V  "}, {4, 69, " 4.93V  "}, {5, 69, " 4.93V  "}, {24, 52, " 0.53V"}, {24, 64, " 4.93V "}},
         241},
        // 2.5 V: Vb - 0.6 V = 5.23 V would be above the supply; Ve and Vc are 5 V.
        {PhaseSplit + "4 / A " + keys_times("*", 25),
         {{3, 69, " 5.83V  "}, {4, 69, " 5V     "}, {5, 69, " 5V     "}, {24, 52, " 0.23V"}, {24, 64, " 5V     "}},
         240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const Shown s = run_screen(c.keys);
        expect_fields(s, c.fields);
        EXPECT_EQ(pixel_at(s, 528, c.emitter_marker_y), LightMagenta);
    }
    EXPECT_GOLDEN(run_screen(PhaseSplit + "* * *"), "transistors/phase_split_300mv");
}

TEST(Amplifiers, DcCurrentDigitsAddMillivoltsWhileTheDcBiasIsSelected) {
    struct Case {
        const char* keys;
        const char* dc_bias;
    };
    const Case cases[] = {
        {"7", " 587mV    "}, {"9 9 0", " 598mV    "}, {"+", " 581mV    "},
        {"1 7", " 580mV    "},  // R1 selected: "7" adds nothing
        {"1 7 D 9", " 589mV    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        expect_fields(run_screen(DcCurrent + c.keys), {{23, 13, c.dc_bias}});
    }
}

// ---- Controls ------------------------------------------------------------------------

TEST(Amplifiers, ValueKeysStepAndClampEachControl) {
    struct Case {
        std::string keys;
        Field field;
    };
    const Case cases[] = {
        {DcVoltage + "2 *", {10, 35, "100k"}},
        {DcVoltage + "2 * * * * * *", {10, 35, "1.0G"}},
        {DcVoltage + "2 / / / / / /", {10, 35, " 1.0"}},
        {DcVoltage + "2 - -", {10, 35, "8.2k"}},
        {DcVoltage + "A *", {22, 16, " 100mV    "}},
        {DcVoltage + "A + / -", {22, 16, " 0mV      "}},
        {DcVoltage + "D -", {23, 13, " 559mV    "}},
        {DcVoltage + keys_times("/", 100), {23, 13, "-440mV    "}},
        {DcVoltage + "H *", {8, 52, "110  "}},
        {DcVoltage + "H " + keys_times("*", 100), {8, 52, "1000 "}},
        {DcVoltage + "H " + keys_times("/", 10), {8, 52, "10   "}},
        {DcVoltage + "V *", {8, 23, "   13V"}},
        {DcVoltage + "V -", {8, 23, " 11.9V"}},
        {DcVoltage + "v " + keys_times("/", 20), {8, 23, "    1V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        expect_fields(run_screen(c.keys), {c.field});
    }
}

TEST(Amplifiers, SelectionKeysMoveTheOneHighlight) {
    struct Case {
        std::string keys;
        int control;
    };
    const Case cases[] = {
        {DcVoltage + "1", 0}, {DcVoltage + "2", 1}, {DcVoltage + "a", 6}, {DcVoltage + "2 d", 7},
        {DcVoltage + "h", 8}, {DcVoltage + "V", 9}, {AcVoltage + "4", 3}, {AcVoltage + "5 2", 1},
        {DcCurrent + "3", 2},  {PhaseSplit + "5", 4}, {PhaseSplit + "3 x", 2}, {AcVoltage + "D", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(highlighted_controls(run_screen(c.keys)), std::vector<int>{c.control});
    }
}

TEST(Amplifiers, ReentryStartsFromTheStartingValues) {
    const Shown s = run_screen(DcVoltage + "* * 2 * H * M Enter");
    expect_fields(s, {{23, 13, " 560mV    "}, {10, 35, " 10k"}, {8, 52, "100  "}});
    EXPECT_EQ(highlighted_controls(s), std::vector<int>{7});
}

// ---- Read-outs that must fit their fields ---------------------------------------------

TEST(Amplifiers, ExtremesStartFromTheFirstSample) {
    // 13 V in on a 12 V supply: the input minimum is 13 V, not the supply.
    expect_fields(run_screen(DcVoltage + keys_times("*", 1244)), {{24, 11, " 13V  "}, {24, 22, " 13V   "}});
}

TEST(Amplifiers, LongValuesShowFewerDecimalsNotACutText) {
    // -10.56 V needs 7 characters; the 6-character field shows -10.6V.
    expect_fields(run_screen(DcVoltage + keys_times("/", 1112)), {{24, 11, "-10.6V"}, {12, 22, "-10.56V"}});
}

TEST(Amplifiers, ShortenedMinimaStayRoundedDownAndNeverReadAboveTheirMaxima) {
    struct Case {
        std::string keys;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        // DC bias 603 mV: Vc = 12 V - 100 x 3 mV / 101 kilohms x 10 kilohms = 11.97 V,
        // which the 6-character minimum shows as 11.9V, not 12V.
        {DcVoltage + "* * * * + + +", {{22, 52, " 11.9V"}, {22, 64, " 11.97V"}}},
        // 15.56 V in.
        {DcVoltage + keys_times("*", 1500), {{24, 11, " 15.5V"}, {24, 22, " 15.56V"}}},
        // R1 1.2 kilohms, 612 mV and 10 mV: the gain 10 kilohms x 100 / 2.2 kilohms
        // = 454.545 loses its last digit downward: -454.54, not -454.55.
        {DcVoltage + "1 / / + + D * * * * * + + A +",
         {{17, 26, "1.2k"}, {22, 52, " 2V   "}, {22, 64, " 11.09V"}, {23, 72, "-454.54"}, {24, 65, "-454.545    "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.substr(0, 40));
        expect_fields(run_screen(c.keys), c.fields);
    }
}

// ---- Traces ---------------------------------------------------------------------------

constexpr int InputLeft = 14, InputRight = 161, OutputLeft = 375, OutputRight = 522;
constexpr int PanelTop = 113, PanelBottom = 291;

// The lit pixels inside a panel as (x, y) pairs.
std::vector<std::pair<int, int>> lit_in_panel(const Screen& s, int left, int right) {
    std::vector<std::pair<int, int>> lit;
    for (int y = PanelTop; y <= PanelBottom; ++y)
        for (int x = left; x <= right; ++x)
            if (pixel_at(s, x, y) != Black) lit.emplace_back(x, y);
    return lit;
}

TEST(AmplifierTraces, FlatTracesLieAtTheLevelsOfTheirVoltages) {
    // DC voltage amplifier on entry: input 560 mV, 5.6 pixels above y 198;
    // Vc 12 V, 120 pixels above y 290. Every column, and nothing else.
    const Shown s = run_screen(DcVoltage);
    const auto input = lit_in_panel(s, InputLeft, InputRight);
    EXPECT_EQ(input.size(), 145u);
    for (const auto& [x, y] : input) EXPECT_EQ(y, 192) << "x " << x;
    const auto output = lit_in_panel(s, OutputLeft, OutputRight);
    EXPECT_EQ(output.size(), 145u);
    for (const auto& [x, y] : output) EXPECT_EQ(y, 170) << "x " << x;
    EXPECT_EQ(pixel_at(s, 100, 192), LightGreen);
    // The level markers beside the panels.
    EXPECT_EQ(pixel_at(s, 9, 192), LightGreen);
    EXPECT_EQ(pixel_at(s, 368, 170), LightGreen);
}

TEST(AmplifierTraces, SineColumnsLieWhereTheFormulasPutThem) {
    // AC voltage amplifier, 420 mV: column c shows sin(90 + 5 (c - 1)) degrees.
    const Shown s = run_screen(AcVoltage + "* * * * + +");
    struct Point {
        int x, y;
        Colour colour;
    };
    const Point points[] = {
        {16, 193, LightGreen},   // column 1, the crest: floor(-4.2) + 198
        {52, 202, LightGreen},   // column 37, the trough: floor(4.2) + 198
        {88, 193, LightGreen},   // column 73, the crest again
        {377, 290, LightGreen},  // column 1: Ic clipped at 6 mA, Vc 0
        {413, 230, LightGreen},  // column 37: the base current cut off, Vc 6 V
    };
    for (const Point& p : points) EXPECT_EQ(pixel_at(s, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(AmplifierTraces, PhaseSplitPlotsTheEmitterInMagenta) {
    // Ve 0.23 V on entry: 2 pixels above y 290.
    const Shown s = run_screen(PhaseSplit);
    for (int x : {377, 450, 519}) EXPECT_EQ(pixel_at(s, x, 288), LightMagenta) << x;
    EXPECT_EQ(pixel_at(s, 528, 288), LightMagenta);  // its level marker
}

TEST(AmplifierTraces, ATraceOffItsPanelIsNotDrawnAndComesBackWhole) {
    // 8.61 V of DC bias puts the input above the panel: clamped, not drawn.
    const std::string up = DcVoltage + keys_times("*", 805);
    EXPECT_TRUE(lit_in_panel(run_screen(up), InputLeft, InputRight).empty());
    // Back down, the trace is whole again with nothing of the old one left.
    const auto back = lit_in_panel(run_screen(up + keys_times("/", 805)), InputLeft, InputRight);
    EXPECT_EQ(back.size(), 145u);
    for (const auto& [x, y] : back) EXPECT_EQ(y, 192) << "x " << x;
    // Far below, likewise.
    EXPECT_TRUE(lit_in_panel(run_screen(DcVoltage + keys_times("/", 1000)), InputLeft, InputRight).empty());
    // A 9 V sine leaves the top for columns 1 to 6 (within 25 degrees of its
    // crest): nothing drawn along the edge there, and the segment that comes
    // back into the panel, from column 6 to 7, is drawn.
    const Shown crest = run_screen(DcVoltage + "A " + keys_times("*", 90));
    for (int x = 16; x <= 20; ++x) EXPECT_EQ(pixel_at(crest, x, 113), Black) << x;
    EXPECT_EQ(pixel_at(crest, 21, 113), LightGreen);
    EXPECT_EQ(pixel_at(crest, 22, 114), LightGreen);
}

TEST(AmplifierTraces, ThePictureDependsOnTheValuesNotOnWhatWasDrawnBefore) {
    // The same values reached by different roads: every old trace erased,
    // and no trace erasing another where they cross.
    struct Case {
        std::string start, detour;
    };
    const Case cases[] = {
        {PhaseSplit + keys_times("*", 15) + "H " + keys_times("/", 9), "A * * / / H + -"},
        {PhaseSplit + keys_times("*", 15) + "H " + keys_times("/", 9), "S S S " + keys_times("S", 69)},
        {AcVoltage + "* * * * ", "* * / / + -"},
        {DcCurrent + "A " + keys_times("*", 10) + "D " + keys_times("*", 20), "A * / D + -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + c.detour);
        EXPECT_TRUE(same_pixels(run_screen(c.start), run_screen(c.start + c.detour + " wait:0.1")));
    }
}

TEST(AmplifierTraces, OneSPressMovesTheWavesOneColumnWithNothingLeftBehind) {
    // The AC voltage amplifier at 420 mV, and the phase-split one at 1.5 V
    // with hfe 10, where the collector trace runs down onto the emitter one.
    for (const std::string& start : {AcVoltage + "* * * * + + ", PhaseSplit + keys_times("*", 15) + "H " + keys_times("/", 9)}) {
        SCOPED_TRACE(start);
        const Shown before = run_screen(start);
        const Shown after = run_screen(start + "S wait:0.1");
        EXPECT_FALSE(same_pixels(before, after));
        // Every traced pixel moved one to the right; none stayed where it was.
        for (const auto& [left, right] : {std::pair{InputLeft + 4, 160}, std::pair{OutputLeft + 4, 520}})
            for (int y = PanelTop; y <= PanelBottom; ++y)
                for (int x = left; x <= right; ++x)
                    ASSERT_EQ(pixel_at(after, x, y), pixel_at(before, x - 1, y)) << x << "," << y;
        // 72 columns make a whole turn: the screen is the first one again.
        EXPECT_TRUE(same_pixels(before, run_screen(start + keys_times("S", 72) + "wait:0.1")));
        // Without "S" the picture stays.
        EXPECT_TRUE(same_pixels(before, run_screen(start + "x wait:0.1 Space")));
    }
}

}  // namespace
}  // namespace vlab::test
