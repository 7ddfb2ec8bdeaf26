// Topic 1 of VLABC001, the gate screen and its self-test, as the student
// sees it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "lessons/logic/logic_gates.h"
#include "logic_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Expected look and behaviour of one gate. A combination's index in outputs is 2 * B + A, so index
// 1 means A = 1 and B = 0; the same index picks the table row on the screen. Column and row anchor
// the drawing, and the other positions are offsets from them.
struct GateCase {
    const char* name;
    const char* outputs;  // Y for (B, A) = 00, 01, 10, 11
    int column, row;
};
// Written from the gates' definitions, not from the lesson's table.
constexpr GateCase Gates[] = {
    {"OR", "0111", 6, 4},   {"NOR", "1000", 26, 4},  {"XOR", "0110", 46, 4},
    {"XNOR", "1001", 66, 4}, {"AND", "0001", 6, 16}, {"NAND", "1110", 26, 16},
};

// Compares the lesson's table and its gate_output with the independent table above, so the screen
// tests below can rely on equal gate numbers and order.
TEST(LogicGates, OutputsFollowEachGatesTruthTable) {
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(Gates[g].name);
        EXPECT_EQ(LogicGates[g].name, Gates[g].name);
        EXPECT_EQ(LogicGates[g].logic_order, Gates[g].outputs);
        // Splits the index into its inputs: A is the low bit and B the high one, so 2 means A = 0,
        // B = 1.
        for (int v = 0; v < 4; ++v) EXPECT_EQ(gate_output(g, v & 1, v / 2), Gates[g].outputs[v] - '0');
    }
}

// The row of input combination v of gate g is inverted: its cell left of
// the "B" digit, unlit by any character, shows white.
bool input_row_marked(const Screen& s, int g, int v) {
    // The four input rows follow the header, so combination 0 stands four rows below the anchor.
    return pixel_in_cell(s, Gates[g].row + 4 + v, Gates[g].column, 2, 7) == White;
}
// The header band of the current gate's truth table is light blue.
bool gate_marked(const Screen& s, int g) {
    // Two pixel lines below the top of the header row, clear of the line ruled along that top. For
    // OR the probe is at (42, 86).
    return pixel_at(s, 8 * Gates[g].column - 6, 14 * Gates[g].row + 30) == LightBlue;
}
// The level digits A, B and Y beside gate g.
std::string levels(const Screen& s, int g) {
    // The order here is A, B, Y, while the table lists B before A. Combination 1 of NOR therefore
    // reads "100": A = 1, B = 0, Y = 0.
    const int c = Gates[g].column, r = Gates[g].row;
    return text_at(s, r - 1, c - 4, 1) + text_at(s, r + 1, c - 4, 1) + text_at(s, r, c + 13, 1);
}

// The truth table's top and header lines run along the top pixel line of
// the header row and of the first input row; a copy without them reads.
std::unique_ptr<Screen> without_table_lines(const Screen& s, int c, int r) {
    auto copy = copy_screen(s);
    // Each pixel of the two ruled lines takes the colour of the pixel below it, which removes the
    // line but keeps the cell's background. Without this the line would be part of the characters'
    // shapes in those rows and text_at could not match them. The screen under test is left as it
    // is.
    for (int y : {14 * r + 28, 14 * r + 42})
        for (int x = 8 * c - 8; x <= 8 * c + 64; ++x) set_pixel(*copy, x, y, pixel_at(s, x, y + 1));
    return copy;
}

// Checks title, table and body of one gate, but not which row or gate is marked, as that depends
// on the keys. The name is white on the gate screen and yellow once the self-test has completed
// the gate.
void expect_gate_drawn(const Screen& screen, int g, Colour name_colour) {
    SCOPED_TRACE(Gates[g].name);
    const int c = Gates[g].column, r = Gates[g].row;
    const auto view = without_table_lines(screen, c, r);
    const Screen& s = *view;
    const std::string title = std::string(Gates[g].name) + " GATE";
    // XNOR is the one title that starts a column further left. Column c + 1 still falls on a
    // letter of it, so the colour check below serves all six.
    EXPECT_EQ(text_at(s, r - 3, g == 3 ? c : c + 1, static_cast<int>(title.size())), title);
    EXPECT_EQ(ink_colour(s, r - 3, c + 1), name_colour);
    // The line before the Y column runs through the blank cell before "Y".
    EXPECT_EQ(text_at(s, r + 3, c + 1, 5) + text_at(s, r + 3, c + 7, 1), "B  A Y");
    // B stands on the left and A on the right, in the order of the characters in outputs.
    const char* inputs[] = {"0  0", "0  1", "1  0", "1  1"};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(text_at(s, r + 4 + v, c + 1, 4), inputs[v]);
        EXPECT_EQ(text_at(s, r + 4 + v, c + 7, 1), std::string(1, Gates[g].outputs[v]));
    }
    EXPECT_EQ(pixel_at(s, 8 * c + 20, 14 * r - 7), Cyan) << "the body is filled cyan";
}

TEST(LogicStartUp, TheHandOverLineChoosesTheTopicOrTheMainMenu) {
    EXPECT_EQ(text_at(*run_logic(1, "").screen, 1, 7, 7), "OR GATE");
    EXPECT_EQ(text_at(*run_logic(2, "").screen, 2, 7, 8), "8-BIT OR");
    EXPECT_EQ(text_at(*run_logic(3, "").screen, 1, 29, 6), "BINARY");
    EXPECT_EQ(text_at(*run_logic(4, "").screen, 2, 11, 7), "DECIMAL");
    // Numbers outside the range of topics, below or above, lead back to the main menu, and 3.6 is
    // treated like 4.
    for (const char* line : {"4", "-1", "3.6"}) {
        const CourseRun run = run_course_program("VLABC001", "", std::string(line));
        EXPECT_EQ(run.started, "VLABMENU") << line;
    }
    // Leading blanks are skipped. The line "1" opens the screen that run_logic calls topic 2, so
    // the line counts from 0 and run_logic from 1.
    const CourseRun blanks_first = run_course_program("VLABC001", "", std::string("  1"));
    EXPECT_EQ(text_at(*blanks_first.screen, 2, 7, 8), "8-BIT OR");
}

TEST(GateScreen, ShowsTheSixGatesWithTablesLevelsAndLegend) {
    const CourseRun run = run_logic(1, "");
    const Screen& s = *run.screen;
    for (int g = 0; g < 6; ++g) {
        expect_gate_drawn(s, g, White);
        EXPECT_TRUE(input_row_marked(s, g, 0));
        EXPECT_FALSE(input_row_marked(s, g, 1));
        // All gates start at combination 00, so the expected Y is the first character of outputs.
        EXPECT_EQ(levels(s, g), std::string("00") + Gates[g].outputs[0]);
        EXPECT_EQ(gate_marked(s, g), g == 0);
    }
    EXPECT_EQ(text_at(s, 13, 66, 6), "M MENU");
    EXPECT_EQ(ink_colour(s, 13, 66), LightCyan);
    EXPECT_EQ(text_at(s, 14, 66, 10), "S SELFTEST");
    EXPECT_EQ(ink_colour(s, 14, 68), White);
    EXPECT_EQ(pixel_at(s, 320, 100), Yellow) << "grid line";
    // Both boxes are in the text row of A's level digit, one above the other; a 0 lights the lower
    // one.
    EXPECT_EQ(pixel_at(s, 8 * 6 - 10, 14 * 4 - 26), Black) << "A's upper level box unlit";
    EXPECT_EQ(pixel_at(s, 8 * 6 - 10, 14 * 4 - 18), LightRed) << "A's lower level box lit for 0";
    EXPECT_GOLDEN(s, "logic/gate_screen");
}

TEST(GateScreen, CursorKeysStepTheInputsAndTheGateRoundTheirEnds) {
    {
        // Up at 00 wraps to 11; the XOR gate then shows A=1 B=1 Y=0.
        const CourseRun run = run_logic(1, "Right Right Up");
        const Screen& s = *run.screen;
        EXPECT_TRUE(gate_marked(s, 2));
        EXPECT_TRUE(input_row_marked(s, 2, 3));
        EXPECT_FALSE(input_row_marked(s, 2, 0));
        EXPECT_EQ(levels(s, 2), "110");
    }
    {
        // Down from 11 wraps to 00; each gate keeps its own combination.
        const CourseRun run = run_logic(1, "Down Down Down Right Down Left Down");
        const Screen& s = *run.screen;
        // OR takes three steps to 11 and, after the visit to NOR, a fourth to 00. NOR has taken
        // one step, to A = 1, B = 0.
        EXPECT_TRUE(input_row_marked(s, 0, 0));
        EXPECT_EQ(levels(s, 0), "000");
        EXPECT_TRUE(input_row_marked(s, 1, 1));
        EXPECT_EQ(levels(s, 1), "100");
    }
    {
        const CourseRun run = run_logic(1, "Left");  // before OR comes NAND
        const Screen& s = *run.screen;
        EXPECT_TRUE(gate_marked(s, 5));
        EXPECT_FALSE(gate_marked(s, 0));
        EXPECT_EQ(levels(s, 5), "001");
    }
    EXPECT_TRUE(gate_marked(*run_logic(1, "Left Right").screen, 0));  // after NAND comes OR
    // Keys without a meaning leave the current gate as it was.
    EXPECT_TRUE(gate_marked(*run_logic(1, "Home x 9").screen, 0));
    EXPECT_EQ(run_logic(1, "m").started, "VLABMENU");
}

// The gate that a seed's first question asks, read from the revealed name.
std::string first_asked_gate(std::uint64_t seed) {
    // The answer "A" gives up on the gate's type and makes the screen show its name, which the
    // seed alone decides. The tests can then repeat the run with the same seed and know what is
    // asked.
    const CourseRun run = run_logic(1, "S A Enter", seed);
        const Screen& s = *run.screen;
    std::string name = text_at(s, 13, 47, 4);
    // Four cells hold the longest names; a shorter one is cut at its blank, so "OR G" gives "OR".
    // For XNOR and NAND there is no blank, find returns npos and the whole text is kept.
    return name.substr(0, name.find(' '));
}

std::string lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(GateSelfTest, AsksAnUnnamedGateAndChecksTheTypedType) {
    const std::string name = first_asked_gate(3);
    int g = 0;
    while (Gates[g].name != name) ++g;
    {
        const CourseRun run = run_logic(1, "S", 3);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 1, 7, 7), blanks(7)) << "the six gates are gone";
        // The question is drawn in a cell of its own, anchored at column 46, row 16, which none of
        // the six gates uses. Its table header is read as in expect_gate_drawn.
        EXPECT_EQ(text_at(*without_table_lines(s, 46, 16), 19, 47, 5), "B  A ");
        EXPECT_EQ(text_at(s, 13, 47, 9), blanks(9)) << "no name";
        EXPECT_EQ(text_at(s, 16, 62, 16), "GATE TYPE ? ****");
        EXPECT_EQ(text_at(s, 23, 62, 8), "A ANSWER");
    }
    struct Answer {
        std::string typed;
        bool accepted;
    };
    // Case does not matter, but the answer must be the bare name: a leading blank or the word GATE
    // makes it wrong, unlike the binary answers of topic 2, where blanks are skipped.
    const Answer answers[] = {
        {lower(name), true}, {name, true}, {" " + name, false}, {name + " GATE", false}, {"X", false},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed);
        std::string keys = "S ";
        for (char c : a.typed) keys += c == ' ' ? std::string("Space ") : std::string(1, c) + " ";
        const CourseRun run = run_logic(1, keys + "Enter", 3);
        const Screen& s = *run.screen;
        if (a.accepted) {
            EXPECT_EQ(text_at(s, 13, 47, static_cast<int>(name.size()) + 5), name + " GATE");
            // The name replaces the four stars, and the padding shows that none remains after a
            // short name such as OR.
            EXPECT_EQ(text_at(s, 16, 74, 6), name + blanks(6 - static_cast<int>(name.size())));
            EXPECT_EQ(text_at(s, 20, 62, 17), "LOGIC ORDER? ****");
            EXPECT_EQ(text_at(s, 21, 62, 15), "(TOP TO BOTTOM)");
        } else {
            EXPECT_EQ(text_at(s, 18, 64, 9), "TRY AGAIN");
            // The stars are back for the next try. The three cells after them, up to column 80,
            // catch the tail of an answer longer than four characters.
            EXPECT_EQ(text_at(s, 16, 62, 19), "GATE TYPE ? ****" + blanks(3)) << "no leftovers";
        }
    }
}

TEST(GateSelfTest, LogicOrderCompletesTheGateInItsCellAndTheDemonstrationSteps) {
    const std::string name = first_asked_gate(3);
    int g = 0;
    while (Gates[g].name != name) ++g;
    {
        const CourseRun run = run_logic(1, "S A Enter type:0 Enter", 3);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 22, 64, 9), "TRY AGAIN");
        EXPECT_EQ(text_at(s, 20, 75, 6), "****  ");
    }
    // The right order and giving up with "a" must end alike: the gate moves from the question's
    // cell to its own place, with its name in yellow, and its demonstration starts at 00.
    for (const std::string& order : {std::string("type:") + Gates[g].outputs, std::string("a")}) {
        SCOPED_TRACE(order);
        const CourseRun run = run_logic(1, "S A Enter " + order + " Enter", 3);
        const Screen& s = *run.screen;
        expect_gate_drawn(s, g, Yellow);
        EXPECT_EQ(text_at(s, 23, 65, 11), "ANOTHER Y/N");
        EXPECT_EQ(text_at(s, 19, 47, 7), blanks(7)) << "the self-test cell is cleared";
        EXPECT_TRUE(input_row_marked(s, g, 0));
        EXPECT_EQ(levels(s, g), std::string("00") + Gates[g].outputs[0]);
    }
    // One step a second: after 2.5 seconds more the gate stands at 10 (or 01).
    const CourseRun run = run_logic(1, "S A Enter A Enter wait:2.5", 3);
        const Screen& s = *run.screen;
    // Counting the marked rows shows that a step clears the old mark as it sets the new one. Which
    // row it is stays open, as the timing may fall on either side of a step.
    int marked = 0;
    for (int v = 0; v < 4; ++v) marked += input_row_marked(s, g, v) ? 1 : 0;
    EXPECT_EQ(marked, 1);
    EXPECT_FALSE(input_row_marked(s, g, 0));
}

TEST(GateSelfTest, ASeriesAsksEachGateOnceThenReturnsToTheGateScreen) {
    // Gives up on the type, then on the logic order, and goes on with Space.
    const std::string one_question = "A Enter A Enter Space ";
    std::set<std::string> asked;
    // Each pass replays the series from its start with the same seed, gets through n - 1 questions
    // and reveals the name of the n-th. Six different names in the set mean that no gate was asked
    // twice.
    for (int n = 1; n <= 6; ++n) {
        std::string keys = "S ";
        for (int i = 1; i < n; ++i) keys += one_question;
        const CourseRun run = run_logic(1, keys + "A Enter", 5);
        const Screen& s = *run.screen;
        std::string name = text_at(s, 13, 47, 4);
        asked.insert(name.substr(0, name.find(' ')));
    }
    EXPECT_EQ(asked.size(), 6u);
    std::string six;
    for (int i = 0; i < 6; ++i) six += one_question;
    {
        // After the sixth the gates step together, paced by the clock.
        const CourseRun run = run_logic(1, "S " + six.substr(0, six.size() - 6) + "wait:3", 5);
        // The six characters cut from the keys are the last "Space ", so the run stops at the
        // reply prompt after the sixth question, with the demonstration still going.
        const Screen& s = *run.screen;
        for (int g = 0; g < 6; ++g) {
            expect_gate_drawn(s, g, Yellow);
            int marked = 0;
            for (int v = 0; v < 4; ++v) marked += input_row_marked(s, g, v) ? 1 : 0;
            EXPECT_EQ(marked, 1) << Gates[g].name;
            EXPECT_FALSE(input_row_marked(s, g, 0)) << Gates[g].name << " has stepped on from 00";
        }
        EXPECT_EQ(text_at(s, 23, 65, 11), "ANOTHER Y/N");
    }
    // With that last Space the series is over, and the program is back on the gate screen with
    // white names and OR as the current gate.
    const CourseRun run = run_logic(1, "S " + six, 5);
        const Screen& s = *run.screen;
    for (int g = 0; g < 6; ++g) expect_gate_drawn(s, g, White);
    EXPECT_EQ(text_at(s, 14, 66, 10), "S SELFTEST");
    EXPECT_TRUE(gate_marked(s, 0));
}

TEST(GateSelfTest, RepliesAndAnswerKeys) {
    // Brings the program to "ANOTHER Y/N", where one key without Enter is the reply. No seed is
    // given, as none of the checks here depends on which gate was asked.
    const std::string answered = "S A Enter A Enter ";
    {
        const CourseRun run = run_logic(1, answered + "n");  // N: back to the gates
        const Screen& s = *run.screen;
        for (int g = 0; g < 6; ++g) expect_gate_drawn(s, g, White);
    }
    {
        const CourseRun run = run_logic(1, answered + "s");  // S: a new series
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 16, 62, 16), "GATE TYPE ? ****");
        EXPECT_EQ(text_at(s, 1, 7, 7), blanks(7));
    }
    {
        const CourseRun run = run_logic(1, answered + "y");  // the next question
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 16, 62, 16), "GATE TYPE ? ****");
    }
    {
        const CourseRun run = run_logic(1, "S s Enter");  // S as an answer ends the test
        const Screen& s = *run.screen;
        for (int g = 0; g < 6; ++g) expect_gate_drawn(s, g, White);
    }
    // M leads to the main menu from all three prompts: as the type, as the logic order, both with
    // Enter, and as the reply, where the key alone is enough.
    EXPECT_EQ(run_logic(1, "S m Enter").started, "VLABMENU");
    EXPECT_EQ(run_logic(1, "S A Enter M Enter").started, "VLABMENU");
    EXPECT_EQ(run_logic(1, answered + "M").started, "VLABMENU");
}

// The same way out as at the first prompt, but here the logic order prompt in row 20 is on the
// screen too and has to be cleared.
TEST(GateSelfTest, SAsTheLogicOrderEndsTheTest) {
    const CourseRun run = run_logic(1, "S A Enter s Enter");
    for (int g = 0; g < 6; ++g) expect_gate_drawn(*run.screen, g, White);
    EXPECT_EQ(text_at(*run.screen, 20, 62, 11), blanks(11)) << "no question is left";
}

}  // namespace
}  // namespace vlab::test
