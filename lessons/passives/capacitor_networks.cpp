// Topic 4 of VLABA001: capacitors in series and parallel. C1, C2, C3 come
// from the capacitor list; four circuits (two and three in series, two and
// three in parallel) show their totals. The self-test hides the totals and
// asks for one of them.
#include <array>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/selection.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/symbols/capacitor.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "network_texts.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

constexpr int RowCount = 3;
constexpr int KindCount = 4;
constexpr int FieldWidth = 12;  // the totals cut to 12 characters

// The texts the self-test record knows the kinds 1..4 by, from 0.
constexpr std::string_view QuestionKindTexts[KindCount] = {
    "two in series",
    "two in parallel",
    "three in series",
    "three in parallel",
};

struct CapacitorScreen {
    std::array<int, 3> capacitor_indices{};
    int selected_row = 1;
    bool self_test = false;
    int question_kind = 0;
    int previous_kind = 0;
    SelfTest test{.kinds = QuestionKindTexts};
    Highlight highlight;
};

struct CapacitorTotals {
    float series2 = 0, series3 = 0, parallel2 = 0, parallel3 = 0;
};

CapacitorTotals totals_of(const CapacitorScreen& c, const LessonTables& tables) {
    const auto value = [&](int i) {
        return tables.capacitors.entries[static_cast<std::size_t>(c.capacitor_indices[static_cast<std::size_t>(i)])]
            .value;
    };
    const float c1 = value(0), c2 = value(1), c3 = value(2);
    return {1 / (1 / c1 + 1 / c2), 1 / (1 / c1 + 1 / c2 + 1 / c3), c1 + c2, c1 + c2 + c3};
}

struct QuestionKind {
    const char* quantities;
    const char* task;
};
constexpr QuestionKind Kinds[KindCount + 1] = {
    {"", ""},
    {"C1, C2", "C1, C2 IN SERIES"},
    {"C1, C2", "C1, C2 IN PARALLEL"},
    {"C1, C2, C3", "C1, C2, C3 IN SERIES"},
    {"C1, C2, C3", "C1, C2, C3 IN PARALLEL"},
};

// A row of capacitors joined by buses above and below, fed in the middle.
void draw_parallel(Screen& s, const PixelBlock& capacitor, int first_x, int count, int feed_x) {
    constexpr int Top = 30, Bottom = Top + TallCapacitorHeight - 1;
    for (int i = 0; i < count; ++i) put_block(s, first_x + 48 * i, Top, capacitor, PutAction::Overwrite);
    const int left = first_x + TallCapacitorWidth / 2, right = left + 48 * (count - 1);
    draw_line(s, left, Top, right, Top, White);
    draw_line(s, left, Bottom, right, Bottom, White);
    draw_line(s, feed_x, Top - 14, feed_x, Top, White);
    draw_line(s, feed_x, Bottom, feed_x, Bottom + 17, White);
    draw_tap_dot(s, feed_x, Top);
    draw_tap_dot(s, feed_x, Bottom);
}

// A column of capacitors one below the other, with a lead at each end.
void draw_series(Screen& s, const PixelBlock& capacitor, int x, int top, int count) {
    for (int i = 0; i < count; ++i) put_block(s, x, top + TallCapacitorHeight * i, capacitor, PutAction::Overwrite);
    const int middle = x + TallCapacitorWidth / 2;
    draw_line(s, middle, top - 8, middle, top, White);
    const int bottom = top + TallCapacitorHeight * count;
    draw_line(s, middle, bottom, middle, bottom + 12, White);
}

void draw_circuits(Screen& s) {
    draw_tall_capacitor(s, 40, 41, White);
    const PixelBlock capacitor = capture_block(s, 40, 41, 56, 84);
    fill_box(s, 40, 41, 56, 84, Black);
    draw_series(s, capacitor, 40, 17, 2);
    print_at(s, 4, 9, "C1", White);
    print_at(s, 7, 9, "C2");
    draw_series(s, capacitor, 136, 20, 3);
    print_at(s, 4, 21, "C1");
    print_at(s, 7, 21, "C2");
    print_at(s, 10, 21, "C3");
    draw_parallel(s, capacitor, 232, 2, 264);
    print_at(s, 4, 27, "C1");
    print_at(s, 4, 33, "C2");
    draw_parallel(s, capacitor, 360, 3, 416);
    print_at(s, 4, 43, "C1");
    print_at(s, 4, 49, "C2");
    print_at(s, 4, 55, "C3");
}

PixelArea row_area(int selected_row) {
    const int s = selected_row + 2;
    return {504, 14 * s + 1, 551, 14 * s + 13};
}

// The formulas and the labels, printed with the highlight taken off and put
// back whole afterwards.
void show_formulas_and_labels(Screen& s, CapacitorScreen& c) {
    c.highlight.hide(s);
    print_at(s, 4, 65, "C1 = ", LightCyan);
    print_at(s, 5, 65, "C2 = ");
    print_at(s, 6, 65, "C3 = ");
    print_at(s, 17, 14, "CAPACITORS IN PARALLEL");
    print_runs(s, 18, 14, {{"C TOTAL ", Yellow}, {"= C1 + C2 + (etc)", White}});
    print_at(s, 20, 14, "CAPACITORS IN SERIES", LightCyan);
    print_runs(s, 21, 14, {{"C TOTAL ", Yellow}, {"= 1 / ((1/C1) + (1/C2) + (1/C3) + (etc))", White}});
    c.highlight.move_to(s, row_area(c.selected_row));
}

void enter_topic(Screen& s, CapacitorScreen& c) {
    c.selected_row = 1;
    c.self_test = false;
    c.question_kind = 0;
    clear_work_area(s);
    c.highlight.forget();
    draw_circuits(s);
    print_at(s, 8, 65, "CONTROLS:", LightCyan);
    print_at(s, 9, 65, " + - * /", White);
    print_at(s, 24, 14, "EXIT TO MENU: M");
    print_at(s, 24, 43, "SELF-TEST ON/OFF: S");
    show_formulas_and_labels(s, c);
}

std::string total_field(float picofarads) { return fit_left(capacitance_read_out(picofarads, FieldWidth), FieldWidth); }

void show_totals(Screen& s, const CapacitorTotals& t, Colour colour) {
    print_at(s, 10, 3, "C1 + C2 =", Yellow);
    print_at(s, 11, 2, total_field(t.series2), colour);
    print_at(s, 13, 15, "C1 + C2 + C3 =", Yellow);
    print_at(s, 14, 14, capacitance_read_out(t.series3, FieldWidth) + std::string(7, ' '), colour);
    print_at(s, 8, 31, "C1 // C2 =", Yellow);
    print_at(s, 9, 30, capacitance_read_out(t.parallel2, 16) + std::string(7, ' '), colour);
    print_at(s, 8, 47, "C1 // C2 // C3 =", Yellow);
    print_at(s, 9, 46, total_field(t.parallel3), colour);
}

void show_labels(Screen& s, const CapacitorScreen& c, const LessonTables& tables) {
    for (int i = 0; i < 3; ++i)
        print_at(s, 4 + i, 70,
                 tables.capacitors.entries[static_cast<std::size_t>(c.capacitor_indices[static_cast<std::size_t>(i)])]
                     .label,
                 Yellow);
    set_colour(s, White, Blue);
}

void clear_question_box(Screen& s) {
    set_colour(s, LightCyan);
    fill_box(s, 72, 196, 576, 308, Blue);
}

void open_question(Screen& s, CapacitorScreen& c) {
    clear_question_box(s);
    int k = 0;
    for (;;) {
        k = random_whole_except(s, KindCount, 0, c.previous_kind);
        print_runs(s, 18, 14, {{"WHEN YOU ARE READY, PRESS ", LightCyan}, {"<A>", Yellow}, {" FOR OUR ANSWER", LightCyan}});
        print_at(s, 16, 10, std::string(70, ' '));
        print_at(s, 17, 10, std::string(70, ' '));
        print_at(s, 17, 14, "CALCULATE THE TOTAL CAPACITANCE OF ", LightCyan);
        print_at(s, 16, 14, "SETTING VALUES OF YOUR CHOICE FOR  ");
        c.previous_kind = k;
        if (k != 0) break;
    }
    c.question_kind = k;
    question_asked(c.test);
    print_runs_inline(s, {{Kinds[k].quantities, White}});
    print_at(s, 17, 49, Kinds[k].task);
}

float total_of_kind(int kind, const CapacitorTotals& t) {
    switch (kind) {
    case 1: return t.series2;
    case 2: return t.parallel2;
    case 3: return t.series3;
    default: return t.parallel3;
    }
}

// An open question left by "S" or "M" is skipped.
void leave_question(Screen& s, CapacitorScreen& c) {
    if (c.question_kind != 0) question_answered(s, c.test, {c.question_kind - 1, "", Outcome::Skipped});
}

// The answer for the values now set; false when "N" asks for a restart.
bool show_answer(Screen& s, CapacitorScreen& c, const CapacitorTotals& t) {
    const int kind = c.question_kind;
    c.question_kind = 0;
    question_answered(s, c.test, {kind - 1, "A", Outcome::Shown});
    print_at(s, 18, 10, std::string(70, ' '));
    print_at(s, 19, 10, std::string(70, ' '));
    print_at(s, 19, 14, "ANSWER =" + capacitance_read_out(total_of_kind(kind, t), 40));
    print_at(s, 21, 14, AnotherText, Yellow);
    set_colour(s, LightGrey);
    const Reply reply = reply_of(wait_key(s));
    if (reply == Reply::Menu) exit_to_main_menu(s);
    return reply != Reply::No;
}

}  // namespace

void run_capacitor_networks(Screen& s, const LessonTables& tables) {
    CapacitorScreen c;
    c.capacitor_indices = tables.start.circuit_capacitor_indices;
    enter_topic(s, c);
    for (;;) {
        const CapacitorTotals t = totals_of(c, tables);
        show_totals(s, t, c.self_test ? Black : White);
        const KeyPress key = wait_for_character_key(s, {c.selected_row, RowCount, c.highlight, row_area}, [&] {
            show_labels(s, c, tables);
            if (c.self_test && c.question_kind == 0) open_question(s, c);
        });
        switch (key.upper()) {
        case '+':
        case '-':
        case '*':
        case '/': {
            int& index = c.capacitor_indices[static_cast<std::size_t>(c.selected_row - 1)];
            index = step_list_index(index, key, ListKind::Capacitor);
            break;
        }
        case 'M':
            leave_question(s, c);
            exit_to_main_menu(s);
        case 'S':
            leave_question(s, c);
            c.self_test = !c.self_test;
            c.question_kind = 0;
            clear_question_box(s);
            if (c.self_test)
                open_question(s, c);
            else
                show_formulas_and_labels(s, c);
            break;
        case 'A':
            if (c.self_test && c.question_kind != 0 && !show_answer(s, c, t)) enter_topic(s, c);
            break;
        default: break;
        }
    }
}

}  // namespace vlab
