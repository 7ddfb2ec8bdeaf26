/*
 * Runs a keyboard-driven screen of six panels, each applying one gate bit by bit to its own pair
 * of 8-bit operands. A loop waits for a key, which moves the selection, changes the selected
 * operand, starts the self-test or goes to the menu. The helpers share the operands and the
 * selection through EightBitState; the self-test puts random operands there, along with the result
 * texts that answers are compared with. A step may push an operand out of range, and the refresh
 * after it restores 0..255 before the panel is redrawn.
 */
#include "eight_bit.h"

#include <cstdlib>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

// 213 is 11010101 and 93 is 01011101; between them the bit pairs cover all four input
// combinations, so each panel opens showing its gate's whole truth table.
constexpr int EntryA = 213, EntryB = 93;

struct PanelAnchor {
    int c, r;
};
// Gates 0 to 3 stand side by side at columns 6, 26, 46 and 66; gates 4 and 5 start again at column
// 6 in the lower row, because g & 3 gives 0 and 1.
PanelAnchor panel_anchor(int g) { return {6 + 20 * (g & 3), g <= 3 ? 2 : 14}; }

// The instruction box of the self-test and its message rows 17 and 18,
// which hold 25 characters inside the box.
constexpr int BoxLeft = 328, BoxTop = 178, BoxRight = 540, BoxBottom = 284;
constexpr int MessageColumn = 43, MessageWidth = 25;
// A typed answer starts after "? " at column c - 1 and may fill the panel
// up to its right edge: 15 cells, as many as the spaced digits take.
constexpr int AnswerLength = 15;
// Three 5-character fields and two blanks, the width decimal_row produces.
constexpr int DecimalRowWidth = 17;

void print_message(Screen& s, int row, const std::string& text, ColourOrForeground colour = UseForeground) {
    print_at(s, row, MessageColumn, fit_left(text, MessageWidth), colour);
}

// The letter, the number text of the value and blanks, in 5 characters.
std::string decimal_text(char letter, int value) {
    // The fixed width keeps A, B and Y in their columns and lets a short number overwrite a longer
    // one.
    return fit_left(std::string(1, letter) + number_text(static_cast<float>(value)) + "   ", 5);
}

std::string decimal_row(int a, int b, int y) {
    return decimal_text('A', a) + " " + decimal_text('B', b) + " " + decimal_text('Y', y);
}

// The width of 8 keeps inverted results within a byte: NOR of 213 and 93 is 255 - 221 = 34, not a
// negative number.
int output_of(const EightBitState& st, int g) { return gate_output(g, st.a[g], st.b[g], 8); }

// Highlights the current gate's "A" or "B" label.
void show_input_label(Screen& s, EightBitState& st) {
    const int x = 160 * (st.current & 3) + 12;
    // Text rows are 14 pixels high and count from 1, so row r + 4 begins at 14 * (r + 3). For gate
    // 5 with B selected, r is 14 and the box starts at x = 172, y = 254.
    const int y = 14 * (panel_anchor(st.current).r + 3 + st.input) + 2;
    st.input_highlight.move_to(s, {x, y, x + 14, y + 11});
}

void draw_panel_frame(Screen& s, int g) {
    const auto [c, r] = panel_anchor(g);
    const std::string name(LogicGates[g].name);
    print_at(s, r, c + 1, "8-BIT " + name, White);
    print_at(s, r + 2, c, "Y = A " + name + " B", LightCyan);
    print_at(s, r + 4, c - 3, "A");
    print_at(s, r + 5, c - 3, "B");
    print_at(s, r + 7, c - 3, "Y");
    draw_box(s, 8 * c - 40, 14 * r - 18, 8 * c + 110, 14 * r + 134, Yellow);
    for (int y : {14 * r + 4, 14 * r + 36, 14 * r + 76, 14 * r + 108}) draw_line(s, 8 * c - 40, y, 8 * c + 110, y, Yellow);
}

void draw_panel_values(Screen& s, const EightBitState& st, int g) {
    const auto [c, r] = panel_anchor(g);
    print_at(s, r + 4, c - 1, binary_spaced_text(st.a[g]), White);
    print_at(s, r + 5, c - 1, binary_spaced_text(st.b[g]));
    print_at(s, r + 7, c - 1, binary_spaced_text(output_of(st, g)), Yellow);
    print_at(s, r + 9, c - 3, decimal_row(st.a[g], st.b[g], output_of(st, g)), LightGreen);
}

void draw_controls_legend(Screen& s) {
    print_at(s, 14, 43, "CONTROLS:", LightCyan);
    print_at(s, 15, 43, "+ - * / ", Yellow);
    print_at(s, 16, 43, "plus arrows");
    print_at(s, 17, 43, "plus numerals 0 to 7");
    set_colour(s, White);
}

// The six panels from their frames; values reset unless a self-test asked
// to keep them.
void draw_panels(Screen& s, EightBitState& st) {
    for (int g = 0; g < GateCount; ++g) {
        draw_panel_frame(s, g);
        // keep_values holds for one drawing only: it is cleared after the loop, so a later call
        // resets the operands unless the flag is set again.
        if (!st.keep_values) {
            st.a[g] = EntryA;
            st.b[g] = EntryB;
        }
        draw_panel_values(s, st, g);
    }
    st.keep_values = false;
    st.current = 0;
    st.input = 0;
    st.input_highlight.forget();  // the panels were drawn afresh under it
    show_input_label(s, st);
    draw_controls_legend(s);
}

void draw_eight_bit_screen(Screen& s, EightBitState& st) {
    clear_screen(s);
    print_runs(s, 14, 70, {{"M ", LightCyan}, {"MENU", White}});
    print_runs(s, 15, 70, {{"S ", LightCyan}, {"SELFTEST", White}});
    st.self_test = false;
    st.keep_values = false;
    draw_panels(s, st);
}

// Returns a reference, so callers change the stored operand itself.
int& current_operand(EightBitState& st) { return st.input == 0 ? st.a[st.current] : st.b[st.current]; }

void refresh_gate_values(Screen& s, EightBitState& st) {
    int& v = current_operand(st);
    // Wraps what step_operand left: 255 + 1 becomes 0 and 200 * 2 = 400 becomes 144. The sign is
    // dropped first, so 0 - 1 becomes 1, not 255.
    v = std::abs(v) & 255;
    const auto [c, r] = panel_anchor(st.current);
    print_at(s, r + 4 + st.input, c - 1, binary_spaced_text(v), White);
    const int y = output_of(st, st.current);
    print_at(s, r + 7, c - 1, binary_spaced_text(y), Yellow);
    print_at(s, r + 9, c - 3, decimal_row(st.a[st.current], st.b[st.current], y), White);
}

// A value key: true when it changed the operand.
bool step_operand(EightBitState& st, const KeyPress& key) {
    int& v = current_operand(st);
    const char c = key.character();
    // The result may lie outside 0..255 until refresh_gate_values runs. A digit toggles the bit of
    // that number, so "3" changes the operand by 8 either way.
    if (c == '+') v += 1;
    else if (c == '-') v -= 1;
    else if (c == '*') v *= 2;
    else if (c == '/') v /= 2;
    else if (c >= '0' && c <= '7') v ^= 1 << (c - '0');
    else return false;
    return true;
}

void move_selection(Screen& s, EightBitState& st, const KeyPress& key) {
    // Adding GateCount - 1 steps back without going negative: from gate 0, (0 + 5) % 6 gives 5.
    // With only two operands, Up and Down do the same thing.
    if (key == KeyRight) st.current = (st.current + 1) % GateCount;
    else if (key == KeyLeft) st.current = (st.current + GateCount - 1) % GateCount;
    else if (key == KeyUp || key == KeyDown) st.input = (st.input + 1) & 1;
    show_input_label(s, st);
    refresh_gate_values(s, st);
}

// ---- Self-test ---------------------------------------------------------------

// Every character but the blanks, each followed by one blank.
std::string compacted(const std::string& answer) {
    std::string out;
    for (char c : answer)
        if (c != ' ') {
            // The blank after the last digit stays, so "0101" becomes "0 1 0 1 " and a comparison
            // has to allow for it.
            out += c;
            out += ' ';
        }
    return out;
}

void draw_test_values(Screen& s, EightBitState& st) {
    for (int g = 0; g < GateCount; ++g) {
        st.a[g] = static_cast<int>(random_unit(s) * 256) & 255;
        st.b[g] = static_cast<int>(random_unit(s) * 256) & 255;
        const auto [c, r] = panel_anchor(g);
        print_at(s, r + 4, c - 1, binary_spaced_text(st.a[g]), White);
        print_at(s, r + 5, c - 1, binary_spaced_text(st.b[g]));
        const int y = output_of(st, g);
        // Printing in black overwrites an earlier round's result without revealing the new one.
        print_at(s, r + 7, c - 1, binary_spaced_text(y), Black);
        // The decimal row would give Y away, and its cells serve as the answer field.
        print_at(s, r + 9, c - 3, std::string(DecimalRowWidth, ' '));
        st.expected_binary[g] = binary_spaced_text(y);
        st.expected_decimal[g] = decimal_text('Y', y);
    }
    set_colour(s, White);
}

void draw_instruction_box(Screen& s) {
    fill_box(s, BoxLeft, BoxTop, BoxRight, BoxBottom, Black);
    draw_box(s, BoxLeft, BoxTop, BoxRight, BoxBottom, Cyan);
    print_at(s, 14, 43, "ENTER THE VALUE REQUESTED", LightCyan);
    print_at(s, 15, 43, "(WITH OR WITHOUT SPACES) ");
    print_at(s, 16, 43, "THEN PRESS <ENTER>       ");
    print_at(s, 20, 43, "A         FOR ANSWER  ");
    print_at(s, 20, 45, "<ENTER>", LightGrey);
}

void show_answer(Screen& s, const EightBitState& st, int g, bool correct) {
    const auto [c, r] = panel_anchor(g);
    print_at(s, r + 7, c - 3, "Y ", LightCyan);
    print_message(s, 17, "Y = " + st.expected_binary[g], Yellow);
    print_at(s, r + 9, c - 3, decimal_row(st.a[g], st.b[g], output_of(st, g)));
    // Printed again to bring the cursor back to column c - 1, where print_inline continues with
    // the digits; the decimal row had moved it away.
    print_at(s, r + 7, c - 3, "Y ", LightCyan);
    set_colour(s, Yellow);
    print_inline(s, st.expected_binary[g]);
    print_message(s, 18, std::string(correct ? "OK - " : "") + "NOW THE NEXT     ", Yellow);
}

enum class TestEnd { Finished, KeepValues };

// One question per gate: its result Y, by the kind number of the gate.
constexpr std::string_view QuestionKinds[GateCount] = {"Y = A OR B",  "Y = A NOR B", "Y = A XOR B",
                                                       "Y = A XNOR B", "Y = A AND B", "Y = A NAND B"};
// The answer field is not blanked before a reading; an empty answer is
// asked again at the same place, and case is kept for "NOT ...".
constexpr AnswerReading KeptAsTyped{.blank_field = false, .upper_case = false};

// Asks for gate g's result until it is right, shown, or "S" ends the test.
bool ask_gate_result(Screen& s, SelfTest& test, const EightBitState& st, int g) {
    const auto [c, r] = panel_anchor(g);
    print_at(s, r + 7, c + 1, "VALUE", White);
    // Called once, before the loop, so repeated wrong attempts all belong to the same question.
    question_asked(test);
    for (;;) {
        // The field is 17 cells, "? " and 15 for the answer, exactly the cells of the decimal row.
        const std::string typed = read_answer(s, r + 9, c - 3, AnswerLength + 2, KeptAsTyped);  // "? " first
        // Only the command test ignores case and outer blanks; the record gets the text as typed.
        const std::string command = upper_cased(trimmed(typed));
        if (command == "A") {
            question_answered(s, test, {g, typed, Outcome::Shown});
            show_answer(s, st, g, false);
            return true;
        }
        if (command == "M" || command == "S") {
            // The skip is recorded before the menu exit, so "M" and "S" both close the question
            // first.
            question_answered(s, test, {g, "", Outcome::Skipped});
            if (command == "M") exit_to_main_menu(s);
            return false;
        }
        const std::string answer = compacted(typed);
        // The added blank matches the one compacted leaves at the end. Spacing is free, but
        // leading zeros are required: 5 must be typed with all eight digits.
        if (answer == st.expected_binary[g] + " ") {
            question_answered(s, test, {g, typed, Outcome::Right});
            show_answer(s, st, g, true);
            return true;
        }
        question_answered(s, test, {g, typed, Outcome::Wrong});
        print_message(s, 17, "NOT " + answer, Yellow);
        print_message(s, 18, "TRY AGAIN!       ");
        // The reading does not blank its field, so the wrong answer is removed here before the
        // next attempt.
        print_at(s, r + 9, c - 3, std::string(DecimalRowWidth, ' '), White);
    }
}

TestEnd eight_bit_self_test(Screen& s, EightBitState& st) {
    // One record spans all rounds, so repeating the test adds to the same results.
    SelfTest test{.kinds = QuestionKinds};
    st.self_test = true;
    st.input_highlight.hide(s);
    for (;;) {
        draw_test_values(s, st);
        draw_instruction_box(s);
        for (int g = 0; g < GateCount; ++g) {
            set_colour(s, White);
            // Leaving midway keeps this round's random operands, and the caller then redraws every
            // panel with its result.
            if (!ask_gate_result(s, test, st, g)) return TestEnd::KeepValues;
        }
        print_message(s, 18, "OK", LightCyan);
        print_at(s, 19, 43, "WANT MORE TESTS Y/N ?", Yellow);
        set_colour(s, White);
        if (wait_key(s).upper() != 'Y') return TestEnd::Finished;
    }
}

void end_self_test(Screen& s, EightBitState& st, TestEnd end) {
    fill_box(s, BoxLeft, BoxTop, BoxRight, BoxBottom, Black);
    // The selection is reset before either branch, as the label highlight takes its position from
    // it.
    st.current = 0;
    st.input = 0;
    st.self_test = false;
    if (end == TestEnd::KeepValues) {
        st.keep_values = true;
        // Questions not yet answered still have a hidden result and an empty decimal row, so all
        // panels are drawn again. After a finished round they already show everything, and only
        // the label and legend are restored.
        draw_panels(s, st);
    } else {
        show_input_label(s, st);
        draw_controls_legend(s);
    }
}

}  // namespace

std::string binary_spaced_text(int value) {
    std::string text;
    int rest = value & 255;
    for (int n = 7; n >= 0; --n) {
        if (n < 7) text += ' ';
        const bool set = rest >= (1 << n);
        // Takes off each power of two that fits: 93 has no 128, then 64 leaves 29, 16 leaves 13, 8
        // leaves 5, 4 leaves 1, giving "0 1 0 1 1 1 0 1".
        if (set) rest -= 1 << n;
        text += set ? '1' : '0';
    }
    return text;
}

void run_eight_bit_logic(Screen& s, LogicLesson& lesson) {
    EightBitState& st = lesson.eight_bit;
    draw_eight_bit_screen(s, st);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.is_extended()) {
            move_selection(s, st, key);
        } else if (key.upper() == 'M') {
            exit_to_main_menu(s);
        } else if (key.upper() == 'S') {
            // The test is an argument, so it runs to its end before end_self_test clears its box.
            end_self_test(s, st, eight_bit_self_test(s, st));
        } else if (step_operand(st, key)) {
            refresh_gate_values(s, st);
        }
    }
}

}  // namespace vlab
