// Topic 6 of VLABA001: a linear and a logarithmic potentiometer VR1 side by
// side with one wiper angle: two dials, the equivalent two-resistor circuit
// of each with the wiper voltage, and a graph of both laws with markers at
// the wiper's position.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/selection.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// Both laws divide by this, so 270 degrees puts the wiper at the full value of VR1, and the graph
// and the angle clamps use it as their end.
constexpr int HighestAngle = 270;
// These are indices into the resistor list, which has 24 entries to the decade: 49 + 72 = 121
// gives 100 kilohms, three decades above 100 ohms.
constexpr int LowestVr1 = 49, HighestVr1 = 169;  // 100 ohms .. 10 megohms
// The range is 120 entries, 15 whole steps, and the starting index 121 lies 9 steps above 49.
// Single steps, decade steps of 24 and clamping at either end therefore stay on the same grid of
// values.
constexpr int Vr1Step = 8;                        // the next E3 value
enum PotRow { AngleRow = 1, Vr1Row = 2, VoltsRow = 3 };
constexpr int RowCount = 3;

constexpr int DialX[2] = {104, 248};  // linear, logarithmic
constexpr int DialY = 70;
constexpr int CircuitX[2] = {20, 164};
constexpr int CircuitY = 140;

// Chosen so that e^(LogK x 270) is 10. Less 1 and divided by 9, that gives a share of the track
// from 0 to 1. At 135 degrees it is (3.162 - 1) / 9 = 0.240, so half a turn gives only about a
// quarter of the voltage.
const float LogK = std::log(10.0f) / HighestAngle;

// Where a marker's strip was captured, to be put back before it moves.
struct Marker {
    // The graph as it looks without the marker; x and y are the top left corner where the strip
    // goes back.
    PixelBlock strip;
    int x = 0, y = 0;
};

struct PotScreen {
    int wiper_angle = 0;
    // The angle at which the pointers now on the screen were drawn; draw_pointers needs it to
    // erase them.
    int previous_angle = 0;
    int vr1_index = 121;  // 100 kilohms
    // A copy of the list value at vr1_index. Whatever changes the index must reload it, or the
    // label and the readings would disagree.
    float vr1_ohms = 0;
    int volts = 10;
    int pot_row = AngleRow;
    Highlight highlight;
    Marker lin_marker, wiper_marker, log_marker;
};

// e^(k x angle) - 1: 0 at 0 degrees, 9 at 270. In single precision it can
// come out a little above 9 at the end, which would take one reading above
// VR1 and the other below 0, so it is held at 9.
float log_part_of(int angle) { return std::min(std::exp(LogK * static_cast<float>(angle)) - 1, 9.0f); }

// The list label read as its number, the unit's first letter after it
// ("o" of ohms dropped), in 6 characters: "100k", "470", "1M".
std::string vr1_label(const PotScreen& p, const LessonTables& tables) {
    // The label holds its number in the first five characters and the unit from index 5 on. The
    // size test below keeps a short label from being read past its end.
    const std::string& label = tables.resistors.entries[static_cast<std::size_t>(p.vr1_index)].label;
    std::string text = bare_number_text(text_value(label));
    if (label.size() > 5 && label[5] != 'o') text += label[5];
    return fit_left(text, 6);
}

// Three arcs one pixel apart make a thick line. The arc leaves a gap of 90 degrees at the bottom,
// so it spans the same 270 degrees as the wiper.
void draw_dial(Screen& s, int cx) {
    for (int radius : {50, 49, 48})
        draw_circle(s, cx, DialY, radius, Yellow, {7 * std::numbers::pi / 4, 5 * std::numbers::pi / 4, 0.75});
    draw_line(s, cx, DialY, cx, DialY + 55, Yellow);
    // The arc's ends: 50 x cos 45 is about 35 pixels to each side, and 70 + 0.75 x 35.4 is about
    // 97 down. turtle_draw is given no starting point; it goes on from the pixel just set.
    for (int end : {cx - 35, cx + 35}) {
        set_pixel(s, end, 97, Yellow);
        turtle_draw(s, "c14d15");
    }
}

// Draws the upper resistor, stamps a copy 56 pixels lower as the other half of the track, and
// returns the captured picture so that the VR1 symbol can use it too.
PixelBlock draw_equivalent_circuit(Screen& s, int x) {
    draw_circuit_resistor(s, x + 48, CircuitY + 35, White);
    // Captured before the tap dot and the output lead are drawn, so the copies don't carry them. A
    // block is placed by its left edge, 8 pixels left of the resistor's axis, hence x + 40 for an
    // axis at x + 48.
    PixelBlock resistor = capture_circuit_resistor(s, x + 48, CircuitY + 35);
    put_block(s, x + 40, CircuitY + 91, resistor, PutAction::Overwrite);
    draw_tap_dot(s, x + 48, CircuitY + 91);
    draw_line(s, x + 48, CircuitY + 91, x + 64, CircuitY + 91, White);
    return resistor;
}

// The potentiometer on the left has its arrow at y 77, the middle of the resistor placed at 49. On
// the right the blocks at 21 and 77 meet at that same height, where the dot marks the wiper's tap.
void draw_vr1_symbol(Screen& s, const PixelBlock& resistor) {
    for (auto [x, y] : {std::pair{394, 49}, {434, 49}, {434, 21}, {434, 77}}) put_block(s, x, y, resistor, PutAction::Overwrite);
    draw_tap_dot(s, 442, 77);
    draw_line(s, 408, 77, 418, 77, White);
    draw_line(s, 408, 77, 411, 80, White);
    draw_line(s, 408, 77, 411, 74, White);
    print_at(s, 6, 47, "VR1", LightCyan);
    print_at(s, 6, 54, "=");
}

// The three scales fit one frame: angle 0 falls on (358, 301) and angle 270 on (558, 21) for both
// laws, since 31.1 x 9 and 1.037 x 270 both round to 280.
int graph_x(int angle) { return nearest_whole(0.74f * static_cast<float>(angle) + 358); }
int log_y(float log_part) { return 301 - nearest_whole(31.1f * log_part); }
int lin_y(int angle) { return 301 - nearest_whole(1.037f * static_cast<float>(angle)); }

void draw_graph(Screen& s) {
    draw_box(s, 348, 10, 568, 316, White);
    print_at(s, 2, 39, "100%", White);
    for (int j = 1; j <= 10; ++j) print_at(s, 2 + 2 * j, 40, bare_number_text(static_cast<float>(100 - 10 * j)) + "%");
    // Ten percent is 28 pixels, two text rows, so each tick stands level with its printed label.
    // The 0% tick at 301 is drawn separately and a little longer.
    for (int j = 0; j <= 9; ++j) draw_line(s, 343, 21 + 28 * j, 348, 21 + 28 * j, White);
    draw_line(s, 340, 301, 348, 301, White);
    set_pixel(s, 358, 301, Yellow);
    int x = 358, y = 301;
    for (int a = 1; a <= HighestAngle; ++a) {
        // The part is not held at 9 here: a tiny excess at 270 degrees vanishes when log_y rounds
        // to whole pixels.
        const int next_x = graph_x(a), next_y = log_y(std::exp(LogK * static_cast<float>(a)) - 1);
        draw_line(s, x, y, next_x, next_y, Yellow);
        x = next_x;
        y = next_y;
    }
    // The curve has ended at the 100% corner, so one straight line back to the origin is the whole
    // linear law.
    draw_line(s, x, y, 358, 301, LightGreen);
    print_runs(s, 24, 35, {{"ROTATION:", LightCyan}, {" MIN         MID         MAX", Yellow}});
    print_at(s, 19, 60, "LIN", LightGreen);
    draw_line(s, 504, 259, 542, 259, LightGreen);
    print_at(s, 20, 60, "LOG", Yellow);
    draw_line(s, 504, 273, 542, 273, Yellow);
}

// Rows 1, 2 and 3 map to text rows 3, 6 and 9, where the labels ANGLE, VR1 and VOLTS stand: row 2
// gives y = 14 x 5 = 70, the top of text row 6.
PixelArea row_area(int pot_row) {
    const int y = 14 * (3 * pot_row - 1);
    return {572, y + 1, 619, y + 13};
}

// Call this only while no marker is on the graph, or a strip would hold a marker line and paint it
// back later. The strips reach a little past the drawn lines: 350 to 567 against 352 to 565
// across, 11 to 315 against 15 to 311 down.
void capture_markers(Screen& s, PotScreen& p) {
    const int angle = p.wiper_angle;
    const int lin = lin_y(angle), log = log_y(log_part_of(angle)), x = graph_x(angle);
    p.lin_marker = {capture_block(s, 350, lin, 567, lin), 350, lin};
    p.wiper_marker = {capture_block(s, x, 315, x, 11), x, 11};
    p.log_marker = {capture_block(s, 350, log, 567, log), 350, log};
}

void draw_entry_screen(Screen& s, PotScreen& p) {
    clear_work_area(s);
    p.highlight.forget();
    for (int cx : DialX) draw_dial(s, cx);
    PixelBlock resistor;
    for (int i = 0; i < 2; ++i) {
        resistor = draw_equivalent_circuit(s, CircuitX[i]);
        print_at(s, 21, 9 + 18 * i, "0V", White);
        print_at(s, 22, 9 + 18 * i, "EQUIVALENT", LightCyan);
    }
    draw_vr1_symbol(s, resistor);
    print_at(s, 2, 11, "LINEAR", LightCyan);
    print_at(s, 9, 8, "0V");
    print_at(s, 2, 27, "LOGARITHMIC");
    print_at(s, 9, 26, "0V");
    draw_graph(s);
    const std::string arrows = std::string(1, cp437::UpArrow) + " " + std::string(1, cp437::DownArrow);
    print_runs(s, 24, 4, {{"CONTROLS: ", LightCyan}, {arrows + " + - * / M", Yellow}});
    print_at(s, 3, 73, "ANGLE", LightCyan);
    print_at(s, 6, 73, "VR1");
    print_at(s, 9, 73, "VOLTS");
    p.highlight.move_to(s, row_area(p.pot_row));
    // Comes after draw_graph so that the strips hold the finished graph. The first move_markers
    // puts them back unchanged before it draws any marker.
    capture_markers(s, p);
}

void draw_pointers(Screen& s, PotScreen& p) {
    for (int cx : DialX) {
        set_pixel(s, cx, DialY, White);
        // The "d35" stroke points down and is turned clockwise by the angle plus 45. Angle 0 gives
        // ta315, towards the lower left end of the arc; 135 gives ta180, straight up; 270 gives
        // ta45, towards the lower right end.
        turtle_draw(s, "ta" + std::to_string(360 - (p.previous_angle + 45)) + " c0d35");
        // The first stroke has moved the turtle to the pointer's tip, so the centre is set again
        // before the new pointer is drawn.
        set_pixel(s, cx, DialY, White);
        turtle_draw(s, "ta" + std::to_string(360 - (p.wiper_angle + 45)) + " c15d35");
    }
    // Updated only after the loop, because both dials erase at the old angle.
    p.previous_angle = p.wiper_angle;
}

// floor(x x 10^places) / 10^places, without the int range of floor_of:
// VR1 times the angle times 1000 reaches 2.7E+12.
float floor_to(float x, float scale) { return std::floor(x * scale) / scale; }

// The wiper voltages are rounded down, and so are their shortened texts.
std::string volts_text(float v) {
    return fit_left(bare_number_text(text_value(number_text_within(v, 7, Rounding::Floor))) + "V     ", 7);
}
std::string ohms_text(float r, int width, Rounding rounding) {
    return fit_left(bare_number_text(text_value(number_text_within(r, width - 4, rounding))) + " ohms       ", width);
}

// The readings of one law: the wiper voltage at two places, the resistance
// above and below the wiper.
void show_readings(Screen& s, int column, float v_wiper, float r_low, float r_high, int ohms_width) {
    // The prints below name no colour and take the one set here.
    set_colour(s, Yellow);
    print_at(s, 10, column + 2, volts_text(v_wiper));
    print_at(s, 17, column + 2, volts_text(v_wiper));
    print_at(s, 15, column, ohms_text(r_high, ohms_width, Rounding::Nearest));
    print_at(s, 19, column, ohms_text(r_low, ohms_width, Rounding::Floor));  // rounded down
}

void move_markers(Screen& s, PotScreen& p) {
    // All three strips go back before any new one is captured, and all are captured before any
    // line is drawn. The markers cross one another, so mixing these steps would leave pieces of
    // one marker in another's strip.
    for (const Marker* m : {&p.lin_marker, &p.wiper_marker, &p.log_marker})
        put_block(s, m->x, m->y, m->strip, PutAction::Overwrite);
    capture_markers(s, p);
    draw_line(s, 352, p.lin_marker.y, 565, p.lin_marker.y, LightGreen);
    draw_line(s, p.wiper_marker.x, 311, p.wiper_marker.x, 15, White);
    draw_line(s, 352, p.log_marker.y, 565, p.log_marker.y, Yellow);
}

void show_texts(Screen& s, const PotScreen& p, const LessonTables& tables) {
    const std::string volts = number_text(static_cast<float>(p.volts)) + "V ";
    print_at(s, 11, 11, "WIPER ANGLE =" + printed_number(static_cast<float>(p.wiper_angle)) + "DEGREES ", LightCyan);
    print_at(s, 9, 17, volts);
    print_at(s, 9, 35, volts);
    const std::string label = vr1_label(p, tables);
    // One blank is enough to wipe an old digit: the angle changes by at most 10 in a pass, so its
    // text gets at most one character shorter, as from 100 to 90.
    print_at(s, 4, 73, bare_number_text(static_cast<float>(p.wiper_angle)) + " ", Yellow);
    print_at(s, 7, 73, label);
    print_at(s, 3, 3, label);
    print_at(s, 10, 73, bare_number_text(static_cast<float>(p.volts)) + " ");
    print_at(s, 2, 3, "VR1 = ", LightCyan);
    print_at(s, 13, 8, volts, White);
    print_at(s, 13, 26, volts);
}

void run_pass(Screen& s, PotScreen& p, const LessonTables& tables) {
    p.wiper_angle = std::min(std::max(p.wiper_angle, 0), HighestAngle);
    draw_pointers(s, p);
    const float angle = static_cast<float>(p.wiper_angle), volts = static_cast<float>(p.volts);
    // At 90 degrees and 10 volts the wiper voltage is 10 x 90 / 270 = 3.3333, cut to 3.333. The
    // upper resistance is VR1 less the lower one already cut, so the pair is consistent before its
    // texts are shortened.
    const float lin_low = floor_to(p.vr1_ohms * angle / HighestAngle, 1000);
    show_readings(s, 11, floor_to(volts * angle / HighestAngle, 1000), lin_low, p.vr1_ohms - lin_low, 14);
    const float log_part = log_part_of(p.wiper_angle);
    // At 135 degrees a VR1 of 100 kilohms has about 24.0 kilohms below the wiper, where the linear
    // one has 50.
    const float log_low = floor_to(p.vr1_ohms * log_part / 9, 100);
    show_readings(s, 29, floor_to(volts * log_part / 9, 1000), log_low, p.vr1_ohms - log_low, 12);
    move_markers(s, p);
    show_texts(s, p, tables);
}

int clamped(int value, int lowest, int highest) { return std::min(std::max(value, lowest), highest); }

// Expects one of + - * / only: any other character would count as a step down.
void step_row(PotScreen& p, const KeyPress& key, const LessonTables& tables) {
    const char k = key.character();
    const int direction = k == '+' || k == '*' ? 1 : -1;
    const bool big = k == '*' || k == '/';
    switch (p.pot_row) {
    case AngleRow: p.wiper_angle = clamped(p.wiper_angle + direction * (big ? 10 : 1), 0, HighestAngle); break;
    case Vr1Row:
        // A big step is 24 entries, a whole decade: from 121 (100 kilohms) to 145 (1 megohm).
        p.vr1_index = clamped(p.vr1_index + direction * (big ? 24 : Vr1Step), LowestVr1, HighestVr1);
        p.vr1_ohms = tables.resistors.entries[static_cast<std::size_t>(p.vr1_index)].value;
        break;
    // The supply ignores the big step; * and / move it by one volt like + and -.
    default: p.volts = clamped(p.volts + direction, 1, 10); break;
    }
}

// Waits for a one-character key; the cursor keys move the highlight.
KeyPress wait_for_character(Screen& s, PotScreen& p) {
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key == KeyEnter) continue;
        if (!key.is_extended()) return key;
        p.pot_row = wrapped_row(p.pot_row, RowCount, key);
        p.highlight.move_to(s, row_area(p.pot_row));
    }
}

}  // namespace

void run_potentiometer_law(Screen& s, const LessonTables& tables) {
    PotScreen p;
    p.pot_row = tables.start.pot_row;
    // Must be loaded before the first run_pass, which computes from vr1_ohms and not from the
    // index.
    p.vr1_ohms = tables.resistors.entries[static_cast<std::size_t>(p.vr1_index)].value;
    draw_entry_screen(s, p);
    for (;;) {
        // Runs again after any returned key, so step_row only changes values and leaves all
        // drawing to the pass.
        run_pass(s, p, tables);
        const KeyPress key = wait_for_character(s, p);
        switch (key.upper()) {
        case '+':
        case '-':
        case '*':
        case '/': step_row(p, key, tables); break;
        case 'M': exit_to_main_menu(s);
        default: break;
        }
    }
}

}  // namespace vlab
