// The Ohm's-law screen of VLABB001 as the student sees it: the entry
// drawing, the twelve formulas, value stepping, the unit scale, the two
// highlights, the self-test and the way out. Expected read-outs were worked
// out separately in single precision from the initial presets (10 V, 1 mA,
// 4700 ohms, 1 W) and, for the self-test, from the seeded random sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lessons/ohms/ohms_lesson.h"
#include "ohms_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

std::string repeated(const std::string& token, int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += token + " ";
    return keys;
}

// Label fields of the circuit: (row, column, width, right-justified).
struct Field {
    int row, column;
    std::size_t width;
    bool right;
};
constexpr Field VoltageLabel{8, 51, 24, false};
constexpr Field CurrentLabel{4, 34, 24, false};
constexpr Field ResistanceLabel{8, 34, 13, true};
constexpr Field PowerLabel{11, 34, 14, false};

::testing::AssertionResult field_reads(const Screen& s, const Field& f, const std::string& text) {
    return reads(s, f.row, f.column, f.right ? right_aligned(text, f.width) : padded(text, f.width));
}

// Points inside the six triangle regions (away from the letters):
// triangle 1 top, lower left, lower right, then triangle 2 likewise.
constexpr int RegionPoints[6][2] = {{100, 205}, {60, 250}, {140, 250}, {100, 275}, {60, 320}, {140, 320}};

TEST(OhmsLawEntry, ShowsTitleKeyListPresetsAndExample) {
    const auto run = run_ohms("");
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());
    EXPECT_EQ(s.background, Blue);

    EXPECT_TRUE(reads(s, 1, 28, "OHM'S LAW AND RELATIONSHIPS"));
    EXPECT_TRUE(cell_shows(s, 1, 28, 'O', LightCyan, Black));
    const char* key_list[5] = {"C CURRENT", "E ELECTRONS", "X SCALE", "S SELFTEST", "M MENU"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(reads(s, 2 + k, 64, key_list[k]));
        EXPECT_TRUE(cell_shows(s, 2 + k, 64, static_cast<unsigned char>(key_list[k][0]), LightCyan, Black));
        EXPECT_TRUE(cell_shows(s, 2 + k, 66, static_cast<unsigned char>(key_list[k][2]), White, Black));
    }

    // V = I x R: I and R are the adjustable inputs, V and P have no value.
    EXPECT_TRUE(reads(s, 2, 5, "PRESET VALUES"));
    EXPECT_TRUE(reads(s, 3, 5, "  V           "));
    EXPECT_TRUE(reads(s, 4, 5, "# I"));
    EXPECT_TRUE(reads(s, 4, 9, " .001A    "));
    EXPECT_TRUE(reads(s, 5, 5, "# "));
    EXPECT_TRUE(reads(s, 5, 9, " 4700R    "));
    EXPECT_TRUE(reads(s, 6, 5, "  P           "));
    EXPECT_TRUE(reads(s, 7, 5, "# = ADJUSTABLE"));
    EXPECT_TRUE(reads(s, 9, 5, "VALUE CONTROLS:"));
    EXPECT_TRUE(reads(s, 10, 5, "V I R P + - * /"));
    EXPECT_TRUE(reads(s, 11, 5, "FORMULA CONTROLS:"));
    EXPECT_TRUE(reads(s, 12, 5, "KEYBOARD ARROWS"));

    // EXAMPLE stands over the start of "ANSWER =", keeping its "=".
    EXPECT_TRUE(reads(s, 13, 29, "EXAMPLE=  "));
    EXPECT_TRUE(cell_shows(s, 13, 29, 'E', LightCyan, Black));
    EXPECT_TRUE(reads(s, 14, 29, padded("V = .001A  x 4700R  = 4.7V", 47)));
    EXPECT_TRUE(cell_shows(s, 14, 29, 'V', White, Black));
    EXPECT_TRUE(field_reads(s, CurrentLabel, " .001A "));
    EXPECT_TRUE(field_reads(s, ResistanceLabel, " 4700R "));
    EXPECT_TRUE(field_reads(s, VoltageLabel, " 4.7V"));
    EXPECT_TRUE(field_reads(s, PowerLabel, ""));
    EXPECT_TRUE(reads(s, 3, 28, std::string(30, ' ')));
}

TEST(OhmsLawEntry, ShowsTheFormulaPanel) {
    const auto run = run_ohms("");
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 16, 29, "OHM'S LAW     POWER         RELATIONSHIPS"));
    EXPECT_TRUE(cell_shows(s, 16, 29, 'O', LightCyan, Black));
    // Row 17 holds the highlight of V = I x R (read back inverted); its
    // block reaches one pixel into the next cell and the next row.
    EXPECT_TRUE(reads(s, 17, 28, " V = I x R "));
    EXPECT_TRUE(reads(s, 17, 41, "P = I x V   V = √(PxR)  I = √(P/R)"));
    EXPECT_TRUE(reads(s, 18, 41, "I = P / V   R = P / I²  P = V² / R"));
    EXPECT_TRUE(reads(s, 19, 29, "R = V / I   V = P / I   R = V² / P  P = I² x R"));
    EXPECT_TRUE(reads(s, 20, 28, std::string(48, ' ')));
    EXPECT_TRUE(reads(s, 21, 29, "where :"));
    EXPECT_TRUE(reads(s, 22, 29, "V = P.D. IN VOLTS    R = RESISTANCE IN OHMS"));
    EXPECT_TRUE(reads(s, 23, 29, "I = CURRENT IN AMPS  P = POWER IN WATTS"));
    EXPECT_TRUE(cell_shows(s, 23, 29, 'I', White, Black));
}

TEST(OhmsLawEntry, DrawsCircuitBoxesAndTriangles) {
    const auto run = run_ohms("");
    const Screen& s = *run.screen;
    struct Point {
        int x, y;
        Colour colour;
    };
    const Point points[] = {
        {491, 50, LightGreen},  {603, 88, LightGreen},  // key box
        {211, 180, LightGreen}, {400, 199, LightGreen},  // example box
        {211, 250, LightGreen}, {603, 329, LightGreen},  // formula panel box
        {27, 50, LightGreen},   {155, 102, LightGreen},  // preset box
        {300, 56, White},  {300, 154, White}, {243, 70, White}, {243, 140, White}, {387, 70, White}, {387, 140, White},  // loop
        {243, 100, Black},  {387, 101, Yellow},  // the battery's gap, the zig-zag crossing x 387
        {230, 84, Yellow},  {240, 126, Yellow}, {257, 75, Yellow}, {258, 133, Yellow},  // battery plates, + and -
        {395, 89, Yellow},  {379, 113, Yellow},  // zig-zag corners
        {395, 56, Yellow},  {399, 56, Black},   {427, 154, Yellow}, {419, 130, Yellow}, {423, 147, Yellow},  // voltage arrow
        {100, 196, Yellow}, {40, 256, Yellow},  {160, 256, Yellow}, {100, 250, Yellow}, {100, 266, Yellow}, {100, 320, Yellow},  // triangles
    };
    for (const Point& p : points) EXPECT_EQ(pixel_at(s, p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    EXPECT_TRUE(cell_shows(s, 16, 13, 'V', Yellow, Red));  // in the red region of the result
    EXPECT_GOLDEN(s, "ohms/entry");

    // With a root formula no region is painted and every letter reads plainly.
    const auto unpainted = run_ohms("Right Right");
    const char letters[6][4] = {{16, 13, 'V'}, {18, 10, 'I'}, {18, 16, 'R'}, {21, 13, 'P'}, {23, 10, 'I'}, {23, 16, 'V'}};
    for (const auto& l : letters)
        EXPECT_TRUE(cell_shows(*unpainted.screen, l[0], l[1], static_cast<unsigned char>(l[2]), Yellow, Black));
}

// What each formula shows with the initial presets at scale 0.
struct FormulaView {
    const char* line;
    const char* v;  // circuit labels; "" for a blank field
    const char* i;
    const char* r;
    const char* p;
    const char* inputs;  // the quantities marked "# "
    Colour regions[6];   // colours of the six triangle regions
};
const FormulaView Formulas[12] = {
    {"V = .001A  x 4700R  = 4.7V", " 4.7V", " .001A ", " 4700R ", "", "IR", {Red, Cyan, Cyan, Black, Black, Black}},
    {"I = 10V / 4700R  = 2.12766E-03A ", " 10V", " 2.12766E-03A ", " 4700R ", "", "VR", {Cyan, Red, Cyan, Black, Black, Black}},
    {"R = 10V / .001A  = 10000R ", " 10V", " .001A ", " 10000R ", "", "VI", {Cyan, Cyan, Red, Black, Black, Black}},
    {"P = .001A  x 10V = .01W ", " 10V", " .001A ", "", " .01W ", "IV", {Black, Black, Black, Red, Cyan, Cyan}},
    {"I = 1W  / 10V = .1A ", " 10V", " .1A ", "", " 1W ", "PV", {Black, Black, Black, Cyan, Red, Cyan}},
    {"V = 1W  / .001A  = 999.9999V", " 999.9999V", " .001A ", "", " 1W ", "PI", {Black, Black, Black, Cyan, Cyan, Red}},
    {"V = √(1W  x 4700R ) = 68.55655V", " 68.55655V", "", " 4700R ", "1W ", "PR", {Black, Black, Black, Black, Black, Black}},
    {"R = 1W  / .001²A  = 999999.9R ", "", " .001A ", " 999999.9R ", " 1W ", "PI", {Black, Black, Black, Black, Black, Black}},
    {"R = 10²V / 1W  = 100R ", " 10V", "", " 100R ", " 1W ", "VP", {Black, Black, Black, Black, Black, Black}},
    {"I = √(1W  / 4700R ) = .0145865A ", "", " .0145865A ", " 4700R ", "1W ", "PR", {Black, Black, Black, Black, Black, Black}},
    {"P = 10²V / 4700R  = .0212766W ", " 10V", "", " 4700R ", " .0212766W ", "VR", {Black, Black, Black, Black, Black, Black}},
    {"P = .001²A  x 4700R  = .0047W ", "", " .001A ", " 4700R ", " .0047W ", "IR", {Black, Black, Black, Black, Black, Black}},
};
// The panel text of each formula, at row 17 + f mod 3, column 29 + 12 (f div 3).
const char* PanelTexts[12] = {"V = I x R", "I = V / R",  "R = V / I",  "P = I x V",  "I = P / V",  "V = P / I",
                              "V = √(PxR)", "R = P / I²", "R = V² / P", "I = √(P/R)", "P = V² / R", "P = I² x R"};

void expect_formula_screen(const Screen& s, int f) {
    const FormulaView& view = Formulas[f];
    EXPECT_TRUE(reads(s, 14, 29, padded(view.line, 47)));
    EXPECT_TRUE(field_reads(s, VoltageLabel, view.v));
    EXPECT_TRUE(field_reads(s, CurrentLabel, view.i));
    EXPECT_TRUE(field_reads(s, ResistanceLabel, view.r));
    EXPECT_TRUE(field_reads(s, PowerLabel, view.p));
    const std::string letters = "VIRP";
    const char* presets[4] = {" 10V", " .001A", " 4700R", " 1W"};
    for (int q = 0; q < 4; ++q) {
        const bool input = std::string(view.inputs).find(letters[static_cast<std::size_t>(q)]) != std::string::npos;
        EXPECT_TRUE(reads(s, 3 + q, 5, input ? "# " : "  ")) << "marker of " << letters[static_cast<std::size_t>(q)];
        EXPECT_TRUE(reads(s, 3 + q, 9, padded(input ? presets[q] : "", 10)));
    }
    for (int region = 0; region < 6; ++region)
        EXPECT_EQ(pixel_at(s, RegionPoints[region][0], RegionPoints[region][1]), view.regions[region])
            << "triangle region " << region;
    // Exactly the formula's own panel entry is highlighted (the blank cell
    // before it inverted to white), and its text reads back through it.
    for (int g = 0; g < 12; ++g)
        EXPECT_EQ(cell_centre(s, 17 + g % 3, 28 + 12 * (g / 3)), g == f ? White : Black) << "highlight of formula " << g;
    EXPECT_TRUE(reads(s, 17 + f % 3, 29 + 12 * (f / 3), PanelTexts[f]));
}

TEST(OhmsLawFormulas, CursorKeysPickEachFormulaHeldAtTheEnds) {
    struct Case {
        const char* keys;
        int f;
    };
    const Case cases[] = {
        {"", 0},
        {"Down", 1},
        {"Down Down", 2},
        {"Down Down Down", 3},  // the top of the next panel column
        {"Right", 3},
        {"Right Down", 4},
        {"Right Down Down", 5},
        {"Right Right", 6},
        {"Right Right Down", 7},
        {"Right Right Down Down", 8},
        {"Right Right Right", 9},
        {"Right Right Right Down", 10},
        {"Right Right Right Down Down", 11},
        {"Right Right Right Right", 11},       // from 9: held at 11
        {"Right Right Right Down Right", 11},  // from 10
        {"Right Right Right Down Down Down Right", 11},
        {"Right Right Right Left", 6},
        {"Right Up", 2},
        {"Down Left", 0},  // held at 0, not -2
        {"Up Left", 0},
        {"Home End PgUp PgDn Del Ins F1 Down", 1},  // other extended keys do nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        const auto run = run_ohms(c.keys);
        expect_formula_screen(*run.screen, c.f);
    }
}

TEST(OhmsLawFormulas, HighlightInvertsTheFormulaAndPutsTheOldOneBack) {
    const auto run = run_ohms("Right");
    const Screen& s = *run.screen;
    EXPECT_TRUE(cell_shows(s, 17, 41, 'P', Black, White));  // P = I x V, inverted
    EXPECT_TRUE(cell_shows(s, 17, 40, ' ', Black, White));
    EXPECT_TRUE(cell_shows(s, 17, 29, 'V', White, Black));  // V = I x R, plain again
    EXPECT_TRUE(reads(s, 17, 28, " V = I x R  "));
    EXPECT_TRUE(reads(s, 18, 29, "I = V / R"));
    // Right beyond 11 leaves the screen as it is.
    const auto at_end = run_ohms("Right Right Right Right");
    const auto beyond = run_ohms("Right Right Right Right Right Right");
    EXPECT_TRUE(same_pixels(*at_end.screen, *beyond.screen));
}

TEST(OhmsLawValues, ValueKeysStepTheSelectedQuantity) {
    struct Case {
        const char* keys;
        const char* line;
        int row;  // the preset list row of the stepped quantity
        const char* preset;
    };
    const std::string plus99 = repeated("+", 99);
    const std::string volts_down = "Down V " + repeated("/", 8);
    const Case cases[] = {
        {"+", "V = .002A  x 4700R  = 9.400001V", 4, " .002A"},
        {"- - +", "V = .002A  x 4700R  = 9.400001V", 4, " .002A"},  // n held at 1
        {plus99.c_str(), "V = .1A  x 4700R  = 470V", 4, " .1A"},     // 99 becomes 100
        {"I / / / /", "V = .000001A  x 4700R  = .0047V", 4, " .000001A"},  // exponent held at -6
        {"* * * * *", "V = 10A  x 4700R  = 47000V", 4, " 10A"},            // held at 1
        {"R *", "V = .001A  x 47000R  = 47V", 5, " 47000R"},
        {"r * * * *", "V = .001A  x 2200000R  = 2200V", 5, " 2200000R"},  // index 153 at most
        {"R / / /", "V = .001A  x 4.7R  = .0047V", 5, " 4.7R"},
        {"R / / / /", "V = .001A  x 1R  = .001V", 5, " 1R"},  // index 1 at least
        {"R / + + + + + + +", "V = .001A  x 910R  = .91V", 5, " 910R"},
        {"R * * + + + + + + +", "V = .001A  x 910000R  = 910.0001V", 5, " 910000R"},
        {volts_down.c_str(), "I = .000001V / 4700R  = 2.12766E-10A ", 3, " .000001V"},
        {"Right Down P +", "I = 2W  / 10V = .2A ", 6, " 2W"},
        {"Right Down p + V *", "I = 2W  / 10V = .2A ", 6, " 2W"},  // "*" on e = 1 still shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        const auto run = run_ohms(c.keys);
        EXPECT_TRUE(reads(*run.screen, 14, 29, padded(c.line, 47)));
        EXPECT_TRUE(reads(*run.screen, c.row, 9, padded(c.preset, 10)));
    }
}

// The decimal text of a preferred value moved g decades up: "9.1", 2 -> "910".
std::string decades_up(const std::string& value, int g) {
    std::string digits = value;
    std::size_t point = digits.find('.');
    if (point == std::string::npos) point = digits.size();
    else digits.erase(point, 1);
    point += static_cast<std::size_t>(g);
    if (digits.size() < point) digits.append(point - digits.size(), '0');
    return point == digits.size() ? digits : digits.substr(0, point) + "." + digits.substr(point);
}

TEST(OhmsLawValues, ResistanceTableHoldsThePreferredValuesExactly) {
    const char* decade[24] = {"1",   "1.1", "1.2", "1.3", "1.5", "1.6", "1.8", "2",   "2.2", "2.4", "2.7", "3",
                              "3.3", "3.6", "3.9", "4.3", "4.7", "5.1", "5.6", "6.2", "6.8", "7.5", "8.2", "9.1"};
    OhmsTables tables;
    build_resistance_table(tables);
    for (int g = 0; g <= 8; ++g)
        for (int h = 1; h <= 24; ++h) {
            // The nearest single-precision value of the decimal, as strtof reads it.
            const std::string text = decades_up(decade[h - 1], g);
            EXPECT_EQ(tables.ResistanceTable[static_cast<std::size_t>(24 * g + h)], std::strtof(text.c_str(), nullptr))
                << "entry " << 24 * g + h << " (" << text << ")";
        }
    EXPECT_EQ(tables.ResistanceTable[144], 910000.0f);
    EXPECT_EQ(tables.ResistanceTable[ResistanceEntries], 1e9f);
}

TEST(OhmsLawValues, SelectingMovesTheQuantityHighlight) {
    struct Case {
        const char* keys;
        int row;  // of the highlighted letter, column 7
        char letter;
    };
    const Case cases[] = {{"", 4, 'I'}, {"V", 3, 'V'}, {"r", 5, 'R'}, {"P", 6, 'P'}, {"P i", 4, 'I'}, {"v V", 3, 'V'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
        const auto run = run_ohms(c.keys);
        const Screen& s = *run.screen;
        EXPECT_TRUE(cell_shows(s, c.row, 7, static_cast<unsigned char>(c.letter), Black, White));
        // The other letters are plain: the bottom pixel row of their cell is 0.
        for (int row = 3; row <= 6; ++row) {
            if (row == c.row) continue;
            EXPECT_EQ(pixel_at(s, 49, (row - 1) * CellHeight + 13), Black) << "letter row " << row;
        }
    }
}

TEST(OhmsLawScale, XSwitchesReadOutsAndUnitWords) {
    const auto milli = run_ohms("X");
    const Screen& m = *milli.screen;
    EXPECT_TRUE(reads(m, 14, 29, padded("V = 1mA x 4.7kR = 4700mV", 47)));
    EXPECT_TRUE(field_reads(m, CurrentLabel, " 1mA"));
    EXPECT_TRUE(field_reads(m, ResistanceLabel, " 4.7kR"));
    EXPECT_TRUE(field_reads(m, VoltageLabel, " 4700mV"));
    EXPECT_TRUE(reads(m, 4, 9, padded(" 1mA", 10)));
    EXPECT_TRUE(reads(m, 5, 9, padded(" 4.7kR", 10)));
    EXPECT_TRUE(reads(m, 22, 29, "V = P.D. IN mV       R = RESISTANCE IN kR  "));
    EXPECT_TRUE(reads(m, 23, 29, "I = CURRENT IN mA    P = POWER IN mW   "));
    EXPECT_EQ(pixel_at(m, RegionPoints[0][0], RegionPoints[0][1]), Red);
    EXPECT_GOLDEN(m, "ohms/scale_milli");

    const auto micro = run_ohms("x X");
    const Screen& u = *micro.screen;
    EXPECT_TRUE(reads(u, 14, 29, padded("V = 1000µA x .0047MR = 4700000µV", 47)));
    EXPECT_TRUE(field_reads(u, ResistanceLabel, " .0047MR"));
    EXPECT_TRUE(reads(u, 22, 29, "V = P.D. IN µV       R = RESISTANCE IN MR   "));
    EXPECT_TRUE(reads(u, 23, 29, "I = CURRENT IN µA    P = POWER IN µW   "));

    // With power as an input at scale 1: I = P / V.
    const auto power = run_ohms("X Right Down");
    EXPECT_TRUE(reads(*power.screen, 14, 29, padded("I = 1000mW / 10000mV = 100mA", 47)));
    EXPECT_TRUE(field_reads(*power.screen, PowerLabel, " 1000mW"));

    // A third X is back at scale 0, exactly as on entry.
    const auto back = run_ohms("X X X");
    const auto entry = run_ohms("");
    EXPECT_TRUE(same_pixels(*back.screen, *entry.screen));
}

TEST(OhmsLawSelfTest, AsksForARandomFormulaWithTheAnswerHidden) {
    const auto run = run_ohms("S", 1);
    const Screen& s = *run.screen;
    // From V = I x R the question is formula 7, R = P / I², with presets
    // drawn from the seeded sequence: I = 44 x 10^-2, P = 76 x 10^-1.
    EXPECT_TRUE(reads(s, 13, 29, "USING THE PRESET VALUES SHOWN, CALCULATE THE"));
    EXPECT_TRUE(reads(s, 14, 29, "RESISTANCE          PRESS [A] TO SHOW ANSWER   "));
    EXPECT_TRUE(cell_shows(s, 14, 29, 'R', White, Black));
    EXPECT_TRUE(cell_shows(s, 14, 49, 'P', LightCyan, Black));
    EXPECT_TRUE(reads(s, 3, 5, "  V           "));
    EXPECT_TRUE(reads(s, 4, 5, "# I"));
    EXPECT_TRUE(reads(s, 4, 9, padded(" .44A", 10)));
    EXPECT_TRUE(reads(s, 5, 9, std::string(10, ' ')));
    EXPECT_TRUE(reads(s, 6, 5, "# P  7.6W     "));
    // The answer and the circuit labels are printed in 0: nothing to read.
    EXPECT_TRUE(reads(s, 14, 39, std::string(10, ' ')));
    for (const Field& f : {VoltageLabel, CurrentLabel, ResistanceLabel, PowerLabel}) EXPECT_TRUE(field_reads(s, f, ""));
    for (int row = 16; row <= 23; ++row) EXPECT_TRUE(reads(s, row, 28, std::string(48, ' '))) << "panel row " << row;
    for (const auto& point : RegionPoints) EXPECT_EQ(pixel_at(s, point[0], point[1]), Black);
    EXPECT_GOLDEN(s, "ohms/selftest_question");
}

TEST(OhmsLawSelfTest, YAsksTheFormulaSevenPlacesOn) {
    struct Case {
        int questions;
        const char* name;
        const char* inputs;
    };
    const Case cases[] = {{1, "RESISTANCE", "PI"}, {2, "RESISTANCE", "VI"}, {3, "CURRENT   ", "PR"},
                          {4, "CURRENT   ", "PV"}, {5, "POWER     ", "IR"}, {6, "VOLTAGE   ", "PR"},
                          {7, "CURRENT   ", "VR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.questions) + " questions");
        const auto run = run_ohms("S " + repeated("y", c.questions - 1));
        EXPECT_TRUE(reads(*run.screen, 14, 29, std::string(c.name) + "          PRESS [A] TO SHOW ANSWER"));
        const std::string letters = "VIRP";
        for (int q = 0; q < 4; ++q) {
            const bool input = std::string(c.inputs).find(letters[static_cast<std::size_t>(q)]) != std::string::npos;
            EXPECT_TRUE(reads(*run.screen, 3 + q, 5, input ? "# " : "  "));
        }
    }
    // The second question's presets: V = 41 x 10^-3, I = 60 x 10^-5.
    const auto second = run_ohms("S Y");
    EXPECT_TRUE(reads(*second.screen, 3, 5, "# V  .041V    "));
    EXPECT_TRUE(reads(*second.screen, 4, 9, padded(" .0006A", 10)));
}

TEST(OhmsLawSelfTest, CursorKeysAndASecondSDoNothingInATest) {
    const auto question = run_ohms("S");
    for (const char* keys : {"S Right", "S Down Left Up", "S S"}) {
        SCOPED_TRACE(keys);
        EXPECT_TRUE(same_pixels(*run_ohms(keys).screen, *question.screen));
    }
    // Y and A outside a test do nothing either.
    const auto entry = run_ohms("");
    EXPECT_TRUE(same_pixels(*run_ohms("Y a").screen, *entry.screen));
}

TEST(OhmsLawSelfTest, AShowsTheAnswerAndHighlightsTheFormula) {
    // The third question: formula 9, I = root(P/R), P = 88 x 10^-3, R index 11.
    const auto run = run_ohms("S Y Y A");
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 13, 29, padded("ANSWER =", 44)));
    EXPECT_TRUE(reads(s, 14, 29, padded("I = √(.088W  / 2.7R ) = .1805342A ", 47)));
    EXPECT_TRUE(field_reads(s, CurrentLabel, " .1805342A "));
    EXPECT_TRUE(field_reads(s, PowerLabel, ".088W "));
    EXPECT_TRUE(field_reads(s, ResistanceLabel, " 2.7R "));
    EXPECT_TRUE(field_reads(s, VoltageLabel, ""));
    EXPECT_TRUE(reads(s, 16, 29, "OHM'S LAW     POWER         RELATIONSHIPS"));
    EXPECT_TRUE(reads(s, 17, 64, " I = √(P/R)"));
    EXPECT_EQ(cell_centre(s, 17, 64), White);
    EXPECT_EQ(cell_centre(s, 17, 28), Black);  // the entry highlight went with the panel
    EXPECT_TRUE(reads(s, 17, 29, "V = I x R"));
    EXPECT_GOLDEN(s, "ohms/answer_shown");

    // Back in normal mode the cursor keys work again: Left from 9 is 6.
    const auto left = run_ohms("S Y Y A Left");
    EXPECT_TRUE(reads(*left.screen, 14, 29, padded("V = √(.088W  x 2.7R ) = .4874423V", 47)));
    EXPECT_EQ(cell_centre(*left.screen, 17, 52), White);
    EXPECT_EQ(cell_centre(*left.screen, 17, 64), Black);
}

TEST(OhmsLawSelfTest, HiddenAnswerFollowsValuesAndScale) {
    // Formula 7 at scale 1, I stepped to 45 x 10^-2: the answer shows on A.
    const auto run = run_ohms("S I + X A");
    const Screen& s = *run.screen;
    EXPECT_TRUE(reads(s, 14, 29, padded("R = 7600mW / 450²mA = 3.753087E-02kR", 47)));
    EXPECT_TRUE(reads(s, 22, 41, "mV   "));
}

TEST(OhmsLawExit, MStartsTheMainMenu) {
    for (const char* keys : {"M", "m", "S M", "Right X m"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(run_ohms(keys).started, "VLABMENU");
    }
}

TEST(OhmsLawExit, HandOverLineChoosesTheTopic) {
    struct Case {
        const char* line;
        const char* title;  // at (1, column), or null: back to the main menu
        int column;
    };
    // Lines 0, 1 and 2 name the three topics; any number outside them goes
    // back to the main menu.
    const Case cases[] = {{"0", "OHM'S LAW AND RELATIONSHIPS", 28},
                          {"garbage", "OHM'S LAW AND RELATIONSHIPS", 28},
                          {"  0.2", "OHM'S LAW AND RELATIONSHIPS", 28},
                          {"1", "SCALE = 10 secs", 18},
                          {"2", "SINE WAVE VALUE RELATIONSHIPS", 13},
                          {"1.6", "SINE WAVE VALUE RELATIONSHIPS", 13},
                          {"3", nullptr, 0},
                          {"-1", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        const auto run = run_course_program("VLABB001", "", std::string(c.line));
        EXPECT_EQ(run.started, c.title ? "" : "VLABMENU");
        if (c.title) {
            EXPECT_TRUE(reads(*run.screen, 1, c.column, c.title));
        }
    }
}

}  // namespace
}  // namespace vlab::test
