// The time constant panel: read-outs after each key, read back from the
// screen, against values worked out from the lesson's rules:
//   s = nearest_whole(25 F) / 1000, f = s / 10^(scale - 1) x 2000,
//   period 1 / f, CR = C/10^6 x R/10^6 / 10^(scale - 1),
// with C in picofarads and R in ohms from the value lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crnet_screen.h"

namespace vlab::test {
namespace {

struct Readouts {
    std::string keys;
    std::string frequency;      // row 5 from column 65, 11 + 2 cells
    std::string period;         // row 6 from column 66, 13 cells
    std::string time_constant;  // row 12 from column 59, 19 cells
    std::string bracket;        // row 13 from column 60, 12 cells (blank for CR >= 1)
};

std::string field(const std::string& text, int width) { return text + std::string(width - text.size(), ' '); }

// Capacitors: 6 a decade from 1 pF (entry 25 is 10 nF); resistors: E24 from
// 1 ohm (entry 97 is 10 kilohms).
const Readouts ReadoutCases[] = {
    // F = 40: s = 1, 2 kHz, 500 us; CR = 0.01 x 0.01 = 0.0001 s.
    {"", " 2kHz", "(500" + Micro + "s)", " .0001secs", "(100" + Micro + "s)"},
    // F = 1 (40 halved to 1.25, then held at 1): s = 0.025, 50 Hz.
    {"Down Down / / / / / / / /", " 50Hz", "(20ms)", " .0001secs", "(100" + Micro + "s)"},
    // F = 2.5: 25 F = 62.5 goes to the even 62, so 124 Hz, 8.0645 ms.
    {"Down Down / / / /", " 124Hz", "(8.06ms)", " .0001secs", "(100" + Micro + "s)"},
    // F = 1280: s = 32, 64 kHz, 15.625 us cut to two places.
    {"Down Down * * * * *", " 64kHz", "(15.62" + Micro + "s)", " .0001secs", "(100" + Micro + "s)"},
    // F = 1000 doubled is held at 1280.
    {"Down Down * * * * " + repeated("+", 36) + "*", " 64kHz", "(15.62" + Micro + "s)", " .0001secs",
     "(100" + Micro + "s)"},
    // F = 50: s = 1.25, 2.5 kHz, 400 us.
    {"Down Down +", " 2.5kHz", "(400" + Micro + "s)", " .0001secs", "(100" + Micro + "s)"},
    // Scale up: C 33 nF, R 33 kilohms, scale 2: CR = 0.033 x 0.033 / 10,
    // f = 2000 / 10 = 200 Hz.
    {"Down Down Down +", " 200Hz", "(5ms)", " .0001089secs", "(108.9" + Micro + "s)"},
    // Scale down: C 3.3 nF, R 3.3 kilohms, scale 0: f = 20 kHz.
    {"Down Down Down -", " 20kHz", "(50" + Micro + "s)", " .0001089secs", "(108.9" + Micro + "s)"},
    // C 1000 uF: CR = 1000 x 0.01 = 10 s, no bracket line.
    {"* * * * * *", " 2kHz", "(500" + Micro + "s)", " 10secs", ""},
    // C 1 uF, R 1 megohm: CR = 1 s exactly, still no bracket line.
    {"* * Down * *", " 2kHz", "(500" + Micro + "s)", " 1secs", ""},
    // C 1 pF, R 1 ohm: CR = 10^-12 s.
    {"/ / / / / Down / / / / /", " 2kHz", "(500" + Micro + "s)", " 1E-12secs", "(1ps)"},
    // C 15 nF: CR = 0.015 x 0.01 = 150 us.
    {"+", " 2kHz", "(500" + Micro + "s)", " .00015secs", "(150" + Micro + "s)"},
    // R 100 kilohms: CR = 1 ms.
    {"Down *", " 2kHz", "(500" + Micro + "s)", " .001secs", "(1ms)"},
    // R 1 kilohm, C 1 nF: CR = 10^-6 s = 1 us.
    {"/ Down /", " 2kHz", "(500" + Micro + "s)", " .000001secs", "(1" + Micro + "s)"},
};

TEST(CrPanel, ReadoutsFollowEveryKey) {
    for (const Readouts& c : ReadoutCases) {
        SCOPED_TRACE(c.keys);
        for (const char* topic_line : {"0", "1"}) {
            const CourseRun run = run_course_program("VLABK001", c.keys, std::string(topic_line));
            const Screen& s = *run.screen;
            EXPECT_TRUE(shows_text(s, 5, 65, field(c.frequency, 13), Yellow));
            EXPECT_TRUE(shows_text(s, 6, 66, field(c.period, 13), LightGreen));
            EXPECT_TRUE(shows_text(s, 12, 59, field(c.time_constant, 19), Yellow));
            EXPECT_TRUE(shows_text(s, 13, 59, " " + field(c.bracket, 15), Yellow));
        }
    }
}

// A scale step moves C and R along their lists; it stops where either list
// would run out, and only there.
TEST(CrPanel, ScaleStepsMoveCAndRWithTheTimeBaseAndStopAtTheirLimits) {
    struct Case {
        std::string keys;
        std::string scale;  // scale + 8
        std::string capacitor;
        std::string resistor;
        std::string frequency;
        std::string period;
    };
    const Case cases[] = {
        {"", " 9", "10   nF", "10   kilohms", " 2kHz", "(500" + Micro + "s)"},
        // Six steps up take R to 10 megohms (entry 169): a seventh does nothing.
        {select_row(4) + repeated("+", 7), " 15", "10   " + Micro + "F", "10   Megohms", " .002Hz", "(500secs)"},
        // ... and at F = 1 the period still fits its field.
        {select_row(4) + repeated("+", 6) + "Up " + repeated("/", 7), " 15", "10   " + Micro + "F",
         "10   Megohms", " .00005Hz", "(20000secs)"},
        // Eight steps down take C to 1 pF and R to 1 ohm; "/" is the same.
        {select_row(4) + repeated("/", 9), " 1", "1.0  pF", "1.0  ohms", " 200GHz", "(5ps)"},
        // C entry 53 cannot go 3 further: nothing changes.
        {repeated("+", 28) + select_row(4) + "+", " 9", "470  " + Micro + "F", "10   kilohms", " 2kHz",
         "(500" + Micro + "s)"},
        // R entry 12 cannot go 12 lower: nothing changes.
        {"Down " + repeated("/", 4) + repeated("+", 11) + "Down Down -", " 9", "10   nF", "3.0  ohms", " 2kHz",
         "(500" + Micro + "s)"},
        // Moving C and R back down lets the scale go on up: three more steps
        // give 18 (C 33 nF, R 33 kilohms, the time base 10^9: 2 micro-Hz).
        {select_row(4) + repeated("+", 6) + "Up Up Up " + repeated("/", 4) + "Down " + repeated("/", 4) +
             "Down Down " + repeated("+", 3),
         " 18", "33   nF", "33   kilohms", " .000002Hz", "(500000secs)"},
        // C 1 pF and R 1 ohm, then eight steps up: scale 17, C 10 nF, R 10
        // kilohms, CR 10^-4 / 10^8 = 1 ps.
        {"/ / / / Down / / / / Down Down " + repeated("+", 8), " 17", "10   nF", "10   kilohms", " .00002Hz",
         "(50000secs)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABK001", c.keys, "0");
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 7, 70, 6), field(c.scale, 6));
        EXPECT_EQ(text_at(s, 3, 66, 12), field(c.capacitor, 12));
        EXPECT_EQ(text_at(s, 4, 66, 12), field(c.resistor, 12));
        EXPECT_EQ(text_at(s, 5, 65, 13), field(c.frequency, 13));
        EXPECT_EQ(text_at(s, 6, 66, 13), field(c.period, 13));
    }
}

// C x R = C/10^6 x R/10^6 / 10^(scale - 1) in single precision stays above
// 0 and finite on every step that C, R and the scale allow; a step that
// would take it out is refused with "LIMIT" after "C * R = CR =". At the
// ends of the time base 10^38 is the largest decade single precision holds
// (10^39 is infinite, so CR would be 0) and 10^-45 the smallest (a
// subnormal 1.401298E-45; 10^-46 is 0, so CR would be infinite). Between
// them the limit depends on C x R. Read-outs stay whole within their fields.
TEST(CrPanel, TimeConstantStaysWithinSinglePrecisionOnEveryScale) {
    struct Case {
        std::string what;
        std::vector<Press> presses;
        std::string scale;  // scale + 8
        std::string capacitor;
        std::string resistor;
        std::string frequency;
        std::string period;
        std::string time_constant;
        std::string bracket;
        bool refused;
    };
    // Top, C 330 uF and R 3.3 megohms: 330 x 3.3 / 10^38 = 1.089E-35 s, in
    // picoseconds 1.089E-23, cut to two places: 0. F = 1: s = 0.025,
    // f = 0.025 / 10^38 x 2000 = 5.000001E-37 Hz (" 5E-37" in the field's
    // nine places), period 1.9999996E+36 s, to seven digits 2E+36.
    const std::vector<Press> top =
        followed_by(ToScale39, {{CRow, "*", 3}, {CRow, "+", 3}, {RRow, "*", 1}, {RRow, "+", 12}});
    // Bottom, C 3.3 pF and R 3.3 ohms: 3.3E-6 x 3.3E-6 / 1.401298E-45 =
    // 7.771363E+33 s. F = 1280: s = 32, f = 32 / 10^-45 x 2000 overflows
    // single precision in hertz; in terahertz 32 / (10^-45 x 10^12) x 2000
    // = 4.567192E+37 (" 4.6E+37" in eight places); period 1 / f: 0 ps.
    const std::vector<Press>& bottom = ToScaleMinus44;
    const std::string top_f = " 5E-37Hz", top_period = "(2E+36secs)";
    const std::string bottom_f = " 4.6E+37THz", bottom_period = "(0ps)";
    const Case cases[] = {
        {"scale 39", top, " 47", "330  " + Micro + "F", "3.3  Megohms", top_f, top_period, " 1.089E-35secs", "(0ps)",
         false},
        {"scale 40: a decade of 10^39 is infinite", followed_by(top, {{ScaleRow, "+", 1}}), " 47",
         "330  " + Micro + "F", "3.3  Megohms", top_f, top_period, " 1.089E-35secs", "(0ps)", true},
        // 0.1 x 10^-6 / 10^38 = 10^-45: the smallest subnormal, 1.401298E-45.
        {"scale 39, R 1 ohm", followed_by(ToScale39, {{RRow, "/", 5}}), " 47", "100  nF", "1.0  ohms", top_f,
         top_period, " 1.401298E-45secs", "(0ps)", false},
        // 0.01 x 10^-6 / 10^38 = 10^-46 rounds to 0.
        {"scale 39, R 1 ohm, C 10 nF", followed_by(ToScale39, {{RRow, "/", 5}, {CRow, "/", 1}}), " 47", "100  nF",
         "1.0  ohms", top_f, top_period, " 1.401298E-45secs", "(0ps)", true},
        {"scale -44", bottom, "-36", "3.3  pF", "3.3  ohms", bottom_f, bottom_period, " 7.771363E+33secs", "", false},
        {"scale -45: a decade of 10^-46 is 0", followed_by(bottom, {{ScaleRow, "-", 1}}), "-36", "3.3  pF", "3.3  ohms",
         bottom_f, bottom_period, " 7.771363E+33secs", "", true},
        // 0.1 x 3.3E-6 / 1.401298E-45 = 2.354959E+38, just inside ...
        {"scale -44, C 100 nF", followed_by(bottom, {{CRow, "*", 4}, {CRow, "+", 3}}), "-36", "100  nF", "3.3  ohms",
         bottom_f, bottom_period, " 2.354959E+38secs", "", false},
        // ... and 0.15 x 3.3E-6 / 1.401298E-45 = 3.5E+38 beyond 3.402823E+38.
        {"scale -44, C 150 nF", followed_by(bottom, {{CRow, "*", 4}, {CRow, "+", 4}}), "-36", "100  nF", "3.3  ohms",
         bottom_f, bottom_period, " 2.354959E+38secs", "", true},
    };
    const CourseRun start = run_course_program("VLABK001", "", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CourseRun run = run_course_program("VLABK001", panel_keys(c.presses), "0");
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 7, 70, 10), field(c.scale, 10));
        EXPECT_TRUE(shows_text(s, 3, 66, field(c.capacitor, 12), Yellow));
        EXPECT_TRUE(shows_text(s, 4, 66, field(c.resistor, 12), Yellow));
        EXPECT_TRUE(shows_text(s, 5, 65, field(c.frequency, 13), Yellow));
        EXPECT_TRUE(shows_text(s, 6, 66, field(c.period, 13), LightGreen));
        EXPECT_TRUE(shows_text(s, 12, 59, field(c.time_constant, 21), Yellow));
        EXPECT_TRUE(shows_text(s, 13, 59, " " + field(c.bracket, 20), Yellow));
        if (c.refused)
            EXPECT_TRUE(shows_text(s, 11, 73, "LIMIT", LightRed));
        else
            EXPECT_EQ(text_at(s, 11, 72, 8), std::string(8, ' '));
        for (int row = 2; row <= 24; ++row)
            EXPECT_EQ(text_at(s, row, 80, 1), text_at(*start.screen, row, 80, 1)) << row;
        // The plot still draws both traces.
        EXPECT_FALSE(trace_rows(s, column_x(200), VinColour).empty());
        EXPECT_FALSE(trace_rows(s, column_x(200), VcColour).empty());
    }
}

// "LIMIT" stays until the next key: a step that is allowed clears it, and
// so does a selection key.
TEST(CrPanel, TheLimitNoticeGoesAtTheNextKey) {
    const std::string refused = panel_keys(followed_by(ToScale39, {{ScaleRow, "+", 1}}));
    EXPECT_TRUE(shows_text(*run_course_program("VLABK001", refused, "0").screen, 11, 73, "LIMIT", LightRed));
    for (const std::string& next : {std::string("-"), std::string("Up"), std::string("W")}) {
        SCOPED_TRACE(next);
        const CourseRun run = run_course_program("VLABK001", refused + next, "0");
        EXPECT_EQ(text_at(*run.screen, 11, 72, 8), std::string(8, ' '));
    }
}

TEST(CrPanel, ListIndexesStayWithinTheirRanges) {
    struct Case {
        std::string keys;
        int row;
        std::string label;
    };
    const Case cases[] = {
        {repeated("*", 9), 3, "1000 " + Micro + "F"},            // C held at entry 55
        {repeated("/", 9), 3, "1.0  pF"},                          // and at entry 1
        {"Down " + repeated("*", 9), 4, "10   Megohms"},         // R held at entry 169
        {"Down " + repeated("+", 80), 4, "10   Megohms"},
        {"Down " + repeated("/", 9), 4, "1.0  ohms"},
        {"+ + -", 3, "15   nF"},
        {"Down - - +", 4, "9.1  kilohms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABK001", c.keys, "1");
        EXPECT_TRUE(shows_text(*run.screen, c.row, 66, field(c.label, 12), Yellow));
    }
}

// Biases: steps of 10 held within -70..70; the network bias also writes its
// label in place of the network's "0V".
TEST(CrPanel, BiasesStepByTenWithinSeventyAndTheNetworkBiasIsLabelled) {
    struct Case {
        std::string keys;
        std::string input_bias;
        std::string network_bias;
        std::string label;  // row 24 from column 64
    };
    const Case cases[] = {
        {"", " 0", " 0", "   0V   "},
        {select_row(6) + "+", " 0", " 10", "+VE BIAS"},
        {select_row(6) + "+ + +", " 0", " 30", "+VE BIAS"},
        {select_row(6) + "+ + + - - -", " 0", " 0", "   0V   "},
        {select_row(6) + "/", " 0", "-10", "-VE BIAS"},
        {select_row(6) + repeated("/", 9), " 0", "-70", "-VE BIAS"},
        {select_row(6) + repeated("*", 9) + "-", " 0", " 60", "+VE BIAS"},
        {select_row(5) + repeated("+", 9), " 70", " 0", "   0V   "},
        {select_row(5) + repeated("-", 9) + "*", "-60", " 0", "   0V   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABK001", c.keys, "0");
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 8, 70, 6), field(c.input_bias, 6));
        EXPECT_EQ(text_at(s, 9, 70, 6), field(c.network_bias, 6));
        EXPECT_TRUE(shows_text(s, 24, 64, c.label, Yellow));
    }
}

// Up and Down move the one highlight round the six rows; other extended
// keys leave it; the frequency read-out under the highlight's last pixel
// column is left clean once the highlight moves on.
TEST(CrPanel, UpAndDownMoveTheHighlightRoundTheRows) {
    struct Case {
        std::string keys;
        int row;
    };
    const Case cases[] = {{"", 1},          {"Down", 2},     {"Up", 6},   {"Up Down", 1},
                          {"Down Down Down Down Down Down", 1}, {"Down Left Right Home PgUp Del", 2},
                          {"Up Up Up", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABK001", c.keys, "0");
        EXPECT_EQ(highlighted_rows(*run.screen), 1);
        EXPECT_TRUE(row_highlighted(*run.screen, c.row));
    }
    // Rows 5 and 6 reach to x 536, the others to x 512.
    const CourseRun biases = run_course_program("VLABK001", "Up", "0");
    EXPECT_EQ(pixel_at(*biases.screen, 536, 14 * 9 - 7), White);
    EXPECT_EQ(pixel_at(*biases.screen, 537, 14 * 9 - 7), Black);
    const CourseRun frequency = run_course_program("VLABK001", "Down Down + +", "0");
    EXPECT_EQ(pixel_at(*frequency.screen, 512, 14 * 5 - 7), White);
    EXPECT_EQ(pixel_at(*frequency.screen, 513, 14 * 5 - 7), Black);
    const CourseRun moved_on = run_course_program("VLABK001", "Down Down + + Down", "0");
    for (int y = 14 * 5 - 13; y <= 14 * 5 - 1; ++y) EXPECT_EQ(pixel_at(*moved_on.screen, 512, y), Black) << y;
    EXPECT_TRUE(shows_text(*moved_on.screen, 5, 60, "F = ", LightCyan));
}

// The selection keys leave the plot as it is; a value key redraws it.
TEST(CrPanel, SelectionKeysLeaveThePlotAndValueKeysRedrawIt) {
    auto plot_area = [](const Screen& s) {
        std::vector<Colour> pixels;
        for (int y = 35; y <= 315; ++y)
            for (int x = 35; x <= 435; ++x) pixels.push_back(*pixel_at(s, x, y));
        return pixels;
    };
    const CourseRun start = run_course_program("VLABK001", "", "0");
    const CourseRun moved = run_course_program("VLABK001", "Down Up Up Down Left", "0");
    const CourseRun stepped = run_course_program("VLABK001", "+", "0");
    EXPECT_EQ(plot_area(*start.screen), plot_area(*moved.screen));
    EXPECT_NE(plot_area(*start.screen), plot_area(*stepped.screen));
}

}  // namespace
}  // namespace vlab::test
