// Topic 5 of VLABA001: capacitor charge and discharge. CR = C (uF) x R
// (megohms) seconds; the curve Vc = Vs (1 - e^(-t/CR)) (or Vs e^(-t/CR))
// over 400 pixels from (35,315) at 28 pixels a volt, one pixel being
// 0.025 x 10^(T - 10) seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "passives_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Plays key scripts into the topic and reads the resulting screen back, texts by row and column
// and the curve by single pixels. Each script starts a new run from the entry setting of 1 uF, 1
// megohm, 10 volts and 1 second a division, so the keys of a case are its whole history. Read-outs
// are compared with tables worked by hand, and the curve with curve_y, which recomputes the
// formula. The redraw test instead compares complete screens, and the last test finds the selected
// row from its white pixels.
constexpr int ChargeTopic = 5;
// The micro sign is the single byte E6 of the PC character set (code page 437), not UTF-8.
const std::string Micro = "\xe6";

// Trimming lets the tables leave out the padding, and a blank field reads as "". The length should
// span the whole field, so that remains of a longer earlier text are caught.
std::string field(const Screen& s, int row, int column, int length) { return trimmed_text(text_at(s, row, column, length)); }

// Keys that select the R row (one Down) and the T row (one Up) from C.
TEST(CapacitorCharge, TimeConstantAndItsScaledCopy) {
    struct Case {
        std::string keys, cr, scaled;
    };
    // "+" and "-" go one list value, six to a decade, and "*" and "/" go a factor of ten. Four "+"
    // take C through 1.5, 2.2 and 3.3 to 4.7 uF; three "/" take R from 1 megohm to 1 kilohm, and
    // 4.7 uF x 1 kilohm = .0047 s. Twelve "-" are two decades down, 10 nF. R reaches 1 ohm after
    // six "/", so the seventh in the 1E-12 case must change nothing.
    const Case cases[] = {
        {"", "1secs", ""},
        {"+ + + +", "4.7secs", ""},                             // 4.7 uF
        {"+ + + + Down / / /", ".0047secs", "(4.7ms)"},          // and 1 kilohm
        {"+ + + + Down / / / * * *", "4.7secs", ""},             // back above a second: no stale copy
        {"- - - - - - - - - - - -", ".01secs", "(10ms)"},         // 10 nF
        {"/ / / / / /", ".000001secs", "(1" + Micro + "s)"},      // 1 pF
        {"/ / / / / / Down / / / / / / /", "1E-12secs", "(1ps)"}, // 1 pF and 1 ohm
        {"- - - - - - - - - - - - Down / /", ".0001secs", "(100" + Micro + "s)"},  // the copy of the CR shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(ChargeTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(field(s, 9, 59, 14), c.cr);
        EXPECT_EQ(field(s, 10, 59, 16), c.scaled);
        EXPECT_EQ(ink_colour(s, 9, 60), Yellow);
    }
}

TEST(CapacitorCharge, SettingsAndTimeBaseTexts) {
    struct Case {
        std::string keys, volts, multiplier, unit, per_division;
    };
    // One Up from the C row wraps round to the time base, and two Downs reach the supply. Six "-"
    // on the time base are six decades, 1 second to 1 microsecond. The supply moves in whole volts
    // and is held between 1 and 10, so "+ *" at 10 changes nothing.
    const Case cases[] = {
        {"", "10", "1", "secs", "1 secs/div"},
        {"Up +", "10", "10", "secs", "10 secs/div"},
        {"Up + + +", "10", "100", "secs", "100 secs/div"},  // held at the largest
        {"Up -", "10", "100", "ms", "100 ms/div"},
        {"Up - - - - - -", "10", "1", Micro + "s", "1 " + Micro + "s/div"},
        {"Up " + repeated("/", 12), "10", "1", "ns", "1 ns/div"},  // held at the smallest
        {"Down Down -", "9", "1", "secs", "1 secs/div"},
        {"Down Down " + repeated("/", 12), "1", "1", "secs", "1 secs/div"},
        {"Down Down + *", "10", "1", "secs", "1 secs/div"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(ChargeTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(field(s, 4, 65, 6), c.volts);
        EXPECT_EQ(text_at(s, 4, 71, 5), "volts");
        EXPECT_EQ(field(s, 5, 65, 6), c.multiplier);
        EXPECT_EQ(field(s, 5, 71, 4), c.unit);
        EXPECT_EQ(field(s, 24, 63, 16), c.per_division);
    }
}

// Pixel rows count downwards, so the voltage is subtracted from row 315, which is 0 V. With 10 V
// and t = CR, charging gives 28 x 6.32 = 177 and row 138; discharging gives 28 x 3.68 = 103 and
// row 212. cr must not be 0.
int curve_y(double volts, double t, double cr, bool discharging) {
    const double decay = std::exp(-t / cr);
    return 315 - static_cast<int>(std::lround(28 * volts * (discharging ? decay : 1 - decay)));
}

// The curve passes through its points at stated times; the level line lies
// at 63 % (37 %) of the supply, both in what the student sees.
TEST(CapacitorCharge, CurveAndLevelFollowTheFormula) {
    struct Case {
        std::string keys;
        double volts, cr, seconds_per_pixel;
        bool discharging;
        const char* level;
    };
    // seconds_per_pixel has to agree with the time base the keys select: a division is 40 pixels
    // wide, so 1 second a division is 0.025 and 100 ms is 0.0025.
    const Case cases[] = {
        {"", 10, 1, 0.025, false, "6.3V"},
        {"c", 10, 1, 0.025, true, "3.7V"},
        {"Down Down - - c", 8, 1, 0.025, true, "2.96V"},
        {"+ + + + Up -", 10, 4.7, 0.0025, false, "6.3V"},  // 4.7 s at 100 ms/div: the curve only starts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(ChargeTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(field(s, 9, 73, 6), c.level);
        // The rounded percentages are meant here, not 1 - 1/e. At 10 V the charging level is 28 x
        // 6.3 = 176 pixels up, row 139, one row below the curve's own point at t = CR.
        const double level = c.volts * (c.discharging ? 0.37 : 0.63);
        const int level_y = 315 - static_cast<int>(std::lround(28 * level));
        // Columns 36 and 435 are the first and last of the 400 curve pixels, so the line must
        // reach both ends.
        EXPECT_EQ(pixel_at(s, 36, level_y), LightCyan);
        EXPECT_EQ(pixel_at(s, 435, level_y), LightCyan);
        // Pixel 1 stands for t = 0, hence i - 1 in the time. Pixel 41 is 40 x 0.025 = 1 second,
        // exactly one CR in the first two cases.
        for (int i : {1, 20, 41, 120, 400}) {
            const int y = curve_y(c.volts, (i - 1) * c.seconds_per_pixel, c.cr, c.discharging);
            EXPECT_EQ(pixel_at(s, 35 + i, y), White) << "at pixel " << i;
        }
    }
}

TEST(CapacitorCharge, RedrawLeavesNoTraceOfTheOldCurve) {
    const CourseRun entry = run_topic(ChargeTopic, "");
    // Each script must bring back both the settings and the highlighted row, because the whole
    // picture is compared with the entry screen. What then differs was left by a drawing in
    // between.
    for (const char* keys : {"c c", "Down Down - + Up Up", "+ + + + Down / / / * * * Up - - - -", "Up - + Down"}) {
        SCOPED_TRACE(keys);
        const CourseRun again = run_topic(ChargeTopic, keys);
        EXPECT_TRUE(same_pixels(*entry.screen, *again.screen));
    }
}

TEST(CapacitorCharge, EntryScreenAndLegends) {
    const CourseRun run = run_topic(ChargeTopic, "");
    const Screen& s = *run.screen;
    EXPECT_EQ(text_at(s, 2, 10, 47), "CHARGE FORMULA:    Vc = Vs * (1 - EXP(-t / CR))");
    EXPECT_EQ(text_at(s, 19, 67, 7), "0V \x18 Vs");
    EXPECT_EQ(text_at(s, 13, 60, 13), "C \x18 \x19 + - * /") << "the legend shows the arrow keys";
    EXPECT_EQ(text_at(s, 12, 60, 16), "CONTROLS: M MENU");
    EXPECT_EQ(ink_colour(s, 12, 70), Yellow);
    EXPECT_EQ(text_at(s, 2, 60, 16), "C =   1.0  " + Micro + "F   ");
    EXPECT_EQ(text_at(s, 3, 66, 12), "1.0  Megohms");
    EXPECT_EQ(text_at(s, 7, 60, 15), "TIME CONSTANT =");
    EXPECT_EQ(ink_colour(s, 7, 60), LightGreen);
    EXPECT_EQ(text_at(s, 2, 2, 5), "VOLTS");
    EXPECT_EQ(text_at(s, 24, 58, 4), "TIME");
    EXPECT_EQ(text_at(s, 3, 2, 2), "10");
    EXPECT_EQ(text_at(s, 23, 2, 2), " 0");
    for (const char* label : {"Vs", "0V"}) EXPECT_NE(row_text(s, std::string(label) == "Vs" ? 15 : 22).find(label), std::string::npos);
    EXPECT_EQ(pixel_at(s, 35, 315), White) << "the curve starts at the origin";
    // One division right of the origin (35 + 40) and one volt up (315 - 28).
    EXPECT_EQ(pixel_at(s, 75, 287), DarkGrey) << "a grid dot";
    EXPECT_GOLDEN(s, "passives/capacitor_charge");
    const CourseRun discharge = run_topic(ChargeTopic, "c Down Down -");
    // The trailing blanks matter: this formula is shorter than the charging one and has to wipe
    // out its end.
    EXPECT_EQ(text_at(*discharge.screen, 2, 10, 47), "DISCHARGE FORMULA: Vc = Vs * (EXP(-t / CR))    ");
    EXPECT_EQ(text_at(*discharge.screen, 19, 67, 7), "Vs \x19 0V");
    EXPECT_GOLDEN(*discharge.screen, "passives/capacitor_discharge");
}

TEST(CapacitorCharge, HighlightWrapsAndMenuLeaves) {
    // Gives the selected row 1 to 4, 0 for none and -1 for more than one. Row r is text row r + 1,
    // whose 14 pixel lines start at y = 14 r, so the probe is near its middle; x = 464 and 511 are
    // the outer edges of text columns 59 to 64.
    const auto highlighted = [](const Screen& s) {
        int found = 0;
        for (int r = 1; r <= 4; ++r)
            if (pixel_at(s, 464, 14 * r + 7) == White && pixel_at(s, 511, 14 * r + 7) == White) found = found ? -1 : r;
        return found;
    };
    EXPECT_EQ(highlighted(*run_topic(ChargeTopic, "").screen), 1);
    EXPECT_EQ(highlighted(*run_topic(ChargeTopic, "Up").screen), 4);
    EXPECT_EQ(highlighted(*run_topic(ChargeTopic, "Up Down Down").screen), 2);
    EXPECT_EQ(highlighted(*run_topic(ChargeTopic, "Down Down Down Down").screen), 1);
    EXPECT_EQ(run_topic(ChargeTopic, "+ M").started, "VLABMENU");
}

}  // namespace
}  // namespace vlab::test
