// Topic 3 of VLABB001: sine-wave value relationships. One cycle of a sine
// with its average, peak, peak-to-peak and RMS levels marked, and the table
// of the twelve factors between these values. The student picks a
// conversion with the cursor keys, steps its input with + - * /, switches
// volts, millivolts and microvolts with X, and can hide the answer of a
// random question with the self-test.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/keylist.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/screen.h"
#include "ohms_lesson.h"
#include "unit_scale.h"

namespace vlab {

namespace {

// The four sine quantities, in the order of the preset list.
enum SineQuantity { Average = 0, Peak = 1, PeakToPeak = 2, Rms = 3 };
constexpr int QuantityCount = 4;

constexpr const char* Suffixes[QuantityCount] = {"av", "pk", "pk-pk", "rms"};
constexpr const char* ResultPrefixes[QuantityCount] = {"AV =", "Pk =", "Pk-Pk =", "RMS ="};

struct Conversion {
    SineQuantity result;
    SineQuantity input;
    float factor;
    const char* name;
};

// Conversion f stands in the factor table at column f div 4, row f mod 4.
constexpr Conversion Conversions[12] = {
    {Average, Peak, 0.636f, "AVERAGE"},        {Peak, Average, 1.57f, "PEAK"},
    {PeakToPeak, Average, 3.14f, "PEAK-PEAK"}, {Rms, Average, 1.11f, "RMS"},
    {Average, PeakToPeak, 0.318f, "AVERAGE"},  {Peak, PeakToPeak, 0.5f, "PEAK"},
    {PeakToPeak, Peak, 2.0f, "PEAK-PEAK"},     {Rms, Peak, 0.707f, "RMS"},
    {Average, Rms, 0.9f, "AVERAGE"},           {Peak, Rms, 1.414f, "PEAK"},
    {PeakToPeak, Rms, 2.828f, "PEAK-PEAK"},    {Rms, PeakToPeak, 0.353f, "RMS"},
};
constexpr int LastConversion = 11;
// A question asks the conversion of its formula: formula f is kind f.
constexpr std::string_view QuestionKinds[LastConversion + 1] = {
    "average from peak",      "peak from average",
    "peak-peak from average", "rms from average",
    "average from peak-peak", "peak from peak-peak",
    "peak-peak from peak",    "rms from peak",
    "average from rms",       "peak from rms",
    "peak-peak from rms",     "rms from peak-peak",
};

constexpr KeyListEntry SineValuesKeys[] = {{"X", " SCALE"}, {"S", " SELFTEST"}, {"M", " MENU"}};

constexpr int LowestExponent = -6;
constexpr int HighestExponent = 1;

constexpr int FormulaRow = 18;
constexpr int TextColumn = 25;
constexpr int FormulaWidth = 48;
constexpr int PresetColumn = 12;
constexpr int PresetWidth = 11;

// The sine cycle: centre line y 119, 85 pixels to either peak.
constexpr int AxisY = 119;
constexpr int AxisX = 75;

struct SineValuesScreen {
    DecadeValue quantity[QuantityCount];  // n = 1, e = 0 each
    float value[QuantityCount] = {};      // n x 10^e x 1000^k
    int formula = 0;
    Highlight highlight;  // over the factor of the formula last highlighted
    int scale = 0;
    SelfTest test{.kinds = QuestionKinds};  // its open question hides the answer
    int adjustable = Peak;  // the input of the current formula
};

// A self-test question is open.
bool testing(const SineValuesScreen& o) { return o.test.question_open; }

// Where the sine reached its peaks, found while it was drawn.
struct SinePeaks {
    int top_x = 0;
    int top = 0;     // one pixel above the positive peak
    int bottom = 0;  // one pixel below the negative peak
};

void recompute_values(SineValuesScreen& o) {
    const float factor = scale_factor(o.scale);
    for (int j = 0; j < QuantityCount; ++j) o.value[j] = decade_value(o.quantity[j]) * factor;
}

std::string unit_of(const SineValuesScreen& o) { return unit_text(Quantity::Voltage, o.scale); }

// The read-out of quantity j in a formula line: number, unit, suffix; the
// number gets at most `digits` characters.
std::string read_out(const SineValuesScreen& o, int j, float value, int digits) {
    return number_text_within(value, digits) + unit_of(o) + Suffixes[j];
}

// The formula line; where it would not fit its field the numbers get fewer
// digits (the result first), never a cut.
std::string formula_line(const SineValuesScreen& o, const Conversion& c, float result) {
    const float input = o.value[c.input];
    int input_digits = static_cast<int>(number_text(input).size());
    int result_digits = static_cast<int>(number_text(result).size());
    for (;;) {
        const std::string line = std::string(ResultPrefixes[c.result]) + read_out(o, c.input, input, input_digits) +
                                 " x" + number_text(c.factor) + " =" + read_out(o, c.result, result, result_digits);
        const int excess = static_cast<int>(line.size()) - FormulaWidth;
        if (excess <= 0 || (input_digits <= 2 && result_digits <= 2)) return line;
        if (result_digits > 2) result_digits = std::max(2, result_digits - excess);
        else input_digits = std::max(2, input_digits - excess);
    }
}

void show_preset_list(Screen& s, const SineValuesScreen& o) {
    const std::string unit = unit_of(o);
    for (int j = 0; j < QuantityCount; ++j) {
        const std::string field =
            j == o.adjustable ? number_text_within(o.value[j], PresetWidth - static_cast<int>(unit.size())) + unit : "";
        print_at(s, 20 + j, PresetColumn, fit_left(field, PresetWidth));
    }
}

void calculate_and_show(Screen& s, SineValuesScreen& o) {
    const Conversion& c = Conversions[o.formula];
    const float result = o.value[c.input] * c.factor;
    o.adjustable = c.input;
    // In a self-test the answer is printed in 0, invisibly.
    print_at(s, FormulaRow, TextColumn, fit_left(formula_line(o, c, result), FormulaWidth), testing(o) ? Black : White);
    set_colour(s, White);
    if (testing(o)) {
        print_at(s, FormulaRow, TextColumn, fit_left(std::string(c.name) + " VALUE", 47));
        print_at(s, FormulaRow, 45, "PRESS [A] TO SHOW ANSWER", LightCyan);
        set_colour(s, White);
    }
    show_preset_list(s, o);
}

// The factor cell of formula g in the table.
PixelArea factor_cell(int g) {
    const int c = 32 + 14 * (g / 4);
    const int w = 19 + g % 4;
    return {8 * c, 14 * w, 8 * c + 104, 14 * w + 14};
}

void show_table(Screen& s) {
    print_at(s, 17, TextColumn, "ANSWER =" + std::string(37, ' '), LightCyan);
    set_colour(s, White);
    draw_box(s, 187, 217, 587, 329, LightGreen);
    print_at(s, 20, TextColumn, "AV =    Pk x 0.636    Pk-Pk x 0.318 RMS   x 0.9");
    print_at(s, 21, TextColumn, "Pk =    AV x 1.57     Pk-Pk x 0.5   RMS   x 1.414");
    print_at(s, 22, TextColumn, "Pk-Pk = AV x 3.14     Pk    x 2     RMS   x 2.828");
    print_at(s, 23, TextColumn, "RMS =   AV x 1.11     Pk    x 0.707 Pk-Pk x 0.353");
    draw_line(s, 187, 259, 587, 259, LightGreen);
    for (int x : {251, 363, 475}) draw_line(s, x, 259, x, 329, LightGreen);
}

void hide_table(Screen& s) {
    for (int row = 20; row <= 23; ++row) print_at(s, row, TextColumn, std::string(49, ' '));
    print_at(s, 17, TextColumn, "USING THE PRESET VALUES SHOWN, CALCULATE THE", LightCyan);
    for (int x : {251, 363, 475}) draw_line(s, x, 259, x, 328, Black);
    draw_line(s, 475, 259, 587, 259, LightGreen);
    set_colour(s, White);
}

float sine_of_degrees(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 180.0f); }

// One cycle from -180 to 180 degrees, 1.4 degrees a pixel, positive half up.
SinePeaks draw_sine_cycle(Screen& s) {
    constexpr float Step = 1.4f;
    int top = AxisY, top_x = 76, bottom = AxisY;
    set_pixel(s, 76, AxisY, White);
    int pen_x = 76, pen_y = AxisY;
    for (int x = 76;; ++x) {
        const float phase = -180.0f + Step * static_cast<float>(x - 76);
        const int y = nearest_whole(AxisY + 85 * sine_of_degrees(phase));
        draw_line(s, pen_x, pen_y, x, y, White);
        pen_x = x, pen_y = y;
        if (y < top) top = y, top_x = x;
        if (y > bottom) bottom = y;
        if (phase + Step > 180.0f) break;
    }
    return {top_x, top - 1, bottom + 1};
}

// A level between the axis and the positive peak: its line, the red part of
// the half-cycle below it, and the double arrow at `arrow_x` up to it.
void mark_level(Screen& s, const FlowBlocks& blocks, const SinePeaks& peaks, float factor, int line_end, int arrow_x) {
    const float d = static_cast<float>(AxisY - peaks.top) * factor;
    const float level = AxisY - d;
    draw_line(s, 76, nearest_whole(level), line_end, nearest_whole(level), White);
    flood_fill(s, peaks.top_x, nearest_whole(level + 3), Red, White);
    draw_line(s, arrow_x, nearest_whole(level + 2), arrow_x, AxisY - 1, Yellow);
    put_block(s, arrow_x - 8, nearest_whole(level + 1), blocks.UpArrowBlock, PutAction::Overwrite);
    put_block(s, arrow_x - 8, 109, blocks.DownArrowBlock, PutAction::Overwrite);
}

void mark_levels(Screen& s, const FlowBlocks& blocks, const SinePeaks& peaks) {
    mark_level(s, blocks, peaks, 0.636f, 232, 216);
    print_at(s, 7, 29, "Vav");
    draw_line(s, 304, peaks.top, 304, AxisY - 1, Yellow);
    put_block(s, 296, peaks.top + 1, blocks.UpArrowBlock, PutAction::Overwrite);
    put_block(s, 296, 109, blocks.DownArrowBlock, PutAction::Overwrite);
    print_at(s, 6, 40, "Vpk");
    draw_line(s, 344, peaks.top, 344, peaks.bottom, Yellow);
    put_block(s, 336, peaks.top + 1, blocks.UpArrowBlock, PutAction::Overwrite);
    put_block(s, 336, peaks.bottom - 10, blocks.DownArrowBlock, PutAction::Overwrite);
    print_at(s, 6, 45, "Vpk-pk");
    mark_level(s, blocks, peaks, 0.7f, 272, 256);
    print_at(s, 7, 34, "Vrms");
}

void draw_preset_box(Screen& s) {
    draw_box(s, 43, 217, 179, 329, LightGreen);
    print_at(s, 17, 7, "PRESET VALUES", LightCyan);
    print_at(s, 18, 7, "ADJUSTABLE WHEN");
    print_at(s, 19, 7, "VALUE SHOWN");
    print_at(s, 20, 7, "AV", White);
    print_at(s, 21, 7, "Pk");
    print_at(s, 22, 7, "Pk-Pk");
    print_at(s, 23, 7, "RMS");
}

void draw_sine_values_screen(Screen& s, SineValuesScreen& o, const FlowBlocks& blocks) {
    print_at(s, 1, 13, "SINE WAVE VALUE RELATIONSHIPS", LightCyan);
    set_colour(s, White);
    draw_box(s, 491, 11, 603, 60, LightGreen);
    print_key_list(s, 2, 64, SineValuesKeys, {LightCyan, White});
    draw_line(s, AxisX, 28, AxisX, 210, White);
    draw_line(s, AxisX, AxisY, 363, AxisY, White);
    put_block(s, 360, 112, blocks.RightArrowBlock, PutAction::Overwrite);
    print_at(s, 3, 7, "+VE", White);
    print_at(s, 9, 8, "0V");
    print_at(s, 15, 7, "-VE");
    print_at(s, 9, 48, "TIME");
    const SinePeaks peaks = draw_sine_cycle(s);
    draw_line(s, 76, peaks.top, 364, peaks.top, Yellow);
    draw_line(s, 76, peaks.bottom, 364, peaks.bottom, Yellow);
    show_table(s);
    draw_preset_box(s);
    print_at(s, 12, 60, "VALUE CONTROLS:  ", LightCyan);
    print_at(s, 14, 60, "FORMULA CONTROLS:");
    print_at(s, 13, 60, "+ - * /", White);
    print_at(s, 15, 60, "KEYBOARD ARROWS");
    recompute_values(o);
    calculate_and_show(s, o);
    o.highlight.move_to(s, factor_cell(o.formula));
    mark_levels(s, blocks, peaks);
}

void next_question(Screen& s, SineValuesScreen& o) {
    question_asked(o.test);
    o.formula += 7;
    if (o.formula > LastConversion) o.formula -= 12;
    for (DecadeValue& q : o.quantity) q.e = floor_of(6 * random_unit(s)) - 6;
    for (DecadeValue& q : o.quantity) q.n = floor_of(99 * random_unit(s)) + 1;
    recompute_values(o);
    calculate_and_show(s, o);
}

void start_self_test(Screen& s, SineValuesScreen& o) {
    o.highlight.hide(s);
    hide_table(s);
    next_question(s, o);
}

void show_answer(Screen& s, SineValuesScreen& o) {
    calculate_and_show(s, o);
    show_table(s);
    o.highlight.move_to(s, factor_cell(o.formula));
}

void move_formula(Screen& s, SineValuesScreen& o, const KeyPress& key) {
    int step = 0;
    if (key == KeyUp) step = -1;
    else if (key == KeyDown) step = 1;
    else if (key == KeyLeft) step = -4;
    else if (key == KeyRight) step = 4;
    else return;
    const int formula = std::clamp(o.formula + step, 0, LastConversion);
    if (formula == o.formula) return;
    o.formula = formula;
    o.highlight.move_to(s, factor_cell(o.formula));
    calculate_and_show(s, o);
}

}  // namespace

void run_sine_values(Screen& s, const OhmsTables& tables) {
    SineValuesScreen o;
    draw_sine_values_screen(s, o, tables.blocks);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.is_extended()) {
            if (!testing(o)) move_formula(s, o, key);
            continue;
        }
        switch (key.upper()) {
        case 'X':
            o.scale = o.scale == 2 ? 0 : o.scale + 1;
            recompute_values(o);
            calculate_and_show(s, o);
            break;
        case 'M':
            question_answered(s, o.test, {o.formula, "", Outcome::Skipped});
            exit_to_main_menu(s);
        case 'S':
            if (!testing(o)) start_self_test(s, o);
            break;
        case '+': case '-': case '*': case '/':
            step_decade(o.quantity[o.adjustable], key, LowestExponent, HighestExponent);
            recompute_values(o);
            calculate_and_show(s, o);
            break;
        case 'Y':
            if (!testing(o)) break;
            question_answered(s, o.test, {o.formula, "", Outcome::Skipped});
            next_question(s, o);
            break;
        case 'A':
            if (!testing(o)) break;
            question_answered(s, o.test, {o.formula, "A", Outcome::Shown});
            show_answer(s, o);
            break;
        default: break;
        }
    }
}

}  // namespace vlab
