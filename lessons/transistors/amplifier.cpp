#include "amplifier.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "readouts.h"

namespace vlab {

namespace {

// ---- Layout -----------------------------------------------------------------

constexpr int ControlsRow = 9, ControlKeyColumn = 68, ControlLabelColumn = 71;

// Labels and keys are paired by position, from text row 10 down. The key list has one entry more,
// the stepping keys, which take the line below MENU.
constexpr const char* ControlLabels[] = {"R1", "R2", "R3", "R4", "R5", "DC bias", "AC pk-pk", "Vs", "hfe", "STEP", "MENU"};
constexpr const char* ControlKeys[] = {"1", "2", "3", "4", "5", "D", "A", "V", "H", "S", "M", "* / + -"};
constexpr int DcBiasKeyRow = 15;  // the "D" line of the panel

// Trace panels: 1 pixel per 100 mV, one column per sample.
constexpr int TraceTop = 113;     // top clamp of every trace
// Both input clamps lie one pixel inside the panel frame at 112 and 292, so neither drawing nor
// erasing touches the frame.
constexpr int InputBottom = 291;  // bottom clamp of the input trace
constexpr int PanelTop = 112, PanelBottom = 292;
constexpr int InputLeft = 13, InputRight = 162;
constexpr int OutputLeft = 374, OutputRight = 523;
constexpr int InputX = 15, CollectorX = 376, EmitterX = 375;  // x of column 0
// The rows for 0 volts. At 100 mV a pixel an output has 290 - 113 = 177 pixels, or 17.7 volts,
// before it meets the top clamp.
constexpr int InputZeroY = 198, OutputZeroY = 290;

// Level markers beside the panels.
constexpr int InputMarkerX1 = 7, InputMarkerX2 = 11;
constexpr int CollectorMarkerX1 = 366, CollectorMarkerX2 = 371;
constexpr int EmitterMarkerX1 = 526, EmitterMarkerX2 = 531;

// The highlight of each control over its label: x 8a-2 .. 8b+1 on text
// row r+1. Control 5 (R6) has none.
struct ControlCell {
    int a, b, r;
};
// Indexed by control number, where 0 to 4 are R1 to R5. Entry 6 covers AC AMPLITUDE on text row
// 22, entry 8 hfe and entry 9 Vs on row 8, so a label moved in draw_common_layout needs its cell
// moved too.
constexpr ControlCell ControlCells[10] = {
    {27, 29, 15}, {36, 38, 8}, {36, 38, 18}, {27, 29, 8}, {29, 31, 18}, {0, 0, -1},
    {2, 14, 21},  {2, 9, 22},  {47, 50, 7},  {43, 45, 7},
};

// For control 8, with the cell 47, 50, 7, this gives x 374 to 401 and y 99 to 111, a narrow margin
// round the word hfe at column 48. Call it only when has_highlight is true.
PixelArea control_area(int control) {
    const ControlCell& cell = ControlCells[control];
    return {8 * cell.a - 2, 14 * cell.r + 1, 8 * cell.b + 1, 14 * cell.r + 13};
}

// The range is tested first so that the table is never read outside its ten entries.
bool has_highlight(int control) { return control >= 0 && control < 10 && ControlCells[control].r >= 0; }

// ---- Run state ----------------------------------------------------------------

enum Trace { InputTrace = 0, CollectorTrace = 1, EmitterTrace = 2 };

// The simulator's working tables for one entry to a circuit.
struct Simulator {
    SimulatorState state;
    std::array<float, SineEntries + 1> sine{};  // entries 1..300
    // Pixel row of each trace at each column as last drawn (1..SineEntries).
    std::array<std::array<int, SineEntries + 1>, 3> trace{};
    std::array<int, 3> marker_y{};  // level markers as last drawn, 0 = none
    Highlight highlight;
};

// Entry 1 is at 90 degrees, so a trace at phase 0 starts on its positive peak. Steps of 5 degrees
// make a cycle 72 entries long, and entry 73 repeats entry 1.
void build_sine_table(Simulator& sim) {
    for (int k = 1; k <= SineEntries; ++k) {
        const double degrees = 90.0 + 5.0 * (k - 1);
        sim.sine[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180.0));
    }
}

// Copies the listed values into state.r. It must run again after r_index changes, or the model
// would go on using the old resistors.
void read_resistors(SimulatorState& state, const ResistorList& list) {
    for (std::size_t i = 0; i < state.r.size(); ++i)
        state.r[i] = list.entries[static_cast<std::size_t>(std::clamp(state.r_index[i], 0, ResistorEntries))].value;
}

// ---- Drawing --------------------------------------------------------------------

void draw_controls_panel(Screen& s, const AmplifierCircuit& circuit) {
    print_at(s, ControlsRow, ControlKeyColumn, "CONTROLS:", LightCyan);
    int row = ControlsRow + 1;
    for (const char* label : ControlLabels) print_at(s, row++, ControlLabelColumn, label, LightGreen);
    row = ControlsRow + 1;
    for (const char* key : ControlKeys) print_at(s, row++, ControlKeyColumn, key, Yellow);
    // Blank the lines of the controls this circuit does not offer.
    const std::string blanks(10, ' ');
    // Digit '3' falls on row 9 + 1 + 2 = 12. Ten blanks from column 68 cover the key, the gap and
    // the longest label, which ends at column 77.
    for (char digit = '1'; digit <= '5'; ++digit)
        if (circuit.resistor_keys.find(digit) == std::string_view::npos)
            print_at(s, ControlsRow + 1 + (digit - '1'), ControlKeyColumn, blanks);
    if (!circuit.dc_bias_key) print_at(s, DcBiasKeyRow, ControlKeyColumn, blanks);
}

void draw_input_arrow(Screen& s) {
    draw_line(s, 179, 182, 179, 190, White);
    draw_line(s, 177, 188, 179, 190, White);
    draw_line(s, 181, 188, 179, 190, White);
}

void draw_common_layout(Screen& s, const AmplifierPictures& pictures, const AmplifierCircuit& circuit) {
    draw_controls_panel(s, circuit);
    put_block(s, 260, 160, pictures.blocks.NpnSymbolBlock, PutAction::Overwrite);
    draw_line(s, 229, 105, 336, 105, White);
    draw_line(s, 249, 301, 328, 301, White);
    draw_box(s, InputLeft, PanelTop, InputRight, PanelBottom, LightCyan);
    draw_box(s, OutputLeft, PanelTop, OutputRight, PanelBottom, LightCyan);
    print_at(s, 8, 44, "Vs", LightCyan);
    print_at(s, 22, 29, "0V", White);
    print_at(s, 13, 23, "Vin", White);
    draw_input_arrow(s);
    print_runs(s, 22, 45, {{"Vc ", LightGreen}, {"MIN", LightCyan}});
    print_at(s, 22, 60, "MAX", LightCyan);
    print_at(s, 23, 48, "DIFF", LightCyan);
    print_at(s, 23, 60, "AC GAIN p-p", LightCyan);
    print_runs(s, 24, 3, {{"Vin ", LightGreen}, {"MIN", LightCyan}});
    print_at(s, 24, 18, "MAX", LightCyan);
    print_at(s, 24, 29, "DIFF", LightCyan);
    print_at(s, 22, 3, "AC AMPLITUDE", LightCyan);
    print_at(s, 8, 48, "hfe", LightCyan);
}

// The number is stored even for a control without a cell, so the stepping keys act on it although
// no highlight is shown.
void select_control(Screen& s, Simulator& sim, int control) {
    sim.state.selected_control = control;
    if (has_highlight(control))
        sim.highlight.move_to(s, control_area(control));
    else
        sim.highlight.hide(s);
}

// ---- Traces ---------------------------------------------------------------------

int input_row(const SimulatorState& state, float vin_ac) {
    const float y = static_cast<float>(floor_of(-vin_ac / 100.0f)) + static_cast<float>(InputZeroY) - state.dc_bias / 100.0f;
    return std::clamp(nearest_whole(y), TraceTop, InputBottom);
}

// A larger voltage lies higher up: 5000 mV gives 290 - 50 = row 240. Part pixels round upwards
// here but downwards in emitter_row, so 5050 mV lands on 239 for the collector and 240 for the
// emitter. Only the top is clamped.
int collector_row(float vc) { return std::max(TraceTop, OutputZeroY + floor_of(-vc / 100.0f)); }
int emitter_row(float ve) { return std::max(TraceTop, OutputZeroY - floor_of(ve / 100.0f)); }

bool on_clamp(int y, int bottom) { return y <= TraceTop || y >= bottom; }

// A segment between two columns; one whose both ends lie on the same clamp
// line is left out, so a trace is not drawn while it stays off its panel.
void draw_segment(Screen& s, int x, int y1, int y2, int bottom, Colour colour) {
    const bool off_panel = on_clamp(y1, bottom) && y1 == y2;
    draw_line(s, x, y1, x + 1, y2, off_panel ? Black : colour);
}

// Draws over the old segment in black, using the rows stored at column and column + 1. Both must
// still hold the previous sweep's values when this is called.
void erase_segment(Screen& s, const Simulator& sim, Trace trace, int x0, int column) {
    const auto& rows = sim.trace[trace];
    draw_line(s, x0 + column, rows[static_cast<std::size_t>(column)], x0 + column + 1,
              rows[static_cast<std::size_t>(column + 1)], Black);
}

// The phase shifts the whole window along the table. The sum of phase and column has to stay
// within 1 to SineEntries, which limits how large PhaseSteps and SampleColumns can be together.
float input_sample(const Simulator& sim, int column) {
    return sim.sine[static_cast<std::size_t>(sim.state.phase + column)] * sim.state.ac_pk;
}

// Fills the trace table for every column from the model without drawing
// (the phase is 0 on entry), so the first sweep has old segments to erase.
void fill_trace_table(Simulator& sim, const AmplifierCircuit& circuit) {
    for (int c = 1; c <= SineEntries; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        const float vin_ac = sim.sine[i] * sim.state.ac_pk;
        const ModelResult m = circuit.model(sim.state, vin_ac + sim.state.dc_bias);
        sim.trace[InputTrace][i] = input_row(sim.state, vin_ac);
        sim.trace[CollectorTrace][i] = collector_row(m.vc);
        sim.trace[EmitterTrace][i] = emitter_row(m.ve);
    }
}

// The first value sets both limits, so the starting contents of low and high do not matter.
void include(float value, float& low, float& high, bool first) {
    if (first || value < low) low = value;
    if (first || value > high) high = value;
}

// One sweep over the 145 columns: erase each old segment ahead of the new
// one, draw the new one, keep the extremes. All erasing of a column comes
// before its drawing, so crossing traces never erase each other; the
// emitter trace, one pixel left of the collector trace, is erased one
// column further ahead for the same reason.
SweepResult sweep(Screen& s, Simulator& sim, const AmplifierCircuit& circuit) {
    SweepResult result;
    // The emitter's look-ahead starts at its second segment, so its first one, at x 376 to 377, is
    // never erased in the loop. This box clears it, and it starts at 375 to spare the frame at
    // 374.
    fill_box(s, 375, TraceTop, 378, OutputZeroY, Black);
    for (int c = 1; c <= SampleColumns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (c < SampleColumns) {
            erase_segment(s, sim, InputTrace, InputX, c);
            if (circuit.plots_collector) erase_segment(s, sim, CollectorTrace, CollectorX, c);
        }
        // Emitter segment c + 1 starts at x = 375 + c + 1, the same pixel column as collector
        // segment c at 376 + c, so both are erased together.
        if (circuit.plots_emitter && c + 1 < SampleColumns) erase_segment(s, sim, EmitterTrace, EmitterX, c + 1);

        const float vin_ac = input_sample(sim, c);
        const float vin = vin_ac + sim.state.dc_bias;
        const ModelResult m = circuit.model(sim.state, vin);
        // The rows are replaced only after the erasing above. The old segment ending at this
        // column went in an earlier pass, and the one starting here has just gone.
        sim.trace[InputTrace][i] = input_row(sim.state, vin_ac);
        sim.trace[CollectorTrace][i] = collector_row(m.vc);
        sim.trace[EmitterTrace][i] = emitter_row(m.ve);
        include(vin, result.in_min, result.in_max, c == 1);
        include(m.vc, result.vc_min, result.vc_max, c == 1);
        include(m.ve, result.ve_min, result.ve_max, c == 1);
        // Ends up holding column 145. That is 144 steps, or two full cycles, after column 1, so
        // the Vin read-out and the level markers, which use column 1, show the same instant.
        result.last = m;

        // A segment needs two points, so column 1 only stores its rows. The segment's x and rows
        // match those erase_segment will use in the next sweep.
        if (c > 1) {
            draw_segment(s, InputX + c - 1, sim.trace[InputTrace][i - 1], sim.trace[InputTrace][i], InputBottom,
                         LightGreen);
            if (circuit.plots_collector)
                draw_segment(s, CollectorX + c - 1, sim.trace[CollectorTrace][i - 1], sim.trace[CollectorTrace][i],
                             ScreenHeight, LightGreen);
            if (circuit.plots_emitter)
                draw_segment(s, EmitterX + c - 1, sim.trace[EmitterTrace][i - 1], sim.trace[EmitterTrace][i],
                             ScreenHeight, LightMagenta);
        }
    }
    return result;
}

void move_marker(Screen& s, Simulator& sim, Trace trace, int x1, int x2, Colour colour) {
    int& y = sim.marker_y[trace];
    if (y != 0) draw_line(s, x1, y, x2, y, Black);
    y = sim.trace[trace][1];
    draw_line(s, x1, y, x2, y, colour);
}

void draw_level_markers(Screen& s, Simulator& sim, const AmplifierCircuit& circuit) {
    move_marker(s, sim, InputTrace, InputMarkerX1, InputMarkerX2, LightGreen);
    if (circuit.plots_collector) move_marker(s, sim, CollectorTrace, CollectorMarkerX1, CollectorMarkerX2, LightGreen);
    if (circuit.plots_emitter) move_marker(s, sim, EmitterTrace, EmitterMarkerX1, EmitterMarkerX2, LightMagenta);
}

// ---- Read-outs --------------------------------------------------------------------

// Minimum (6 characters), maximum (7) and their difference (7), in volts.
struct ExtremesPlace {
    int row, column_min, column_max, diff_row, column_diff;
};
constexpr ExtremesPlace OutputExtremes{22, 52, 64, 23, 52};
constexpr ExtremesPlace InputExtremes{24, 11, 22, 24, 33};

// Volts rounded down to 10 mV, and shortened (if at all) toward minus
// infinity too, so that a minimum never reads above its maximum.
std::string volts_down_field(float millivolts, int width, SignBlank sign = SignBlank::Kept) {
    return left_field(volts_down(millivolts), "V", width, sign, Rounding::Floor);
}

void print_extremes(Screen& s, const ExtremesPlace& at, float low, float high) {
    print_at(s, at.row, at.column_min, volts_down_field(low, 6), Yellow);
    print_at(s, at.row, at.column_max, volts_down_field(high, 7), Yellow);
    print_at(s, at.diff_row, at.column_diff, volts_down_field(std::fabs(high - low), 7), Yellow);
}

void print_common_readouts(Screen& s, const SimulatorState& state, const SweepResult& sweep, OutputTrace output) {
    print_at(s, 8, 23, right_field(state.vs / 1000.0f, "V", 6, SignBlank::Dropped), Yellow);
    print_at(s, 8, 52, left_field(state.hfe, "", 5, SignBlank::Dropped), Yellow);
    print_at(s, 12, 22, volts_down_field(sweep.last.vin, 7, SignBlank::Dropped), White);
    if (output == OutputTrace::Emitter)
        print_extremes(s, OutputExtremes, sweep.ve_min, sweep.ve_max);
    else
        print_extremes(s, OutputExtremes, sweep.vc_min, sweep.vc_max);
    print_extremes(s, InputExtremes, sweep.in_min, sweep.in_max);
}

void print_ac_amplitude(Screen& s, const SimulatorState& state) {
    print_at(s, 22, 16, left_field(state.ac_pk, "mV", 10), Yellow);
}

// ---- Keys -------------------------------------------------------------------------

void step_selected(SimulatorState& state, int step) {
    const int control = state.selected_control;
    if (control >= ControlR1 && control <= 5) {
        // A step of 10 becomes 24 places in the resistor list. The result is held between 1 and
        // ResistorEntries, so stepping never reaches entry 0.
        const int moved = state.r_index[static_cast<std::size_t>(control)] + (step == 10 ? 24 : step == -10 ? -24 : step);
        state.r_index[static_cast<std::size_t>(control)] = std::clamp(moved, 1, ResistorEntries);
    } else if (control == ControlAc) {
        // One step is 10 mV and the * key adds 100 mV. The amplitude stops at 0, which ac_gain
        // handles as a special case.
        state.ac_pk = std::max(0.0f, state.ac_pk + 10.0f * static_cast<float>(step));
    } else if (control == ControlDcBias) {
        // The bias moves by 1 or 10 mV and has no limit in either direction, so the model can be
        // given a negative input.
        state.dc_bias += static_cast<float>(step);
    } else if (control == ControlHfe) {
        state.hfe = std::clamp(state.hfe + static_cast<float>(step), 10.0f, 1000.0f);
    } else if (control == ControlVs) {
        // Steps are 100 mV with a floor of 1000 mV, and there is no upper limit.
        state.vs = std::max(1000.0f, state.vs + 100.0f * static_cast<float>(step));
    }
}

int value_step(const KeyPress& key) {
    switch (key.character()) {
        case '+': return 1;
        case '-': return -1;
        case '*': return 10;
        case '/': return -10;
        default: return 0;
    }
}

void value_key(Screen& s, Simulator& sim, const KeyPress& key) {
    // The step goes to the control selected before this key; a selecting key gives a step of 0 and
    // so changes no value.
    if (const int step = value_step(key)) step_selected(sim.state, step);
    const char c = key.upper();
    if (c == 'A') select_control(s, sim, ControlAc);
    else if (c == 'H') select_control(s, sim, ControlHfe);
    else if (c == 'V') select_control(s, sim, ControlVs);
    // Any other key, and also a poll that finds none, ends the stepping. Each S therefore moves
    // the traces by one column, after which the loop waits again.
    sim.state.stepping = c == 'S';
}

void circuit_key(Screen& s, Simulator& sim, const AmplifierCircuit& circuit, const KeyPress& key) {
    const char c = key.upper();
    // Resistor keys are tested before the bias entry, so a digit that selects a resistor in this
    // circuit is not added to the bias.
    const bool selects_resistor = c != '\0' && circuit.resistor_keys.find(c) != std::string_view::npos;
    if (selects_resistor) {
        // Control numbers start at 0, so key 1 selects control 0.
        select_control(s, sim, key.digit() - 1);
    } else if (c == 'D' && circuit.dc_bias_key) {
        select_control(s, sim, ControlDcBias);
    } else if (circuit.digits_add_to_dc_bias && sim.state.selected_control == ControlDcBias) {
        // Each digit is added as it is typed, not joined into a number: 2 followed by 5 raises the
        // bias by 7 mV.
        sim.state.dc_bias += text_value(std::string_view(&c, c == '\0' ? 0 : 1));
    }
}

// The shortest time a pass of the display loop takes: its sweep stays on
// the screen for what is left of the clock tick (1/18.2 s) the pass began
// in, so a held or typed-ahead "S" moves the waves one column a tick on any
// machine, each column shown.
constexpr float PassSeconds = 0.05f;

void start_circuit(Simulator& sim, const AmplifierCircuit& circuit, const ResistorList& list) {
    SimulatorState& state = sim.state;
    // A fresh state puts the phase, the stepping flag, hfe and the AC amplitude back to their
    // defaults; the circuit then supplies the rest. The resistor values come last because they are
    // looked up through r_index.
    state = SimulatorState{};
    state.vs = circuit.vs;
    state.dc_bias = circuit.dc_bias;
    state.r_index = circuit.r_index;
    state.selected_control = circuit.selected_control;
    read_resistors(state, list);
}

}  // namespace

void run_amplifier(Screen& s, const AmplifierPictures& pictures, const AmplifierCircuit& circuit) {
    Simulator sim;
    start_circuit(sim, circuit, pictures.resistors);
    clear_work_area(s);
    print_at(s, 2, circuit.title_column, circuit.title, LightGreen);
    draw_common_layout(s, pictures, circuit);
    circuit.draw(s, pictures);
    circuit.print_labels(s, sim.state, pictures.resistors);
    print_ac_amplitude(s, sim.state);
    build_sine_table(sim);
    fill_trace_table(sim, circuit);
    select_control(s, sim, sim.state.selected_control);

    for (;;) {
        const float start = seconds_since_midnight(s);
        const SweepResult result = sweep(s, sim, circuit);
        circuit.print_results(s, sim.state, result);
        print_common_readouts(s, sim.state, result, circuit.output);
        draw_level_markers(s, sim, circuit);
        pause_rest_of(s, start, PassSeconds);

        KeyPress key;
        if (sim.state.stepping) {
            // One column on; the next sweep draws it. A single poll keeps a
            // held "S" moving, column by column, at its repeat rate up to
            // one column a tick.
            sim.state.phase = sim.state.phase > 0 ? sim.state.phase - 1 : PhaseSteps - 1;
            key = poll_key(s);
        } else {
            key = wait_key(s);
        }
        if (key.upper() == 'M') return;
        value_key(s, sim, key);
        circuit_key(s, sim, circuit, key);
        circuit.print_labels(s, sim.state, pictures.resistors);
        print_ac_amplitude(s, sim.state);
        read_resistors(sim.state, pictures.resistors);
    }
}

// Trailing blanks are taken off first so that the text itself, not its padding, is set against the
// right edge of the four characters.
void print_resistor_label(Screen& s, int row, int column, const ResistorList& list, int index) {
    std::string label = list.entries[static_cast<std::size_t>(std::clamp(index, 0, ResistorEntries))].label;
    while (!label.empty() && label.back() == ' ') label.pop_back();
    print_at(s, row, column, fit_right(label, 4), Yellow);
}

// The swing is peak to peak while ac_pk is the peak alone, hence the factor 2: a swing of 500 mV
// from a peak of 10 mV gives 25. The result carries no sign, so inversion does not show.
float ac_gain(const SimulatorState& state, const SweepResult& sweep, OutputTrace output) {
    if (state.ac_pk <= 0) return 0;
    const bool emitter = output == OutputTrace::Emitter;
    const float swing = emitter ? sweep.ve_max - sweep.ve_min : sweep.vc_max - sweep.vc_min;
    return swing / (2.0f * state.ac_pk);
}

std::string dc_gain_text(const SimulatorState& state, const SweepResult& sweep, OutputTrace output) {
    const ModelResult& m = sweep.last;
    const float vbe = m.vin - 600.0f;
    std::string text = "UNDETERMINED";
    if (output == OutputTrace::Emitter) {
        if (m.ve > 0) {
            const float gain = vbe > 0 ? std::floor(1000.0f * m.ve / vbe + 0.5f) / 1000.0f : 0.0f;
            text = field_number(gain, "", 12, SignBlank::Dropped);
        }
    } else if (m.vc > 0 && m.vc < state.vs) {
        const float gain = vbe > 0 ? -std::floor(0.5f + 1000.0f * (state.vs - m.vc) / vbe) / 1000.0f : 0.0f;
        text = field_number(gain, "", 12, SignBlank::Dropped);
    }
    return fit_left(text, 12);
}

void print_dc_bias_value(Screen& s, const SimulatorState& state) {
    print_at(s, 23, 13, left_field(state.dc_bias, "mV", 10), Yellow);
}

void put_junction_dot(Screen& s, const AmplifierPictures& pictures, int x, int y) {
    put_block(s, x, y, pictures.junction_dot, PutAction::Merge);
}

}  // namespace vlab
