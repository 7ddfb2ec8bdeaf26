// What the lessons' self-tests share: the record of a self-test, through
// which every question is asked and every outcome of it is taken; the asked
// and right counts and their texts, "TRY AGAIN", the "ANOTHER Y/N?" reply,
// typed answers, and random question numbers that never repeat the one
// before.
//
// Each topic keeps its own question kinds, places and colours; these are the
// pieces every one of them is made of.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "../numtext/numtext.h"
#include "../results/results.h"
#include "../screen/screen.h"

namespace vlab {

// The counts of one series of questions.
struct SelfTestScore {
    int asked = 0;
    int right = 0;
};

// How a question ended, or how one try at it went.
enum class Outcome {
    Right,    // answered right: the question is over
    Wrong,    // answered wrong: the question stays open for another try
    Shown,    // the student asked for the answer ("A"): over, not counted wrong
    Skipped,  // left unanswered (the self-test off, a new question, the menu): over, not counted wrong
};

// What a topic tells the kit when a question ends or a try at it is made.
struct QuestionOutcome {
    int kind = 0;               // the question's kind: its number in the topic's kind texts
    std::string_view answer{};  // what the student typed or chose, as it was given
    Outcome outcome = Outcome::Skipped;
};

// An outcome as the kit took it: the kind's text, and the answer without its
// outer blanks, cut to AnswerTextLength characters: the length the results
// keep.
inline constexpr std::size_t AnswerTextLength = ResultAnswerLength;
struct TakenOutcome {
    std::string_view kind{};
    std::string answer{};
    Outcome outcome = Outcome::Skipped;
};

// The self-test of a topic: the texts of its kinds of question (numbered
// from 0, a short text each: "value from bands"), the score of the current
// series, whether a question is open, and the last outcome taken. A topic
// opens each question with question_asked and tells every outcome with
// question_answered, never touching the score itself.
struct SelfTest {
    std::span<const std::string_view> kinds{};
    SelfTestScore score{};
    bool question_open = false;
    std::optional<TakenOutcome> last{};
};

// A new question: counted as asked, and open until an outcome ends it.
void question_asked(SelfTest& test);
// One outcome of the open question, the one place every topic's outcomes
// pass through: Right counts it right and, like Shown and Skipped, ends it;
// Wrong leaves it open. With no question open the outcome is ignored, so a
// topic may skip whatever question may still be open. Right, Wrong and
// Shown are each kept as a line of the results (common/results), in the
// topic the lesson kit opened; Skipped is not.
void question_answered(Screen& s, SelfTest& test, const QuestionOutcome& outcome);
// The text of a kind, "" for a number outside the topic's kinds.
std::string_view kind_text(const SelfTest& test, int kind);

// "RIGHT =" and the number text of the right answers ("RIGHT = 3").
std::string right_text(const SelfTestScore& score);
// "OUT OF " and the number text of the questions asked ("OUT OF  4").
std::string out_of_text(const SelfTestScore& score);
// Both texts, the second a row below the first, in `colour` (which stays).
void show_score(Screen& s, const SelfTestScore& score, int row, int column, Colour colour);

inline constexpr std::string_view TryAgainText = "TRY AGAIN";
inline constexpr std::string_view AnotherText = "ANOTHER Y/N?";
// "TRY AGAIN" at (row, column) in `colour` (default: the colour in force).
void show_try_again(Screen& s, int row, int column, ColourOrForeground colour = UseForeground);

// What the student answered to "ANOTHER Y/N?" (or to a question's own keys).
enum class Reply {
    Another,      // any key but the ones below
    No,           // "N"
    SelfTestOff,  // "S"
    Menu,         // "M"
};
Reply reply_of(const KeyPress& key);
// `text` at (row, column) in `colour`, then the reply to the next key.
Reply ask_another(Screen& s, int row, int column, std::string_view text = AnotherText, Colour colour = Yellow);

// How a typed answer is read; every topic's answers are read the same way
// but for these points.
struct AnswerReading {
    bool blank_field = true;                          // the field blanked before each reading,
    ColourOrForeground blank_colour = UseForeground;  // in this colour (which stays)
    bool again_when_empty = true;     // blanks alone are asked again; else given as typed
    bool drop_leading_blanks = true;  // the answer given without its leading blanks
    bool upper_case = true;           // ASCII letters upper-cased
};
// A typed answer in a field of `width` cells at (row, column): the field
// blanked, then "? " and at most width - 2 typed characters, until the
// answer holds more than blanks. Gives it with its leading blanks removed
// and ASCII letters upper-cased; `how` leaves out any of these steps.
// Without a backend no key can come: an answer asked again while empty is
// then "A", the answer asked for, so no question waits for ever.
std::string read_answer(Screen& s, int row, int column, int width, const AnswerReading& how = {});
// trimmed (the text without its outer blanks) is in numtext.h.
// The text with ASCII letters upper-cased.
std::string upper_cased(std::string_view text);

// nearest_whole(scale * random_unit + offset), the draws the question
// choices of every Part are written in.
int random_whole(Screen& s, float scale, float offset);
// The same, drawn again while it equals `previous`: no question asks the
// number of the one before it. `previous` outside the range never matches.
int random_whole_except(Screen& s, float scale, float offset, int previous);

}  // namespace vlab
