// Topic 4 of VLABA001: capacitors in series and parallel. Totals worked by
// hand: parallel C1 + C2 (+ C3), series 1 / (1/C1 + 1/C2 (+ 1/C3)), shown
// in pF below 1000 pF, then nF, then microfarads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "passives_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Sets the three capacitors by key scripts and checks the series and parallel totals, the
// highlight and the self-test that asks for those totals. Every look at a screen is a new run from
// the entry values, so a later state is reached by playing a longer script. The self-test relies
// on this together with the seed: the same seed and the same opening keys bring the same questions
// again, which lets one run read a question and the next one its answer.
constexpr int CapacitorTopic = 4;
// The literal is split because F is a hexadecimal digit: written in one piece, the escape would
// take it in as part of the character code.
const std::string MicroF = "\xe6" "F";

// A hidden total comes back as "", which is how the self-test checks that the answers are not on
// view.
std::string field(const Screen& s, int row, int column, int length) { return trimmed_text(text_at(s, row, column, length)); }

// The 2 and 3 tell how many capitals are joined, C1 with C2 or all three. An empty text skips the
// check for series3 and parallel3 only; series2 and parallel2 are compared in every case, so they
// must be filled in.
struct CapacitorCase {
    std::string keys;
    std::string series2, series3, parallel2, parallel3;  // "" where not checked
};

TEST(CapacitorNetworks, TotalsFollowTheValues) {
    // Three "/" take 1 uF to 1 nF and one "-" goes on to 680 pF. Two of these in parallel are 1360
    // pF, past the 1000 pF limit and so shown as 1.36 nF; with C3 still at 1 uF the three make
    // 1.00136 uF. In the last case C1 is 1000 uF after three "*" and the fourth is held: 1000 x 1
    // / 1001 uF = 999.001 nF.
    const CapacitorCase cases[] = {
        {"", "500 nF", "333.3333 nF", "2 " + MicroF, "3 " + MicroF},
        // C1 and C2 at 680 pF: half in series, twice in parallel, in nF.
        {"/ / / - Down / / / -", "340 pF", "", "1.36 nF", "1.00136 " + MicroF},
        // C1 and C2 at 470 pF: the parallel total stays in pF.
        {"/ / / - - Down / / / - -", "235 pF", "", "940 pF", ""},
        // "*" moves ten times up the list and stops at the last entry.
        {"* * * *", "999.001 nF", "", "1001 " + MicroF, "1002 " + MicroF},
    };
    for (const CapacitorCase& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(CapacitorTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(field(s, 11, 2, 12), c.series2);
        if (!c.series3.empty()) {
            EXPECT_EQ(field(s, 14, 14, 20), c.series3);
        }
        EXPECT_EQ(field(s, 9, 30, 16), c.parallel2);
        if (!c.parallel3.empty()) {
            EXPECT_EQ(field(s, 9, 46, 12), c.parallel3);
        }
    }
    // Reads C1 itself, to show that the fourth "*" left it at 1000 uF.
    EXPECT_EQ(text_at(*run_topic(CapacitorTopic, "* * * *").screen, 4, 70, 7), "1000 " + MicroF);
}

TEST(CapacitorNetworks, EntryScreen) {
    const CourseRun run = run_topic(CapacitorTopic, "");
    const Screen& s = *run.screen;
    EXPECT_EQ(text_at(s, 4, 65, 12), "C1 = 1.0  " + MicroF);
    EXPECT_EQ(ink_colour(s, 5, 70), Yellow);
    EXPECT_EQ(text_at(s, 8, 65, 9), "CONTROLS:");
    EXPECT_EQ(text_at(s, 9, 65, 8), " + - * /");
    EXPECT_EQ(text_at(s, 8, 47, 16), "C1 // C2 // C3 =");
    EXPECT_EQ(ink_colour(s, 8, 47), Yellow);
    EXPECT_EQ(text_at(s, 18, 14, 25), "C TOTAL = C1 + C2 + (etc)");
    EXPECT_EQ(ink_colour(s, 18, 14), Yellow);
    EXPECT_EQ(ink_colour(s, 18, 22), White);
    EXPECT_EQ(text_at(s, 21, 14, 48), "C TOTAL = 1 / ((1/C1) + (1/C2) + (1/C3) + (etc))");
    EXPECT_EQ(text_at(s, 24, 43, 19), "SELF-TEST ON/OFF: S");
    EXPECT_EQ(s.background, Blue) << "colour 0 shows blue";
    EXPECT_GOLDEN(s, "passives/capacitor_networks");
}

// The highlight covers columns 64 to 69 of text row r + 3.
int highlighted_row(const Screen& s) {
    // Gives 0 when no row is highlighted and -1 when more than one is, so a highlight not taken
    // away fails the test.
    int found = 0;
    for (int r = 1; r <= 3; ++r) {
        bool whole = true;
        // Text row r + 3 starts at y = 14 (r + 2); for C1 the lines tested are 43 to 55, without
        // the topmost. x = 504 and 551 are the outer edges of the six columns, and a partly drawn
        // highlight does not count.
        for (int y = 14 * (r + 2) + 1; y <= 14 * (r + 2) + 13; ++y)
            whole = whole && pixel_at(s, 504, y) == White && pixel_at(s, 551, y) == White;
        if (whole) found = found == 0 ? r : -1;
    }
    return found;
}

TEST(CapacitorNetworks, HighlightMovesAndWraps) {
    // Switching the self-test on and off with S keeps the selected row, even after an answered
    // question. Answering "n" is different and goes back to row 1, as a later test shows.
    const std::pair<const char*, int> cases[] = {
        {"", 1}, {"Up", 3}, {"Up Down", 1}, {"Down Down", 3}, {"Down Down Down", 1}, {"Down S S", 2}, {"Up S a y S", 3},
    };
    for (auto [keys, row] : cases) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_topic(CapacitorTopic, keys);
        EXPECT_EQ(highlighted_row(*run.screen), row);
        EXPECT_EQ(text_at(*run.screen, row + 3, 65, 4), "C" + std::to_string(row) + " =");
    }
    // "+" acts on the selected capacitor only.
    const CourseRun run = run_topic(CapacitorTopic, "Up +");
    EXPECT_EQ(text_at(*run.screen, 6, 70, 7), "1.5  " + MicroF);
    EXPECT_EQ(text_at(*run.screen, 4, 70, 7), "1.0  " + MicroF);
}

// These totals hold while all three capacitors are at their entry value of 1 uF, so scripts that
// use this table must not change a value. The keys are the task texts exactly as the screen prints
// them.
const std::map<std::string, std::string> EntryAnswers = {
    {"C1, C2 IN SERIES", "500 nF"},
    {"C1, C2 IN PARALLEL", "2 " + MicroF},
    {"C1, C2, C3 IN SERIES", "333.3333 nF"},
    {"C1, C2, C3 IN PARALLEL", "3 " + MicroF},
};

TEST(CapacitorNetworksSelfTest, QuestionsHideTheTotalsAndAnswerThem) {
    std::set<std::string> tasks;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The script grows by " a y" with each round: "S" shows the first question, "S a y" the
        // second, and so on. The answer run adds " a" to the same script under the same seed, so
        // it answers the question just read.
        std::string keys = "S";
        for (int q = 0; q < 4; ++q) {
            const CourseRun asked = run_topic(CapacitorTopic, keys, seed);
            const Screen& s = *asked.screen;
            EXPECT_EQ(field(s, 11, 2, 12), "") << "totals hidden";
            EXPECT_EQ(field(s, 9, 46, 12), "");
            EXPECT_EQ(text_at(s, 10, 3, 9), "C1 + C2 =");
            EXPECT_EQ(text_at(s, 17, 14, 35), "CALCULATE THE TOTAL CAPACITANCE OF ");
            const std::string task = field(s, 17, 49, 24);
            // This has to stop the test for an unknown task, since the at() further down would
            // throw on it.
            ASSERT_EQ(EntryAnswers.count(task), 1u) << task;
            // The part before " IN " names the capacitors, such as "C1, C2" from "C1, C2 IN
            // SERIES".
            EXPECT_EQ(field(s, 16, 14, 50), "SETTING VALUES OF YOUR CHOICE FOR  " + task.substr(0, task.find(" IN ")));
            tasks.insert(task);
            const CourseRun answered = run_topic(CapacitorTopic, keys + " a", seed);
            EXPECT_EQ(field(*answered.screen, 19, 14, 40), "ANSWER = " + EntryAnswers.at(task));
            EXPECT_EQ(text_at(*answered.screen, 21, 14, 12), "ANOTHER Y/N?");
            keys += " a y";
        }
    }
    // The 32 questions of the eight seeds must together bring up each of the four tasks. The seeds
    // are fixed, so the result repeats, but a change in how the topic draws its random numbers can
    // alter it.
    EXPECT_EQ(tasks.size(), 4u);
}

TEST(CapacitorNetworksSelfTest, NoRestartsAndMenuLeaves) {
    // C2 goes to 1.5 uF before the self-test. After "n" the highlight is back on C1, yet the value
    // stays, so C1 and C2 in parallel read 1 + 1.5 = 2.5 uF.
    const CourseRun run = run_topic(CapacitorTopic, "Down + S a n");
    EXPECT_EQ(highlighted_row(*run.screen), 1);
    EXPECT_EQ(text_at(*run.screen, 5, 70, 7), "1.5  " + MicroF) << "the values are kept";
    EXPECT_EQ(field(*run.screen, 9, 30, 16), "2.5 " + MicroF);
    EXPECT_EQ(text_at(*run.screen, 17, 14, 22), "CAPACITORS IN PARALLEL");
    EXPECT_EQ(run_topic(CapacitorTopic, "S a m").started, "VLABMENU");
    EXPECT_EQ(run_topic(CapacitorTopic, "m").started, "VLABMENU");
}

TEST(CapacitorNetworksSelfTest, GoldenAnswerScreen) {
    // With no seed given run_topic uses 1, which keeps the question, and with it the stored
    // picture, the same from run to run.
    const CourseRun run = run_topic(CapacitorTopic, "Down S a");
    EXPECT_EQ(text_at(*run.screen, 19, 14, 8), "ANSWER =");
    EXPECT_GOLDEN(*run.screen, "passives/capacitor_networks_answer");
}

// "S" with a question open takes it away and shows the totals and formulas
// again; "M" with one open starts the main menu.
TEST(CapacitorNetworksSelfTest, LeavingAnOpenQuestion) {
    const CourseRun run = run_topic(CapacitorTopic, "S S");
    const Screen& s = *run.screen;
    EXPECT_EQ(field(s, 11, 2, 12), "500 nF");
    EXPECT_EQ(text_at(s, 17, 14, 22), "CAPACITORS IN PARALLEL");
    EXPECT_EQ(text_at(s, 18, 14, 10), "C TOTAL = ");
    EXPECT_EQ(run_topic(CapacitorTopic, "S m").started, "VLABMENU");
}

}  // namespace
}  // namespace vlab::test
