// The self-test record every topic asks its questions through: the score
// and the outcome it takes from each sequence of asks and answers, and the
// ways a typed answer is read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/kit/selftest.h"
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

using test::ScriptedScreen;
using test::text_at;

// An outcome names its kind by its index here, 0 or 1. The record test also passes 2 and -1, which
// lie just outside on either side.
constexpr std::string_view Kinds[] = {"value from bands", "sliders for value"};

// One step of a sequence: a new question, or an outcome of kind 0 or 1.
struct Step {
    // When `ask` is set the outcome is not looked at.
    bool ask = false;
    QuestionOutcome outcome;
};
constexpr Step Ask{true, {}};
// The defaults suit the sequence test, which compares neither the kind nor the answer. The order
// differs from the record's own, which is kind, answer, outcome.
Step outcome(Outcome o, int kind = 0, std::string_view answer = "") { return {false, {kind, answer, o}}; }

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // Questions asked come first, right answers second: {4, 2} is two right out of four.
    SelfTestScore score;
    bool open;
    std::optional<Outcome> last;  // the outcome taken last, if any
};

// Asking counts at once. A wrong answer leaves the question open, while right, shown and skipped
// close it, and of these right alone adds to the score. In "a series" the first and fourth
// questions end right, the second is shown and the third skipped, which gives {4, 2}. Asking again
// while a question is open counts as a further question, hence {2, 1} in the last case.
TEST(SelfTestRecord, ScoreAndOpenQuestionAfterEachSequence) {
    const Sequence sequences[] = {
        {"nothing asked", {}, {0, 0}, false, std::nullopt},
        {"asked, still open", {Ask}, {1, 0}, true, std::nullopt},
        {"right at once", {Ask, outcome(Outcome::Right)}, {1, 1}, false, Outcome::Right},
        {"wrong twice, then right",
         {Ask, outcome(Outcome::Wrong), outcome(Outcome::Wrong), outcome(Outcome::Right)}, {1, 1}, false,
         Outcome::Right},
        {"wrong stays open", {Ask, outcome(Outcome::Wrong)}, {1, 0}, true, Outcome::Wrong},
        {"shown is no right", {Ask, outcome(Outcome::Wrong), outcome(Outcome::Shown)}, {1, 0}, false, Outcome::Shown},
        {"skipped is no right", {Ask, outcome(Outcome::Skipped)}, {1, 0}, false, Outcome::Skipped},
        // Once a question is over, nothing more counts for it.
        {"right twice counts once", {Ask, outcome(Outcome::Right), outcome(Outcome::Right)}, {1, 1}, false,
         Outcome::Right},
        {"right after shown", {Ask, outcome(Outcome::Shown), outcome(Outcome::Right)}, {1, 0}, false, Outcome::Shown},
        {"skipped after right", {Ask, outcome(Outcome::Right), outcome(Outcome::Skipped)}, {1, 1}, false,
         Outcome::Right},
        {"outcome before any question", {outcome(Outcome::Right), outcome(Outcome::Skipped)}, {0, 0}, false,
         std::nullopt},
        {"a series",
         {Ask, outcome(Outcome::Right), Ask, outcome(Outcome::Wrong), outcome(Outcome::Shown), Ask,
          outcome(Outcome::Skipped), Ask, outcome(Outcome::Wrong), outcome(Outcome::Right)},
         {4, 2}, false, Outcome::Right},
        {"asked again while open", {Ask, Ask, outcome(Outcome::Right)}, {2, 1}, false, Outcome::Right},
    };
    Screen s;
    for (const Sequence& q : sequences) {
        // A new record for each sequence, so that no score or open question carries over; the
        // screen can be shared.
        SelfTest t{.kinds = Kinds};
        for (const Step& step : q.steps) {
            if (step.ask)
                question_asked(t);
            else
                question_answered(s, t, step.outcome);
        }
        EXPECT_EQ(t.score.asked, q.score.asked) << q.name;
        EXPECT_EQ(t.score.right, q.score.right) << q.name;
        EXPECT_EQ(t.question_open, q.open) << q.name;
        // This has to be an ASSERT, because the lines below read through both optionals. A
        // mismatch therefore also ends the test before the remaining sequences.
        ASSERT_EQ(t.last.has_value(), q.last.has_value()) << q.name;
        if (q.last) {
            EXPECT_EQ(t.last->outcome, *q.last) << q.name;
        }
    }
}

TEST(SelfTestRecord, TakesTheKindTextAndTheAnswerWithoutBlanksCutToForty) {
    Screen s;
    SelfTest t{.kinds = Kinds};
    question_asked(t);
    question_answered(s, t, {1, "  470  ", Outcome::Wrong});
    ASSERT_TRUE(t.last);
    EXPECT_EQ(t.last->kind, "sliders for value");
    EXPECT_EQ(t.last->answer, "470");
    const std::string long_answer(45, '1');
    // No new question is asked before this outcome: the wrong answer above left the first one
    // open, so it is still taken. Its 45 digits come back as 40.
    question_answered(s, t, {0, long_answer, Outcome::Right});
    EXPECT_EQ(t.last->kind, "value from bands");
    EXPECT_EQ(t.last->answer, std::string(40, '1'));
    // A kind outside the topic's texts has none.
    question_asked(t);
    // The right answer closed the earlier question, so without the new one asked above this
    // outcome would be ignored and `last` would keep the old kind.
    question_answered(s, t, {2, "A", Outcome::Shown});
    EXPECT_EQ(t.last->kind, "");
    question_asked(t);
    question_answered(s, t, {-1, "", Outcome::Skipped});
    EXPECT_EQ(t.last->kind, "");
    // The kind was already empty after the outcome before, so it is this check that shows the one
    // with kind -1 was recorded at all.
    EXPECT_EQ(t.last->outcome, Outcome::Skipped);
}

TEST(SelfTestAnswers, EachWayOfReadingATypedAnswer) {
    const struct {
        const char* name;
        // Each case sets just what differs from the usual reading, which blanks the field, asks
        // again after an empty line, drops leading blanks and gives upper case. The screen keeps
        // what was typed: " xor" is returned as "XOR" but still stands as "?  xor". Trailing
        // blanks are kept, as " Xor " shows.
        AnswerReading how;
        std::vector<std::string> keys;
        std::string answer;
        std::string field;  // the 12 cells of the field afterwards
    } cases[] = {
        {"the usual way", {}, {"type:   ", "Enter", "type: xor", "Enter"}, "XOR", "?  xor      "},
        {"as typed", {.drop_leading_blanks = false, .upper_case = false}, {"type: Xor ", "Enter"}, " Xor ",
         "?  Xor      "},
        {"an empty line given", {.again_when_empty = false}, {"Enter"}, "", "?           "},
        {"blanks given as typed", {.again_when_empty = false}, {"type:  ", "Enter"}, "", "?           "},
        {"blanks kept", {.again_when_empty = false, .drop_leading_blanks = false}, {"type:  ", "Enter"}, "  ",
         "?           "},
        // Without blanking, the earlier text stays where nothing is typed.
        {"field not blanked", {.blank_field = false}, {"type:ab", "Enter"}, "AB", "? ab########"},
    };
    for (const auto& c : cases) {
        ScriptedScreen run(c.keys, 1);
        Screen& s = *run.screen;
        // The "#" marks show which cells were blanked. The prompt takes two cells and "ab" two
        // more, so eight marks remain when blanking is off.
        print_at(s, 21, 22, std::string(12, '#'));
        EXPECT_EQ(read_answer(s, 21, 22, 12, c.how), c.answer) << c.name;
        EXPECT_EQ(text_at(s, 21, 22, 12), c.field) << c.name;
    }
}

TEST(SelfTestAnswers, TheFieldIsBlankedInTheColourAskedWhichStays) {
    ScriptedScreen run({"type:7", "Enter"}, 1);
    Screen& s = *run.screen;
    // A colour other than the one asked for, so that White afterwards can have come from the
    // reading alone.
    set_colour(s, LightCyan);
    read_answer(s, 7, 64, 11, {.blank_colour = White});
    EXPECT_EQ(s.foreground, White);
    EXPECT_EQ(test::ink_colour(s, 7, 66), White);  // the typed "7"
}

TEST(SelfTestAnswers, WithoutABackendTheAnswerIsAskedFor) {
    Screen s;
    // No key can arrive here, so a reading that insists on an answer would wait for ever; it gives
    // "A" instead, the same letter a student types to be shown the answer.
    EXPECT_EQ(read_answer(s, 21, 22, 38), "A");
    // An empty answer that is taken comes at once.
    EXPECT_EQ(read_answer(s, 21, 22, 38, {.again_when_empty = false}), "");
}

}  // namespace
}  // namespace vlab
