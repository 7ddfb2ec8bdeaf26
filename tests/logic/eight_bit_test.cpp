// Topic 2 of VLABC001, eight-bit logic operations, as the student sees it.
#include <gtest/gtest.h>

#include <string>

#include "logic_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Anchor of one gate's panel, as a text column and row that count from 1. Every other position in
// a panel is an offset from it, so moving a panel means changing this pair and nothing else in
// expect_panel.
struct Panel {
    int c, r;
};
// Indexed by the same gate number as Names and the cases of reference_output; the three must keep
// one order. That order is also the one Left and Right step through.
constexpr Panel Panels[] = {{6, 2}, {26, 2}, {46, 2}, {66, 2}, {6, 14}, {26, 14}};
constexpr const char* Names[] = {"OR", "NOR", "XOR", "XNOR", "AND", "NAND"};

// Works the result out apart from the lesson's code. Subtracting from 255 inverts within eight
// bits, where ~ would give a negative int: for 213 and 93, OR gives 221 and NOR gives 34.
int reference_output(int g, int a, int b) {
    switch (g) {
        case 0: return a | b;
        case 1: return 255 - (a | b);
        case 2: return a ^ b;
        case 3: return 255 - (a ^ b);
        case 4: return a & b;
        default: return 255 - (a & b);
    }
}

std::string spaced_binary(int v) {
    std::string t;
    // Highest bit first, with a blank before each digit but the first, so the text is 15
    // characters long: 213 gives "1 1 0 1 0 1 0 1".
    for (int n = 7; n >= 0; --n) t += std::string(n < 7 ? " " : "") + ((v >> n) & 1 ? "1" : "0");
    return t;
}

// "A 213" style fields of 5 characters.
std::string field(char letter, int v) {
    // A value of up to three digits fits the five cells; shorter ones are padded on the right, so
    // 5 gives "A 5  ".
    std::string t = std::string(1, letter) + " " + std::to_string(v);
    return t + blanks(5 - static_cast<int>(t.size()));
}
// Three fields and two blanks make the 17 characters that the tests read from a panel's decimal
// row.
std::string decimal_row(int a, int b, int y) { return field('A', a) + " " + field('B', b) + " " + field('Y', y); }

// The value a panel's binary row shows.
int binary_value(const Screen& s, int row, int column) {
    // Inverse of spaced_binary: the digits stand at the even offsets. A cell that holds anything
    // but "1" counts as 0, so a hidden or misplaced row reads as a number too, not as an error.
    const std::string t = text_at(s, row, column, 15);
    int v = 0;
    for (int i = 0; i < 15; i += 2) v = 2 * v + (t[static_cast<std::size_t>(i)] == '1');
    return v;
}

// Checks a whole panel for one pair of operands. The caller gives the colour of the decimal row
// because it tells how the panel was last drawn: light green when the screen opens, white after a
// key has refreshed it.
void expect_panel(const Screen& s, int g, int a, int b, Colour decimal_colour) {
    SCOPED_TRACE(Names[g]);
    const auto [c, r] = Panels[g];
    const int y = reference_output(g, a, b);
    // The name is read from four cells, the length of the longest names, and cut to its own
    // length, so what follows a short name such as "OR" is not compared.
    EXPECT_EQ(text_at(s, r, c + 1, 6) + text_at(s, r, c + 7, 4).substr(0, std::string(Names[g]).size()),
              std::string("8-BIT ") + Names[g]);
    EXPECT_EQ(text_at(s, r + 2, c, 8 + static_cast<int>(std::string(Names[g]).size())),
              std::string("Y = A ") + Names[g] + " B");
    EXPECT_EQ(text_at(s, r + 4, c - 1, 15), spaced_binary(a));
    EXPECT_EQ(text_at(s, r + 5, c - 1, 15), spaced_binary(b));
    // Starts two cells left of the operand rows to take in "Y ", which puts the result's digits
    // right under those of A and B.
    EXPECT_EQ(text_at(s, r + 7, c - 3, 17), "Y " + spaced_binary(y));
    EXPECT_EQ(ink_colour(s, r + 7, c - 1), Yellow);
    EXPECT_EQ(text_at(s, r + 9, c - 3, 17), decimal_row(a, b, y));
    EXPECT_EQ(ink_colour(s, r + 9, c - 3), decimal_colour);
}

// Input 0 is A and 1 is B. Cells are 8 by 14 pixels, so for OR's A the probe is at (14, 76), in
// column 2 of text row 6, the row that holds A's digits.
bool label_highlighted(const Screen& s, int g, int input) {
    const auto [c, r] = Panels[g];
    // Between the panel's edge and the label: blank unless highlighted.
    return pixel_at(s, 8 * c - 34, 14 * (r + 3 + input) + 6) == White;
}

TEST(EightBitLogic, OpensWithSixPanelsOf213And93) {
    const CourseRun run = run_logic(2, "");
    const Screen& s = *run.screen;
    for (int g = 0; g < 6; ++g) {
        expect_panel(s, g, 213, 93, LightGreen);
        // At the start the selection is on input A of the OR panel, the state from which the key
        // tests below count their steps.
        EXPECT_EQ(label_highlighted(s, g, 0), g == 0);
        EXPECT_FALSE(label_highlighted(s, g, 1));
    }
    EXPECT_EQ(text_at(s, 14, 43, 9), "CONTROLS:");
    EXPECT_EQ(text_at(s, 17, 43, 20), "plus numerals 0 to 7");
    EXPECT_EQ(text_at(s, 14, 70, 6), "M MENU");
    EXPECT_EQ(text_at(s, 15, 70, 10), "S SELFTEST");
    EXPECT_GOLDEN(s, "logic/eight_bit");
}

// A digit key flips the bit of that number, "*" and "/" shift by one place, and results keep to
// eight bits. From 213, keys 1, 3 and 5 give 255 and "+" then gives 0; "*" gives 426 - 256 = 170.
// In "1 4 6 7 /" the flips leave 7, which halves to 3.
TEST(EightBitLogic, ValueKeysChangeTheSelectedOperand) {
    struct Case {
        const char* keys;
        int a, b;
    };
    const Case cases[] = {
        {"+", 214, 93},        {"1 3 5 +", 0, 93},   {"1 3 5 + -", 1, 93}, {"-", 212, 93},
        {"0 2 4 3 *", 144, 93}, {"1 4 6 7 /", 3, 93}, {"7", 85, 93},       {"0", 212, 93},
        {"Down 7", 213, 221},  {"Up - Down", 213, 92}, {"*", 170, 93},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        const CourseRun run = run_logic(2, k.keys);
        expect_panel(*run.screen, 0, k.a, k.b, White);  // a refreshed row turns white
        // The neighbouring panel keeps its opening values and colour, so a key reaches just the
        // selected panel.
        expect_panel(*run.screen, 1, 213, 93, LightGreen);
    }
    // Keys without a meaning here must not even redraw: the row would have turned white.
    const CourseRun run = run_logic(2, "8 9 x");
    expect_panel(*run.screen, 0, 213, 93, LightGreen);
}

TEST(EightBitLogic, CursorKeysPickThePanelAndTheInput) {
    {
        const CourseRun run = run_logic(2, "Left +");  // before OR comes NAND
        EXPECT_TRUE(label_highlighted(*run.screen, 5, 0));
        EXPECT_FALSE(label_highlighted(*run.screen, 0, 0));
        expect_panel(*run.screen, 5, 214, 93, White);
    }
    {
        const CourseRun run = run_logic(2, "Left Right Down");  // after NAND comes OR; Down to B
        EXPECT_TRUE(label_highlighted(*run.screen, 0, 1));
        EXPECT_FALSE(label_highlighted(*run.screen, 0, 0));
        EXPECT_FALSE(label_highlighted(*run.screen, 5, 0));
    }
    // Down and Up cancel out, so the selection is back on A, but the panel has been redrawn on the
    // way.
    const CourseRun run = run_logic(2, "Down Up");
    EXPECT_TRUE(label_highlighted(*run.screen, 0, 0));
    EXPECT_EQ(ink_colour(*run.screen, 11, 3), White) << "moving refreshes the panel";
    EXPECT_EQ(run_logic(2, "M").started, "VLABMENU");
}

// The test values a seed gives, read off the panels once the test starts.
struct TestValues {
    // Operands by gate number, in the order of Panels.
    int a[6], b[6];
};
// Relies on a seed giving the same operands on every run. A test reads them here in a run of its
// own, then starts another with the same seed and knows the right answers beforehand.
TestValues test_values(std::uint64_t seed) {
    const CourseRun run = run_logic(2, "S", seed);
    TestValues v{};
    for (int g = 0; g < 6; ++g) {
        v.a[g] = binary_value(*run.screen, Panels[g].r + 4, Panels[g].c - 1);
        v.b[g] = binary_value(*run.screen, Panels[g].r + 5, Panels[g].c - 1);
    }
    return v;
}

// Key names are separated by blanks, so a blank in the answer has to become the key "Space": "1 0"
// gives "1 Space 0 Enter ". The blank at the end lets further keys be appended.
std::string typed(const std::string& text) {
    std::string keys;
    for (char c : text) keys += c == ' ' ? std::string("Space ") : std::string(1, c) + " ";
    return keys + "Enter ";
}

std::string unspaced_binary(int v) {
    std::string t = spaced_binary(v);
    std::erase(t, ' ');
    return t;
}

TEST(EightBitSelfTest, HidesTheResultsAndChecksEachTypedAnswer) {
    const TestValues v = test_values(4);
    {
        const CourseRun run = run_logic(2, "S", 4);
        const Screen& s = *run.screen;
        for (int g = 0; g < 6; ++g) {
            // The question stands in the first panel alone; the other five show neither result nor
            // prompt until their turn.
            EXPECT_EQ(text_at(s, Panels[g].r + 7, Panels[g].c - 1, 15), g == 0 ? "  VALUE" + blanks(8) : blanks(15));
            EXPECT_EQ(text_at(s, Panels[g].r + 9, Panels[g].c - 3, 2), g == 0 ? "? " : "  ");
        }
        EXPECT_EQ(text_at(s, 14, 43, 25), "ENTER THE VALUE REQUESTED");
        EXPECT_EQ(text_at(s, 20, 43, 22), "A <ENTER> FOR ANSWER  ");
        EXPECT_FALSE(label_highlighted(s, 0, 0));
    }
    const int y0 = reference_output(0, v.a[0], v.b[0]);
    struct Case {
        std::string answer;
        bool right;
    };
    // Blanks do not count, wherever they stand. The last case drops the first of the eight digits
    // and must be refused even if that digit is 0 and the value stays the same.
    const Case cases[] = {
        {unspaced_binary(y0), true},
        {spaced_binary(y0), true},
        {" " + unspaced_binary(y0).substr(0, 3) + "  " + unspaced_binary(y0).substr(3), true},
        {"101", false},
        {unspaced_binary(y0).substr(1), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answer);
        const CourseRun run = run_logic(2, "S " + typed(k.answer), 4);
        const Screen& s = *run.screen;
        if (k.right) {
            EXPECT_EQ(text_at(s, 18, 43, 17), "OK - NOW THE NEXT");
            EXPECT_EQ(text_at(s, 17, 43, 19), "Y = " + spaced_binary(y0));
            EXPECT_EQ(text_at(s, 9, 3, 17), "Y " + spaced_binary(y0));
            EXPECT_EQ(text_at(s, 11, 3, 17), decimal_row(v.a[0], v.b[0], y0));
            // A row completed by an answer is yellow, which tells it from the light green and
            // white rows of the normal screen.
            EXPECT_EQ(ink_colour(s, 11, 3), Yellow);
            EXPECT_EQ(text_at(s, 9, 25, 7), "  VALUE") << "the next gate is asked";
        } else {
            // The echo drops the typed blanks and puts one after each character: "101" becomes "1
            // 0 1 ", and the padding to 21 cells shows that nothing older is left behind it.
            std::string shown;
            for (char c : k.answer)
                if (c != ' ') shown += std::string(1, c) + " ";
            EXPECT_EQ(text_at(s, 17, 43, 25), "NOT " + shown + blanks(21 - static_cast<int>(shown.size())));
            EXPECT_EQ(text_at(s, 18, 43, 10), "TRY AGAIN!");
            EXPECT_EQ(text_at(s, 11, 3, 17), "? " + blanks(15)) << "asked again at the same place";
        }
    }
    {
        // "A" shows the answer without "OK"; an empty line is asked again.
        const CourseRun run = run_logic(2, "S Enter Space Enter a Enter", 4);
        // The first two lines, one empty and one a single blank, are not taken as wrong answers;
        // the "a" after them still belongs to the OR question.
        EXPECT_EQ(text_at(*run.screen, 18, 43, 14), "NOW THE NEXT  ");
        EXPECT_EQ(text_at(*run.screen, 9, 3, 17), "Y " + spaced_binary(y0));
    }
    {
        // A long wrong answer stays in the panel and its echo in the box.
        const CourseRun run = run_logic(2, "S " + typed("1111111111111111111111"), 4);
        const Screen& s = *run.screen;
        // Of the 22 digits typed, eleven fit: with the blanks between them and "NOT " they fill
        // the 25 cells up to column 67. The edge probed below lies in column 68.
        EXPECT_EQ(text_at(s, 17, 43, 25), "NOT 1 1 1 1 1 1 1 1 1 1 1");
        EXPECT_EQ(text_at(s, 17, 69, 11), blanks(11));
        EXPECT_EQ(pixel_at(s, 540, 17 * 14 - 7), Cyan) << "the box's right edge stays";
    }
    EXPECT_EQ(run_logic(2, "S m Enter", 4).started, "VLABMENU");
}

// The answers go in panel order, the order in which the test asks. They are right only in a run
// with the seed that v was read from.
std::string all_right(const TestValues& v) {
    std::string keys;
    for (int g = 0; g < 6; ++g) keys += typed(unspaced_binary(reference_output(g, v.a[g], v.b[g])));
    return keys;
}

// Covers the ways out of the test: six right answers followed by a reply, which is a single key
// without Enter, or "s" typed as an answer, which does need Enter.
TEST(EightBitSelfTest, SixRightAnswersThenMoreOrBackToThePanels) {
    const TestValues v = test_values(4);
    {
        const CourseRun run = run_logic(2, "S " + all_right(v), 4);
        EXPECT_EQ(text_at(*run.screen, 18, 43, 2), "OK");
        EXPECT_EQ(text_at(*run.screen, 19, 43, 21), "WANT MORE TESTS Y/N ?");
        for (int g = 0; g < 6; ++g) {
            const auto [c, r] = Panels[g];
            EXPECT_EQ(text_at(*run.screen, r + 9, c - 3, 17),
                      decimal_row(v.a[g], v.b[g], reference_output(g, v.a[g], v.b[g])));
        }
    }
    {
        // Any key but Y: the panels stay as the test left them.
        const CourseRun run = run_logic(2, "S " + all_right(v) + "n", 4);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 14, 43, 9), "CONTROLS:");
        EXPECT_EQ(text_at(s, 19, 43, 21), blanks(21));
        EXPECT_TRUE(label_highlighted(s, 0, 0));
        // Still yellow, so leaving the test marks A again without redrawing the decimal row.
        EXPECT_EQ(ink_colour(s, 11, 3), Yellow);
        EXPECT_EQ(text_at(s, 6, 5, 15), spaced_binary(v.a[0]));
    }
    {
        // Y: new values, all hidden again.
        const CourseRun run = run_logic(2, "S " + all_right(v) + "y", 4);
        EXPECT_EQ(text_at(*run.screen, 14, 43, 25), "ENTER THE VALUE REQUESTED");
        EXPECT_EQ(text_at(*run.screen, 9, 3, 17), "Y   VALUE" + blanks(8));
    }
    // "S" as an answer: all panels with the test values, results shown.
    const CourseRun run = run_logic(2, "S " + typed("s"), 4);
    // Light green as on opening: here, unlike after "n", the panels are drawn afresh, the
    // unanswered ones too.
    for (int g = 0; g < 6; ++g) expect_panel(*run.screen, g, v.a[g], v.b[g], LightGreen);
    EXPECT_TRUE(label_highlighted(*run.screen, 0, 0));
    EXPECT_EQ(text_at(*run.screen, 14, 43, 9), "CONTROLS:");
    // The operands stay the test's: "+" works on them.
    const CourseRun more = run_logic(2, "S " + typed("s") + "+", 4);
    // The mask follows the wrap of "+" from 255 to 0, so the check holds for whatever operand the
    // seed gives.
    expect_panel(*more.screen, 0, (v.a[0] + 1) & 255, v.b[0], White);
}

TEST(EightBitSelfTest, AWrongAnswerIsEchoedInTheCaseItWasTyped) {
    const CourseRun run = run_logic(2, "S " + typed("1o1 b"), 4);
    EXPECT_EQ(text_at(*run.screen, 17, 43, 12), "NOT 1 o 1 b ");
}

}  // namespace
}  // namespace vlab::test
