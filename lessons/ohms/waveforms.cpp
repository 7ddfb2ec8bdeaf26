// Topic 2 of VLABB001: frequency, periodic time and waveforms. Eight
// waveform types in seven strips over a time grid; the student selects one,
// stretches or squeezes it with + - * /, changes the time scale (X) and the
// units (U), and reads the periodic time and the frequency of the selected
// waveform, one period of which is outlined. The self-test asks in turn to
// calculate f from t, t from f, or to estimate t or f from the grid alone.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/keylist.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/screen/screen.h"
#include "ohms_lesson.h"

namespace vlab {

namespace {

constexpr int TypeCount = 8;
constexpr int SineType = 4;
constexpr int RegularPulseType = 6;
constexpr int IrregularPulseType = 7;

// Every strip spans x 46 to 366: 320 pixels, ten grid divisions of 32.
constexpr int StripLeft = 46;
constexpr int StripRight = 366;
constexpr float StripWidth = 320;
constexpr Colour TraceColour = LightGreen;

struct WaveType {
    const char* name;
    int centre;      // y0, the strip's centre line
    int box_top;     // the strip box, from y0 + box_top to y0 + box_bottom
    int box_bottom;
    int label_row;   // the name at column 48 of this row
    float lowest;    // the shape value is held within these limits
    float highest;
    float question_limit;  // a question's shape value stays at or below this
};

// Types 6 and 7 share strip 6; type 7 is not drawn on entry.
constexpr WaveType WaveTypes[TypeCount + 1] = {
    {"", 0, 0, 0, 0, 0, 0, 0},
    {"TRIANGLE", 48, -12, 12, 4, -18.4f, 320, 145},
    {"+VE RAMP", 90, -12, 12, 7, -18.4f, 320, 145},
    {"-VE RAMP", 132, -12, 12, 10, -18.4f, 320, 145},
    {"SINE", 174, -12, 12, 13, -18.4f, 360, 80},
    {"SQUARE", 216, -12, 12, 16, -18.4f, 320, 100},
    {"R-PULSE", 258, -12, 12, 19, -18.4f, 320, 145},
    {"I-PULSE", 258, -12, 12, 19, 1, 320, 100},
    {"COMPLEX", 294, -13, 21, 22, -100, 100, 100},
};
constexpr int EntryStrips[7] = {1, 2, 3, 4, 5, 6, 8};
constexpr int LabelColumn = 48;

// Units u: the multiplier and the texts of time and frequency.
constexpr float UnitMultiplier[3] = {1, 1000, 1000000};
const std::string TimeUnits[3] = {"secs", "ms", std::string(1, cp437::MicroSign) + "s"};
const std::string FrequencyUnits[3] = {"Hz", "kHz", "MHz"};
constexpr int HighestScale = 8;

// Panel modes: calculate f, calculate t, estimate t, estimate f. A
// question's mode is its kind in the self-test record.
enum PanelMode { CalculateFrequency = 0, CalculateTime = 1, EstimateTime = 2, EstimateFrequency = 3 };
constexpr std::string_view QuestionKinds[] = {"calculate f", "calculate t", "estimate t", "estimate f"};

constexpr int ReadOutWidth = 16;
constexpr int ScaleWidth = 20;
constexpr int PanelColumn = 61;
constexpr int PanelWidth = 17;
const std::string PanelBlankLine(PanelWidth, ' ');

struct WaveformScreen {
    float shape[TypeCount + 1] = {0, -3, -3, -3, -3, -3, -3, 20, -10};  // a_1..a_8
    int selected = SineType;
    int drawn_selection = 0;              // the selection the strips were last labelled for; 0 none
    int pulse_strip_type = RegularPulseType;  // which of types 6 and 7 strip 6 shows
    int units = 0;
    int scale = 1;                        // k: the grid spans 100 x m_u / 10^k
    int mode = CalculateFrequency;
    bool answer_shown = false;
    SelfTest test{.kinds = QuestionKinds};  // its open question hides the answer
    float question_shape = 0;             // the shape value of the last question
    int period = 0;                       // p, hundredths of a pixel; 0 when there is none
    std::string time_text;                // T_t
    std::string frequency_text;           // T_f
};

// A self-test question is open.
bool testing(const WaveformScreen& o) { return o.test.question_open; }

int pixel(float coordinate) { return nearest_whole(coordinate); }

float scale_divisor(int k) { return std::pow(10.0f, static_cast<float>(k)); }

float sine_of_degrees(float degrees) {
    return std::sin(degrees * std::numbers::pi_v<float> / 180.0f);
}

// Pixel width W of a type's recurring element: the period, or half of it
// for the triangle and the square.
float element_width(int type, float a) { return type == SineType ? 2 * a + 38 : a + 19; }

bool has_period(int type) { return type >= 1 && type <= RegularPulseType; }

void hold_shape(WaveformScreen& o, int type) {
    const WaveType& t = WaveTypes[type];
    o.shape[type] = std::clamp(o.shape[type], t.lowest, t.highest);
}

// The trace is drawn as a polyline from a pen point.
struct Pen {
    int x;
    int y;
};

void line_to(Screen& s, Pen& pen, int x, int y, Colour colour = TraceColour) {
    draw_line(s, pen.x, pen.y, x, y, colour);
    pen = {x, y};
}

void draw_triangle_wave(Screen& s, int y0, float w) {
    const int last = floor_of(StripWidth / w);
    const auto level = [&](int j) { return j % 2 == 0 ? y0 - 10 : y0 + 10; };
    Pen pen{StripLeft, y0 - 10};
    for (int j = 0; j <= last; ++j) line_to(s, pen, pixel(StripLeft + j * w), level(j));
    // The last slope continues to the strip's end.
    const float part = (StripWidth - last * w) / w;
    line_to(s, pen, StripRight, pixel(level(last) + (level(last + 1) - level(last)) * part));
}

// A ramp from `start` to the other level over each element, then straight back.
void draw_ramp_wave(Screen& s, int y0, float w, int start) {
    const int other = 2 * y0 - start;
    const int last = floor_of(StripWidth / w);
    Pen pen{StripLeft, start};
    for (int j = 1; j <= last; ++j) {
        const int x = pixel(StripLeft + j * w);
        line_to(s, pen, x, other);
        line_to(s, pen, x, start);
    }
    const float part = (StripWidth - last * w) / w;
    line_to(s, pen, StripRight, pixel(start + (other - start) * part));
}

void draw_sine_wave(Screen& s, int y0, float w) {
    Pen pen{StripLeft, y0 - 10};
    for (int x = StripLeft; x <= StripRight; ++x) {
        const float phase = 270.0f + static_cast<float>(x - StripLeft) * (360.0f / w);
        line_to(s, pen, x, pixel(y0 + 10 * sine_of_degrees(phase)));
    }
}

void draw_square_wave(Screen& s, int y0, float w) {
    const int last = floor_of(StripWidth / w);
    int level = y0 - 10;
    Pen pen{StripLeft, level};
    for (int j = 1; j <= last; ++j) {
        const int x = pixel(StripLeft + j * w);
        line_to(s, pen, x, level);
        level = 2 * y0 - level;
        line_to(s, pen, x, level);
    }
    line_to(s, pen, StripRight, level);
}

// High parts W/3 wide, low parts 2W/3, starting high.
void draw_regular_pulse(Screen& s, int y0, float w) {
    const int high = y0 - 10;
    int level = high;
    Pen pen{StripLeft, level};
    float edge = StripLeft + w / 3;
    const auto draw_edge = [&](Colour colour) {
        const int x = pixel(edge);
        line_to(s, pen, x, level, colour);
        level = 2 * y0 - level;
        line_to(s, pen, x, level, colour);
        edge += level == high ? w / 3 : 2 * w / 3;
    };
    for (int count = 1; static_cast<float>(count) <= 640 / w; ++count) draw_edge(TraceColour);
    if (edge < StripRight) {
        draw_edge(TraceColour);
        if (edge < StripRight) draw_edge(Yellow);
    }
    line_to(s, pen, StripRight, level);
}

// Edges at random gaps of 1 to a_7 pixels: every drawing differs.
void draw_irregular_pulse(Screen& s, int y0, float a) {
    int level = y0 - 10;
    Pen pen{StripLeft, level};
    int edge = StripLeft + 3 + floor_of(a * random_unit(s));
    for (int x = StripLeft; x <= StripRight; ++x) {
        if (x != edge) continue;
        line_to(s, pen, x, level);
        level = 2 * y0 - level;
        line_to(s, pen, x, level);
        edge = x + 1 + floor_of(a * random_unit(s));
    }
    line_to(s, pen, StripRight, level);
}

// Six random sine sweeps per column: every drawing differs.
void draw_complex_wave(Screen& s, int y0, float a) {
    float phase = 360 * random_unit(s);
    Pen pen{StripLeft, pixel(y0 + 12 * sine_of_degrees(phase))};
    for (int x = StripLeft; x <= StripRight - 2; ++x) {
        const float step = a * random_unit(s);
        for (int i = 0; i < 6; ++i) {
            const float height = 16 * random_unit(s);
            phase += step;
            line_to(s, pen, x, pixel(y0 + 4 + height * sine_of_degrees(phase)));
        }
    }
}

void draw_trace(Screen& s, int type, float a) {
    const int y0 = WaveTypes[type].centre;
    const float w = element_width(type, a);
    switch (type) {
    case 1: draw_triangle_wave(s, y0, w); break;
    case 2: draw_ramp_wave(s, y0, w, y0 + 10); break;
    case 3: draw_ramp_wave(s, y0, w, y0 - 10); break;
    case 4: draw_sine_wave(s, y0, w); break;
    case 5: draw_square_wave(s, y0, w); break;
    case 6: draw_regular_pulse(s, y0, w); break;
    case 7: draw_irregular_pulse(s, y0, a); break;
    default: draw_complex_wave(s, y0, a); break;
    }
}

// One period of the selected type, from left to right on the strip, and its
// measure p in hundredths of a pixel (0 when it does not fit the strip or the
// type has no period).
struct PeriodOutline {
    float left = 0;
    float right = 0;
    int measure = 0;
};

PeriodOutline period_outline(int type, float a) {
    if (!has_period(type)) return {};
    const float w = element_width(type, a);
    const float x0 = StripLeft;
    PeriodOutline o;
    switch (type) {
    case 1:
    case 5:
        o = {x0 + 2 * w, x0 + 4 * w, nearest_whole(200 * w)};
        if (o.right > StripRight) o.left = x0 + w, o.right = x0 + 3 * w;
        break;
    case 2:
    case 3: o = {x0 + w, x0 + 2 * w, nearest_whole(100 * w)}; break;
    case 4:
        o = {x0 + w, x0 + 2 * w, nearest_whole(100 * w)};
        if (o.right > StripRight) o.left = x0 + w / 2, o.right = x0 + 3 * w / 2;
        break;
    default:
        o = {x0 + w, x0 + 2 * w, nearest_whole(100 * w)};
        if (o.right > StripRight) o.left = x0 + w / 3, o.right = x0 + 4 * w / 3;
        break;
    }
    if (o.right > StripRight) o.measure = 0;
    return o;
}

// A read-out of 16 characters: the number (with fewer digits if need be)
// and its unit, blanks after.
std::string read_out(float value, const std::string& unit) {
    const int digits = ReadOutWidth - static_cast<int>(unit.size());
    return fit_left(number_text_within(value, digits) + unit, ReadOutWidth);
}

void compute_read_outs(WaveformScreen& o) {
    if (o.period == 0) {
        o.time_text = fit_left(" UNCERTAIN", ReadOutWidth);
        o.frequency_text = fit_left(" UNRESOLVED", ReadOutWidth);
        return;
    }
    const float m = UnitMultiplier[o.units];
    const float d = scale_divisor(o.scale);
    const float p = static_cast<float>(o.period);
    o.time_text = read_out(p * m / (d * 320), TimeUnits[o.units]);
    o.frequency_text = read_out(d * 320 / (m * p), FrequencyUnits[o.units]);
}

void show_scale(Screen& s, const WaveformScreen& o) {
    const std::string& unit = TimeUnits[o.units];
    const std::string head = "SCALE =";
    const int digits = ScaleWidth - static_cast<int>(head.size() + 1 + unit.size());
    const float span = 100 * UnitMultiplier[o.units] / scale_divisor(o.scale);
    print_at(s, 1, 18, fit_left(head + number_text_within(span, digits) + " " + unit, ScaleWidth), White);
}

void blank_panel_rows(Screen& s, int first, int last) {
    for (int row = first; row <= last; ++row) print_at(s, row, PanelColumn, PanelBlankLine);
}

// The question form of the calculate modes: what to work out, and how to see the answer.
void show_calculate_question(Screen& s, const char* wanted) {
    blank_panel_rows(s, 10, 23);
    print_at(s, 11, 65, "SELFTEST ", Yellow);
    print_at(s, 13, 63, "ADJUST VALUES", LightCyan);
    print_at(s, 14, 64, "IF YOU WANT");
    print_runs(s, 21, 62, {{"CALCULATE ", LightCyan}, {wanted, Yellow}});
    print_runs(s, 23, 62, {{"A ", White}, {"for ANSWER  ", LightCyan}});
}

// A text of the calculate panels shown only with the answer; blanks of the
// given width over it otherwise.
struct AnswerText {
    int column;
    const char* text;
    int blank_width;
};

// The texts by which the two calculate panels differ: f worked out from t,
// and t from f.
struct CalculatePanel {
    const char* title;  // (9,65)
    const char* wanted;
    AnswerText answer;   // row 10
    AnswerText another;  // row 23
    const char* formula;        // (11,63)
    const char* periodic_time;  // (15,61)
    const char* thus;           // (21,62), over the result
    const char* given;          // (18,62), over the given quantity
};

constexpr CalculatePanel FrequencyPanel = {
    "FREQUENCY", "f   ", {66, "ANSWER", 9}, {62, "ANOTHER Y/N ", 11},
    "  f = 1 / t", "t = PERIODIC TIME", "thus: f =    ", "t =             ",
};
constexpr CalculatePanel TimePanel = {
    "  TIME   ", "t   ", {61, "     ANSWER", PanelWidth}, {61, " ANOTHER Y/N ", PanelWidth},
    "  t = 1 / f", "t = PREIODIC TIME", "thus: t =    ", "f =          ",
};

void show_answer_text(Screen& s, int row, const AnswerText& a, bool answer_shown, Colour colour) {
    const std::string blanks(static_cast<std::size_t>(a.blank_width), ' ');
    print_at(s, row, a.column, answer_shown ? a.text : blanks, colour);
}

// A calculate panel: the question form while a question is open, else the
// formula and the result; below, the given quantity in either case.
void show_calculate_panel(Screen& s, const WaveformScreen& o, const CalculatePanel& p, const std::string& result,
                          const std::string& given) {
    print_at(s, 9, 65, p.title, LightCyan);
    if (testing(o)) {
        show_calculate_question(s, p.wanted);
    } else {
        show_answer_text(s, 10, p.answer, o.answer_shown, Yellow);
        show_answer_text(s, 23, p.another, o.answer_shown, LightCyan);
        print_at(s, 11, 63, p.formula, White);
        print_at(s, 13, 61, "where:         ", LightCyan);
        print_at(s, 14, 61, "f = FREQUENCY    ", White);
        print_at(s, 15, 61, p.periodic_time);
        print_at(s, 16, 65, "(outlined)", LightCyan);
        blank_panel_rows(s, 17, 17);
        blank_panel_rows(s, 20, 20);
        print_at(s, 21, 62, p.thus);
        print_at(s, 22, 61, result, Yellow);
    }
    print_at(s, 18, 62, p.given, LightCyan);
    print_at(s, 19, 61, given, Yellow);
    set_colour(s, White);
}

void show_estimate_panel(Screen& s, const WaveformScreen& o, const char* wanted, const std::string& answer) {
    if (o.answer_shown) {
        blank_panel_rows(s, 13, 15);
        print_at(s, 13, 66, "ANSWER", Yellow);
        print_at(s, 19, 62, std::string(wanted, 1) + " = ");
        print_at(s, 20, 61, answer);
        print_at(s, 23, 62, "ANOTHER Y/N ", LightCyan);
    } else {
        blank_panel_rows(s, 10, 22);
        print_at(s, 11, 65, "SELFTEST ", Yellow);
        print_at(s, 13, 62, "USING THE GRID", LightCyan);
        print_at(s, 14, 63, "AND WAVEFORM");
        print_at(s, 15, 63, "   SHOWN ");
        print_runs(s, 17, 64, {{"ESTIMATE ", LightCyan}, {wanted, Yellow}});
        print_runs(s, 23, 62, {{"A ", White}, {"for ANSWER  ", LightCyan}});
    }
    set_colour(s, White);
}

void show_panel(Screen& s, WaveformScreen& o) {
    compute_read_outs(o);
    show_scale(s, o);
    switch (o.mode) {
    case CalculateFrequency: show_calculate_panel(s, o, FrequencyPanel, o.frequency_text, o.time_text); break;
    case CalculateTime: show_calculate_panel(s, o, TimePanel, o.time_text, o.frequency_text); break;
    case EstimateTime: show_estimate_panel(s, o, "t   ", o.time_text); break;
    default: show_estimate_panel(s, o, "f   ", o.frequency_text); break;
    }
}

// The name beside a strip, green when its type is selected. Strip 6 is
// named for whichever of types 6 and 7 it shows.
void label_strip(Screen& s, const WaveformScreen& o, int type) {
    if (type == RegularPulseType || type == IrregularPulseType) type = o.pulse_strip_type;
    const WaveType& t = WaveTypes[type];
    print_at(s, t.label_row, LabelColumn, t.name, type == o.selected ? TraceColour : White);
    set_colour(s, White);
}

void draw_strip(Screen& s, WaveformScreen& o, int type) {
    hold_shape(o, type);
    const WaveType& t = WaveTypes[type];
    const bool selected = type == o.selected;
    fill_box(s, StripLeft, t.centre + t.box_top, StripRight, t.centre + t.box_bottom, selected ? Brown : Black);
    draw_trace(s, type, o.shape[type]);
    if (type == RegularPulseType || type == IrregularPulseType) {
        o.pulse_strip_type = type;
        label_strip(s, o, type);
    }
    if (!selected) return;
    const PeriodOutline period = period_outline(type, o.shape[type]);
    o.period = period.measure;
    if (o.period != 0 && !testing(o))
        draw_box(s, pixel(period.left), t.centre - 12, pixel(period.right), t.centre + 12, White);
    show_panel(s, o);
}

// After a change of selection: the strip selected before is drawn plain and
// the names are coloured for the new selection.
void relabel(Screen& s, WaveformScreen& o) {
    if (o.drawn_selection != 0 && o.drawn_selection != o.selected) draw_strip(s, o, o.drawn_selection);
    for (int type : EntryStrips) label_strip(s, o, type);
    o.drawn_selection = o.selected;
}

void draw_grid(Screen& s) {
    draw_box(s, 36, 21, 447, 329, White);
    draw_box(s, 44, 28, 368, 322, White);
    for (int x = 78; x <= 334; x += 32)
        for (int y = 29; y <= 320; y += 3) set_pixel(s, x, y, Yellow);
    // The width bar above the grid: the span that SCALE gives.
    draw_line(s, 45, 14, 367, 14, White);
    draw_line(s, 45, 10, 45, 18, White);
    draw_line(s, 367, 10, 367, 18, White);
    for (int j = 0; j <= 6; ++j) draw_box(s, 372, 38 + 42 * j, 444, 58 + 42 * j, White);
    flood_fill(s, 39, 27, Cyan, White);
    // A shadow along the right and the bottom of the grid.
    set_pixel(s, 447, 21, White);
    turtle_draw(s, "f4 d308 l411 h4");
    flood_fill(s, 449, 42, Blue, White);
}

constexpr KeyListEntry WaveformKeys[] = {
    {"F", " FREQ/TIME"}, {"M", " MENU"}, {"S", " SELFTEST"}, {"U", " UNITS"}, {"X", " SCALE"},
};

void draw_controls(Screen& s) {
    print_at(s, 1, 64, "CONTROLS:", White);
    print_key_list(s, 2, 64, WaveformKeys, {LightCyan, White});
    print_at(s, 7, 60, "+ - * / plus arrows", LightCyan);
    set_colour(s, White);
}

void draw_panel_frame(Screen& s) {
    draw_box(s, 472, 106, 624, 329, White);
    draw_box(s, 468, 102, 628, 333, White);
    flood_fill(s, 474, 104, Cyan, White);
}

void draw_waveform_screen(Screen& s, WaveformScreen& o) {
    draw_grid(s);
    draw_controls(s);
    draw_panel_frame(s);
    relabel(s, o);
    for (int type : EntryStrips) draw_strip(s, o, type);
}

bool is_estimate(int mode) { return mode == EstimateTime || mode == EstimateFrequency; }

// An estimate question's period is read against the grid from the trace
// alone: narrower than this many pixels the trace is a solid band.
constexpr float NarrowestEstimatedPeriod = 8;

// A question's shape value must give the selected type a period that fits
// the strip, wide enough to read in an estimate question.
bool answerable(int type, float a, int mode) {
    if (a > WaveTypes[type].question_limit) return false;
    const PeriodOutline period = period_outline(type, a);
    if (period.measure == 0) return false;
    return !is_estimate(mode) || period.right - period.left >= NarrowestEstimatedPeriod;
}

// Random shape values drawn for one question at most. Every type can be
// asked about with any draw above -11, six in ten of them, so a run of this
// many misses does not happen in practice; the loop ends all the same.
constexpr int MostShapeDraws = 64;

// The shape value of a new question on `type`: a + 53.3 when that is
// answerable, else random ones between -18.4 and 0 until one is; never the
// last question's value.
float question_shape_value(Screen& s, const WaveformScreen& o, int type) {
    const auto fits = [&](float v) { return answerable(type, v, o.mode) && v != o.question_shape; };
    float v = o.shape[type] + 53.3f;
    for (int draw = 0; draw < MostShapeDraws && !fits(v); ++draw) v = -18.4f * random_unit(s);
    if (fits(v)) return v;
    // 0 and -1 give every periodic type a period of 18 pixels or more that fits the strip.
    return o.question_shape == 0 ? -1 : 0;
}

void make_question(Screen& s, WaveformScreen& o) {
    question_asked(o.test);
    o.mode = (o.mode + 1) & 3;
    o.scale = nearest_whole(HighestScale * random_unit(s));
    // The irregular pulse and the complex wave have no period to ask about:
    // the question is about one of the periodic types instead.
    if (!has_period(o.selected)) {
        o.selected = 1 + std::min(floor_of(6 * random_unit(s)), 5);
        relabel(s, o);
    }
    const int type = o.selected;
    const float v = question_shape_value(s, o, type);
    o.shape[type] = v;
    o.question_shape = v;
}

void select_type(Screen& s, WaveformScreen& o, int type) {
    o.selected = type;
    relabel(s, o);
}

void act_on_key(Screen& s, WaveformScreen& o, const KeyPress& key) {
    const char c = key.upper();
    if (c == 'U') o.units = o.units == 2 ? 0 : o.units + 1;
    if (c == 'S' || c == 'Y') {
        question_answered(s, o.test, {o.mode, "", Outcome::Skipped});  // the question still open, if any
        o.answer_shown = false;
        make_question(s, o);
    }
    if (c == 'A' && testing(o)) {
        o.answer_shown = true;
        question_answered(s, o.test, {o.mode, "A", Outcome::Shown});
    }
    if (c == 'N') {
        o.answer_shown = false;
        o.mode &= 1;
    }
    if (c == 'M') {
        question_answered(s, o.test, {o.mode, "", Outcome::Skipped});
        exit_to_main_menu(s);
    }
    // While an answer is shown only the keys above change anything.
    if (!o.answer_shown) {
        float& a = o.shape[o.selected];
        switch (c) {
        case '+': a -= 0.1f; break;
        case '-': a += 0.1f; break;
        case '*': a -= 10; break;
        case '/': a += 10; break;
        case 'F': o.mode = (o.mode + 1) & 1; break;
        case 'X': o.scale = o.scale == HighestScale ? 0 : o.scale + 1; break;
        default: break;
        }
        if (key == KeyDown) select_type(s, o, o.selected == TypeCount ? 1 : o.selected + 1);
        if (key == KeyUp) select_type(s, o, o.selected == 1 ? TypeCount : o.selected - 1);
        const int digit = key.digit();
        if (digit >= 1 && digit <= TypeCount) select_type(s, o, digit);
    }
    draw_strip(s, o, o.selected);
}

}  // namespace

void run_waveforms(Screen& s, const OhmsTables&) {
    WaveformScreen o;
    draw_waveform_screen(s, o);
    for (;;) act_on_key(s, o, wait_key(s));
}

}  // namespace vlab
