// The time constant panel: C and R from the value lists, the frequency with
// its period, the scale, the two biases and the time constant C x R, with the
// selection highlight and the value keys.
#include <algorithm>
#include <cmath>
#include <string>

#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "crnet_lesson.h"

namespace vlab {

namespace {

constexpr int PanelColumn = 60;
constexpr int ValueColumn = 70;  // scale and biases
constexpr int FrequencyWidth = 11;
constexpr int PeriodWidth = 13;
constexpr int TimeConstantWidth = 19;
constexpr int BracketWidth = 12;
constexpr int LabelWidth = 12;  // the list labels' field
constexpr int BiasStep = 10;
// Where a refused step is told, after "C * R = CR =".
constexpr int RefusalRow = 11, RefusalColumn = 73;
const std::string RefusalText = "LIMIT";

// Screen text row of each panel row.
constexpr int PanelTextRow[CrPanelRows + 1] = {0, 3, 4, 5, 7, 8, 9};

std::string network_bias_label(const CrLessonState& st) {
    return topic_of(st) == CrTopic::Integration ? "Bias C   =" : "Bias R   =";
}

// number_text of the value between `before` and `after`, with fewer digits
// when the whole would not fit `width`, so the field never shows a cut
// number; a value rounded down drops them downward. `drop_sign_place`
// leaves out the number's sign place.
std::string fitted_number(float value, const std::string& before, const std::string& after, int width,
                          bool drop_sign_place = false, Rounding rounding = Rounding::Nearest) {
    const int room = width - static_cast<int>(before.size() + after.size()) + (drop_sign_place ? 1 : 0);
    std::string digits = number_text_within(value, room, rounding);
    if (drop_sign_place && !digits.empty()) digits.erase(0, 1);
    return fit_left(before + digits + after, width);
}

void print_value(Screen& s, int row, int value) {
    move_text_cursor(s, row, ValueColumn);
    set_colour(s, Yellow);
    print_number(s, static_cast<float>(value));
    print_inline(s, "   ");
}

void print_list_labels(Screen& s, const CrLesson& lesson) {
    const CrLessonState& st = lesson.state;
    print_at(s, 3, 66, fit_left(lesson.capacitors.entries[static_cast<std::size_t>(st.capacitor_index)].label, LabelWidth),
             Yellow);
    print_at(s, 4, 66, fit_left(lesson.resistors.entries[static_cast<std::size_t>(st.resistor_index)].label, LabelWidth),
             Yellow);
}

void bias_label(Screen& s, int bias) {
    if (bias == 0) print_at(s, 24, 64, "   0V   ", Yellow);
    if (bias == BiasStep) print_at(s, 24, 64, "+VE BIAS", Yellow);
    if (bias == -BiasStep) print_at(s, 24, 64, "-VE BIAS", Yellow);
}

// Moves C and R a step along their lists together with the time base the
// other way, so the plot keeps its shape; nothing when either list would
// run out.
void scale_up(CrLessonState& st) {
    if (st.capacitor_index + 3 > HighestCapacitorIndex || st.resistor_index + 12 > HighestResistorIndex) return;
    ++st.scale;
    st.capacitor_index += 3;
    st.resistor_index += 12;
}
void scale_down(CrLessonState& st) {
    if (st.capacitor_index - 3 < LowestCapacitorIndex || st.resistor_index - 12 < LowestResistorIndex) return;
    --st.scale;
    st.capacitor_index -= 3;
    st.resistor_index -= 12;
}

// The plot and the read-outs need a time constant single precision holds:
// above 0 (a decade of 10^39 and up is infinite, and a small C x R far up
// the time base rounds to 0) and finite (a decade of 10^-46 and below is 0,
// and a large C x R far down overflows).
bool time_constant_holds(const CrLesson& lesson, const CrLessonState& st) {
    const float cr = time_constant(lesson, st);
    return cr > 0 && std::isfinite(cr);
}

float stepped_frequency(float f, char key) {
    switch (key) {
    case '+': f += 10; break;
    case '-': f -= 10; break;
    case '*': f *= 2; break;
    case '/': f /= 2; break;
    default: break;
    }
    return std::clamp(f, LowestFrequency, HighestFrequency);
}

int stepped_bias(int bias, char key) {
    const int step = key == '+' || key == '*' ? BiasStep : -BiasStep;
    return std::clamp(bias + step, -HighestBias, HighestBias);
}

PixelArea selection_area(int row) {
    const int t = PanelTextRow[row];
    const int right = row == InputBiasRow || row == NetworkBiasRow ? 536 : 512;
    return {470, 14 * t - 13, right, 14 * t - 1};
}

// ---- Read-out texts ------------------------------------------------------------

// The input frequency in hertz of a plot's source step on the time base.
float frequency_of(float source_step, int scale) {
    return std::fabs(source_step) / time_base_decade(scale) * 2000;
}

// The frequency in Hz, kHz ... THz (at most four divisions by 1000). Far
// down the time base the hertz overflow while the terahertz still fit: the
// decade then takes the 10^12 before the step is divided by it.
std::string frequency_text(const CrLesson& lesson, float source_step, int scale) {
    float f = frequency_of(source_step, scale);
    std::size_t unit = 0;
    while (f >= 1000 && unit < 4) {
        f /= 1000;
        ++unit;
    }
    if (!std::isfinite(f)) f = std::fabs(source_step) / (time_base_decade(scale) * 1e12f) * 2000;
    return fitted_number(f, "", lesson.frequency_units[unit], FrequencyWidth);
}

// "(" time ")" of a time in seconds on the ladder secs, ms, micro-s, ns,
// ps, cut to two places (the 0.1 keeps 0.99999 hundredths from becoming 0).
// The cut is taken in single precision: far up the time base a period runs
// to 10^36 seconds, beyond any whole-number type.
std::string small_time_text(float seconds, int width) {
    static const std::string units[] = {"secs", "ms", std::string(1, cp437::MicroSign) + "s", "ns", "ps"};
    float p = seconds;
    std::size_t unit = 0;
    while (unit < 4 && p < 1) {
        p *= 1000;
        ++unit;
    }
    p = std::floor(p * 100 + 0.1f) / 100;
    return fitted_number(p, "(", units[unit] + ")", width, true, Rounding::Floor);
}

std::string time_constant_text(float cr) { return fitted_number(cr, "", "secs", TimeConstantWidth); }

}  // namespace

// ---- Drawing and keys ------------------------------------------------------------

void draw_panel(Screen& s, const CrLesson& lesson) {
    const CrLessonState& st = lesson.state;
    print_at(s, 3, PanelColumn, "C =   ", LightCyan);
    set_colour(s, Yellow);
    print_line(s, lesson.capacitors.entries[static_cast<std::size_t>(st.capacitor_index)].label);
    print_at(s, 4, PanelColumn, "R =   ", LightCyan);
    set_colour(s, Yellow);
    print_line(s, lesson.resistors.entries[static_cast<std::size_t>(st.resistor_index)].label);
    const struct {
        int row;
        std::string label;
        float value;
    } numbered[] = {
        {5, "F = ", st.frequency},
        {7, "Scale    =", static_cast<float>(st.scale + 8)},
        {8, "Bias In  =", static_cast<float>(st.input_bias)},
        {9, network_bias_label(st), static_cast<float>(st.network_bias)},
    };
    for (const auto& row : numbered) {
        print_at(s, row.row, PanelColumn, row.label, LightCyan);
        set_colour(s, Yellow);
        print_number(s, row.value);
        print_inline(s, "    ");
    }
}

void refresh_readouts(Screen& s, CrLesson& lesson) {
    const CrLessonState& st = lesson.state;
    // The frequency field starts under the selection's last pixel column:
    // print with the highlight off, so putting it back restores the cells.
    const bool shown = lesson.selection.shown();
    lesson.selection.hide(s);
    print_list_labels(s, lesson);
    print_at(s, 5, 65, frequency_text(lesson, st.source_step, st.scale) + "  ", Yellow);
    print_at(s, 6, 66, small_time_text(1 / frequency_of(st.source_step, st.scale), PeriodWidth), LightGreen);
    print_value(s, 7, st.scale + 8);
    print_value(s, 8, st.input_bias);
    print_value(s, 9, st.network_bias);
    print_at(s, 10, PanelColumn, "TIME CONSTANT =", LightGreen);
    print_at(s, 11, PanelColumn, "C * R = CR =", LightGreen);
    print_at(s, RefusalRow, RefusalColumn, st.step_refused ? RefusalText : std::string(RefusalText.size(), ' '),
             LightRed);
    print_at(s, 12, 59, time_constant_text(st.cr), Yellow);
    print_at(s, 13, 59, std::string(16, ' '), Yellow);
    if (st.cr < 1) print_at(s, 13, PanelColumn, small_time_text(st.cr, BracketWidth), Yellow);
    if (shown) show_selection(s, lesson);
}

void show_selection(Screen& s, CrLesson& lesson) { lesson.selection.move_to(s, selection_area(lesson.state.selected_row)); }

void move_selection(Screen& s, CrLesson& lesson, const KeyPress& key) {
    int& row = lesson.state.selected_row;
    lesson.selection.hide(s);
    if (key == KeyUp) row = row == 1 ? CrPanelRows : row - 1;
    if (key == KeyDown) row = row == CrPanelRows ? 1 : row + 1;
    show_selection(s, lesson);
}

bool step_selected_value(Screen& s, CrLesson& lesson, const KeyPress& key) {
    const char k = key.character();
    if (k != '+' && k != '-' && k != '*' && k != '/') return false;
    CrLessonState& current = lesson.state;
    CrLessonState st = current;
    const bool up = k == '+' || k == '*';
    switch (st.selected_row) {
    case CapacitorRow: st.capacitor_index = step_list_index(st.capacitor_index, key, ListKind::Capacitor); break;
    case ResistorRow:
        st.resistor_index = std::min(step_list_index(st.resistor_index, key, ListKind::Resistor), HighestResistorIndex);
        break;
    case FrequencyRow: st.frequency = stepped_frequency(st.frequency, k); break;
    case ScaleRow:
        if (up)
            scale_up(st);
        else
            scale_down(st);
        break;
    case InputBiasRow: st.input_bias = stepped_bias(st.input_bias, k); break;
    case NetworkBiasRow: st.network_bias = stepped_bias(st.network_bias, k); break;
    default: break;
    }
    if (!time_constant_holds(lesson, st)) {
        current.step_refused = true;
        return true;
    }
    current = st;
    if (st.selected_row == NetworkBiasRow) bias_label(s, st.network_bias);
    return true;
}

}  // namespace vlab
