#include "gate_screen.h"

#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/symbols/gates.h"

namespace vlab {

namespace {

// Where a gate is drawn: its own cell, or the self-test's cell.
struct Anchor {
    // A text column and row; the drawing code turns them into pixels with 8 per column and 14 per
    // row.
    int c, r;
};
constexpr Anchor SelfTestAnchor{46, 16};

Anchor anchor_of(int g) { return {LogicGates[g].column, LogicGates[g].row}; }

// ---- One gate ---------------------------------------------------------------

void draw_wires_and_labels(Screen& s, Anchor a, int output_from) {
    // The output wire runs at 14 * r - 7, midway between the input wires at 14 * r - 21 and 14 * r
    // + 7. output_from is where it leaves the body, which differs between the two outlines.
    const int c = a.c, r = a.r;
    draw_line(s, 8 * c - 14, 14 * r - 21, 8 * c + 8, 14 * r - 21, Yellow);
    draw_line(s, 8 * c - 14, 14 * r + 7, 8 * c + 8, 14 * r + 7, Yellow);
    draw_line(s, 8 * c + output_from, 14 * r - 7, 8 * c + 76, 14 * r - 7, Yellow);
    print_at(s, r - 1, c - 2, "A");
    print_at(s, r, c + 11, "Y");
    print_at(s, r + 1, c - 2, "B");
}

void draw_or_body(Screen& s, const GateScreenState& st, Anchor a) {
    draw_or_outline(s, 8 * a.c, 14 * a.r + 11, st.fill);
    draw_wires_and_labels(s, a, 54);
}

void draw_and_body(Screen& s, const GateScreenState& st, Anchor a) {
    // This outline is placed from another reference point than the OR outline, so the offsets of
    // the two are not interchangeable.
    draw_and_outline(s, 8 * a.c + 10, 14 * a.r - 7, st.fill);
    draw_wires_and_labels(s, a, 51);
}

void draw_gate(Screen& s, const GateScreenState& st, int g, Anchor a) {
    const LogicGate& gate = LogicGates[g];
    if (gate.family == GateFamily::Or)
        draw_or_body(s, st, a);
    else
        draw_and_body(s, st, a);
    // Two body shapes, the extra arc and the bubble make up all the gates. The bubble comes after
    // the wires because it sits on the start of the output wire, at a distance that depends on the
    // body.
    if (gate.extra_back_arc) draw_extra_back_arc(s, 8 * a.c, 14 * a.r + 11);
    if (gate.bubble) draw_bubble(s, 8 * a.c + (gate.family == GateFamily::And ? 56 : 60), 14 * a.r - 7, st.fill);
    // The name keeps its offset from the gate's own column, so it stays in place over the symbol
    // at another anchor too.
    if (!st.names_hidden) print_at(s, a.r - 3, gate.name_column - gate.column + a.c, std::string(gate.name) + " GATE");
}

void draw_truth_table(Screen& s, Anchor a) {
    const int c = a.c, r = a.r;
    // The Y cells are left empty here, so the self-test can show the table without its answer;
    // draw_output_column fills them.
    print_at(s, r + 3, c + 1, "B  A  Y", Yellow);
    // Row i is the input code i, with B as the high bit and A as the low one: row 1 is B = 0, A =
    // 1.
    constexpr const char* Inputs[] = {"0  0", "0  1", "1  0", "1  1"};
    for (int i = 0; i < 4; ++i) print_at(s, r + 4 + i, c + 1, Inputs[i], White);
    draw_box(s, 8 * c - 8, 14 * r + 28, 8 * c + 64, 14 * r + 98, Yellow);
    draw_line(s, 8 * c - 8, 14 * r + 42, 8 * c + 64, 14 * r + 42, Yellow);
    draw_line(s, 8 * c + 40, 14 * r + 28, 8 * c + 40, 14 * r + 98, Yellow);
}

void draw_output_column(Screen& s, int g) {
    const Anchor a = anchor_of(g);
    // Character i of logic_order is the output for input code i; for an AND gate, "0001" puts the
    // only 1 in the bottom row.
    for (int i = 0; i < 4; ++i) print_at(s, a.r + 4 + i, a.c + 7, LogicGates[g].logic_order.substr(i, 1));
}

// Highlights gate g's truth-table row of its input combination.
void show_input_row(Screen& s, GateScreenState& st, int g) {
    const Anchor a = anchor_of(g);
    const int y = 14 * (a.r + 3 + st.input_code[g]);
    // The area stays one pixel inside the table's frame and below the line above it, so moving it
    // does not touch the yellow lines that mark_current_gate depends on.
    st.row_highlight[static_cast<std::size_t>(g)].move_to(s, {8 * a.c - 7, y + 1, 8 * a.c + 63, y + 13});
}

// The two boxes of one level marker: the upper lit for 1, the lower for 0.
void show_level_marker(Screen& s, int x, int upper_y, int level) {
    // Both boxes are painted each time, so the one lit before goes dark.
    fill_box(s, x, upper_y, x + 8, upper_y + 6, level ? LightRed : Black);
    fill_box(s, x, upper_y + 8, x + 8, upper_y + 14, level ? Black : LightRed);
}

void show_levels(Screen& s, const GateScreenState& st, int g) {
    const Anchor a = anchor_of(g);
    const int c = a.c, r = a.r;
    const int v = st.input_code[g];
    // Code 2 means A = 0 and B = 1. Codes must stay in 0..3 for B to be a single bit.
    const int in_a = v & 1, in_b = v / 2, y = gate_output(g, in_a, in_b);
    print_at(s, r - 1, c - 4, in_a ? "1" : "0");
    print_at(s, r + 1, c - 4, in_b ? "1" : "0");
    print_at(s, r, c + 13, y ? "1" : "0");
    // Each marker is 14 pixels high and starts 7 above its wire, so the gap between its boxes is
    // level with the wire.
    show_level_marker(s, 8 * c - 14, 14 * r - 28, in_a);
    show_level_marker(s, 8 * c - 14, 14 * r, in_b);
    show_level_marker(s, 8 * c + 68, 14 * r - 14, y);
}

// Paints the truth table's header band (and the loops of its letters) in
// `colour`: 9 marks the current gate, 0 unmarks it.
void mark_current_gate(Screen& s, int g, Colour colour) {
    const Anchor a = anchor_of(g);
    const int c = a.c, r = a.r;
    flood_fill(s, 8 * c - 7, 14 * r + 29, colour, Yellow);
    flood_fill(s, 8 * c + 41, 14 * r + 29, colour, Yellow);
    flood_fill(s, 8 * c + 4, 14 * r + 33, colour, Yellow);
    flood_fill(s, 8 * c + 4, 14 * r + 36, colour, Yellow);
    flood_fill(s, 8 * c + 28, 14 * r + 34, colour, Yellow);
}

void clear_gate_cells(Screen& s, GateScreenState& st) {
    // The cells are about to be wiped, so the highlights must drop their old positions rather than
    // act on them at the next move.
    for (Highlight& h : st.row_highlight) h.forget();
    fill_box(s, 1, 1, 157, 159, Black);
    fill_box(s, 162, 1, 316, 159, Black);
    fill_box(s, 323, 1, 477, 159, Black);
    fill_box(s, 484, 1, 638, 159, Black);
    fill_box(s, 1, 164, 157, 322, Black);
    fill_box(s, 162, 164, 318, 322, Black);
    fill_box(s, 323, 164, 479, 322, Black);
    // This cell starts lower than its neighbours to spare the key legend above it, which stays
    // visible during the self-test.
    fill_box(s, 484, 206, 640, 322, Black);
}

void draw_grid_and_legend(Screen& s) {
    draw_line(s, 0, 161, 640, 161, Yellow);
    for (int x : {160, 320, 480}) draw_line(s, x, 0, x, 350, Yellow);
    draw_line(s, 480, 203, 640, 203, Yellow);
    print_runs(s, 13, 66, {{"M ", LightCyan}, {"MENU", White}});
    print_runs(s, 14, 66, {{"S ", LightCyan}, {"SELFTEST", White}});
}

void draw_gate_screen(Screen& s, GateScreenState& st) {
    st.fill = Cyan;
    // A self-test that is ended during a question leaves the names hidden, so this is set back on
    // each drawing. The input codes are not reset and carry over.
    st.names_hidden = false;
    set_colour(s, White);
    clear_gate_cells(s, st);
    for (int g = 0; g < GateCount; ++g) {
        draw_gate(s, st, g, anchor_of(g));
        draw_output_column(s, g);
        draw_truth_table(s, anchor_of(g));
    }
    draw_grid_and_legend(s);
    for (int g = 0; g < GateCount; ++g) {
        show_input_row(s, st, g);
        show_levels(s, st, g);
    }
    st.current = 0;
    // Comes last, when the yellow tables that bound the fill are all there.
    mark_current_gate(s, st.current, LightBlue);
}

// An extended key: the mark follows Left and Right, the input row Up and
// Down; any other extended key redraws the same state.
void step_gate_screen(Screen& s, GateScreenState& st, const KeyPress& key) {
    // The old mark must go while st.current still names the old gate.
    mark_current_gate(s, st.current, Black);
    if (key == KeyRight) st.current = (st.current + 1) % GateCount;
    if (key == KeyLeft) st.current = (st.current + GateCount - 1) % GateCount;
    mark_current_gate(s, st.current, LightBlue);
    // Taken after Left or Right has moved the selection, so the reference belongs to the gate now
    // current.
    int& v = st.input_code[st.current];
    if (key == KeyDown) v = (v + 1) & 3;
    // Codes wrap at both ends: Down goes from 3 to 0, Up from 0 to 3.
    if (key == KeyUp) v = v == 0 ? 3 : v - 1;
    show_input_row(s, st, st.current);
    show_levels(s, st, st.current);
}

// ---- Self-test ---------------------------------------------------------------

enum class TestStep { Next, EndTest, NewSeries };

// Each gate asked is two questions, numbered as the self-test record knows them.
enum QuestionKind { GateTypeQuestion = 0, LogicOrderQuestion = 1 };
constexpr std::string_view QuestionKinds[] = {"gate type", "logic order"};

// The field after "GATE TYPE ? " and after "LOGIC ORDER ? " runs to the
// row's end; it is cleared before each reading so no earlier answer shows.
constexpr int TypeColumn = 74, OrderColumn = 75;
// The field is cleared and marked "****" before each reading; the answer is
// upper-cased but otherwise taken as typed, so an empty one, or one with a
// leading blank, is wrong.
constexpr AnswerReading UpperCasedAsTyped{
    .blank_field = false, .again_when_empty = false, .drop_leading_blanks = false};

// The answer typed after a prompt that ends where "? " goes: the field runs
// from there to the row's end.
std::string read_gate_answer(Screen& s, int row, int answer_column) {
    return read_answer(s, row, answer_column - 2, TextColumns + 3 - answer_column, UpperCasedAsTyped);
}

// "M" and "S" typed as an answer leave the question: true when it was one.
bool leave_on_command(Screen& s, SelfTest& test, QuestionKind kind, const std::string& answer) {
    if (answer != "M" && answer != "S") return false;
    question_answered(s, test, {kind, "", Outcome::Skipped});
    if (answer == "M") exit_to_main_menu(s);
    return true;
}

// "A" shows the answer; anything else is right only when it is `expected`.
Outcome outcome_of(const std::string& answer, std::string_view expected) {
    if (answer == "A") return Outcome::Shown;
    return answer == expected ? Outcome::Right : Outcome::Wrong;
}

TestStep ask_gate_type(Screen& s, SelfTest& test, int g) {
    const std::string name(LogicGates[g].name);
    question_asked(test);
    for (;;) {
        print_at(s, 20, 62, std::string(17, ' '), White);
        print_at(s, 21, 62, std::string(17, ' '));
        print_runs(s, 23, 62, {{"A ", Yellow}, {"ANSWER", White}});
        print_at(s, 16, TypeColumn, std::string(TextColumns + 1 - TypeColumn, ' '));
        print_at(s, 16, TypeColumn, "****", LightCyan);
        print_at(s, 16, 62, "GATE TYPE ", White);
        const std::string answer = read_gate_answer(s, 16, TypeColumn);
        set_colour(s, Yellow);
        if (leave_on_command(s, test, GateTypeQuestion, answer)) return TestStep::EndTest;
        const Outcome outcome = outcome_of(answer, name);
        question_answered(s, test, {GateTypeQuestion, answer, outcome});
        if (outcome == Outcome::Wrong) {
            show_try_again(s, 18, 64);
            continue;
        }
        // Right, or shown: the gate's name either way.
        print_at(s, 18, 64, std::string(9, ' '));
        print_at(s, 13, 47, name + " GATE");
        print_at(s, 16, TypeColumn, name + "  ", LightCyan);
        return TestStep::Next;
    }
}

TestStep ask_logic_order(Screen& s, SelfTest& test, int g) {
    print_at(s, 21, 62, "(TOP TO BOTTOM)", LightCyan);
    question_asked(test);
    for (;;) {
        print_at(s, 20, OrderColumn, std::string(TextColumns + 1 - OrderColumn, ' '));
        print_at(s, 20, OrderColumn, "****", LightCyan);
        print_at(s, 20, 62, "LOGIC ORDER", White);
        const std::string answer = read_gate_answer(s, 20, OrderColumn);
        set_colour(s, Yellow);
        if (leave_on_command(s, test, LogicOrderQuestion, answer)) return TestStep::EndTest;
        const Outcome outcome = outcome_of(answer, LogicGates[g].logic_order);
        question_answered(s, test, {LogicOrderQuestion, answer, outcome});
        if (outcome == Outcome::Wrong) {
            show_try_again(s, 22, 64);
            continue;
        }
        print_at(s, 22, 64, std::string(12, ' '));
        return TestStep::Next;
    }
}

void step_demonstrated_gate(Screen& s, GateScreenState& st, int g) {
    // Advances to the next table row and returns from row 3 to row 0.
    st.input_code[g] = (st.input_code[g] + 1) & 3;
    show_levels(s, st, g);
    show_input_row(s, st, g);
}

// Steps the gates once a second until a key comes: the gate just asked,
// or, after the sixth question, all six from the one after it.
KeyPress demonstrate_until_key(Screen& s, GateScreenState& st) {
    // Waiting for the clock text to change first gives the starting row a full second before the
    // first step. Only a difference in the text counts, so midnight needs no special case.
    std::string second = time_of_day_text(s);
    while (time_of_day_text(s) == second) idle(s);
    second = time_of_day_text(s);
    for (;;) {
        const KeyPress key = poll_key(s);
        if (!key.empty()) return key;
        if (time_of_day_text(s) == second) continue;
        second = time_of_day_text(s);
        // Until the last question some gates are not on the screen yet, so only the one just asked
        // may be stepped.
        if (st.asked_count < GateCount) {
            step_demonstrated_gate(s, st, st.asked_gate);
        } else {
            // Ends with the asked gate itself: after gate 4 the order is 5, 0, 1, 2, 3, 4.
            for (int i = 1; i <= GateCount; ++i) step_demonstrated_gate(s, st, (st.asked_gate + i) % GateCount);
        }
    }
}

void pick_question_gate(Screen& s, GateScreenState& st) {
    int g = 0;
    // Draws again for a gate already asked, or if the random number were to reach 1. At least one
    // gate must still be open or this would not end; ask_gate_question keeps to that by not
    // returning Next once all have been asked.
    do {
        g = static_cast<int>(random_unit(s) * GateCount);
    } while (g >= GateCount || st.asked[g]);
    st.asked[g] = true;
    ++st.asked_count;
    st.asked_gate = g;
}

// One gate's questions; tells what comes after them.
TestStep ask_gate_question(Screen& s, GateScreenState& st, SelfTest& test) {
    pick_question_gate(s, st);
    const int g = st.asked_gate;
    st.fill = Cyan;
    st.names_hidden = true;
    draw_gate(s, st, g, SelfTestAnchor);
    draw_truth_table(s, SelfTestAnchor);
    if (ask_gate_type(s, test, g) == TestStep::EndTest) return TestStep::EndTest;
    if (ask_logic_order(s, test, g) == TestStep::EndTest) return TestStep::EndTest;

    st.names_hidden = false;
    set_colour(s, Yellow);
    draw_gate(s, st, g, anchor_of(g));
    draw_output_column(s, g);
    draw_truth_table(s, anchor_of(g));
    fill_box(s, 323, 164, 479, 327, Black);
    fill_box(s, 484, 206, 640, 322, Black);
    print_at(s, 23, 65, "ANOTHER Y/N ", Yellow);
    set_colour(s, White);

    st.input_code[g] = 0;
    show_input_row(s, st, g);
    show_levels(s, st, g);
    const KeyPress reply = demonstrate_until_key(s, st);
    print_at(s, 23, 64, std::string(12, ' '));
    switch (reply_of(reply)) {
    case Reply::Menu: exit_to_main_menu(s);
    case Reply::No: return TestStep::EndTest;
    case Reply::SelfTestOff: return TestStep::NewSeries;  // "S" here starts a new series
    case Reply::Another: break;
    }
    return st.asked_count == GateCount ? TestStep::EndTest : TestStep::Next;
}

void gate_self_test(Screen& s, GateScreenState& st) {
    SelfTest test{.kinds = QuestionKinds};
    for (;;) {
        clear_gate_cells(s, st);
        st.asked.fill(false);
        st.asked_count = 0;
        TestStep step = TestStep::Next;
        while (step == TestStep::Next) step = ask_gate_question(s, st, test);
        if (step == TestStep::EndTest) return;
    }
}

}  // namespace

void run_gate_screen(Screen& s, LogicLesson& lesson) {
    GateScreenState& st = lesson.gates;
    clear_screen(s);
    draw_gate_screen(s, st);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.is_extended()) {
            step_gate_screen(s, st, key);
        } else if (key.upper() == 'M') {
            exit_to_main_menu(s);
        } else if (key.upper() == 'S') {
            gate_self_test(s, st);
            // Brings back all six gates and selects the first; the rows reached in the
            // demonstration stay selected.
            draw_gate_screen(s, st);
        }
    }
}

}  // namespace vlab
