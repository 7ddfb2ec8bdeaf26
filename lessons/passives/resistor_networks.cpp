// Topic 3 of VLABA001: two resistors in series (a divider with its output),
// two and three in parallel. R1, R2, R3 come from the preferred-value list
// and the supply is 1 to 10 volts; each circuit shows its total resistance,
// the current it draws and the supply. The self-test hides the results and
// asks for one of seven quantities.
#include <array>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "network_texts.h"
#include "network_topic.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// Rows 1 to 3 are R1 to R3, so a resistor's place in the arrays is its row less 1.
constexpr int VoltsRow = 4;  // selected_row of the supply
constexpr int RowCount = 4;
constexpr int AnswerWidth = 40;  // the answer line has room for every digit

// The texts the self-test record knows the kinds 1..7 by, from 0.
constexpr std::string_view QuestionKindTexts[] = {
    "resistance in series",
    "current in series",
    "V out in series",
    "resistance in parallel",
    "current in parallel",
    "resistance of three in parallel",
    "current of three in parallel",
};

// The kinds 1..7: the quantities to set, the verb and the task.
constexpr NetworkQuestionKind Kinds[] = {
    {"R1, R2", "CALCULATE THE TOTAL ", "RESISTANCE OF R1, R2 IN SERIES"},
    {"R1, R2, V", "CALCULATE THE TOTAL ", "CURRENT THROUGH R1, R2 IN SERIES"},
    {"R1, R2, V", "CALCULATE ", "V OUT AT JUNCTION R1, R2 IN SERIES"},
    {"R1, R2", "CALCULATE THE TOTAL ", "RESISTANCE OF R1, R2 IN PARALLEL"},
    {"R1, R2, V", "CALCULATE THE TOTAL ", "CURRENT THROUGH R1, R2 IN PARALLEL"},
    {"R1, R2, R3", "CALCULATE THE TOTAL ", "RESISTANCE OF R1, R2, R3 IN PARALLEL"},
    {"R1, R2, R3, V", "CALCULATE THE TOTAL ", "CURRENT THROUGH R1, R2, R3 IN PARALLEL"},
};

// What every question shows; the quantities follow it.
constexpr FixedText QuestionTexts[] = {{15, 14, LightCyan, "SETTING VALUES OF YOUR CHOICE FOR "}};

// The values the student sets; they survive restarts of the topic.
struct ResistorValues {
    // Positions in the preferred-value list, not ohms; totals_of and show_inputs look up the value
    // and the label.
    std::array<int, 3> resistor_indices{};
    int volts = 10;
};

// Worked out afresh from ResistorValues at each use and never kept, so the read-outs and the
// self-test answer can't lag behind a changed value.
struct Totals {
    float r1 = 0, r2 = 0, r3 = 0, v = 0;
    float series = 0, parallel2 = 0, parallel3 = 0, v_out = 0;
};

// The formulas divide by each resistance, so they count on the chosen list entries being above
// zero. With R1 = 1000, R2 = 3000, R3 = 1500 and 10 volts: series 4000, V out 3000 x (10 / 4000) =
// 7.5, two in parallel 750, three in parallel 500.
Totals totals_of(const ResistorValues& n, const LessonTables& tables) {
    Totals t;
    t.r1 = tables.resistors.entries[static_cast<std::size_t>(n.resistor_indices[0])].value;
    t.r2 = tables.resistors.entries[static_cast<std::size_t>(n.resistor_indices[1])].value;
    t.r3 = tables.resistors.entries[static_cast<std::size_t>(n.resistor_indices[2])].value;
    t.v = static_cast<float>(n.volts);
    t.v_out = t.r2 * (t.v / (t.r1 + t.r2));
    t.series = t.r1 + t.r2;
    t.parallel2 = 1 / (1 / t.r1 + 1 / t.r2);
    t.parallel3 = 1 / (1 / t.r1 + 1 / t.r2 + 1 / t.r3);
    return t;
}

// Colour 0 shows black in this topic.
void draw_circuits(Screen& s) {
    set_colour(s, White, Black);
    print_at(s, 6, 9, " V OUT =", Yellow);
    print_at(s, 5, 4, "R1", White);
    print_at(s, 9, 4, "R2");
    draw_circuit_resistor(s, 48, 35, White);
    // Captured while the picture holds just the resistor, before the dot and the output lead are
    // added, and then stamped for all the others. A block's x is its left edge, 8 pixels left of
    // the resistor's axis: 40 for the axis at 48.
    const PixelBlock resistor = capture_circuit_resistor(s, 48, 35);
    put_block(s, 40, 91, resistor, PutAction::Overwrite);
    draw_tap_dot(s, 48, 91);
    draw_line(s, 48, 91, 64, 91, White);
    print_at(s, 12, 6, "0V");

    print_at(s, 5, 23, "R1");
    print_at(s, 5, 29, "R2");
    // The axes lie at 200 and 248. The lines at y 35 and 91 join their upper and lower ends, and
    // the supply leads meet these lines halfway, at 224.
    put_block(s, 192, 35, resistor, PutAction::Overwrite);
    put_block(s, 240, 35, resistor, PutAction::Overwrite);
    draw_line(s, 224, 21, 224, 35, White);
    draw_line(s, 224, 91, 224, 105, White);
    draw_tap_dot(s, 224, 35);
    draw_line(s, 200, 35, 248, 35, White);
    draw_line(s, 200, 91, 248, 91, White);
    draw_tap_dot(s, 224, 91);

    print_at(s, 5, 37, "R1");
    print_at(s, 5, 43, "R2");
    print_at(s, 5, 49, "R3");
    // Here the axes are 312, 360 and 408. Dots go where three lines meet: at the supply leads
    // (336) and at the middle resistor (360). The outer two only form corners and get none.
    for (int x : {304, 352, 400}) put_block(s, x, 35, resistor, PutAction::Overwrite);
    draw_line(s, 336, 21, 336, 35, White);
    draw_line(s, 336, 91, 336, 105, White);
    draw_line(s, 312, 35, 408, 35, White);
    draw_line(s, 312, 91, 408, 91, White);
    for (auto [x, y] : {std::pair{336, 35}, {336, 91}, {360, 35}, {360, 91}}) draw_tap_dot(s, x, y);

    print_at(s, 7, 60, "CONTROLS:", LightCyan);
    print_at(s, 8, 60,
             std::string(1, cp437::UpArrow) + ", " + std::string(1, cp437::DownArrow) + ", +, -, *, /", White);
    print_at(s, 24, 14, "EXIT TO MENU: M");
    print_at(s, 24, 44, "SELF-TEST ON/OFF: S");
}

// Row 1 is text row 2, where the R1 label stands, and row 4 is text row 5 with the supply: 14 x 4
// + 1 = 57 is just inside that line's top.
PixelArea row_area(int selected_row) { return {464, 14 * selected_row + 1, 511, 14 * selected_row + 13}; }

// The formulas and the quantity labels.
void show_formulas(Screen& s) {
    // These formulas occupy text rows 14 to 21, inside the area that the question box covers
    // (pixels 140 to 294 are rows 11 to 21). They have to be printed again after a question has
    // been shown there.
    print_at(s, 14, 14, "RESISTORS IN SERIES", LightCyan);
    print_runs(s, 15, 14, {{"R TOTAL      ", Yellow}, {"= R1 + R2 + (etc)", White}});
    print_runs(s, 16, 14, {{"CURRENT FLOW ", Yellow}, {"= VOLTS / R TOTAL", White}});
    print_runs(s, 17, 14, {{"V OUT        ", Yellow}, {"= V IN * (R2 / R TOTAL)", White}});
    print_at(s, 19, 14, "RESISTORS IN PARALLEL", LightCyan);
    print_runs(s, 20, 14, {{"R TOTAL      ", Yellow}, {"= 1 / ((1/R1) + (1/R2) + (1/R3) + (etc))", White}});
    print_runs(s, 21, 14, {{"CURRENT FLOW ", Yellow}, {"= VOLTS / R TOTAL", White}});
    print_at(s, 2, 60, "R1 =  ", LightCyan);
    print_at(s, 3, 60, "R2 =  ");
    print_at(s, 4, 60, "R3 =  ");
    print_at(s, 5, 60, "V  =  ");
    print_at(s, 5, 71, "VOLTS  ");
    // Later prints that name no colour start from White and not from the label colour.
    set_colour(s, White);
}

// Each circuit's read-outs reach the next circuit's column; the last one
// has room up to the labels at column 60.
struct CircuitColumn {
    const char* label;
    int label_column;
    int value_column;
    int field;
};
// The fields are the gaps between value columns: 24 - 9 = 15, 39 - 24 = 15 and 60 - 39 = 21. A
// changed column needs its neighbour's field changed too.
constexpr CircuitColumn Circuits[3] = {
    {"R1 + R2 =", 10, 9, 15}, {"R1 // R2 =", 25, 24, 15}, {"R1 // R2 // R3 =", 40, 39, 21}};

// Passing Black hides the figures by printing them in the background colour, which also wipes what
// stood there; the circuit labels stay visible.
void show_results(Screen& s, const Totals& t, Colour colour) {
    // Fourteen characters from column 9 end at column 22, short of the second circuit's first
    // resistor at x 192, which is column 25.
    print_at(s, 7, 9, fit_left(number_text(t.v_out) + "V", 14), colour);
    const float totals[3] = {t.series, t.parallel2, t.parallel3};
    // Left to right matters: the seven blanks after a read-out can run into the next circuit's
    // column, and that circuit's own print then covers them.
    for (int c = 0; c < 3; ++c) {
        const CircuitColumn& circuit = Circuits[c];
        print_at(s, 9, circuit.label_column, circuit.label, Yellow);
        print_at(s, 10, circuit.value_column, resistance_read_out(totals[c], circuit.field) + std::string(7, ' '),
                 colour);
        // Rows 11 and 12 lie in the blue question box: hidden figures
        // printed there would show as black cells, so they are left out.
        if (colour == Black) continue;
        // Takes its colour from the print on row 10, which set the one passed in.
        print_at(s, 11, circuit.value_column,
                 current_read_out(t.v, totals[c], circuit.field) + std::string(7, ' '));
        print_at(s, 12, circuit.value_column + 1, "@" + printed_number(t.v) + "V ");
    }
}

void show_inputs(Screen& s, const ResistorValues& n, const LessonTables& tables) {
    for (int i = 0; i < 3; ++i) {
        const std::string& label = tables.resistors.entries[static_cast<std::size_t>(n.resistor_indices[i])].label;
        // An entirely blank label makes find_first_not_of return npos; the minimum turns that into
        // the label's length, so substr gives an empty text instead of throwing.
        print_at(s, 2 + i, 66, label.substr(std::min(label.find_first_not_of(' '), label.size())), Yellow);
    }
    print_at(s, 5, 66, bare_number_text(static_cast<float>(n.volts)) + "    ");
    // Has to follow the line above: "10" and its four blanks fill columns 66 to 71 and so wipe the
    // first letter of this word.
    print_at(s, 5, 71, "volts  ");
    print_at(s, 2, 5, "V IN =" + number_text(static_cast<float>(n.volts)) + "V ", White);
}

// The case numbers follow the order of Kinds and QuestionKindTexts, counted from 1, so a new or
// moved question must change in all three. The same read-out routines as in show_results are used,
// but with the wide field. Kind 7 is the default branch.
std::string answer_text(int kind, const Totals& t) {
    switch (kind) {
    case 1: return resistance_read_out(t.series, AnswerWidth);
    case 2: return current_read_out(t.v, t.series, AnswerWidth);
    case 3: return number_text(t.v_out) + "V";
    case 4: return resistance_read_out(t.parallel2, AnswerWidth);
    case 5: return current_read_out(t.v, t.parallel2, AnswerWidth);
    case 6: return resistance_read_out(t.parallel3, AnswerWidth);
    default: return current_read_out(t.v, t.parallel3, AnswerWidth);
    }
}

// On the supply row * and / do the same as + and -, one volt held within 1 to 10, and other keys
// change nothing. On the resistor rows step_list_index decides what the key does.
void step_selected(ResistorValues& n, int row, const KeyPress& key) {
    if (row == VoltsRow) {
        if (key.character() == '+' || key.character() == '*') n.volts = std::min(n.volts + 1, 10);
        if (key.character() == '-' || key.character() == '/') n.volts = std::max(n.volts - 1, 1);
        return;
    }
    // Valid for rows 1 to 3 only; the supply row has returned above, and a row outside 1 to 4
    // would index past the array.
    int& index = n.resistor_indices[static_cast<std::size_t>(row - 1)];
    index = step_list_index(index, key, ListKind::Resistor);
}

// Ties this topic's texts, drawing routines and row numbers to the shared network loop. The
// question takes row 15, its task row 16 and the answer row 18, all inside the box, and the row
// count must agree with what row_area and step_selected accept.
constexpr NetworkLayout Layout{
    .row_count = RowCount,
    .row_area = row_area,
    .draw_screen = draw_circuits,
    .show_formulas = show_formulas,
    .questions = {
        .kind_texts = QuestionKindTexts,
        .kinds = Kinds,
        .box = {72, 140, 576, 294},
        .ready_row = 17,
        .blanked = {15, 15},
        .texts = QuestionTexts,
        .task = {16, 14},
        .answer_blanked = {17, 17},
        .answer_row = 18,
    },
};

}  // namespace

void run_resistor_networks(Screen& s, const LessonTables& tables) {
    // Filled in member order from the start record: the three list positions, then the volts.
    ResistorValues n{tables.start.circuit_resistor_indices, tables.start.circuit_volts};
    // The callbacks hold n by reference, so a step is seen by the next display or answer. That is
    // sound because n belongs to this function, which stays active for as long as the topic runs.
    run_network_topic(s, Layout, {
        .show_results = [&](Screen& screen, Colour colour) { show_results(screen, totals_of(n, tables), colour); },
        .show_inputs = [&](Screen& screen) { show_inputs(screen, n, tables); },
        .step = [&](int row, const KeyPress& key) { step_selected(n, row, key); },
        .answer_text = [&](int kind) { return answer_text(kind, totals_of(n, tables)); },
    });
}

}  // namespace vlab
