// Topic 3 of VLABA001: resistors in series and parallel. Read-outs are
// worked by hand from R TOTAL = R1 + R2, 1 / (1/R1 + 1/R2 (+ 1/R3)),
// I = V / R TOTAL and V OUT = V x R2 / (R1 + R2).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "passives_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

constexpr int NetworkTopic = 3;
const std::string Micro = "\xe6";

struct NetworkCase {
    const char* keys;
    const char* v_out;
    const char* series[2];     // total, current
    const char* parallel2[2];
    const char* parallel3[2];
};

const NetworkCase NetworkCases[] = {
    // 10k each, 10 V.
    {"", " 5V", {" 20 kilohms", " 500 " "\xe6" "A"}, {" 5 kilohms", " 2 mA"}, {" 3.333333 kilohms", " 3 mA"}},
    // The supply down to 9 V.
    {"Up -", " 4.5V", {" 20 kilohms", " 450 " "\xe6" "A"}, {" 5 kilohms", " 1.8 mA"}, {" 3.333333 kilohms", " 2.7 mA"}},
    // R1 a tenth (1k): the divider's figures keep to their fields.
    {"/", " 9.090909V", {" 11 kilohms", " 909.0909 " "\xe6" "A"}, {" 909.0909 ohms", " 11 mA"}, {" 833.3334 ohms", " 12 mA"}},
    // R2 one step up (11k), R3 one down (9.1k).
    {"Down + Down -", " 5.238095V", {" 21 kilohms", " 476.1905 " "\xe6" "A"}, {" 5.2381 kilohms", " 1.909091 mA"},
     {" 3.324477 kilohms", " 3.007992 mA"}},
    // The top of the list for all three (1 gigohm) at 1 V: nanoamperes.
    {"* * * * * * * * Down * * * * * * * * Down * * * * * * * * Down / / / / / / / / / /", " .5V",
     {" 2 Gigohms", " .5 nA"}, {" 500 Megohms", " 2 nA"}, {" 333.3333 Megohms", " 3 nA"}},
};

std::string read_field(const Screen& s, int row, int column, int length) { return trimmed_text(text_at(s, row, column, length)); }

TEST(ResistorNetworks, ReadOutsFollowTheValues) {
    for (const NetworkCase& c : NetworkCases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(NetworkTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(read_field(s, 7, 9, 14), trimmed_text(c.v_out));
        EXPECT_EQ(read_field(s, 10, 9, 15), trimmed_text(c.series[0]));
        EXPECT_EQ(read_field(s, 11, 9, 15), trimmed_text(c.series[1]));
        EXPECT_EQ(read_field(s, 10, 24, 15), trimmed_text(c.parallel2[0]));
        EXPECT_EQ(read_field(s, 11, 24, 15), trimmed_text(c.parallel2[1]));
        EXPECT_EQ(read_field(s, 10, 39, 21), trimmed_text(c.parallel3[0]));
        EXPECT_EQ(read_field(s, 11, 39, 21), trimmed_text(c.parallel3[1]));
    }
}

// A total that needs more digits than its field holds gets fewer of them
// (rounded), so it never runs into the circuit beside it.
TEST(ResistorNetworks, LongTotalsKeepToTheirFields) {
    const CourseRun run = run_topic(NetworkTopic, "/ / / / +");  // R1 1.1 ohms, R2 10k
    EXPECT_EQ(text_at(*run.screen, 10, 9, 15), " 10.001 kilohms");
    EXPECT_EQ(text_at(*run.screen, 10, 24, 14), " 1.099879 ohms");
}

TEST(ResistorNetworks, EntryScreen) {
    const CourseRun run = run_topic(NetworkTopic, "");
    const Screen& s = *run.screen;
    EXPECT_EQ(text_at(s, 2, 5, 11), "V IN = 10V ");
    EXPECT_EQ(text_at(s, 2, 60, 18), "R1 =  10   kilohms");
    EXPECT_EQ(ink_colour(s, 2, 67), Yellow);
    EXPECT_EQ(text_at(s, 5, 60, 18), "V  =  10   volts  ");
    EXPECT_EQ(text_at(s, 9, 40, 16), "R1 // R2 // R3 =");
    EXPECT_EQ(ink_colour(s, 9, 40), Yellow);
    EXPECT_EQ(text_at(s, 12, 10, 6), "@ 10 V");
    EXPECT_EQ(text_at(s, 8, 60, 16), "\x18, \x19, +, -, *, /");
    EXPECT_EQ(text_at(s, 20, 14, 53), "R TOTAL      = 1 / ((1/R1) + (1/R2) + (1/R3) + (etc))");
    EXPECT_EQ(text_at(s, 24, 44, 19), "SELF-TEST ON/OFF: S");
    EXPECT_EQ(pixel_at(s, 48, 91), White) << "the divider's tap";
    EXPECT_EQ(pixel_at(s, 48, 45), White) << "R1's lead";
    EXPECT_GOLDEN(s, "passives/resistor_networks");
}

// The selection highlight covers columns 59 to 64 of text row r + 1.
bool row_highlighted(const Screen& s, int selected_row) {
    for (int y = 14 * selected_row + 1; y <= 14 * selected_row + 13; ++y)
        if (pixel_at(s, 464, y) != White || pixel_at(s, 511, y) != White) return false;
    return true;
}
int highlighted_row(const Screen& s) {
    int found = 0;
    for (int r = 1; r <= 4; ++r)
        if (row_highlighted(s, r)) found = found == 0 ? r : -1;
    return found;
}

TEST(ResistorNetworks, HighlightMovesAndWraps) {
    const std::pair<const char*, int> cases[] = {
        {"", 1}, {"Down", 2}, {"Up", 4}, {"Up Down", 1}, {"Down Down Down Down", 1}, {"Home Right", 1},
        // The self-test off again prints the labels anew: the highlight stays whole.
        {"Down S S", 2}, {"Up S a y S", 4},
    };
    for (auto [keys, row] : cases) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_topic(NetworkTopic, keys);
        EXPECT_EQ(highlighted_row(*run.screen), row);
        EXPECT_EQ(text_at(*run.screen, row + 1, 60, 4), row == 4 ? "V  =" : "R" + std::to_string(row) + " =");
    }
}

TEST(ResistorNetworks, SupplyStaysWithinOneToTenVolts) {
    EXPECT_EQ(text_at(*run_topic(NetworkTopic, "Up + *").screen, 5, 66, 3), "10 ");
    EXPECT_EQ(text_at(*run_topic(NetworkTopic, "Up " + repeated("/", 12)).screen, 5, 66, 3), "1  ");
    EXPECT_EQ(text_at(*run_topic(NetworkTopic, "Up / - *").screen, 2, 5, 11), "V IN = 9V  ");
}

// The answer expected for each task at the entry values.
const std::map<std::string, std::string> EntryAnswers = {
    {"RESISTANCE OF R1, R2 IN SERIES", "20 kilohms"},
    {"CURRENT THROUGH R1, R2 IN SERIES", "500 " + Micro + "A"},
    {"V OUT AT JUNCTION R1, R2 IN SERIES", "5V"},
    {"RESISTANCE OF R1, R2 IN PARALLEL", "5 kilohms"},
    {"CURRENT THROUGH R1, R2 IN PARALLEL", "2 mA"},
    {"RESISTANCE OF R1, R2, R3 IN PARALLEL", "3.333333 kilohms"},
    {"CURRENT THROUGH R1, R2, R3 IN PARALLEL", "3 mA"},
};

TEST(ResistorNetworksSelfTest, QuestionsHideTheResultsAndAnswerForTheValuesSet) {
    std::set<std::string> tasks;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::string keys = "S";
        for (int q = 0; q < 4; ++q) {
            const CourseRun asked = run_topic(NetworkTopic, keys, seed);
            const Screen& s = *asked.screen;
            EXPECT_EQ(read_field(s, 10, 9, 15), "") << "results are hidden";
            EXPECT_EQ(text_at(s, 9, 10, 9), "R1 + R2 =") << "labels stay";
            EXPECT_EQ(text_at(s, 15, 14, 34), "SETTING VALUES OF YOUR CHOICE FOR ");
            const std::string task = read_field(s, 16, 14, 58);
            const std::string kind = task.substr(task.find("THE TOTAL ") != std::string::npos ? 20 : 10);
            ASSERT_EQ(EntryAnswers.count(kind), 1u) << task;
            tasks.insert(kind);
            const CourseRun answered = run_topic(NetworkTopic, keys + " a", seed);
            EXPECT_EQ(read_field(*answered.screen, 18, 14, 55), "ANSWER = " + EntryAnswers.at(kind));
            EXPECT_EQ(text_at(*answered.screen, 20, 14, 12), "ANOTHER Y/N?");
            keys += " a y";
        }
    }
    EXPECT_EQ(tasks.size(), 7u) << "every kind comes up";
}

TEST(ResistorNetworksSelfTest, AnswerIsForTheValuesChangedDuringTheQuestion) {
    // Whatever the kind, with R1 and R2 at 1k the answer is 1k-based.
    const CourseRun run = run_topic(NetworkTopic, "S / Down / a", 3);
    const std::string answer = read_field(*run.screen, 18, 14, 55);
    const std::set<std::string> one_k = {"ANSWER = 2 kilohms", "ANSWER = 5 mA", "ANSWER = 5V", "ANSWER = 500 ohms",
                                         "ANSWER = 20 mA", "ANSWER = 476.1905 ohms", "ANSWER = 21 mA"};
    EXPECT_EQ(one_k.count(answer), 1u) << answer;
}

TEST(ResistorNetworksSelfTest, NoRestartsWithTheValuesKept) {
    const CourseRun run = run_topic(NetworkTopic, "Down + Down S a n");
    const Screen& s = *run.screen;
    EXPECT_EQ(highlighted_row(s), 1);
    EXPECT_EQ(text_at(s, 3, 66, 12), "11   kilohms");
    EXPECT_EQ(read_field(s, 10, 9, 15), "21 kilohms") << "results shown again";
    EXPECT_EQ(text_at(s, 14, 14, 19), "RESISTORS IN SERIES");
    EXPECT_EQ(run_topic(NetworkTopic, "S a m").started, "VLABMENU");
    EXPECT_EQ(run_topic(NetworkTopic, "S m").started, "VLABMENU");
}

// Colour 0 shows black in this topic: the formulas, printed again after a
// question, stand on black cells in the blue question box.
TEST(ResistorNetworksSelfTest, SelfTestOffLeavesTheFormulasOnBlackCellsInTheBlueBox) {
    const CourseRun run = run_topic(NetworkTopic, "S a y S");
    const Screen& s = *run.screen;
    EXPECT_EQ(s.background, Black);
    EXPECT_EQ(text_at(s, 19, 14, 21), "RESISTORS IN PARALLEL");
    EXPECT_EQ(pixel_at(s, 100, 270), Blue) << "the box stays blue below the formulas";
    EXPECT_EQ(pixel_at(s, (14 - 1) * 8 + 1, (19 - 1) * 14 + 1), Black) << "a formula cell's own ground";
    EXPECT_EQ(read_field(s, 10, 9, 15), "20 kilohms") << "the results are shown again";
    EXPECT_EQ(read_field(s, 11, 9, 15), "500 " + Micro + "A");
}

TEST(ResistorNetworksSelfTest, GoldenQuestionScreen) {
    const CourseRun run = run_topic(NetworkTopic, "S");
    EXPECT_EQ(text_at(*run.screen, 17, 14, 29), "WHEN YOU ARE READY, PRESS <A>");
    EXPECT_GOLDEN(*run.screen, "passives/resistor_networks_question");
}

}  // namespace
}  // namespace vlab::test
