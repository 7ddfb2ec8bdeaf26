// Topic 1 of VLABB001: Ohm's law and the power relationships. Twelve
// formulas over V, I, R and P; the student picks one with the cursor keys,
// steps the preset values with + - * /, switches the unit scale with X and
// can hide the answer of a random question with the self-test.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/keylist.h"
#include "../../common/kit/selftest.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/screen/screen.h"
#include "../../common/symbols/resistor.h"
#include "../../common/symbols/wires.h"
#include "unit_scale.h"
#include "ohms_lesson.h"

namespace vlab {

namespace {

// The four quantities, in the order of the preset list and of the V I R P keys.
enum Symbol { SymbolV = 0, SymbolI = 1, SymbolR = 2, SymbolP = 3 };
constexpr int SymbolCount = 4;

// How an input stands in the formula line: T(x), T'(x) (no leading blank
// or sign) or T2(x) (with the superscript two before the unit).
enum class Form { Plain, Bare, Squared };

struct FormulaRow {
    Symbol result;
    Symbol first;
    Form first_form;
    const char* operation;
    Symbol second;
    Form second_form;
    bool rooted;  // the inputs stand under a root sign
};

// Formula f stands in the panel at column f div 3, row f mod 3.
constexpr FormulaRow FormulaTable[12] = {
    {SymbolV, SymbolI, Form::Plain, " x", SymbolR, Form::Plain, false},    // V = I x R
    {SymbolI, SymbolV, Form::Plain, " /", SymbolR, Form::Plain, false},    // I = V / R
    {SymbolR, SymbolV, Form::Plain, " /", SymbolI, Form::Plain, false},    // R = V / I
    {SymbolP, SymbolI, Form::Plain, " x", SymbolV, Form::Plain, false},    // P = I x V
    {SymbolI, SymbolP, Form::Plain, " /", SymbolV, Form::Plain, false},    // I = P / V
    {SymbolV, SymbolP, Form::Plain, " /", SymbolI, Form::Plain, false},    // V = P / I
    {SymbolV, SymbolP, Form::Bare, " x", SymbolR, Form::Plain, true},      // V = root(PxR)
    {SymbolR, SymbolP, Form::Plain, " /", SymbolI, Form::Squared, false},  // R = P / I²
    {SymbolR, SymbolV, Form::Squared, " /", SymbolP, Form::Plain, false},  // R = V² / P
    {SymbolI, SymbolP, Form::Bare, " /", SymbolR, Form::Plain, true},      // I = root(P/R)
    {SymbolP, SymbolV, Form::Squared, " /", SymbolR, Form::Plain, false},  // P = V² / R
    {SymbolP, SymbolI, Form::Squared, " x", SymbolR, Form::Plain, false},  // P = I² x R
};
constexpr int LastFormula = 11;

// A self-test question asks for the result of one formula: its kind is the
// formula's number.
constexpr std::string_view QuestionKinds[] = {
    "V from I and R", "I from V and R", "R from V and I", "P from I and V", "I from P and V", "V from P and I",
    "V from P and R", "R from P and I", "R from V and P", "I from P and R", "P from V and R", "P from I and R",
};
static_assert(std::size(QuestionKinds) == std::size(FormulaTable));

constexpr const char* SymbolLetters[SymbolCount] = {"V", "I", "R", "P"};
constexpr const char* QuantityNames[SymbolCount] = {"VOLTAGE", "CURRENT", "RESISTANCE", "POWER"};
constexpr Quantity UnitQuantity[SymbolCount] = {Quantity::Voltage, Quantity::Current, Quantity::Resistance,
                                                Quantity::Power};

// The circuit label of each quantity.
struct LabelField {
    int row;
    int column;
    int width;
    bool right_justified;
};
constexpr LabelField LabelFields[SymbolCount] = {
    {8, 51, 24, false},   // V, right of the resistor
    {4, 34, 24, false},   // I, above the top wire
    {8, 34, 13, true},    // R, left of the resistor
    {11, 34, 14, false},  // P, above the bottom wire
};

// One region of a formula triangle: its fill point and the quantity it holds.
struct TriangleRegion {
    int x;
    int y;
    Symbol symbol;
};
constexpr TriangleRegion TriangleRegions[2][3] = {
    {{96, 224, SymbolV}, {72, 252, SymbolI}, {120, 252, SymbolR}},
    {{96, 294, SymbolP}, {72, 322, SymbolI}, {120, 322, SymbolV}},
};
constexpr int TriangleApexX = 100;
constexpr int TriangleApexY[2] = {196, 266};
constexpr const char* TriangleStrokes[4] = {"f60 l120 e60", "f30 ta25 l32", "ta0 g30 ta-25 r32", "ta0 f60 l60 u20"};
constexpr Colour TriangleBorder = Yellow;

// The unit words printed over the legend of the formula panel, per scale.
struct UnitWord {
    int row;
    int column;
};
constexpr UnitWord UnitWordPlaces[4] = {{22, 41}, {22, 68}, {23, 44}, {23, 63}};

constexpr KeyListEntry OhmsLawKeys[] = {
    {"C", " CURRENT"}, {"E", " ELECTRONS"}, {"X", " SCALE"}, {"S", " SELFTEST"}, {"M", " MENU"},
};

// Exponent and index limits of the preset values.
constexpr int LowestExponent = -6;
constexpr int HighestExponent = 1;
constexpr int HighestResistanceIndex = 153;

constexpr int PanelClearColumn = 28;
constexpr int PanelClearWidth = 48;
constexpr int FormulaLineRow = 14;
constexpr int FormulaLineColumn = 29;
constexpr int FormulaLineWidth = 47;
constexpr int PresetValueWidth = 10;

// What the screen shows and the student has set: the presets, the formula,
// the selected quantity, the scale and the self-test, whose open question
// hides the answer.
struct OhmsLawScreen {
    DecadeValue voltage{1, 1};      // 10 V
    DecadeValue current{1, -3};     // 1 mA
    PreferredIndex resistance{89};  // 4700
    DecadeValue power{1, 0};        // 1 W
    float value[SymbolCount] = {};  // V, I, R, P from the presets
    int formula = 0;
    int selected = SymbolI;
    Highlight formula_highlight;   // on the formula at `formula` (but in a self-test)
    Highlight quantity_highlight;  // on the letter of `selected` in the preset list
    int scale = 0;  // unit scale k: factor 1000^k
    SelfTest test{.kinds = QuestionKinds};
};

// A self-test question is open: its answer is hidden, its formula fixed.
bool testing(const OhmsLawScreen& law) { return law.test.question_open; }

void recompute_values(OhmsLawScreen& law, const OhmsTables& tables) {
    law.value[SymbolV] = decade_value(law.voltage);
    law.value[SymbolI] = decade_value(law.current);
    law.value[SymbolR] = tables.ResistanceTable[static_cast<std::size_t>(law.resistance.i)];
    law.value[SymbolP] = decade_value(law.power);
}

// A preset as shown at the current scale: V, I and P times the factor, R divided.
float scaled_value(const OhmsLawScreen& law, Symbol x) {
    const float y = scale_factor(law.scale);
    return x == SymbolR ? law.value[x] / y : law.value[x] * y;
}

// The shown value of formula f's result, computed in the formula's own order.
float shown_result(const OhmsLawScreen& law) {
    const float y = scale_factor(law.scale);
    const float v = law.value[SymbolV], i = law.value[SymbolI], r = law.value[SymbolR], p = law.value[SymbolP];
    switch (law.formula) {
    case 0: return y * (i * r);
    case 1: return (v * y) / r;
    case 2: return v / (y * i);
    case 3: return y * (i * v);
    case 4: return (y * p) / v;
    case 5: return (y * p) / i;
    case 6: return y * std::sqrt(r * p);
    case 7: return p / (i * i * y);
    case 8: return v * v / (p * y);
    case 9: return y * std::sqrt(p / r);
    case 10: return v * v * y / r;
    default: return i * i * r * y;
    }
}

// The read-out of a quantity in `form`; with a `width`, its number gets
// fewer digits where the whole read-out would not fit (the unit never goes).
std::string read_out(const OhmsLawScreen& law, const OhmsTables& tables, Symbol x, float shown, Form form,
                     int width = 0) {
    const std::string unit = unit_text(UnitQuantity[x], law.scale, tables.unit_letter);
    const int extra = static_cast<int>(unit.size()) + (form == Form::Squared ? 1 : 0) - (form == Form::Bare ? 1 : 0);
    const std::string number = width > 0 ? number_text_within(shown, width - extra) : number_text(shown);
    switch (form) {
    case Form::Bare: return number.substr(1) + unit;
    case Form::Squared: return number + cp437::SuperscriptTwo + unit;
    default: return number + unit;
    }
}

bool is_input(const FormulaRow& row, int x) { return row.first == x || row.second == x; }

std::string marker_of(const OhmsLawScreen& law, int x) { return is_input(FormulaTable[law.formula], x) ? "# " : "  "; }

void show_preset_list(Screen& s, const OhmsLawScreen& law, const OhmsTables& tables) {
    for (int x = 0; x < SymbolCount; ++x) {
        const std::string marker = marker_of(law, x);
        print_at(s, 3 + x, 5, marker);
        const std::string field =
            marker == "# " ? read_out(law, tables, static_cast<Symbol>(x), scaled_value(law, static_cast<Symbol>(x)),
                                      Form::Plain, PresetValueWidth)
                           : "";
        print_at(s, 3 + x, 9, fit_left(field, PresetValueWidth));
    }
}

// Formula g of the panel: three rows in four columns of 11 cells.
PixelArea formula_area(int g) { return cell_area(17 + g % 3, 28 + 12 * (g / 3), 11, OneMoreBelowAndRight); }

// The letter of quantity x in the preset list.
PixelArea quantity_area(int x) { return cell_area(x + 3, 7, 1, OneMoreBelowAndRight); }

void paint_triangles(Screen& s, const OhmsLawScreen& law) {
    const Symbol result = FormulaTable[law.formula].result;
    for (int t = 0; t < 2; ++t) {
        const bool painted = !testing(law) && law.formula / 3 == t;
        for (const TriangleRegion& region : TriangleRegions[t]) {
            const Colour colour = !painted ? Black : region.symbol == result ? Red : Cyan;
            flood_fill(s, region.x, region.y, colour, TriangleBorder);
        }
    }
}

void clear_triangles(Screen& s) {
    for (const auto& triangle : TriangleRegions)
        for (const TriangleRegion& region : triangle) flood_fill(s, region.x, region.y, Black, TriangleBorder);
}

void calculate_and_show(Screen& s, const OhmsLawScreen& law, const OhmsTables& tables) {
    const FormulaRow& row = FormulaTable[law.formula];
    paint_triangles(s, law);

    const std::string first = read_out(law, tables, row.first, scaled_value(law, row.first), row.first_form);
    const std::string second = read_out(law, tables, row.second, scaled_value(law, row.second), row.second_form);
    const std::string answer = read_out(law, tables, row.result, shown_result(law), Form::Plain);
    const std::string letter = SymbolLetters[row.result];
    const std::string line =
        row.rooted ? letter + " = " + tables.root_text + "(" + first + row.operation + second + ") =" + answer
                   : letter + " =" + first + row.operation + second + " =" + answer;

    // The squared inputs read plainly in their labels; T'(P) stays bare.
    const auto label_of = [&](Symbol x, float shown, Form form) {
        return read_out(law, tables, x, shown, form, LabelFields[x].width);
    };
    std::string labels[SymbolCount];
    labels[row.result] = label_of(row.result, shown_result(law), Form::Plain);
    labels[row.first] = label_of(row.first, scaled_value(law, row.first),
                                 row.first_form == Form::Bare ? Form::Bare : Form::Plain);
    labels[row.second] = label_of(row.second, scaled_value(law, row.second), Form::Plain);

    // In a self-test the answer is printed in 0, invisibly.
    set_colour(s, testing(law) ? Black : White);
    print_at(s, FormulaLineRow, FormulaLineColumn, fit_left(line, FormulaLineWidth));
    for (int x : {SymbolI, SymbolR, SymbolV, SymbolP}) {
        const LabelField& field = LabelFields[x];
        const std::string text =
            field.right_justified ? fit_right(labels[x], field.width) : fit_left(labels[x], field.width);
        print_at(s, field.row, field.column, text);
    }

    set_colour(s, White);
    if (testing(law)) {
        print_at(s, FormulaLineRow, FormulaLineColumn, QuantityNames[row.result]);
        print_at(s, FormulaLineRow, 49, "PRESS [A] TO SHOW ANSWER", LightCyan);
        set_colour(s, White);
    }
    show_preset_list(s, law, tables);
}

void show_unit_words(Screen& s, int k, const OhmsTables& tables) {
    const std::string micro(1, cp437::MicroSign);
    const std::string ohms(1, tables.unit_letter);
    const std::string words[3][4] = {
        {"VOLTS", "OHMS", "AMPS", "WATTS"},
        {"mV   ", "k" + ohms + "  ", "mA  ", "mW   "},
        {micro + "V   ", "M" + ohms + "   ", micro + "A   ", micro + "W   "},
    };
    for (int w = 0; w < 4; ++w) print_at(s, UnitWordPlaces[w].row, UnitWordPlaces[w].column, words[k][w], White);
}

void show_formula_panel(Screen& s, const OhmsLawScreen& law, const OhmsTables& tables) {
    const std::string root = tables.root_text;
    const std::string two(1, cp437::SuperscriptTwo);
    print_at(s, 13, 29, "ANSWER =" + tables.blanks.substr(0, 36), LightCyan);
    draw_box(s, 211, 203, 603, 329, LightGreen);
    print_at(s, 16, 29, "OHM'S LAW     POWER         RELATIONSHIPS", LightCyan);
    set_colour(s, White);
    print_at(s, 17, 29, "V = I x R   P = I x V   V = " + root + "(PxR)  " + "I = " + root + "(P/R)");
    print_at(s, 18, 29, "I = V / R   I = P / V   R = P / I" + two + "  " + "P = V" + two + " / R");
    print_at(s, 19, 29, "R = V / I   V = P / I   R = V" + two + " / P  " + "P = I" + two + " x R");
    print_at(s, 21, 29, "where :");
    print_at(s, 22, 29, "V = P.D. IN VOLTS    R = RESISTANCE IN OHMS");
    print_at(s, 23, 29, "I = CURRENT IN AMPS  P = POWER IN WATTS");
    show_unit_words(s, law.scale, tables);
}

void hide_formula_panel(Screen& s, const OhmsTables& tables) {
    for (int row = 16; row <= 23; ++row) print_at(s, row, PanelClearColumn, tables.blanks.substr(0, PanelClearWidth));
    print_at(s, 13, 29, "USING THE PRESET VALUES SHOWN, CALCULATE THE", LightCyan);
    set_colour(s, White);
}

// The voltage arrow's double-headed shaft beside the resistor.
constexpr Wire VoltageArrow[] = {
    {419, 56, 419, 154}, {415, 63, 419, 56}, {419, 56, 423, 63}, {415, 147, 419, 154}, {419, 154, 423, 147},
};
// The loop, with gaps for the battery (left) and the resistor (right).
constexpr Wire CircuitLoop[] = {
    {243, 56, 243, 84},   {243, 56, 387, 56},   {387, 56, 387, 84},
    {387, 126, 387, 154}, {243, 154, 387, 154}, {243, 126, 243, 154},
};
// Battery of two cells, with its + and - signs.
constexpr Wire Battery[] = {
    {227, 84, 259, 84},   {235, 91, 251, 91},   {243, 91, 243, 98},
    {243, 105, 243, 112}, {227, 119, 259, 119}, {235, 126, 251, 126},
    {253, 77, 262, 77},   {257, 73, 257, 81},   {253, 133, 262, 133},
};

void draw_circuit(Screen& s) {
    // Dashed extension lines from the wires to the voltage arrow.
    for (int i = 0; i < 8; ++i) {
        draw_line(s, 369 + 8 * i, 56, 373 + 8 * i, 56, Yellow);
        draw_line(s, 369 + 8 * i, 154, 373 + 8 * i, 154, Yellow);
    }
    draw_wires(s, VoltageArrow, Yellow);
    draw_wires(s, CircuitLoop, White);
    draw_wires(s, Battery, Yellow);
}

void draw_resistor(Screen& s) {
    draw_line(s, 387, 77, 387, 85, White);
    draw_zigzag(s, 387, 85, LargeResistorOutline, Orientation::Vertical, Yellow);
    draw_line(s, 387, 125, 387, 133, White);
}

void draw_triangles(Screen& s) {
    for (int apex_y : TriangleApexY) {
        for (const char* stroke : TriangleStrokes) {
            set_pixel(s, TriangleApexX, apex_y, Yellow);
            turtle_draw(s, stroke);
        }
    }
    print_at(s, 16, 13, "V", Yellow);
    print_at(s, 18, 10, "I");
    print_at(s, 18, 16, "R");
    print_at(s, 21, 13, "P");
    print_at(s, 23, 10, "I");
    print_at(s, 23, 16, "V");
}

void draw_preset_box(Screen& s, const OhmsLawScreen& law) {
    const char* labels[SymbolCount] = {"V = ", "I = ", "R = ", "P = "};
    draw_box(s, 27, 11, 155, 102, LightGreen);
    print_at(s, 2, 5, "PRESET VALUES", LightCyan);
    set_colour(s, White);
    for (int x = 0; x < SymbolCount; ++x) {
        print_at(s, 3 + x, 5, marker_of(law, x));
        print_inline(s, labels[x]);
    }
    print_at(s, 7, 5, "# = ADJUSTABLE", LightCyan);
    print_at(s, 9, 5, "VALUE CONTROLS:  ", LightCyan);
    print_at(s, 10, 5, "V I R P + - * /", White);
    print_at(s, 11, 5, "FORMULA CONTROLS:", LightCyan);
    print_at(s, 12, 5, "KEYBOARD ARROWS", White);
}

void draw_ohms_law_screen(Screen& s, OhmsLawScreen& law, const OhmsTables& tables) {
    print_at(s, 1, 28, "OHM'S LAW AND RELATIONSHIPS", LightCyan);
    draw_box(s, 491, 11, 603, 88, LightGreen);
    print_key_list(s, 2, 64, OhmsLawKeys, {LightCyan, White});
    draw_circuit(s);
    show_formula_panel(s, law, tables);
    draw_resistor(s);
    draw_triangles(s);
    draw_box(s, 211, 165, 603, 199, LightGreen);
    print_at(s, 13, 29, "EXAMPLE", LightCyan);
    draw_preset_box(s, law);
    show_preset_list(s, law, tables);
    law.formula_highlight.move_to(s, formula_area(law.formula));
    law.quantity_highlight.move_to(s, quantity_area(law.selected));
    recompute_values(law, tables);
    calculate_and_show(s, law, tables);
}

// The question still open, if any, is left unanswered for a new one.
void next_question(Screen& s, OhmsLawScreen& law, const OhmsTables& tables) {
    question_answered(s, law.test, {law.formula, "", Outcome::Skipped});
    law.formula += 7;
    if (law.formula > LastFormula) law.formula -= 12;
    law.voltage.e = floor_of(6 * random_unit(s)) - 6;
    law.current.e = floor_of(6 * random_unit(s)) - 6;
    law.power.e = floor_of(6 * random_unit(s)) - 6;
    law.voltage.n = floor_of(99 * random_unit(s)) + 1;
    law.current.n = floor_of(99 * random_unit(s)) + 1;
    law.power.n = floor_of(99 * random_unit(s)) + 1;
    law.resistance.i = floor_of(152 * random_unit(s)) + 1;
    question_asked(law.test);
    recompute_values(law, tables);
    calculate_and_show(s, law, tables);
}

void start_self_test(Screen& s, OhmsLawScreen& law, const OhmsTables& tables) {
    hide_formula_panel(s, tables);
    law.formula_highlight.forget();  // printed over with the panel
    clear_triangles(s);
    next_question(s, law, tables);
}

void show_answer(Screen& s, OhmsLawScreen& law, const OhmsTables& tables) {
    question_answered(s, law.test, {law.formula, "A", Outcome::Shown});
    calculate_and_show(s, law, tables);
    show_formula_panel(s, law, tables);
    law.formula_highlight.move_to(s, formula_area(law.formula));
}

void move_formula(Screen& s, OhmsLawScreen& law, const OhmsTables& tables, const KeyPress& key) {
    int step = 0;
    if (key == KeyUp) step = -1;
    else if (key == KeyDown) step = 1;
    else if (key == KeyLeft) step = -3;
    else if (key == KeyRight) step = 3;
    else return;
    const int before = law.formula;
    law.formula = std::clamp(law.formula + step, 0, LastFormula);
    if (law.formula == before) return;
    law.formula_highlight.move_to(s, formula_area(law.formula));
    calculate_and_show(s, law, tables);
}

void step_selected(Screen& s, OhmsLawScreen& law, const OhmsTables& tables, const KeyPress& key) {
    switch (law.selected) {
    case SymbolV: step_decade(law.voltage, key, LowestExponent, HighestExponent); break;
    case SymbolI: step_decade(law.current, key, LowestExponent, HighestExponent); break;
    case SymbolR: step_index(law.resistance, key, HighestResistanceIndex); break;
    default: step_decade(law.power, key, LowestExponent, HighestExponent); break;
    }
    recompute_values(law, tables);
    calculate_and_show(s, law, tables);
}

void select_quantity(Screen& s, OhmsLawScreen& law, int x) {
    if (law.selected == x) return;
    law.selected = x;
    law.quantity_highlight.move_to(s, quantity_area(law.selected));
}

}  // namespace

void run_ohms_law(Screen& s, const OhmsTables& tables) {
    OhmsLawScreen law;
    draw_ohms_law_screen(s, law, tables);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.is_extended()) {
            if (!testing(law)) move_formula(s, law, tables, key);
            continue;
        }
        switch (key.upper()) {
        case 'C': run_current_flow(s, tables); break;
        case 'E': run_electron_flow(s, tables); break;
        case 'X':
            law.scale = law.scale == 2 ? 0 : law.scale + 1;
            recompute_values(law, tables);
            calculate_and_show(s, law, tables);
            if (!testing(law)) show_unit_words(s, law.scale, tables);
            break;
        case 'M':
            question_answered(s, law.test, {law.formula, "", Outcome::Skipped});
            exit_to_main_menu(s);
        case 'S':
            if (!testing(law)) start_self_test(s, law, tables);
            break;
        case '+': case '-': case '*': case '/': step_selected(s, law, tables, key); break;
        case 'Y':
            if (testing(law)) next_question(s, law, tables);
            break;
        case 'A':
            if (testing(law)) show_answer(s, law, tables);
            break;
        case 'V': select_quantity(s, law, 0); break;
        case 'I': select_quantity(s, law, 1); break;
        case 'R': select_quantity(s, law, 2); break;
        case 'P': select_quantity(s, law, 3); break;
        default: break;
        }
    }
}

}  // namespace vlab
