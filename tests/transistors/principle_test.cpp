// Topic 1 of VLABD001, transistor principles: the screen's texts, the two
// panels and the read-outs after each key, read back from the pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/golden.h"
#include "transistor_screen.h"

namespace vlab::test {
namespace {

struct Piece {
    Colour colour;
    const char* text;
};
struct TextLine {
    int row;
    int column;
    std::vector<Piece> pieces;  // printed one after the other on the row
};

const TextLine ScreenTexts[] = {
    {2, 26, {{LightCyan, "TRANSISTORS - BASIC PRINCIPLES"}}},
    {2, 70, {{LightCyan, "MENU "}, {Yellow, "<M>"}}},
    {24, 4, {{LightGreen, "CONTROLS:  "}, {LightCyan, "BASE CURRENT:"}, {Yellow, " * / + -   "}, {LightCyan, " hfe: "},
             {Yellow, "up/dn arrows   "}, {LightCyan, " hfe SET FOR "}, {Yellow, "100"}}},
    {3, 4, {{LightGreen, "A transistor's gain factor"}, {Yellow, " (hfe) "}, {LightGreen, "is the ratio of the current flowing into"}}},
    {4, 4, {{Yellow, "(NPN type)"}, {LightGreen, " or out of "}, {Yellow, "(PNP type)"}, {LightGreen, " its base "}, {Yellow, "(b)"},
            {LightGreen, " and that flowing between its"}}},
    {5, 4, {{LightGreen, "collector "}, {Yellow, "(c)"}, {LightGreen, " and emitter "}, {Yellow, "(e)"},
            {LightGreen, ", e.g.: an hfe of 100 means that a base"}}},
    {6, 4, {{LightGreen, "current of 1mA will cause a collector-emitter current of 100mA. Transistor"}}},
    {7, 4, {{LightGreen, "gain and power handling are fixed during manufacture and vary between"}}},
    {8, 4, {{LightGreen, "types. Note the different current flow directions for NPN and PNP."}}},
    {9, 4, {{LightGreen, "Arrows "}, {Yellow, "Vc, Vb, Ve"}, {LightGreen, " are voltage notations. Red arrows are current direction."}}},
    {19, 4, {{LightGreen, "For transistors manufactured from"}, {Yellow, " silicon:"}}},
    {20, 4, {{LightGreen, "Collector-emitter current will only flow if the voltage on the base is"}}},
    {21, 4, {{Yellow, "(NPN type):"}, {LightGreen, " about 0.6V"}, {Yellow, " above"}, {LightGreen, " the emitter voltage"}}},
    {22, 4, {{Yellow, "(PNP type):"}, {LightGreen, " about 0.6V"}, {Yellow, " below"}, {LightGreen, " the emitter voltage"}}},
    // NPN panel: current through c to e, through b to e, total ce + be.
    {11, 5, {{LightCyan, "Current through "}, {Yellow, "c"}, {LightCyan, " to "}, {Yellow, "e"}}},
    {14, 5, {{LightCyan, "Current through "}, {Yellow, "b"}, {LightCyan, " to "}, {Yellow, "e"}}},
    {17, 5, {{LightCyan, "Total current  "}, {Yellow, "ce"}, {LightCyan, " + "}, {Yellow, "be"}}},
    {12, 5, {{Yellow, "(Ic)"}}}, {15, 5, {{Yellow, "(Ib)"}}}, {18, 5, {{Yellow, "(Ie)"}}},
    {12, 25, {{LightCyan, "mA"}}}, {15, 25, {{LightCyan, "mA"}}}, {18, 25, {{LightCyan, "mA"}}},
    // PNP panel: total ec + eb, current through e to b, through e to c.
    {11, 43, {{LightCyan, "Total current  "}, {Yellow, "ec"}, {LightCyan, " + "}, {Yellow, "eb"}}},
    {14, 43, {{LightCyan, "Current through "}, {Yellow, "e"}, {LightCyan, " to "}, {Yellow, "b"}}},
    {17, 43, {{LightCyan, "Current through "}, {Yellow, "e"}, {LightCyan, " to "}, {Yellow, "c"}}},
    {12, 43, {{Yellow, "(Ie)"}}}, {15, 43, {{Yellow, "(Ib)"}}}, {18, 43, {{Yellow, "(Ic)"}}},
    {12, 63, {{LightCyan, "mA"}}}, {15, 63, {{LightCyan, "mA"}}}, {18, 63, {{LightCyan, "mA"}}},
    {10, 30, {{Yellow, "NPN TYPE"}}}, {10, 68, {{Yellow, "PNP TYPE"}}},
};

// The read-out boxes' top and bottom edges run along the first pixel line
// of text rows 11, 13, 14, 16, 17 and 19; for reading the texts beneath
// them those lines are blanked in a copy.
constexpr int BoxEdgeLines[] = {140, 168, 182, 210, 224, 252};

std::unique_ptr<Screen> without_box_edges(const Screen& s) {
    auto copy = copy_screen(s);
    for (int y : BoxEdgeLines)
        for (int x = 0; x < ScreenWidth; ++x) copy->pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = 0;
    return copy;
}

const Screen& principle_screen() {
    static const CourseRun run = run_course_program("VLABD001", "Enter");
    return *run.screen;
}

TEST(TransistorPrinciple, EveryTextAtItsPlaceInItsColour) {
    const auto copy = without_box_edges(principle_screen());
    const Screen& readable = *copy;
    for (const TextLine& line : ScreenTexts) {
        int column = line.column;
        for (const Piece& piece : line.pieces) {
            EXPECT_TRUE(shows_text(readable, line.row, column, piece.text, piece.colour));
            column += static_cast<int>(std::string(piece.text).size());
        }
    }
}

TEST(TransistorPrinciple, PanelsFramesWiresAndCurrentArrows) {
    const Screen& s = principle_screen();
    struct Box {
        int x1, y1, x2, y2;
    };
    for (const Box& b : {Box{24, 140, 216, 168}, Box{24, 182, 216, 210}, Box{24, 224, 216, 252},
                         Box{328, 140, 520, 168}, Box{328, 182, 520, 210}, Box{328, 224, 520, 252}}) {
        for (int x = b.x1; x <= b.x2; x += 8) {
            EXPECT_EQ(pixel_at(s, x, b.y1), White) << x << "," << b.y1;
            EXPECT_EQ(pixel_at(s, x, b.y2), White) << x << "," << b.y2;
        }
        EXPECT_EQ(pixel_at(s, b.x1, (b.y1 + b.y2) / 2), White);
        EXPECT_EQ(pixel_at(s, b.x2, (b.y1 + b.y2) / 2), White);
    }
    // Each wire runs unbroken from its box into the symbol's lead; at the
    // collector, base and emitter it is lit all the way (white wire and lead,
    // or the red current arrow on it).
    struct Wire {
        int x1, y1, x2, y2;
    };
    const Wire wires[] = {
        {216, 154, 292, 154}, {292, 154, 292, 182}, {216, 196, 276, 196},
        {216, 238, 292, 238}, {292, 210, 292, 238},
        {520, 154, 596, 154}, {596, 154, 596, 184}, {520, 196, 580, 196},
        {520, 238, 596, 238}, {596, 212, 596, 238},
    };
    for (const Wire& w : wires)
        for (int x = w.x1; x <= w.x2; ++x)
            for (int y = w.y1; y <= w.y2; ++y) EXPECT_NE(pixel_at(s, x, y), Black) << "wire pixel " << x << "," << y;

    // Arrow blocks: 9 x 17, pointing right (apex at the right) or left.
    struct Arrow {
        int x, y;
        bool right;
    };
    for (const Arrow& a : {Arrow{229, 146, true}, Arrow{229, 188, true}, Arrow{229, 230, false},
                           Arrow{533, 146, true}, Arrow{533, 188, false}, Arrow{533, 230, false}}) {
        const int apex_x = a.right ? a.x + 8 : a.x, base_x = a.right ? a.x : a.x + 8;
        EXPECT_EQ(pixel_at(s, apex_x, a.y + 8), LightRed) << a.x << "," << a.y;
        EXPECT_EQ(pixel_at(s, base_x, a.y + 1), LightRed) << a.x << "," << a.y;
        EXPECT_EQ(pixel_at(s, base_x, a.y + 15), LightRed) << a.x << "," << a.y;
        EXPECT_EQ(pixel_at(s, apex_x, a.y + 1), Black) << a.x << "," << a.y;
    }
    // The symbols' circles, yellow, left and right of each device.
    EXPECT_EQ(pixel_at(s, 238 + 31, 158 + 38), Yellow);
    EXPECT_EQ(pixel_at(s, 542 + 31, 160 + 36), Yellow);
    EXPECT_GOLDEN(s, "transistors/principle");
}

struct Readouts {
    const char* keys;  // after "Enter" in the menu
    const char* ib;
    const char* ic;
    const char* ie;
    const char* hfe;  // as shown at the end of the controls line
};

// Worked out by hand: Ic = Ib x hfe, Ie = Ib + Ic.
const Readouts ReadoutCases[] = {
    {"", "1", "100", "101", "100"},
    {"+", "2", "200", "202", "100"},
    {"+ + +", "4", "400", "404", "100"},
    {"+ x Space Left +", "3", "300", "303", "100"},
    {"+ Up", "2", "220", "222", "110"},
    {"+ Up Up Down", "2", "220", "222", "110"},
    {"-", "0", "0", "0", "100"},
    {"- -", "0", "0", "0", "100"},
    {"- - +", "1", "100", "101", "100"},
    {"+ + + + /", "0", "0", "0", "100"},
    {"*", "11", "1100", "1111", "100"},
    {"* * /", "11", "1100", "1111", "100"},
    {"* Down", "11", "990", "1001", "90"},
    {"Up", "1", "110", "111", "110"},
    {"Down", "1", "90", "91", "90"},
    {"+ + M Enter", "1", "100", "101", "100"},
};

void expect_readouts(const Screen& s, const std::string& ib, const std::string& ic, const std::string& ie,
                     const std::string& hfe) {
    auto field = [](const std::string& text) { return std::string(8 - text.size(), ' ') + text; };
    // NPN: Ic, Ib, Ie down the panel; PNP: Ie, Ib, Ic.
    EXPECT_TRUE(shows_text(s, 12, 16, field(ic), Yellow));
    EXPECT_TRUE(shows_text(s, 15, 16, field(ib), Yellow));
    EXPECT_TRUE(shows_text(s, 18, 16, field(ie), Yellow));
    EXPECT_TRUE(shows_text(s, 12, 54, field(ie), Yellow));
    EXPECT_TRUE(shows_text(s, 15, 54, field(ib), Yellow));
    EXPECT_TRUE(shows_text(s, 18, 54, field(ic), Yellow));
    std::string setting = " " + hfe;
    setting.resize(8, ' ');
    EXPECT_TRUE(shows_text(s, 24, 72, setting, Yellow));
}

TEST(TransistorPrinciple, ReadoutsAfterEachKey) {
    for (const Readouts& c : ReadoutCases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABD001", std::string("Enter ") + c.keys);
        EXPECT_EQ(run.started, "");
        expect_readouts(*run.screen, c.ib, c.ic, c.ie, c.hfe);
    }
}

TEST(TransistorPrinciple, HfeStopsAt1000And10AndIsReprintedEachTime) {
    struct Case {
        std::string keys;
        const char* ic;
        const char* ie;
        const char* hfe;
    };
    const Case cases[] = {
        {repeated("Up", 90), "1000", "1001", "1000"},
        {repeated("Up", 95), "1000", "1001", "1000"},
        {repeated("Down", 9), "10", "11", "10"},
        {repeated("Down", 12), "10", "11", "10"},
        {repeated("Up", 95) + repeated("Down", 1), "990", "991", "990"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABD001", "Enter " + c.keys);
        expect_readouts(*run.screen, "1", c.ic, c.ie, c.hfe);
    }
}

TEST(TransistorPrinciple, LongReadoutsGetFewerDigitsNeverACutText) {
    // Ib = 1 + 1000 x 10 = 10001 mA, hfe 1000: Ic = 10001000 = 1.0001E+07,
    // Ie = 10011001 = 1.0011E+07. Neither fits the 8-character field with
    // its digits, so both show the value to fewer digits: 1E+07, not the
    // false "0001E+07" of a text cut from the left.
    const CourseRun run = run_course_program("VLABD001", "Enter " + repeated("*", 1000) + repeated("Up", 90));
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 15, 16, "   10001", Yellow));
    for (const auto& [row, column] : {std::pair{12, 16}, {18, 16}, {12, 54}, {18, 54}})
        EXPECT_TRUE(shows_text(s, row, column, "   1E+07", Yellow)) << row << "," << column;
    // The fields stay within their columns: the blank before "mA" is kept.
    EXPECT_EQ(text_at(s, 12, 24, 3), " mA");
    EXPECT_EQ(text_at(s, 12, 62, 3), " mA");
}

}  // namespace
}  // namespace vlab::test
