// Topic 4 of VLABA001: capacitors in series and parallel. C1, C2, C3 come
// from the capacitor list; four circuits (two and three in series, two and
// three in parallel) show their totals. The self-test hides the totals and
// asks for one of them.
#include <array>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/symbols/capacitor.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "network_texts.h"
#include "network_topic.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// One selectable row per capacitor. This must match the size of CapacitorIndices, because
// step_selected uses row - 1 as an index into that array.
constexpr int RowCount = 3;
constexpr int FieldWidth = 12;  // the totals cut to 12 characters

// The texts the self-test record knows the kinds 1..4 by, from 0.
constexpr std::string_view QuestionKindTexts[] = {
    "two in series",
    "two in parallel",
    "three in series",
    "three in parallel",
};

// The kinds 1..4: the quantities to set and the task; the verb is one of
// the question texts.
constexpr NetworkQuestionKind Kinds[] = {
    {"C1, C2", "", "C1, C2 IN SERIES"},
    {"C1, C2", "", "C1, C2 IN PARALLEL"},
    {"C1, C2, C3", "", "C1, C2, C3 IN SERIES"},
    {"C1, C2, C3", "", "C1, C2, C3 IN PARALLEL"},
};

// What every question shows; the quantities follow the last.
constexpr FixedText QuestionTexts[] = {
    {17, 14, LightCyan, "CALCULATE THE TOTAL CAPACITANCE OF "},
    {16, 14, LightCyan, "SETTING VALUES OF YOUR CHOICE FOR  "},
};

// totals_of fills these fields by position, so a new order here needs the same new order in its
// return expression.
struct CapacitorTotals {
    float series2 = 0, series3 = 0, parallel2 = 0, parallel3 = 0;
};

// C1, C2, C3 as CapacitorList entries; they survive restarts of the topic.
using CapacitorIndices = std::array<int, 3>;

// Looks up the three values and combines them: a series total is the reciprocal of the summed
// reciprocals, a parallel total the plain sum. Values of 100, 100 and 50 give series2 = 50,
// series3 = 25, parallel2 = 200 and parallel3 = 250.
CapacitorTotals totals_of(const CapacitorIndices& indices, const LessonTables& tables) {
    const auto value = [&](int i) {
        return tables.capacitors.entries[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])].value;
    };
    const float c1 = value(0), c2 = value(1), c3 = value(2);
    return {1 / (1 / c1 + 1 / c2), 1 / (1 / c1 + 1 / c2 + 1 / c3), c1 + c2, c1 + c2 + c3};
}

// A row of capacitors joined by buses above and below, fed in the middle.
void draw_parallel(Screen& s, const PixelBlock& capacitor, int first_x, int count, int feed_x) {
    constexpr int Top = 30, Bottom = Top + TallCapacitorHeight - 1;
    for (int i = 0; i < count; ++i) put_block(s, first_x + 48 * i, Top, capacitor, PutAction::Overwrite);
    // The buses run from the middle of the first capacitor to the middle of the last. With half a
    // width of 8, first_x = 232 and two capacitors give 240 and 288, and the caller's feed_x of
    // 264 lies midway.
    const int left = first_x + TallCapacitorWidth / 2, right = left + 48 * (count - 1);
    // Both buses lie on the blocks' own first and last pixel rows, so they are drawn after the
    // copies; an overwriting copy put down later would wipe out the part it covers.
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
    // One capacitor is drawn as a model, captured, and then stamped into all four circuits. The
    // rectangle includes its corners, so it is 17 by 44 pixels and must agree with
    // TallCapacitorWidth and TallCapacitorHeight, which place the copies.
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
    // Text rows are 14 pixels high. Row 1 gives s = 3 and y 43..55, level with the C1 label on
    // text row 4; x stops at 551, just before the value at column 70.
    const int s = selected_row + 2;
    return {504, 14 * s + 1, 551, 14 * s + 13};
}

// The formulas and the labels.
void show_formulas(Screen& s) {
    print_at(s, 4, 65, "C1 = ", LightCyan);
    print_at(s, 5, 65, "C2 = ");
    print_at(s, 6, 65, "C3 = ");
    print_at(s, 17, 14, "CAPACITORS IN PARALLEL");
    print_runs(s, 18, 14, {{"C TOTAL ", Yellow}, {"= C1 + C2 + (etc)", White}});
    print_at(s, 20, 14, "CAPACITORS IN SERIES", LightCyan);
    print_runs(s, 21, 14, {{"C TOTAL ", Yellow}, {"= 1 / ((1/C1) + (1/C2) + (1/C3) + (etc))", White}});
}

void draw_screen(Screen& s) {
    draw_circuits(s);
    print_at(s, 8, 65, "CONTROLS:", LightCyan);
    print_at(s, 9, 65, " + - * /", White);
    print_at(s, 24, 14, "EXIT TO MENU: M");
    print_at(s, 24, 43, "SELF-TEST ON/OFF: S");
}

std::string total_field(float picofarads) { return fit_left(capacitance_read_out(picofarads, FieldWidth), FieldWidth); }

void show_totals(Screen& s, const CapacitorTotals& t, Colour colour) {
    print_at(s, 10, 3, "C1 + C2 =", Yellow);
    print_at(s, 11, 2, total_field(t.series2), colour);
    print_at(s, 13, 15, "C1 + C2 + C3 =", Yellow);
    print_at(s, 14, 14, capacitance_read_out(t.series3, FieldWidth) + std::string(7, ' '), colour);
    print_at(s, 8, 31, "C1 // C2 =", Yellow);
    // The seven blanks wipe the rest of a longer earlier reading. From 10 characters on they reach
    // column 46, so parallel3, which starts there, has to be printed after this.
    print_at(s, 9, 30, capacitance_read_out(t.parallel2, 16) + std::string(7, ' '), colour);
    print_at(s, 8, 47, "C1 // C2 // C3 =", Yellow);
    print_at(s, 9, 46, total_field(t.parallel3), colour);
}

void show_labels(Screen& s, const CapacitorIndices& indices, const LessonTables& tables) {
    for (int i = 0; i < 3; ++i)
        print_at(s, 4 + i, 70,
                 tables.capacitors.entries[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])].label,
                 Yellow);
    set_colour(s, White, Blue);
}

void step_selected(CapacitorIndices& indices, int row, const KeyPress& key) {
    // Rows count from 1, so row 1 changes C1. The reference puts the new index straight into the
    // caller's array.
    int& index = indices[static_cast<std::size_t>(row - 1)];
    index = step_list_index(index, key, ListKind::Capacitor);
}

// The kinds alternate between series and parallel, unlike the fields of CapacitorTotals, and must
// keep the order of QuestionKindTexts and Kinds. Kind 4 takes the default branch, as would any
// other number.
float total_of_kind(int kind, const CapacitorTotals& t) {
    switch (kind) {
    case 1: return t.series2;
    case 2: return t.parallel2;
    case 3: return t.series3;
    default: return t.parallel3;
    }
}

// The task column follows from QuestionTexts: 35 characters from column 14 end at column 48, so
// the task starts at 49. Texts of another length need another column.
constexpr NetworkLayout Layout{
    .row_count = RowCount,
    .row_area = row_area,
    .draw_screen = draw_screen,
    .show_formulas = show_formulas,
    .questions = {
        .kind_texts = QuestionKindTexts,
        .kinds = Kinds,
        .box = {72, 196, 576, 308},
        .ready_row = 18,
        .blanked = {16, 17},
        .texts = QuestionTexts,
        .task = {17, 49},
        .answer_blanked = {18, 19},
        .answer_row = 19,
    },
};

}  // namespace

void run_capacitor_networks(Screen& s, const LessonTables& tables) {
    // A local copy of the starting selection. The step callback changes it and the others read it
    // by reference, working out the totals afresh on each call, so no stored total can go stale.
    CapacitorIndices indices = tables.start.circuit_capacitor_indices;
    run_network_topic(s, Layout, {
        .show_results = [&](Screen& screen, Colour colour) { show_totals(screen, totals_of(indices, tables), colour); },
        .show_inputs = [&](Screen& screen) { show_labels(screen, indices, tables); },
        .step = [&](int row, const KeyPress& key) { step_selected(indices, row, key); },
        .answer_text = [&](int kind) { return capacitance_read_out(total_of_kind(kind, totals_of(indices, tables)), 40); },
    });
}

}  // namespace vlab
