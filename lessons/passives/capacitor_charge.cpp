// Topic 5 of VLABA001: a capacitor C charging (or discharging) through a
// resistor R from a supply Vs. The capacitor voltage is plotted over 400
// pixels of time with the 63 % (or 37 %) level marked, and the time
// constant CR is shown with a scaled copy below one second.
#include <cmath>
#include <cstdlib>
#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/selection.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/symbols/capacitor.h"
#include "../../common/symbols/resistor.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// The graph: origin (35,315), 28 pixels a volt, 400 pixels of time in ten
// divisions of 40 pixels.
constexpr int OriginX = 35, OriginY = 315;
constexpr int PixelsPerVolt = 28;
constexpr int TimePixels = 400;
constexpr int DivisionPixels = 40;
constexpr int PlotTop = 28;  // the plot is cleared from here to the time axis

enum Row { CapacitorRow = 1, ResistorRow = 2, VoltsRow = 3, TimeBaseRow = 4 };
constexpr int RowCount = 4;
constexpr int HighestTimeBase = 12;

struct ChargeScreen {
    int cap_index = 37;
    int res_index = 145;
    int volts = 10;
    int time_base = 10;
    bool discharging = false;
    int selected_row = CapacitorRow;
    Highlight highlight;
};

// The label of a division: 1, 10 or 100 and the time unit.
float division_multiplier(int time_base) { return power_of_ten((time_base - 1) % 3); }
std::string time_unit(int time_base) {
    if (time_base <= 3) return "ns  ";
    if (time_base <= 6) return std::string(1, cp437::MicroSign) + "s  ";
    if (time_base <= 9) return "ms  ";
    return "secs";
}
std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

float time_constant(const ChargeScreen& c, const LessonTables& tables) {
    const float farads_e6 = tables.capacitors.entries[static_cast<std::size_t>(c.cap_index)].value / 1000000;
    const float ohms_e6 = tables.resistors.entries[static_cast<std::size_t>(c.res_index)].value / 1000000;
    return farads_e6 * ohms_e6;
}

// CR below one second in ms, microseconds, ns or ps: "(4.7ms)". It is
// scaled from the CR as shown (7 digits), so 9.999999E-05 s in single
// precision reads (100us) like the ".0001" above it.
std::string scaled_time_constant(float cr) {
    static const std::string Units[] = {"ms", std::string(1, cp437::MicroSign) + "s", "ns", "ps"};
    // Scaled in double precision from the decimal text: a single-precision
    // product would bring back the noise that the 7 digits took away.
    double scaled = std::strtod(number_text(cr).c_str(), nullptr);
    int unit = 0;
    for (; unit < 4; ++unit) {
        scaled *= 1000;
        if (scaled >= 1 - 1e-9 || unit == 3) break;
    }
    return "(" + bare_number_text(static_cast<float>(scaled)) + Units[unit] + ")";
}

int graph_y(float volts) { return OriginY - nearest_whole(PixelsPerVolt * volts); }

void draw_grid(Screen& s) {
    for (int v = 1; v <= 10; ++v)
        for (int x = OriginX + 8; x <= OriginX + TimePixels; x += 8) set_pixel(s, x, OriginY - PixelsPerVolt * v, DarkGrey);
    for (int x = OriginX + DivisionPixels; x <= OriginX + TimePixels; x += DivisionPixels)
        for (int y = OriginY - 7; y >= OriginY - 10 * PixelsPerVolt; y -= 7) set_pixel(s, x, y, DarkGrey);
}

void draw_axes(Screen& s) {
    print_at(s, 2, 2, "VOLTS", LightCyan);
    for (int v = 0; v <= 10; ++v) print_at(s, 23 - 2 * v, 2, fit_right(bare_number_text(static_cast<float>(v)), 2));
    draw_line(s, OriginX - 1, OriginY - 10 * PixelsPerVolt - 7, OriginX - 1, OriginY + 1, White);
    draw_line(s, OriginX - 1, OriginY + 1, OriginX + TimePixels + 4, OriginY + 1, White);
    for (int x = OriginX + DivisionPixels; x <= OriginX + TimePixels; x += DivisionPixels)
        draw_line(s, x, OriginY + 1, x, OriginY + 4, White);
    print_at(s, 24, 58, "TIME", LightCyan);
}

constexpr ZigzagPoint ChargeResistor[] = {{0, 0}, {2, 4}, {5, -4}, {8, 4}, {11, -4}, {14, 4}, {16, 0}};

void draw_circuit(Screen& s) {
    print_at(s, 15, 64, "Vs", White);
    draw_line(s, 504, 210, 504, 222, White);
    draw_zigzag(s, 504, 222, ChargeResistor, Orientation::Vertical, White);
    draw_line(s, 504, 238, 504, 250, White);
    draw_tap_dot(s, 504, 246);
    draw_line(s, 504, 246, 516, 246, White);
    draw_tall_capacitor(s, 496, 250, White);
    print_at(s, 17, 62, "R");
    print_at(s, 18, 66, " Vc =");
    print_at(s, 20, 62, "C");
    print_at(s, 22, 64, "0V");
}

PixelArea row_area(int selected_row) { return {464, 14 * selected_row + 1, 511, 14 * selected_row + 13}; }

void draw_entry_screen(Screen& s, ChargeScreen& c) {
    clear_work_area(s);
    c.highlight.forget();
    draw_circuit(s);
    draw_axes(s);
    draw_grid(s);
    print_runs(s, 12, 60, {{"CONTROLS: ", LightCyan}, {"M", Yellow}, {" MENU", LightGreen}});
    const std::string arrows = std::string(1, cp437::UpArrow) + " " + std::string(1, cp437::DownArrow);
    print_runs(s, 13, 60, {{"C ", Yellow}, {arrows, Yellow}, {" + - * /", Yellow}});
    print_at(s, 2, 60, "C =   ", LightCyan);
    print_at(s, 3, 60, "R =   ");
    print_at(s, 4, 60, "V = ");
    print_at(s, 4, 69, "VOLTS");
    print_at(s, 5, 60, "T = ");
    print_at(s, 5, 69, time_unit(c.time_base));
    c.highlight.move_to(s, row_area(c.selected_row));
}

void show_settings(Screen& s, const ChargeScreen& c, const LessonTables& tables) {
    set_colour(s, Yellow);
    print_at(s, 2, 66, tables.capacitors.entries[static_cast<std::size_t>(c.cap_index)].label);
    print_at(s, 3, 66, tables.resistors.entries[static_cast<std::size_t>(c.res_index)].label);
    print_at(s, 4, 65, printed_number(static_cast<float>(c.volts)) + "    ");
    print_at(s, 4, 71, "volts");
    const float multiplier = division_multiplier(c.time_base);
    print_at(s, 5, 65, printed_number(multiplier) + "   ");
    print_at(s, 5, 71, time_unit(c.time_base));
    print_at(s, 24, 63, printed_number(multiplier) + without_trailing_blanks(time_unit(c.time_base)) + "/div  ");
    print_at(s, 2, 10,
             c.discharging ? "DISCHARGE FORMULA: Vc = Vs * (EXP(-t / CR))    "
                           : "CHARGE FORMULA:    Vc = Vs * (1 - EXP(-t / CR))");
    const std::string direction = c.discharging ? "Vs " + std::string(1, cp437::DownArrow) + " 0V"
                                                : "0V " + std::string(1, cp437::UpArrow) + " Vs";
    print_at(s, 19, 67, direction);
}

void show_time_constant(Screen& s, float cr) {
    print_at(s, 7, 60, "TIME CONSTANT =", LightGreen);
    print_at(s, 8, 60, "C * R = CR =");
    // The number keeps to 10 characters so "secs" always ends before the
    // level read-out at column 73.
    print_at(s, 9, 59, fit_left(number_text_within(cr, 10) + "secs           ", 19), Yellow);
    // Cleared on every change of CR, so no scaled copy outlives its value.
    print_at(s, 10, 59, std::string(16, ' '));
    if (cr < 1) print_at(s, 10, 60, scaled_time_constant(cr));
}

void draw_level_and_curve(Screen& s, const ChargeScreen& c, float cr) {
    const float volts = static_cast<float>(c.volts);
    const float level = volts * (c.discharging ? 0.37f : 0.63f);
    print_at(s, 9, 73, number_text(level) + "V ", LightCyan);
    draw_line(s, OriginX, graph_y(level), OriginX + TimePixels, graph_y(level), LightCyan);
    const float seconds_per_pixel = 0.025f * power_of_ten(c.time_base - 10);
    int previous_y = c.discharging ? graph_y(volts) : OriginY;
    set_pixel(s, OriginX, previous_y, White);
    for (int i = 1; i <= TimePixels; ++i) {
        const float t = static_cast<float>(i - 1) * seconds_per_pixel;
        const float decay = std::exp(-t / cr);
        const float vc = c.discharging ? volts * decay : volts * (1 - decay);
        const int y = graph_y(vc);
        draw_line(s, OriginX + i - 1, previous_y, OriginX + i, y, White);
        previous_y = y;
    }
}

void run_pass(Screen& s, const ChargeScreen& c, const LessonTables& tables) {
    show_settings(s, c, tables);
    const float cr = time_constant(c, tables);
    show_time_constant(s, cr);
    draw_level_and_curve(s, c, cr);
}

// The old curve and level line go with the plot's clearing; the grid and
// the axes stay or are drawn again.
void clear_plot(Screen& s) {
    fill_box(s, OriginX, PlotTop, OriginX + TimePixels + 1, OriginY, Black);
    draw_grid(s);
}

int step_within(int value, int step, int lowest, int highest) {
    return std::min(std::max(value + step, lowest), highest);
}

// "+" and "*" one up, "-" and "/" one down: the supply and the time base.
int step_by_one(int value, const KeyPress& key, int lowest, int highest) {
    const char k = key.character();
    return step_within(value, k == '+' || k == '*' ? 1 : -1, lowest, highest);
}

void step_selected(ChargeScreen& c, const KeyPress& key) {
    switch (c.selected_row) {
    case CapacitorRow: c.cap_index = step_list_index(c.cap_index, key, ListKind::Capacitor); break;
    case ResistorRow: c.res_index = step_list_index(c.res_index, key, ListKind::Resistor); break;
    case VoltsRow: c.volts = step_by_one(c.volts, key, 1, 10); break;
    default: c.time_base = step_by_one(c.time_base, key, 1, HighestTimeBase); break;
    }
}

}  // namespace

void run_capacitor_charge(Screen& s, const LessonTables& tables) {
    ChargeScreen c;
    c.cap_index = tables.start.charge_cap_index;
    c.res_index = tables.start.charge_res_index;
    c.volts = tables.start.charge_volts;
    c.time_base = tables.start.time_base;
    c.discharging = tables.start.discharging;
    draw_entry_screen(s, c);
    run_pass(s, c, tables);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key == KeyUp || key == KeyDown) {
            c.selected_row = wrapped_row(c.selected_row, RowCount, key);
            c.highlight.move_to(s, row_area(c.selected_row));
            continue;
        }
        switch (key.upper()) {
        case 'C': c.discharging = !c.discharging; break;
        case '+':
        case '-':
        case '*':
        case '/': step_selected(c, key); break;
        case 'M': exit_to_main_menu(s);
        default: continue;
        }
        clear_plot(s);
        run_pass(s, c, tables);
    }
}

}  // namespace vlab
