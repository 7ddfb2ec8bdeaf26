/*
 * Runs the bookkeeping and the keyboard side of a self-test. question_asked opens a question and
 * question_answered takes outcomes against it, both through the shared SelfTest, whose open flag
 * decides whether an outcome counts. The score functions turn its counts into text. read_answer
 * and ask_another wait for the student's keys and leave it to the caller to judge what comes back.
 */
#include "selftest.h"

#include <algorithm>

#include "../numtext/numtext.h"
#include "../results/results.h"
#include "typedfield.h"

namespace vlab {

void question_asked(SelfTest& test) {
    ++test.score.asked;
    test.question_open = true;
}

std::string_view kind_text(const SelfTest& test, int kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= test.kinds.size()) return {};
    return test.kinds[static_cast<std::size_t>(kind)];
}

void question_answered(Screen& s, SelfTest& test, const QuestionOutcome& outcome) {
    if (!test.question_open) return;
    // The kind stays a view into the topic's own texts, so these must outlive test.last; the
    // answer is held as a string of its own.
    test.last = TakenOutcome{kind_text(test, outcome.kind), trimmed(outcome.answer).substr(0, AnswerTextLength),
                             outcome.outcome};
    // Every answer and every answer shown is kept; a skipped question is not.
    if (outcome.outcome != Outcome::Skipped)
        record_answer(s, test.last->kind, test.last->answer, outcome.outcome == Outcome::Right,
                      outcome.outcome == Outcome::Shown);
    // Wrong returns before the question is closed: a Wrong and then a Right record two answers,
    // but leave asked at 1 and right at 1.
    if (outcome.outcome == Outcome::Wrong) return;
    if (outcome.outcome == Outcome::Right) ++test.score.right;
    test.question_open = false;
}

std::string right_text(const SelfTestScore& score) { return "RIGHT =" + number_text(static_cast<float>(score.right)); }

std::string out_of_text(const SelfTestScore& score) { return "OUT OF " + number_text(static_cast<float>(score.asked)); }

void show_score(Screen& s, const SelfTestScore& score, int row, int column, Colour colour) {
    print_at(s, row, column, right_text(score), colour);
    print_at(s, row + 1, column, out_of_text(score));
}

void show_try_again(Screen& s, int row, int column, ColourOrForeground colour) { print_at(s, row, column, TryAgainText, colour); }

Reply reply_of(const KeyPress& key) {
    switch (key.upper()) {
    case 'N': return Reply::No;
    case 'S': return Reply::SelfTestOff;
    case 'M': return Reply::Menu;
    default: return Reply::Another;
    }
}

Reply ask_another(Screen& s, int row, int column, std::string_view text, Colour colour) {
    print_at(s, row, column, text, colour);
    return reply_of(wait_key(s));
}

std::string upper_cased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string read_answer(Screen& s, int row, int column, int width, const AnswerReading& how) {
    const std::string blank(static_cast<std::size_t>(std::max(width, 0)), ' ');
    for (;;) {
        if (how.blank_field) print_at(s, row, column, blank, how.blank_colour);
        move_text_cursor(s, row, column);
        std::string typed = read_typed_field(s, width - 2);  // "? " takes two cells
        const auto first = typed.find_first_not_of(' ');
        if (first == std::string::npos && how.again_when_empty) {
            if (!s.backend) return "A";  // no key can ever come
            continue;
        }
        // With again_when_empty off, an answer of blanks gets here with first at npos; min makes
        // that the whole length, so the answer comes out empty.
        if (how.drop_leading_blanks) typed.erase(0, std::min(first, typed.size()));
        return how.upper_case ? upper_cased(typed) : typed;
    }
}

int random_whole(Screen& s, float scale, float offset) { return nearest_whole(scale * random_unit(s) + offset); }

int random_whole_except(Screen& s, float scale, float offset, int previous) {
    int n = 0;
    // A scale below 1 may leave a single number to draw (scale 0 with offset 3 gives 3 each time),
    // so a repeat is then accepted; otherwise the loop could never end.
    do {
        n = random_whole(s, scale, offset);
    } while (n == previous && scale >= 1);
    return n;
}

}  // namespace vlab
