// The plot of the CR networks lesson: the graticule, the waveform sources
// and the six plotting procedures (two topics by three waveforms).
//
// Every plot restarts its source and runs 400 columns at x = 36..435; a
// column takes the source's present output, computes Vin and Vc with their
// points, advances the source and joins the points to the previous column's.
#include <algorithm>
#include <cmath>

#include "../../common/numtext/numtext.h"
#include "crnet_lesson.h"

namespace vlab {

namespace {

constexpr int PlotLeft = 35, PlotRight = 435;
constexpr int PlotTop = 35, PlotBottom = 315;
constexpr int Columns = 400;
constexpr int GraticuleHeight = 28;
constexpr int GraticuleRows = 10;  // 10 x 28 pixels from y 35 to 314
constexpr int GraticuleDotRows[] = {0, 14};  // in the block; its other rows hold the left line alone
constexpr float SquareTimeStep = 0.025f;  // dt per column
constexpr float DegreesToRadians = 0.0174532925199f;
constexpr float SquareHigh = 70;

// ---- Waveform sources ------------------------------------------------------------

enum class SourceKind { Triangle, Sine };

// The phase p, the step s (its sign the direction of travel) and the output g.
struct Source {
    SourceKind kind;
    float phase;
    float step;
    float output = 0;
};

void advance(Source& src) {
    if (src.kind == SourceKind::Triangle) {
        src.phase += src.step;
        if (std::fabs(src.phase) >= 45) {
            src.phase = std::copysign(45.0f, src.phase);
            src.step = -src.step;
        }
        src.output = src.phase;
    } else {
        src.output = 45 * std::sin(src.phase * DegreesToRadians);
        src.phase += 2 * src.step;
        if (src.phase > 360) src.phase -= 360;
    }
}

// Set the phase, advance once and set the phase again: the output is one
// step past the start and a triangle's direction is settled.
Source started_source(SourceKind kind, float phase, float step) {
    Source src{kind, phase, step};
    advance(src);
    src.phase = phase;
    return src;
}

// The square input follows the triangle's direction: high while it rises.
float square_of(const Source& triangle) { return triangle.step > 0 ? SquareHigh : 0; }

// ---- Drawing columns ---------------------------------------------------------------

struct TracePoint {
    int x;
    int yin;
    int yvc;
};

// Row `row` of a block as a block of its own.
PixelBlock block_row(const PixelBlock& block, int row) {
    PixelBlock one{block.width, 1, {}, block.offset_x, 0};
    const auto first = block.pixels.begin() + static_cast<std::ptrdiff_t>(row) * block.width;
    one.pixels.assign(first, first + block.width);
    return one;
}

int vin_point(float y) { return std::max(nearest_whole(y), PlotTop); }
int vc_point(float y) { return std::min(nearest_whole(y), PlotBottom); }

void draw_zero_lines(Screen& s, int y1, int y2) {
    draw_line(s, PlotLeft, y1, PlotRight, y1, LightMagenta);
    draw_line(s, PlotLeft, y2, PlotRight, y2, LightMagenta);
}

// Joins column n's points to the previous ones; a trace that has left the
// plot stops at its edge and draws nothing while both ends lie outside.
void plot_column(Screen& s, TracePoint& previous, int n, int yin, int yvc) {
    const int x = PlotLeft + n;
    if (yin > PlotTop)
        draw_line(s, previous.x, previous.yin, x, yin, LightGreen);
    else if (previous.yin > PlotTop)
        draw_line(s, previous.x, previous.yin, x, PlotTop, LightGreen);
    if (yvc < PlotBottom)
        draw_line(s, previous.x, previous.yvc, x, yvc, Yellow);
    else if (previous.yvc < PlotBottom)
        draw_line(s, previous.x, previous.yvc, x, PlotBottom, Yellow);
    previous = {x, yin, yvc};
}

struct PlotInputs {
    float plot_t;
    float source_step;
    float input_bias;
    float network_bias;
    CrWaveform waveform;
};

SourceKind source_of(CrWaveform w) { return w == CrWaveform::Sine ? SourceKind::Sine : SourceKind::Triangle; }

// ---- Differentiation ---------------------------------------------------------------

// At every edge Vc jumps by 70 from where it stands, then decays with T.
void plot_differentiated_square(Screen& s, const PlotInputs& in) {
    Source src = started_source(SourceKind::Triangle, -45, in.source_step);
    draw_zero_lines(s, 217, 133);
    TracePoint previous{36, nearest_whole(133 - square_of(src)), 217};
    float t = 0, previous_vin = 35, vc = -35, peak = 35;
    for (int n = 1; n <= Columns; ++n) {
        const float vin = square_of(src);
        const int yin = vin_point(133 - vin - in.input_bias);
        if (vin != previous_vin) t = 0;
        if (t == 0) peak = vin == SquareHigh ? vc + SquareHigh : vc - SquareHigh;
        vc = peak * std::exp(-t / in.plot_t);
        t += SquareTimeStep;
        const int yvc = vc_point(217 - vc - in.network_bias);
        advance(src);
        plot_column(s, previous, n, yin, yvc);
        previous_vin = vin;
    }
}

// Vc takes each change of Vin and decays with T between them.
void plot_differentiated_wave(Screen& s, const PlotInputs& in) {
    Source src = started_source(source_of(in.waveform), 90, in.source_step);
    draw_zero_lines(s, 217, 91);
    TracePoint previous{36, nearest_whole(133 - src.output - 45), 217};
    const float decay = std::exp(-0.1f / in.plot_t);
    float vc = 45, previous_vin = src.output + 45;
    for (int n = 1; n <= Columns; ++n) {
        const float vin = src.output + 45;
        const int yin = vin_point(133 - vin - in.input_bias + 3);
        vc = (vc + (vin - previous_vin)) * decay;
        const int yvc = vc_point(217 - vc - in.network_bias);
        advance(src);
        plot_column(s, previous, n, yin, yvc);
        previous_vin = vin;
    }
}

// ---- Integration -------------------------------------------------------------------

// Vc charges towards 70 above the level of each rising edge and discharges
// from 70 at each falling one; the running extremes keep the trace centred.
// Both traces are drawn with higher values lower down.
void plot_integrated_square(Screen& s, const PlotInputs& in) {
    Source src = started_source(SourceKind::Triangle, -45, in.source_step);
    draw_zero_lines(s, 245, 133);
    TracePoint previous{36, nearest_whole(133 - src.output - 45), 252};
    float t = 0, vc = 0, previous_vin = 0, start_level = 0;
    float highest = -1000, lowest = 1000;
    for (int n = 1; n <= Columns; ++n) {
        const float vin = square_of(src);
        const int yin = vin_point(133 - (SquareHigh - vin) - in.input_bias);
        if (vin != previous_vin) {
            t = 0;
            if (vin == SquareHigh) start_level = vc;
        }
        const float e = std::exp(-t / in.plot_t);
        vc = vin == SquareHigh ? SquareHigh * (1 - e) + start_level : SquareHigh * e;
        highest = std::max(highest, vc);
        lowest = std::min(lowest, vc);
        t += SquareTimeStep;
        const float centre = SquareHigh - (highest - lowest) / 2;
        const int yvc = vc_point(210 - centre + vc - in.input_bias);
        advance(src);
        plot_column(s, previous, n, yin, yvc);
        previous_vin = vin;
    }
}

// Vc moves towards Vin by the fraction 1 - e^(-1/T) each column: a CR
// integrator, which smooths the wave more the larger T is.
void plot_integrated_wave(Screen& s, const PlotInputs& in) {
    Source src = started_source(source_of(in.waveform), 0, in.source_step);
    draw_zero_lines(s, 217, 91);
    TracePoint previous{36, nearest_whole(133 - src.output - 45), 217};
    const float follow = 1 - std::exp(-1 / in.plot_t);
    const float offset = in.waveform == CrWaveform::Triangle ? 4.0f : 0.0f;
    float vc = 0;
    for (int n = 1; n <= Columns; ++n) {
        const float vin = src.output + 45;
        const int yin = vin_point(133 - vin - in.input_bias + 3);
        vc = vc + (vin - vc) * follow;
        const int yvc = vc_point(217 - vc - in.input_bias - offset);
        advance(src);
        plot_column(s, previous, n, yin, yvc);
    }
}

// T = CR x k, k by topic and waveform (square, sine, triangle).
float plot_factor(CrTopic topic, CrWaveform w) {
    constexpr float Differentiation[] = {10000, 100000, 100000};
    constexpr float Integration[] = {10000, 3000, 2500};
    const auto i = static_cast<std::size_t>(static_cast<int>(w) - 1);
    return topic == CrTopic::Integration ? Integration[i] : Differentiation[i];
}

// The values every plot starts from.
struct CrPlotTiming {
    float cr;           // C x R in seconds, with the scale
    float plot_t;       // T, the plot's time constant
    float source_step;  // s
};

CrPlotTiming plot_timing(const CrLesson& lesson) {
    const CrLessonState& st = lesson.state;
    const float cr = time_constant(lesson, st);
    const float step = static_cast<float>(nearest_whole(25 * st.frequency)) / 1000;
    return {cr, cr * plot_factor(topic_of(st), st.waveform), step};
}

}  // namespace

float time_base_decade(int scale) { return std::pow(10.0f, static_cast<float>(scale - 1)); }

float time_constant(const CrLesson& lesson, const CrLessonState& state) {
    const float c = lesson.capacitors.entries[static_cast<std::size_t>(state.capacitor_index)].value;
    const float r = lesson.resistors.entries[static_cast<std::size_t>(state.resistor_index)].value;
    return (c / 1000000) * (r / 1000000) / time_base_decade(state.scale);
}

CrTopic topic_of(const CrLessonState& state) {
    return state.topic == 1 ? CrTopic::Differentiation : state.topic == 2 ? CrTopic::Integration : CrTopic::Unknown;
}

void make_graticule(Screen& s, CrLesson& lesson) {
    draw_line(s, PlotLeft, PlotTop, PlotLeft, PlotBottom, LightCyan);
    for (int j = 0; j <= 50; ++j) set_pixel(s, PlotLeft + 8 * j, PlotTop, White);
    for (int j = 0; j <= 10; ++j) set_pixel(s, PlotLeft + 40 * j, PlotTop + 14, White);
    draw_line(s, PlotLeft, PlotBottom, PlotRight, PlotBottom, LightCyan);
    lesson.graticule = capture_block(s, PlotLeft, PlotTop, PlotRight, PlotTop + GraticuleHeight - 1);
    for (std::size_t i = 0; i < lesson.graticule_dot_rows.size(); ++i)
        lesson.graticule_dot_rows[i] = block_row(lesson.graticule, GraticuleDotRows[i]);
}

void wipe_plot(Screen& s, const CrLesson& lesson) {
    const int bottom = PlotTop + GraticuleHeight * GraticuleRows - 1;
    fill_box(s, PlotLeft + 1, PlotTop, PlotRight, bottom, Black);
    draw_line(s, PlotLeft, PlotTop, PlotLeft, bottom, LightCyan);
    for (int j = 0; j < GraticuleRows; ++j)
        for (std::size_t i = 0; i < lesson.graticule_dot_rows.size(); ++i)
            put_block(s, PlotLeft, PlotTop + GraticuleHeight * j + GraticuleDotRows[i], lesson.graticule_dot_rows[i],
                      PutAction::Overwrite);
}

void plot_network(Screen& s, CrLesson& lesson) {
    wipe_plot(s, lesson);
    const CrPlotTiming timing = plot_timing(lesson);
    lesson.state.cr = timing.cr;
    lesson.state.source_step = timing.source_step;
    const CrLessonState& st = lesson.state;
    const PlotInputs in{timing.plot_t, timing.source_step, static_cast<float>(st.input_bias),
                        static_cast<float>(st.network_bias), st.waveform};
    const CrTopic topic = topic_of(st);
    if (topic == CrTopic::Unknown) return;
    const bool square = st.waveform == CrWaveform::Square;
    if (topic == CrTopic::Differentiation && square)
        plot_differentiated_square(s, in);
    else if (topic == CrTopic::Differentiation)
        plot_differentiated_wave(s, in);
    else if (square)
        plot_integrated_square(s, in);
    else
        plot_integrated_wave(s, in);
    draw_line(s, PlotLeft, PlotBottom, PlotRight, PlotBottom, LightCyan);
}

}  // namespace vlab
