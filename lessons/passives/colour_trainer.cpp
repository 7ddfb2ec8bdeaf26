#include "colour_trainer.h"

#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"

namespace vlab {

namespace {

enum class QuestionEnd { Answered, SelfTestOff };

// The two kinds of question, numbered as the self-test record knows them.
enum QuestionKind { DigitQuestion = 0, SliderQuestion = 1 };
constexpr std::string_view QuestionKinds[] = {"value of colour", "colour of value"};

// The question panel beside the chart, in the blue surround.
constexpr int PanelLeft = 433, PanelTop = 83, PanelRight = 594, PanelBottom = 225;
constexpr int SliderColumn = 48;
const std::string SliderMark(1, cp437::LeftTriangle);

// A label from its n-th character: 1 the whole label (digit and word), 2 the
// word led by two blanks, 3 the word led by one blank, 4 the word alone.
std::string label_from(const ColourCodeTable& colours, int entry, int first_character) {
    return colours[entry].label.substr(first_character - 1);
}

int slider_row(const TrainerState& t) { return 7 + t.slider; }

void draw_trainer_entry(Screen& s, TrainerState& t) {
    set_colour(s, LightCyan, Black);  // colour 0 shows black from here on
    clear_work_area(s);
    t.question_cycle = 0;
    draw_box(s, 200, 28, 422, 300, White);
    flood_fill(s, 7, 7, Blue, White);
    print_at(s, 4, 31, "BASIC COLOUR CODES", LightCyan);
    print_at(s, 20, 30, "SELF-TEST ON/OFF: S");
    print_at(s, 21, 32, "EXIT TO MENU: M");
    t.self_test = false;
}

void draw_chart(Screen& s, const ColourCodeTable& colours) {
    draw_box(s, 232, 40, 388, 58, White);
    draw_box(s, 343, 83, 359, 225, White);
    for (int i = FirstDigitEntry; i < ColourCodeEntries; ++i) {
        const int y = 84 + 14 * (i - FirstDigitEntry);
        fill_box(s, 344, y, 358, y + 14, colours[i].colour);
        print_at(s, i + 5, 33, colours[i].label, White);
    }
    set_colour(s, LightCyan);
}

// Chart mode: returns when the student switches the self-test on.
void run_chart(Screen& s, const ColourCodeTable& colours) {
    draw_chart(s, colours);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.upper() == 'M') exit_to_main_menu(s);
        if (key.upper() == 'S') return;
    }
}

void switch_self_test(Screen& s, TrainerState& t) {
    t.self_test = !t.self_test;
    if (t.self_test) {
        fill_box(s, PanelLeft, PanelTop, PanelRight, PanelBottom, Black);
        draw_box(s, PanelLeft, PanelTop, PanelRight, PanelBottom, White);
        t.test = SelfTest{.kinds = QuestionKinds};
    } else {
        fill_box(s, PanelLeft, PanelTop, PanelRight, PanelBottom, Blue);
    }
}


// The question left unanswered, by "S" or "M".
void skip_question(Screen& s, TrainerState& t, QuestionKind kind) {
    question_answered(s, t.test, {kind, "", Outcome::Skipped});
}

// Shows the colour of digit entry u and waits for its digit.
QuestionEnd ask_digit_question(Screen& s, const ColourCodeTable& colours, TrainerState& t, int u) {
    const int digit = u - FirstDigitEntry;
    print_at(s, 7, 36, label_from(colours, u, 4));
    draw_box(s, 343, 83, 359, 99, White);
    fill_box(s, 344, 84, 358, 224, colours[u].colour);
    print_at(s, 7, 56, "WHAT COLOUR VALUE?", Yellow);
    print_at(s, 8, 56, "PRESS VALUE KEY    ", LightCyan);
    print_runs(s, 9, 56, {{"OR ", LightCyan}, {"<A>", Yellow}, {" FOR ANSWER ", LightCyan}});
    print_at(s, 10, 56, std::string(19, ' '));
    print_at(s, 16, 59, std::string(13, ' '));
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key == KeyEnter) continue;
        set_colour(s, LightCyan);
        move_text_cursor(s, 11, 59);
        if (key.upper() == 'A') {
            print_inline(s, "ANSWER =" + number_text(static_cast<float>(digit)));
            question_answered(s, t.test, {DigitQuestion, "A", Outcome::Shown});
            return QuestionEnd::Answered;
        }
        if (key.upper() == 'M') {
            skip_question(s, t, DigitQuestion);
            exit_to_main_menu(s);
        }
        if (key.upper() == 'S') {
            skip_question(s, t, DigitQuestion);
            return QuestionEnd::SelfTestOff;
        }
        const int typed = key.digit();
        if (typed < 0) continue;
        const std::string typed_text(1, key.character());
        if (typed == digit) {
            print_at(s, 11, 59, "YES IT'S" + number_text(static_cast<float>(typed)), Yellow);
            question_answered(s, t.test, {DigitQuestion, typed_text, Outcome::Right});
            set_colour(s, LightCyan);
            return QuestionEnd::Answered;
        }
        question_answered(s, t.test, {DigitQuestion, typed_text, Outcome::Wrong});
        print_at(s, 11, 59, "IT'S NOT        ");
        print_at(s, 11, 67, number_text(static_cast<float>(typed)));
        show_try_again(s, 16, 59);
    }
}

// Ten swatches with their words in a random order; no digit follows the one
// placed just before it (last_pick carries over to the next list).
void shuffle_colour_list(Screen& s, const ColourCodeTable& colours, TrainerState& t) {
    t.used.fill(false);
    for (int p = 0; p < 10; ++p) {
        int b = 0;
        do {
            b = random_whole(s, 9, 0);
        } while (b == t.last_pick || t.used[b]);
        const int entry = b + FirstDigitEntry;
        fill_box(s, 344, 84 + 14 * p, 358, 98 + 14 * p, colours[entry].colour);
        print_at(s, 7 + p, 34, label_from(colours, entry, 2));
        t.last_pick = b;
        t.used[b] = true;
        t.order[p] = b;
    }
}

// Up and Down move the slider round the list; any other key redraws it.
void move_slider(Screen& s, TrainerState& t, const KeyPress& key) {
    print_at(s, slider_row(t), SliderColumn, "  ");
    if (key == KeyUp) {
        --t.slider;
        if (t.slider < 0) t.slider = 9;
    } else if (key == KeyDown) {
        ++t.slider;
        if (t.slider > 9) t.slider = 0;
    }
    print_at(s, slider_row(t), SliderColumn, SliderMark, LightGreen);
    set_colour(s, White);
}

// Names a digit and waits for the slider to be set on its colour.
QuestionEnd ask_slider_question(Screen& s, const ColourCodeTable& colours, TrainerState& t) {
    shuffle_colour_list(s, colours, t);
    int a = 0;
    do {
        a = random_whole(s, 9, 0);
    } while (a == t.previous_number || t.order[a] == t.previous_digit);
    t.previous_number = a;
    t.previous_digit = t.order[a];
    const int asked_digit = t.order[a];
    const std::string answer = label_from(colours, asked_digit + FirstDigitEntry, 3);

    t.slider = -1;
    print_at(s, slider_row(t), SliderColumn, SliderMark, LightGreen);
    // Padded to the width of the digit question's "WHAT COLOUR VALUE?" so
    // that no "?" of it is left behind.
    print_at(s, 7, 56, fit_left("WHAT COLOUR IS" + number_text(static_cast<float>(asked_digit)) + "?", 18), LightGreen);
    const std::string mark = SliderMark + " ";
    const std::string arrows = std::string("<") + cp437::UpArrow + " " + cp437::DownArrow + ">";
    print_runs(s, 8, 56, {{"MOVE SLIDER ", LightCyan}, {mark, LightGreen}, {arrows, Yellow}});
    print_runs(s, 9, 56, {{"THEN PRESS ", LightCyan}, {"<ENTER>", Yellow}});
    print_runs(s, 10, 56, {{"OR ", LightCyan}, {"<A>", Yellow}, {" FOR ANSWER", LightCyan}});
    print_at(s, 16, 59, std::string(14, ' '));
    for (;;) {
        const KeyPress key = wait_key(s);
        set_colour(s, LightCyan);
        move_text_cursor(s, 11, 58);
        if (key.upper() == 'A') {
            print_inline(s, "ANSWER =" + answer);
            question_answered(s, t.test, {SliderQuestion, "A", Outcome::Shown});
            return QuestionEnd::Answered;
        }
        if (key.upper() == 'M') {
            skip_question(s, t, SliderQuestion);
            exit_to_main_menu(s);
        }
        if (key.upper() == 'S') {
            skip_question(s, t, SliderQuestion);
            // The chart has no slider: take the mark away with the question.
            print_at(s, slider_row(t), SliderColumn, "  ");
            return QuestionEnd::SelfTestOff;
        }
        if (key != KeyEnter) {
            move_slider(s, t, key);
            continue;
        }
        if (t.slider < 0) continue;
        const int chosen_digit = t.order[t.slider];
        const std::string chosen = label_from(colours, chosen_digit + FirstDigitEntry, 3);
        if (chosen_digit == asked_digit) {
            print_at(s, 11, 58, "YES IT'S" + chosen, Yellow);
            question_answered(s, t.test, {SliderQuestion, chosen, Outcome::Right});
            return QuestionEnd::Answered;
        }
        question_answered(s, t.test, {SliderQuestion, chosen, Outcome::Wrong});
        print_at(s, 11, 58, "IT'S NOT        ");
        print_at(s, 11, 66, chosen);
        show_try_again(s, 16, 59);
    }
}

// The score and "ANOTHER Y/N?"; true when the student wants another question.
// Only "N" ends the series: "M" and "S" ask another, like any other key.
bool another_question(Screen& s, TrainerState& t) {
    show_score(s, t.test.score, 13, 59, LightCyan);
    const Reply reply = ask_another(s, 16, 59);
    set_colour(s, White);
    print_at(s, slider_row(t), SliderColumn, "  ");
    return reply != Reply::No;
}

// Questions until the student switches the self-test off (or answers "N").
void run_question_series(Screen& s, const ColourCodeTable& colours, TrainerState& t) {
    for (;;) {
        set_colour(s, White);
        const int cycle = (t.question_cycle + 1) % 8;
        const bool digit_question = cycle >= 4;
        // u is drawn for either kind; a digit question also never shows the
        // colour that the question before it, of either kind, asked about.
        int u = 0;
        do {
            u = random_whole(s, 9, 2);  // 2..11, the end values half as likely
        } while (u == t.previous_number || (digit_question && u - FirstDigitEntry == t.previous_digit));
        question_asked(t.test);
        for (int row = 6; row <= 17; ++row) print_at(s, row, 28, std::string(15, ' '));
        t.question_cycle = cycle;
        // A digit question takes u as its number at once, so that neither an
        // "N" nor the next question's kind lets the same colour come next.
        if (digit_question) {
            t.previous_number = u;
            t.previous_digit = u - FirstDigitEntry;
        }
        const QuestionEnd end =
            digit_question ? ask_digit_question(s, colours, t, u) : ask_slider_question(s, colours, t);
        if (end == QuestionEnd::SelfTestOff || !another_question(s, t)) return;
        print_at(s, 11, 58, std::string(15, ' '));
    }
}

}  // namespace

void run_colour_code_trainer(Screen& s, const ColourCodeTable& colours, TrainerState& trainer) {
    draw_trainer_entry(s, trainer);
    for (;;) {
        if (trainer.self_test)
            run_question_series(s, colours, trainer);
        else
            run_chart(s, colours);
        switch_self_test(s, trainer);
    }
}

}  // namespace vlab
