/*
 * Runs the key loop shared by the network topics, drawing through the hooks in NetworkLayout and
 * reaching the values only through NetworkValues. Each turn repaints the totals, waits for a key,
 * then steps a value, switches the self-test or answers the question. NetworkScreen carries the
 * state between turns: with the self-test on, a question_kind of 0 makes the next wait open a
 * question. Entering the topic again resets the row and the self-test but keeps the question
 * record.
 */
#include "network_topic.h"

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/selection.h"

namespace vlab {

namespace {

// What the loop keeps of a topic's screen; the values are the topic's own.
struct NetworkScreen {
    int selected_row = 1;
    bool self_test = false;
    int question_kind = 0;  // 0: no question open
    int previous_kind = 0;
    SelfTest test;
    Highlight highlight;
};

void blank_rows(Screen& s, RowSpan rows) {
    for (int row = rows.first; row <= rows.last; ++row) print_at(s, row, 10, std::string(70, ' '));
}

void show_formulas_and_labels(Screen& s, NetworkScreen& n, const NetworkLayout& layout) {
    n.highlight.hide(s);
    layout.show_formulas(s);
    n.highlight.move_to(s, layout.row_area(n.selected_row));
}

void enter_topic(Screen& s, NetworkScreen& n, const NetworkLayout& layout) {
    n.selected_row = 1;
    n.self_test = false;
    n.question_kind = 0;
    clear_work_area(s);
    // The work area has just been cleared, so the old highlight is dropped before
    // show_formulas_and_labels hides and places it again.
    n.highlight.forget();
    layout.draw_screen(s);
    show_formulas_and_labels(s, n, layout);
}

void clear_question_box(Screen& s, const NetworkQuestions& q) {
    set_colour(s, LightCyan);
    fill_box(s, q.box.x1, q.box.y1, q.box.x2, q.box.y2, Blue);
}

// A kind drawn as 0 shows the common texts and is drawn again, so the kind
// after it may be the one before.
void open_question(Screen& s, NetworkScreen& n, const NetworkQuestions& q) {
    clear_question_box(s, q);
    int k = 0;
    for (;;) {
        k = random_whole_except(s, static_cast<float>(q.kinds.size()), 0, n.previous_kind);
        print_runs(s, q.ready_row, 14,
                   {{"WHEN YOU ARE READY, PRESS ", LightCyan}, {"<A>", Yellow}, {" FOR OUR ANSWER", LightCyan}});
        blank_rows(s, q.blanked);
        print_fixed_texts(s, q.texts);
        n.previous_kind = k;
        if (k != 0) break;
    }
    n.question_kind = k;
    question_asked(n.test);
    const NetworkQuestionKind& kind = q.kinds[static_cast<std::size_t>(k - 1)];
    // Continues where print_fixed_texts left the text cursor, so nothing may print between the
    // two.
    print_runs_inline(s, {{kind.quantities, White}});
    print_runs(s, q.task.row, q.task.column, {{kind.verb, LightCyan}, {kind.task, White}});
}

// An open question left by "S" or "M" is skipped.
void leave_question(Screen& s, NetworkScreen& n) {
    // Kinds count from 1 here but from 0 in the self-test record: kind 1 is recorded as 0.
    if (n.question_kind != 0) question_answered(s, n.test, {n.question_kind - 1, "", Outcome::Skipped});
}

// The answer for the values now set; false when "N" asks for a restart.
bool show_answer(Screen& s, NetworkScreen& n, const NetworkQuestions& q, const NetworkValues& values) {
    const int kind = n.question_kind;
    // Closes the question, so that after a reply other than "N" or the menu the wait in
    // run_network_topic finds 0 and opens the next one; the local kind still serves the record and
    // the answer text.
    n.question_kind = 0;
    question_answered(s, n.test, {kind - 1, "A", Outcome::Shown});
    blank_rows(s, q.answer_blanked);
    print_at(s, q.answer_row, 14, "ANSWER =" + values.answer_text(kind), White);
    const Reply reply = ask_another(s, q.answer_row + 2, 14);
    set_colour(s, LightGrey);
    if (reply == Reply::Menu) exit_to_main_menu(s);
    return reply != Reply::No;
}

void switch_self_test(Screen& s, NetworkScreen& n, const NetworkLayout& layout) {
    // Must come before question_kind is cleared, because it reads the kind to record the skip.
    leave_question(s, n);
    n.self_test = !n.self_test;
    n.question_kind = 0;
    clear_question_box(s, layout.questions);
    if (n.self_test)
        open_question(s, n, layout.questions);
    else
        show_formulas_and_labels(s, n, layout);
}

}  // namespace

void run_network_topic(Screen& s, const NetworkLayout& layout, const NetworkValues& values) {
    NetworkScreen n;
    n.test.kinds = layout.questions.kind_texts;
    enter_topic(s, n, layout);
    for (;;) {
        values.show_results(s, n.self_test ? Black : White);
        const KeyPress key = wait_for_character_key(s, {n.selected_row, layout.row_count, n.highlight, layout.row_area}, [&] {
            values.show_inputs(s);
            if (n.self_test && n.question_kind == 0) open_question(s, n, layout.questions);
        });
        switch (key.upper()) {
        case '+':
        case '-':
        case '*':
        case '/': values.step(n.selected_row, key); break;
        case 'M':
            leave_question(s, n);
            // No break follows: the case relies on this call not returning, or control would run
            // on into the self-test switch.
            exit_to_main_menu(s);
        case 'S': switch_self_test(s, n, layout); break;
        case 'A':
            // The tests run left to right, so "A" without an open question does nothing, and only
            // "N" leads to enter_topic.
            if (n.self_test && n.question_kind != 0 && !show_answer(s, n, layout.questions, values))
                enter_topic(s, n, layout);
            break;
        default: break;
        }
    }
}

}  // namespace vlab
