// Topic 1 of VLABA001, the colour-code trainer, as the student sees it.
// Questions depend on the seed, so each test reads the question off the
// screen and then answers it, replaying the same seed with more keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "trainer_screen.h"

namespace vlab::test {
namespace {

// Each call starts the program afresh and plays the whole key string, so a test reaches a later
// state by calling again with the same seed and a longer string. Keys are names separated by
// spaces, which is why the shared prefixes end in a space.
CourseRun run_trainer(const std::string& keys, std::uint64_t seed = 1) {
    // Topics are handed over as the topic number less one, so "0" opens topic 1.
    CourseRun run = run_course_program("VLABA001", keys, "0", seed);
    EXPECT_EQ(run.exit_status, 0);
    return run;
}

// The fourth question of a series is the first digit question.
const std::string ToFirstDigitQuestion = "S a y a y a y ";

// One digit, two blanks and a word padded to six places make the nine characters that expect_chart
// reads from column 33. The word therefore starts at column 36, where the ink is checked.
std::string chart_label(int digit) { return std::to_string(digit) + "  " + padded_word(digit); }

// Digit d belongs on row 7 + d, so the chart fills rows 7 to 16. The question tests read their
// swatches from the same ten rows.
void expect_chart(const Screen& s) {
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(text_at(s, 7 + d, 33, 9), chart_label(d));
        EXPECT_EQ(ink_colour(s, 7 + d, 36), White);
        EXPECT_EQ(swatch_colour(s, d), DigitColours[d].colour);
    }
}

// These points must be the blue surround once the panel is gone. The first, 433,83, lies on the
// panel's white outline while a slider question is up, so a leftover edge would show there.
void expect_question_panel_removed(const Screen& s) {
    for (auto [x, y] : {std::pair{433, 83}, {594, 225}, {500, 150}, {470, 154}})
        EXPECT_EQ(pixel_at(s, x, y), Blue) << x << "," << y;
}

TEST(ColourChart, ShowsTheTenDigitsWithTheirColoursOnBlack) {
    const CourseRun run = run_trainer("");
    const Screen& s = *run.screen;
    expect_chart(s);
    EXPECT_EQ(s.background, Black) << "colour 0 shows black";
    EXPECT_EQ(pixel_at(s, 210, 150), Black) << "inside the chart panel";
    EXPECT_EQ(pixel_at(s, 200, 28), White) << "the chart panel's outline";
    for (auto [x, y] : {std::pair{7, 7}, {100, 175}, {500, 150}, {630, 340}})
        EXPECT_EQ(pixel_at(s, x, y), Blue) << "blue surround at " << x << "," << y;
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey) << "the frame stays";
    EXPECT_EQ(text_at(s, 4, 31, 18), "BASIC COLOUR CODES");
    EXPECT_EQ(ink_colour(s, 4, 31), LightCyan);
    EXPECT_EQ(text_at(s, 20, 30, 19), "SELF-TEST ON/OFF: S");
    EXPECT_EQ(text_at(s, 21, 32, 15), "EXIT TO MENU: M");
    EXPECT_EQ(ink_colour(s, 21, 32), LightCyan);
    EXPECT_GOLDEN(s, "passives/colour_chart");
}

// Seeds give different lists; every one must hold each colour once, with its
// own swatch, and (from a fresh run) not start with black nor ask the top row.
TEST(SliderQuestion, ListIsAShuffleOfTheTenColours) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const CourseRun run = run_trainer("S", seed);
        const Screen& s = *run.screen;
        ASSERT_TRUE(is_slider_question(s));
        const SliderQuestion q = read_slider_question(s);
        std::set<int> digits(q.list.begin(), q.list.end());
        EXPECT_EQ(digits.size(), 10u);
        // Ten different values are not proof enough alone: nine colours and one -1 would also give
        // a set of ten, so -1 is ruled out separately.
        EXPECT_EQ(digits.count(-1), 0u);
        for (int p = 0; p < 10; ++p) {
            const int d = q.list[static_cast<std::size_t>(p)];
            // A row read as -1 has already failed the check above; skipping it here keeps the
            // index into DigitColours in range.
            if (d >= 0) {
                EXPECT_EQ(swatch_colour(s, p), DigitColours[d].colour) << "row " << 7 + p;
            }
        }
        EXPECT_NE(q.list[0], 0) << "the first list never starts with black";
        EXPECT_NE(q.asked_row_index, 0) << "the first question never asks the top row";
        EXPECT_EQ(text_at(s, 7, 72, 2), "? ");
        // Row 6 is the slider's starting place, one above the list, and stands for no colour
        // chosen yet.
        EXPECT_EQ(slider_mark_row(s), 6);
        EXPECT_EQ(ink_colour(s, 6, 48), LightGreen);
        EXPECT_EQ(pixel_at(s, 433, 83), White) << "question panel outline";
        EXPECT_EQ(pixel_at(s, 500, 200), Black) << "question panel inside";
    }
}

TEST(SliderQuestion, ShowsItsInstructions) {
    const CourseRun run = run_trainer("S");
    const Screen& s = *run.screen;
    EXPECT_EQ(ink_colour(s, 7, 56), LightGreen);
    // The blank or ">" after each hex escape also ends it; a hex digit there would be read as part
    // of the escape. The string is 19 characters from column 56, so the two colour checks below
    // fall on its first special character (column 68) and on the one after "<" (column 71).
    EXPECT_EQ(text_at(s, 8, 56, 19), std::string("MOVE SLIDER \x11 <\x18 \x19>"));
    EXPECT_EQ(ink_colour(s, 8, 68), LightGreen);
    EXPECT_EQ(ink_colour(s, 8, 71), Yellow);
    EXPECT_EQ(text_at(s, 9, 56, 18), "THEN PRESS <ENTER>");
    EXPECT_EQ(text_at(s, 10, 56, 17), "OR <A> FOR ANSWER");
    EXPECT_EQ(ink_colour(s, 10, 60), Yellow);
    EXPECT_GOLDEN(s, "passives/slider_question");
}

TEST(SliderQuestion, RightWrongAndShownAnswers) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const SliderQuestion q = read_slider_question(*run_trainer("S", seed).screen);
        // The wrong answer below is the row above the asked one, so index 0 would leave no such
        // row and p - 1 would run outside the list.
        ASSERT_GE(q.asked_row_index, 1);
        const int p = q.asked_row_index;
        // The first Down only brings the mark from row 6 to row 7, so index p needs p + 1 presses.
        // With p = 3, four presses end on row 10.
        const std::string to_asked_row = "S " + repeated("Down", p + 1);

        const CourseRun right = run_trainer(to_asked_row + "Enter", seed);
        EXPECT_EQ(text_at(*right.screen, 11, 58, 15), "YES IT'S " + padded_word(q.asked));
        EXPECT_EQ(ink_colour(*right.screen, 11, 58), Yellow);
        EXPECT_EQ(text_at(*right.screen, 13, 59, 9), "RIGHT = 1");
        EXPECT_EQ(text_at(*right.screen, 14, 59, 9), "OUT OF  1");
        EXPECT_EQ(text_at(*right.screen, 16, 59, 12), "ANOTHER Y/N?");
        EXPECT_EQ(ink_colour(*right.screen, 16, 59), Yellow);

        // One row up is another colour: wrong, and the question waits.
        const std::string to_wrong_row = "S " + repeated("Down", p);
        // One press fewer stops at index p - 1: with p = 3, three presses reach row 9, which is
        // list[2].
        const int wrong_digit = q.list[static_cast<std::size_t>(p - 1)];
        const CourseRun wrong = run_trainer(to_wrong_row + "Enter", seed);
        EXPECT_EQ(text_at(*wrong.screen, 11, 58, 16), "IT'S NOT " + padded_word(wrong_digit) + " ");
        EXPECT_EQ(text_at(*wrong.screen, 16, 59, 9), "TRY AGAIN");
        EXPECT_EQ(text_at(*wrong.screen, 13, 59, 9), std::string(9, ' ')) << "no score yet";

        // The mark stays where the wrong answer left it, so a single Down reaches the asked row.
        // The question still counts as right and as one question, whatever was tried before. The
        // 16 characters read also cover the blank after the word.
        const CourseRun then_right = run_trainer(to_wrong_row + "Enter Down Enter", seed);
        EXPECT_EQ(text_at(*then_right.screen, 11, 58, 16), "YES IT'S " + padded_word(q.asked) + " ");
        EXPECT_EQ(text_at(*then_right.screen, 13, 59, 9), "RIGHT = 1");
        EXPECT_EQ(text_at(*then_right.screen, 14, 59, 9), "OUT OF  1");
        EXPECT_EQ(text_at(*then_right.screen, 16, 59, 12), "ANOTHER Y/N?");

        // Asking for the answer settles the question without a point: it raises the total but not
        // the number right.
        const CourseRun shown = run_trainer(to_wrong_row + "Enter a", seed);
        EXPECT_EQ(text_at(*shown.screen, 11, 58, 15), "ANSWER = " + padded_word(q.asked));
        EXPECT_EQ(text_at(*shown.screen, 13, 59, 9), "RIGHT = 0");
        EXPECT_EQ(text_at(*shown.screen, 14, 59, 9), "OUT OF  1");
    }
}

TEST(SliderQuestion, EnterBeforeMovingTheSliderDoesNothing) {
    const CourseRun before = run_trainer("S");
    const CourseRun after = run_trainer("S Enter Enter");
    EXPECT_TRUE(same_pixels(*before.screen, *after.screen));
    EXPECT_EQ(slider_mark_row(*after.screen), 6);
}

TEST(SliderQuestion, UpAndDownMoveTheMarkRoundTheList) {
    // The mark runs round rows 7 to 16 and does not come back to row 6. Up from the start goes to
    // 16, ten Downs also end on 16, and the eleventh wraps to 7. Keys without a command, such as
    // the 5 and Home after Up, leave it where it is.
    const struct {
        std::string keys;
        int row;
    } cases[] = {
        {"Up", 16},          {"Down", 7},        {"Down Up", 16},  {"Up Up", 15}, {"Down Down Up", 7},
        {repeated("Down", 10), 16}, {repeated("Down", 11), 7}, {"x", 6},   {"Right", 6},  {"Up 5 Home", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_trainer("S " + c.keys);
        EXPECT_EQ(slider_mark_row(*run.screen), c.row);
        EXPECT_EQ(ink_colour(*run.screen, c.row, 48), LightGreen);
        EXPECT_TRUE(is_slider_question(*run.screen));
    }
}

TEST(DigitQuestion, ShowsOneColourBarAndItsWord) {
    const CourseRun run = run_trainer(ToFirstDigitQuestion);
    const Screen& s = *run.screen;
    ASSERT_TRUE(is_digit_question(s));
    const int d = read_digit_question(s);
    ASSERT_GE(d, 0);
    for (int p = 0; p < 10; ++p) EXPECT_EQ(swatch_colour(s, p), DigitColours[d].colour) << "row " << 7 + p;
    // A digit question shows one word only, so the other nine rows must have lost the text of the
    // list before it.
    for (int row = 8; row <= 16; ++row) EXPECT_EQ(text_at(s, row, 28, 15), std::string(15, ' '));
    EXPECT_EQ(ink_colour(s, 7, 56), Yellow);
    // The trailing blanks make this as wide as the slider instruction on the same row, so
    // leftovers of the longer text would be caught. The next line does the same for its row.
    EXPECT_EQ(text_at(s, 8, 56, 19), "PRESS VALUE KEY    ");
    EXPECT_EQ(text_at(s, 9, 56, 18), "OR <A> FOR ANSWER ");
    EXPECT_EQ(ink_colour(s, 9, 57), LightCyan);
    EXPECT_EQ(ink_colour(s, 9, 60), Yellow);
    EXPECT_GOLDEN(s, "passives/digit_question");
}

TEST(DigitQuestion, RightWrongAndShownAnswers) {
    for (std::uint64_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        const int d = read_digit_question(*run_trainer(ToFirstDigitQuestion, seed).screen);
        ASSERT_GE(d, 0);
        const std::string digit = std::to_string(d);
        // Adding 3 modulo 10 gives another single digit for every d, for example 8 becomes 1, so
        // the key is a valid but wrong answer.
        const std::string wrong = std::to_string((d + 3) % 10);

        const CourseRun right = run_trainer(ToFirstDigitQuestion + digit, seed);
        EXPECT_EQ(text_at(*right.screen, 11, 59, 10), "YES IT'S " + digit);
        EXPECT_EQ(ink_colour(*right.screen, 11, 59), Yellow);
        EXPECT_EQ(text_at(*right.screen, 13, 59, 9), "RIGHT = 1");
        // The three slider questions on the way were settled with "a", so they count in the total
        // but not as right: 1 out of 4.
        EXPECT_EQ(text_at(*right.screen, 14, 59, 9), "OUT OF  4");
        EXPECT_EQ(text_at(*right.screen, 16, 59, 12), "ANOTHER Y/N?");

        const CourseRun missed = run_trainer(ToFirstDigitQuestion + wrong, seed);
        EXPECT_EQ(text_at(*missed.screen, 11, 59, 16), "IT'S NOT " + wrong + "      ");
        EXPECT_EQ(text_at(*missed.screen, 16, 59, 9), "TRY AGAIN");

        const CourseRun then_right = run_trainer(ToFirstDigitQuestion + wrong + " " + digit, seed);
        EXPECT_EQ(text_at(*then_right.screen, 11, 59, 16), "YES IT'S " + digit + "      ");
        EXPECT_EQ(text_at(*then_right.screen, 13, 59, 9), "RIGHT = 1");

        const CourseRun shown = run_trainer(ToFirstDigitQuestion + "A", seed);
        EXPECT_EQ(text_at(*shown.screen, 11, 59, 10), "ANSWER = " + digit);
        EXPECT_EQ(text_at(*shown.screen, 13, 59, 9), "RIGHT = 0");
        EXPECT_EQ(text_at(*shown.screen, 14, 59, 9), "OUT OF  4");
    }
}

TEST(DigitQuestion, KeysOtherThanDigitsAndCommandsAreIgnored) {
    const CourseRun before = run_trainer(ToFirstDigitQuestion);
    // "y" and "n" are in the list because they mean something only after a question is settled;
    // while it is open they must do nothing.
    const CourseRun after = run_trainer(ToFirstDigitQuestion + "x Enter Up Down Esc Space y n + Del");
    EXPECT_TRUE(same_pixels(*before.screen, *after.screen));
}

// Three slider questions, then the kinds alternate in blocks of four; the
// same number is never asked twice running.
TEST(QuestionSeries, KindsFollowTheCycleAndNumbersNeverRepeat) {
    // Only neighbours of the same kind are compared here, so each branch resets the other's value
    // to -1. The next test compares colours across the kinds.
    int previous_digit = -1, previous_row = -1;
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k + 1);
        const CourseRun run = run_trainer("S " + repeated("a y", k));
        const Screen& s = *run.screen;
        // With k + 1 as the question number, 1 to 3 are slider questions, 4 to 7 digit, 8 to 11
        // slider and 12 to 13 digit.
        const bool digit_kind = (k + 1) % 8 >= 4;
        ASSERT_EQ(is_digit_question(s), digit_kind);
        ASSERT_EQ(is_slider_question(s), !digit_kind);
        if (digit_kind) {
            const int d = read_digit_question(s);
            EXPECT_NE(d, previous_digit);
            previous_digit = d;
            previous_row = -1;
        } else {
            const SliderQuestion q = read_slider_question(s);
            EXPECT_NE(q.asked_row_index, previous_row);
            EXPECT_EQ(text_at(s, 7, 72, 2), "? ") << "nothing left of the question before";
            previous_row = q.asked_row_index;
            previous_digit = -1;
        }
    }
}

// The colour asked about never comes twice running: not when the kind of
// question changes, and not across "N" and a new series.
TEST(QuestionSeries, NoColourIsAskedTwiceRunningAcrossKindsAndSeries) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::string keys = "S ";
        int previous = -1;
        // Each pass replays everything so far and stops at an open question; the keys added at the
        // end settle it and lead to the next one.
        for (int k = 0; k < 24; ++k) {
            SCOPED_TRACE(keys);
            const CourseRun run = run_trainer(keys, seed);
            const Screen& s = *run.screen;
            const int asked = is_digit_question(s) ? read_digit_question(s) : read_slider_question(s).asked;
            ASSERT_GE(asked, 0);
            EXPECT_NE(asked, previous);
            previous = asked;
            // Every third question ends the series with "N" and starts a new one.
            keys += k % 3 == 2 ? "a n S " : "a y ";
        }
    }
}

TEST(QuestionSeries, SecondSeriesContinuesTheCycleWithAFreshScore) {
    const SliderQuestion q = read_slider_question(*run_trainer("S").screen);
    const std::string first_right = "S " + repeated("Down", q.asked_row_index + 1) + "Enter ";
    const CourseRun first = run_trainer(first_right);
    // The first series must really have scored, or the "RIGHT = 0" later would not show that the
    // score was reset.
    ASSERT_EQ(text_at(*first.screen, 13, 59, 9), "RIGHT = 1");

    // Two questions, "N", then a new series: its first question is the third
    // of the cycle (a slider question), its second a digit question.
    const CourseRun third = run_trainer(first_right + "y a n S");
    EXPECT_TRUE(is_slider_question(*third.screen));
    EXPECT_EQ(text_at(*third.screen, 13, 59, 9), std::string(9, ' ')) << "a fresh panel";
    const CourseRun scored = run_trainer(first_right + "y a n S a");
    EXPECT_EQ(text_at(*scored.screen, 13, 59, 9), "RIGHT = 0");
    EXPECT_EQ(text_at(*scored.screen, 14, 59, 9), "OUT OF  1");
    // This is the fourth question overall but the second of its series. Had the cycle restarted
    // with the series, it would be a slider question.
    EXPECT_TRUE(is_digit_question(*run_trainer(first_right + "y a n S a y").screen));
}

// "S" during a question, or "N" after one, gives back exactly the chart.
TEST(QuestionSeries, LeavingTheSelfTestRestoresTheChart) {
    const CourseRun chart = run_trainer("");
    // In "S Up Enter s" the Enter must be a wrong answer: after a right one, "s" would ask another
    // question instead of leaving. That holds only while seed 1 does not ask the bottom row.
    for (const std::string& keys : std::vector<std::string>{"S s", "S Down Down S", "S Up Enter s", "S a N", "S a n", ToFirstDigitQuestion + "S", ToFirstDigitQuestion + "x s"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_trainer(keys);
        expect_chart(*run.screen);
        expect_question_panel_removed(*run.screen);
        // A row of 0 here means that no slider mark is found, unlike 6, its place before the first
        // move.
        EXPECT_EQ(slider_mark_row(*run.screen), 0);
        EXPECT_TRUE(same_pixels(*run.screen, *chart.screen));
    }
}

TEST(TrainerKeys, LetterCommandsWorkInEitherCase) {
    const std::pair<std::string, std::string> pairs[] = {
        {"S", "s"}, {"S a", "S A"}, {"S a N S", "S a n s"}, {"S a y", "S a Y"},
        {"S a y", "S a Up"}, {"S a y", "S a M"},  // any key but "N" asks another question
    };
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(one + " / " + other);
        const CourseRun a = run_trainer(one), b = run_trainer(other);
        EXPECT_EQ(b.started, "");
        EXPECT_TRUE(same_pixels(*a.screen, *b.screen));
    }
    // The second "a" settles a second question, which proves that "M" after an answer moved on
    // within the series.
    const CourseRun another = run_trainer("S a M a");
    EXPECT_EQ(text_at(*another.screen, 14, 59, 9), "OUT OF  2");
}

TEST(TrainerKeys, MStartsTheMainMenuFromChartAndQuestions) {
    // "M" reaches the menu from the chart or an open question, not after a settled one. The last
    // case therefore needs 3 to be wrong for seed 1's fourth question.
    for (const std::string& keys : std::vector<std::string>{"M", "m", "S M", "S Down m", ToFirstDigitQuestion + "M", ToFirstDigitQuestion + "3 m"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(run_trainer(keys).started, "VLABMENU");
    }
}

// Thousands of random keys (never "M") through the chart and the questions.
TEST(TrainerKeys, MonkeyRunEndsNormally) {
    // "M" is left out because it would start the menu and end the run early.
    const std::string alphabet =
        "s S a A n N y Y 0 1 2 3 4 5 6 7 8 9 Up Down Up Down Enter Enter Left Right Home PgDn Esc Space x";
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        const CourseRun run = run_trainer(random_keys(seed, 4000, alphabet), seed);
        EXPECT_EQ(run.started, "");
        // The run may stop on the chart or in a question, so only what both screens share is
        // checked.
        EXPECT_EQ(pixel_at(*run.screen, 3, 3), LightGrey);
        EXPECT_EQ(text_at(*run.screen, 4, 31, 18), "BASIC COLOUR CODES");
        EXPECT_EQ(text_at(*run.screen, 20, 30, 19), "SELF-TEST ON/OFF: S");
    }
}

}  // namespace
}  // namespace vlab::test
