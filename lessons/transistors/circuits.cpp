/*
 * Supplies run_amplifier with four NPN amplifier circuits, each a constant record that ties
 * starting values to a drawing routine, a model, a label printer and a result printer. A model is
 * a pure function of the simulator state and one input sample; its results reach the printers
 * through a SweepResult, which holds the extremes over the sweep and the model at the last column.
 * Models work in millivolts, ohms and milliamperes (mV / ohm = mA), and the printers convert
 * voltages to volts. Each circuit's formulas are also printed as screen text, so a change to a
 * model needs the same change in its text table.
 */
#include "circuits.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "../../common/kitscreen/textruns.h"
#include "../../common/symbols/wires.h"
#include "readouts.h"

namespace vlab {

namespace {

// The on-screen formulas write this as 0.6 because they are in volts; the models work in
// millivolts.
constexpr float TurnOn = 600;  // mV between base and emitter
// Ohms. The DC and AC voltage amplifiers use this constant, and their drawings print "Rx = 1000",
// so both must change together. The other two circuits derive Rx from R3 and hfe instead.
constexpr float FixedRx = 1000;

// The array counts from 0, so R1 is r[0]. These give ohms, not the list indices kept in r_index.
// The models divide by several of them, so the values must be above zero.
float r1(const SimulatorState& s) { return s.r[0]; }
float r2(const SimulatorState& s) { return s.r[1]; }
float r3(const SimulatorState& s) { return s.r[2]; }
float r4(const SimulatorState& s) { return s.r[3]; }
float r5(const SimulatorState& s) { return s.r[4]; }

// ---- Texts and drawing --------------------------------------------------------

void draw_wires(Screen& s, std::span<const Wire> wires) { draw_wires(s, wires, White); }

// The top left position at which a block is put, not the centre of what it shows.
struct Corner {
    int x, y;
};

void put_dots(Screen& s, const AmplifierPictures& p, std::span<const Corner> dots) {
    // A dot's centre lies at (x + 3, y + 4), so the corner {311, 101} marks the junction at (314,
    // 105), on the collector line at x 314.
    for (const Corner& d : dots) put_junction_dot(s, p, d.x, d.y);
}

void put_horizontal_resistor(Screen& s, const AmplifierPictures& p, int x, int y) {
    // Overwrite replaces whatever lies under the block, so wires must be drawn first. The leads
    // run along y 4 of the block: put at y 194, they meet a wire at y 198.
    put_block(s, x, y, p.blocks.HorizontalResistorBlock, PutAction::Overwrite);
}
void put_vertical_resistor(Screen& s, const AmplifierPictures& p, int x, int y) {
    // The leads run along x 11 of the block, so x 303 lines them up with the collector and emitter
    // line at x 314.
    put_block(s, x, y, p.blocks.VerticalResistorBlock, PutAction::Overwrite);
}

// The emitter resistor R3 of the DC current and phase-split amplifiers, in
// the emitter line under the transistor.
constexpr Corner R3Block{303, 250};
// Leaves a gap for the resistor block, which is 29 pixels high: the wires end at y 250 and resume
// at y 278, its first and last rows, so the leads join without a break.
constexpr Wire EmitterLineWithR3[] = {{314, 231, 314, R3Block.y}, {314, R3Block.y + 28, 314, 301}};

// The input, R1 and base lead of the two DC circuits.
constexpr Wire DirectInput[] = {{172, 198, 206, 198}, {234, 198, 274, 198}};

// The coupled input with its base divider R4 / R5, and the collector
// resistor R2, of the AC voltage and phase-split amplifiers.
constexpr Wire CoupledInput[] = {
    {172, 198, 262, 198}, {314, 133, 314, 161}, {314, 231, 314, 301}, {243, 133, 243, 198},
    {259, 199, 259, 248}, {259, 273, 259, 301},
};
// Centres follow from adding (3, 4): {240, 194} is where R4 meets the base line at (243, 198), and
// {256, 194} is where R5 leaves it at (259, 198).
constexpr Corner CoupledInputDots[] = {{311, 101}, {311, 154}, {311, 297}, {240, 101},
                                       {240, 194}, {256, 194}, {256, 297}};

void draw_coupled_input(Screen& s, const AmplifierPictures& p) {
    // Order matters: some wires run a few pixels into the blocks, such as the one down to y 248
    // under the R5 block that starts at y 244. The blocks then overwrite the overlap, and the dots
    // go last so that nothing covers them.
    draw_wires(s, CoupledInput);
    put_block(s, 170, 191, p.blocks.CapacitorBlock, PutAction::Overwrite);
    put_vertical_resistor(s, p, 303, 106);
    put_vertical_resistor(s, p, 232, 106);
    put_vertical_resistor(s, p, 248, 244);
    put_dots(s, p, CoupledInputDots);
}

// ---- Read-out forms --------------------------------------------------------------

// A value rounded down to `places`, or to a whole number from 1000 up.
float down_to_places_below_1000(float x, int places) {
    // With 2 places, 12.3456 gives 12.34 while 1234.56 gives 1234.
    return x >= 1000 ? std::floor(x) : floor_to_places(x, places);
}

// AC gains are shown negative: the collector output is inverted.
float negated_when_positive(float g) { return g > 0 ? -g : g; }

// Each result states how it is rounded, and a shortened text drops its
// digits the same way: Floor for the values rounded down.
void print_result(Screen& s, int row, int column, float value, const char* unit, int width, Rounding rounding) {
    print_at(s, row, column, left_field(value, unit, width, SignBlank::Kept, rounding), Yellow);
}

// An AC gain rounded down to 3 places and shown negated: a shortened text
// drops the digits of the gain itself toward 0, so that it stays rounded
// down (-123.456 in seven characters reads -123.45).
void print_negated_gain_down(Screen& s, int row, int column, float gain, int width) {
    // Rounding down comes before the sign is added. Negating first would round away from zero,
    // turning -123.4567 into -123.457 instead of -123.456.
    const float down = floor_to_places(gain, 3);
    std::string text = field_number(down, "", width, SignBlank::Kept, Rounding::Floor);
    // The kept sign blank is where the minus goes, so the text does not grow. A gain that rounds
    // down to 0 keeps its blank and never reads as minus zero.
    if (down > 0 && text.front() == ' ') text.front() = '-';
    print_at(s, row, column, fit_left(text, width), Yellow);
}

// ---- DC voltage amplifier ----------------------------------------------------------

constexpr FixedText DcVoltageTexts[] = {
    {4, 3, Yellow, "Ib = (Vin - 0.6) / (R1 + Rx): IF Ib < 0 then Ib = 0"},
    {5, 3, Yellow, "Ic = hfe * Ib: IF Ic > Icmax THEN Ic = Icmax"},
    {6, 3, Yellow, "Vc = Vs - (Ic * R2)"},
    {3, 64, Yellow, "RESULTS:"},
    {7, 3, LightCyan, "CAUTION - SIMPLIFIED EQUATIONS!"},
    {4, 64, LightCyan, "Ib"},
    {5, 64, LightCyan, "Ic"},
    {6, 64, LightCyan, "Vc"},
    {16, 28, LightCyan, "R1"},
    {9, 37, LightCyan, "R2"},
    {23, 3, LightCyan, "DC bias"},
    {24, 48, LightCyan, "DC Vout/Vin GAIN"},
};
// The first wire starts at y 133, inside the R2 block's last rows (y 106 to 134), so the collector
// line is continuous. The emitter has no resistor here and runs straight down.
constexpr Wire DcVoltageWires[] = {{314, 133, 314, 161}, {314, 231, 314, 301}, {314, 273, 314, 301}};
constexpr Corner DcVoltageDots[] = {{311, 101}, {311, 154}, {311, 297}};

void draw_dc_voltage(Screen& s, const AmplifierPictures& p) {
    // The run of blanks after "R2 =" holds the place of the Icmax value: the text starts at column
    // 3, its equals sign falls in column 19, and the result printer writes from column 20.
    print_runs(s, 3, 3, {{"Icmax = Vs / R2 =            Rx = 1000", Yellow}, {" (see Benchlab text)", LightCyan}});
    print_fixed_texts(s, DcVoltageTexts);
    draw_box(s, 496, 24, 624, 88, White);
    draw_wires(s, DirectInput);
    draw_wires(s, DcVoltageWires);
    put_horizontal_resistor(s, p, 207, 194);
    put_vertical_resistor(s, p, 303, 106);
    put_dots(s, p, DcVoltageDots);
}

void print_dc_voltage_labels(Screen& s, const SimulatorState& state, const ResistorList& list) {
    print_resistor_label(s, 17, 26, list, state.r_index[0]);
    print_resistor_label(s, 10, 35, list, state.r_index[1]);
    print_dc_bias_value(s, state);
}

void print_dc_voltage_results(Screen& s, const SimulatorState& state, const SweepResult& sweep) {
    const ModelResult& m = sweep.last;
    // Rounded to the nearest 3 places, unlike the currents below: 12.3456 becomes 12346
    // thousandths, or 12.346. The Rounding argument has to match, or a shortened text would round
    // differently.
    print_result(s, 3, 20, std::floor(1000 * m.imax + 0.5f) / 1000, "mA", 8, Rounding::Nearest);
    print_result(s, 4, 69, floor_to_places(m.ib, 3), "mA", 8, Rounding::Floor);
    print_result(s, 5, 69, floor_to_places(m.ic, 3), "mA", 8, Rounding::Floor);
    // At saturation Ic x R2 equals Vs only to within float precision, so Vc can come out a hair
    // below 0. The clamp keeps a negative voltage off the screen.
    print_result(s, 6, 69, std::max(0.0f, volts_down(m.vc)), "V", 8, Rounding::Floor);
    print_negated_gain_down(s, 23, 72, ac_gain(state, sweep, OutputTrace::Collector), 7);
    print_at(s, 24, 65, dc_gain_text(state, sweep, OutputTrace::Collector), Yellow);
}

// ---- AC voltage amplifier ----------------------------------------------------------

constexpr FixedText AcVoltageTexts[] = {
    {2, 4, Yellow, "Icmax = Vs / R2 ="},
    {4, 4, Yellow, "Ibias = (Vs - 0.6)/(R4+Rx): IF Vbias < 0.6 THEN Ibias = 0"},
    {5, 4, Yellow, "Ivin = Vin / Rx: Ib = Ibias + Ivin: IF Ib < 0 THEN Ib = 0"},
    {6, 4, Yellow, "Ic = hfe * Ib: IF Ic > Icmax THEN Ic = Icmax"},
    {7, 4, Yellow, "Vc = Vs - (Ic * R2): IF Vc < 0 THEN Vc = 0"},
    {23, 16, Yellow, "CAUTION - SIMPLIFIED EQUATIONS!"},
    {2, 64, Yellow, "RESULTS:"},
    {16, 24, LightCyan, "C1"},
    {9, 37, LightCyan, "R2"},
    {9, 28, LightCyan, "R4"},
    {19, 30, LightCyan, "R5"},
    {3, 64, LightCyan, "Vbias"},
    {4, 64, LightCyan, "Ibias"},
    {5, 64, LightCyan, "Ib"},
    {6, 64, LightCyan, "Ic"},
    {7, 64, LightCyan, "Vc"},
};

void draw_ac_voltage(Screen& s, const AmplifierPictures& p) {
    print_fixed_texts(s, AcVoltageTexts);
    // Printed as two runs because the line changes colour part way, which an entry of the fixed
    // text table cannot do.
    print_runs(s, 3, 4, {{"Vbias = Vs * (R5 / (R4 + R5)): Rx = 1000", Yellow}, {" (see Benchlab)", LightCyan}});
    draw_box(s, 496, 10, 624, 102, White);
    draw_coupled_input(s, p);
}

// Serves the AC voltage amplifier directly and the phase-split amplifier through its own printer,
// which adds R3. Indices 1, 3 and 4 are R2, R4 and R5.
void print_coupled_labels(Screen& s, const SimulatorState& state, const ResistorList& list) {
    print_resistor_label(s, 10, 35, list, state.r_index[1]);
    print_resistor_label(s, 10, 26, list, state.r_index[3]);
    print_resistor_label(s, 20, 28, list, state.r_index[4]);
}

void print_ac_voltage_results(Screen& s, const SimulatorState& state, const SweepResult& sweep) {
    const ModelResult& m = sweep.last;
    print_result(s, 2, 21, down_to_places_below_1000(m.imax, 2), "mA", 9, Rounding::Floor);
    // Drops fractions of a millivolt before converting to volts: 3217.8 mV reads 3.217.
    print_result(s, 3, 69, std::floor(m.vbias) / 1000, "V", 9, Rounding::Floor);
    print_result(s, 4, 69, down_to_places_below_1000(m.ibias, 3), "mA", 9, Rounding::Floor);
    print_result(s, 5, 69, down_to_places_below_1000(m.ib, 3), "mA", 9, Rounding::Floor);
    print_result(s, 6, 69, down_to_places_below_1000(m.ic, 3), "mA", 9, Rounding::Floor);
    print_result(s, 7, 69, volts_down(m.vc), "V", 9, Rounding::Floor);
    // Rounds to the nearest 3 places while the gain is still positive, then negates: 12.3456
    // becomes 12.346 and is shown as -12.346.
    print_result(s, 23, 72,
                 negated_when_positive(std::floor(1000 * ac_gain(state, sweep, OutputTrace::Collector) + 0.5f) / 1000),
                 "", 7, Rounding::Nearest);
}

// ---- DC current amplifier ----------------------------------------------------------

constexpr FixedText DcCurrentTexts[] = {
    {2, 4, Yellow, "Iemax = Vs / R3 ="},
    {4, 4, Yellow, "Vb = Vin * (Rx / (R1 + Rx)): Ve = Vb - 600"},
    {5, 4, Yellow, "IF Ve < 0 THEN Ve = 0: Ie = 0 ELSE Ie = Ve / R3"},
    {6, 4, Yellow, "IF Ie > Iemax THEN Ie = Iemax"},
    {22, 45, Yellow, "Ve"},
    {2, 64, Yellow, "RESULTS:"},
    {7, 4, Yellow, "CAUTION - SIMPLIFIED EQUATIONS!"},
    {3, 64, Yellow, "Vb"},
    {4, 64, Yellow, "Vc"},
    {5, 64, Yellow, "Ve"},
    {6, 64, Yellow, "Ie"},
    {7, 64, Yellow, "Rx"},
    {16, 28, Yellow, "R1"},
    {19, 37, Yellow, "R3"},
    {23, 3, Yellow, "DC bias  ="},
    {24, 48, Yellow, "DC Vout/Vin GAIN"},
};
// The collector goes straight up to the junction at y 105 with no resistor, which matches the
// model setting Vc to the supply.
constexpr Wire DcCurrentWires[] = {{314, 105, 314, 161}};
constexpr Corner DcCurrentDots[] = {{311, 101}, {311, 238}, {311, 297}};

void draw_dc_current(Screen& s, const AmplifierPictures& p) {
    print_fixed_texts(s, DcCurrentTexts);
    print_runs(s, 3, 4, {{"Rx = R3 * hfe * 100", Yellow}, {" (see Benchlab text)", LightCyan}});
    draw_box(s, 496, 10, 624, 102, White);
    draw_wires(s, DirectInput);
    draw_wires(s, DcCurrentWires);
    draw_wires(s, EmitterLineWithR3);
    put_horizontal_resistor(s, p, 207, 194);
    put_vertical_resistor(s, p, R3Block.x, R3Block.y);
    put_dots(s, p, DcCurrentDots);
}

void print_dc_current_labels(Screen& s, const SimulatorState& state, const ResistorList& list) {
    print_resistor_label(s, 17, 26, list, state.r_index[0]);
    print_resistor_label(s, 20, 35, list, state.r_index[2]);
    print_dc_bias_value(s, state);
}

void print_dc_current_results(Screen& s, const SimulatorState& state, const SweepResult& sweep) {
    const ModelResult& m = sweep.last;
    print_result(s, 2, 21, down_to_places_below_1000(m.imax, 3), "mA", 9, Rounding::Floor);
    print_result(s, 3, 69, volts_down(m.vb), "V", 8, Rounding::Floor);
    print_result(s, 4, 69, volts_down(m.vc), "V", 8, Rounding::Floor);
    print_result(s, 5, 69, volts_down(m.ve), "V", 8, Rounding::Floor);
    print_result(s, 6, 69, floor_to_places(m.ie, 3), "mA", 9, Rounding::Floor);
    print_result(s, 7, 69, std::floor(m.rx), "", 8, Rounding::Floor);
    // Shown without a minus, since the emitter follows the input rather than inverting it; the
    // sign blank is dropped too.
    const float gain = std::fabs(std::floor(1000 * ac_gain(state, sweep, OutputTrace::Emitter) + 0.5f) / 1000);
    print_at(s, 23, 72, left_field(gain, "", 7, SignBlank::Dropped), Yellow);
    print_at(s, 24, 65, dc_gain_text(state, sweep, OutputTrace::Emitter), Yellow);
}

// ---- Phase-split amplifier ---------------------------------------------------------

constexpr FixedText PhaseSplitTexts[] = {
    {2, 4, Yellow, "Icmax = Vs/(R2+R3) ="},
    {3, 4, Yellow, "Rx = R3 * hfe * 100: Rb = 1 / ((1 / R5) + (1 / Rx))"},
    {4, 4, Yellow, "Vb = Vs * (Rb / (R4 + Rb)) + Vin: Ve = Vb - 0.6"},
    {5, 4, Yellow, "Vc = Vs - ((Vb - 0.6) * (R2 / R3)): IF Ve < 0 THEN Ve = 0"},
    {6, 4, Yellow, "IF (Ve > Vc) AND (Vc < Vs) THEN Vc = Ve"},
    {23, 20, Yellow, "MAX GAIN = R2/R3 ="},
    {2, 64, Yellow, "RESULTS:"},
    {3, 64, Yellow, "Vb"},
    {4, 64, Yellow, "Vc"},
    {5, 64, Yellow, "Ve"},
    {6, 64, Yellow, "Rx"},
    {7, 64, Yellow, "Rb"},
    {16, 24, Yellow, "C1"},
    {9, 37, Yellow, "R2"},
    {19, 37, Yellow, "R3"},
    {9, 28, Yellow, "R4"},
    {19, 30, Yellow, "R5"},
    {24, 45, Yellow, "Ve MIN"},
    {24, 60, Yellow, "MAX"},
};
constexpr Corner PhaseSplitEmitterDot[] = {{311, 238}};

void draw_phase_split(Screen& s, const AmplifierPictures& p) {
    print_fixed_texts(s, PhaseSplitTexts);
    print_runs(s, 7, 4, {{"IF Vc > Vs THEN Vc = Vs   ", Yellow}, {"CAUTION - SIMPLIFIED EQUATIONS!", LightCyan}});
    draw_coupled_input(s, p);
    // The shared drawing has already run an unbroken emitter wire from y 231 to y 301. The R3
    // block overwrites its middle, so this has to come after draw_coupled_input.
    put_vertical_resistor(s, p, R3Block.x, R3Block.y);
    put_dots(s, p, PhaseSplitEmitterDot);
}

void print_phase_split_labels(Screen& s, const SimulatorState& state, const ResistorList& list) {
    print_coupled_labels(s, state, list);
    print_resistor_label(s, 20, 35, list, state.r_index[2]);
}

void print_phase_split_results(Screen& s, const SimulatorState& state, const SweepResult& sweep) {
    const ModelResult& m = sweep.last;
    print_result(s, 2, 24, down_to_places_below_1000(m.imax, 2), "mA", 9, Rounding::Floor);
    print_result(s, 3, 69, volts_down(m.vb), "V", 8, Rounding::Floor);
    // Nearest 10 mV, where Vb and Ve are rounded down: 3456 mV gives 346 hundredths, or 3.46 V.
    print_result(s, 4, 69, std::floor(m.vc / 10 + 0.5f) / 100, "V", 8, Rounding::Nearest);
    print_result(s, 5, 69, volts_down(m.ve), "V", 8, Rounding::Floor);
    print_result(s, 6, 69, m.rx, "R", 9, Rounding::Nearest);
    print_result(s, 7, 69, m.rb, "R", 9, Rounding::Nearest);
    // These two come from the extremes of the whole sweep, while the results above them describe
    // its last column only.
    print_result(s, 24, 52, volts_down(sweep.ve_min), "V", 6, Rounding::Floor);
    print_result(s, 24, 64, volts_down(sweep.ve_max), "V", 7, Rounding::Floor);
    print_negated_gain_down(s, 23, 72, ac_gain(state, sweep, OutputTrace::Collector), 7);
    // The model's Vc falls by R2 / R3 for each millivolt that Vb rises, so this ratio is the
    // largest gain the collector can show; clamping only lowers it.
    print_result(s, 23, 38, floor_to_places(r2(state) / r3(state), 2), "", 8, Rounding::Floor);
}

// ---- Models -------------------------------------------------------------------------

ModelResult dc_voltage_model(const SimulatorState& state, float vin) {
    ModelResult m;
    m.vin = vin;
    m.imax = state.vs / r2(state);
    // No base current flows until the input passes 600 mV. With R1 at 9000 ohms, an input of 1600
    // mV gives 1000 / 10000 = 0.1 mA.
    m.ib = std::max(0.0f, (vin - TurnOn) / (r1(state) + FixedRx));
    // Limits the collector current to what R2 can pass with the whole supply across it. With hfe
    // 100, Ib of 0.1 mA gives 10 mA; if Vs is 12000 and R2 is 1000, the limit is 12 mA and Vc is
    // 2000 mV.
    m.ic = std::min(state.hfe * m.ib, m.imax);
    m.vc = state.vs - m.ic * r2(state);
    m.vb = vin;
    return m;
}

ModelResult ac_voltage_model(const SimulatorState& state, float vin) {
    ModelResult m;
    m.vin = vin;
    m.imax = state.vs / r2(state);
    m.vbias = r5(state) * state.vs / (r4(state) + r5(state));
    // The divider only decides whether there is any bias; the size of Ibias comes from R4 and Rx.
    // With Vs 6000 and R4 at 107000 ohms, a Vbias of 600 or more gives 5400 / 108000 = 0.05 mA.
    m.ibias = m.vbias < TurnOn ? 0.0f : (state.vs - TurnOn) / (r4(state) + FixedRx);
    // The negative half of the sine subtracts from the bias. At Ibias 0.05 mA, an input of -80 mV
    // would give -0.03 mA, so it is held at 0 and the output is clipped at the supply.
    m.ib = std::max(0.0f, m.ibias + vin / FixedRx);
    m.ic = std::min(state.hfe * m.ib, m.imax);
    m.vc = std::max(0.0f, state.vs - m.ic * r2(state));
    return m;
}

// The emitter current is held to Iemax, and the emitter voltage with it
// (Ve = Ie x R3), so Ve never reads above the supply.
ModelResult dc_current_model(const SimulatorState& state, float vin) {
    ModelResult m;
    m.vin = vin;
    m.imax = state.vs / r3(state);
    m.rx = r3(state) * state.hfe * 100;
    // R1 and Rx form a divider. With R3 at 1000 ohms and hfe 100, Rx is 10 megohms, so an R1 of a
    // few kilohms hardly lowers Vb.
    m.vb = vin * m.rx / (r1(state) + m.rx);
    m.ve = m.vb - TurnOn;
    if (m.ve < 0) {
        m.ve = 0;
        m.ie = 0;
    } else {
        m.ie = m.ve / r3(state);
    }
    // True only when Ve exceeds the supply, as both currents are a voltage over R3. Ve is then
    // recomputed from the limited current, which brings it back to Vs.
    if (m.ie > m.imax) {
        m.ie = m.imax;
        m.ve = m.ie * r3(state);
    }
    m.vc = state.vs;
    return m;
}

// Ve follows Vb one turn-on below, held within 0 and the supply; Vc is
// then never below it while under the supply.
ModelResult phase_split_model(const SimulatorState& state, float vin) {
    ModelResult m;
    m.vin = vin;
    m.imax = state.vs / (r2(state) + r3(state));
    // Rx loads the lower divider resistor, so R5 and Rx in parallel make Rb, which sets the
    // resting base voltage together with R4. The imax above is only reported and does not limit
    // anything in this model.
    m.rx = r3(state) * state.hfe * 100;
    m.rb = 1 / (1 / r5(state) + 1 / m.rx);
    m.vb = m.rb * state.vs / (r4(state) + m.rb) + vin;
    m.ve = std::min(std::max(0.0f, m.vb - TurnOn), state.vs);
    // Uses Vb rather than the clamped Ve, so an input below turn-on puts Vc above the supply until
    // the last clamp. With Vs 5000, R2 twice R3 and Vb 1600, Ve is 1000 and Vc is 3000.
    m.vc = state.vs - (m.vb - TurnOn) * r2(state) / r3(state);
    // Saturation: with the same resistors and Vb 2600, Ve is 2000 but Vc works out at 1000, so Vc
    // is raised to 2000 and both outputs move together.
    if (m.ve > m.vc && m.vc < state.vs) m.vc = m.ve;
    if (m.vc > state.vs) m.vc = state.vs;
    return m;
}

}  // namespace

// The r_index entries are positions in the resistor list, not ohms, and stay 0 for resistors the
// circuit lacks. The keys "12" match the resistors that its model and labels use. The bias of 560
// mV lies under the 600 mV turn-on, so without a sine the transistor starts cut off. Designated
// initialisers must keep the member order of AmplifierCircuit.
const AmplifierCircuit DcVoltageAmplifier{
    .title = "NPN DC VOLTAGE AMPLIFIER",
    .title_column = 27,
    .vs = 12000,
    .selected_control = ControlDcBias,
    .dc_bias = 560,
    .r_index = {121, 97, 0, 0, 0, 0},
    .resistor_keys = "12",
    .dc_bias_key = true,
    .digits_add_to_dc_bias = false,
    .output = OutputTrace::Collector,
    .plots_collector = true,
    .plots_emitter = false,
    .draw = draw_dc_voltage,
    .model = dc_voltage_model,
    .print_labels = print_dc_voltage_labels,
    .print_results = print_dc_voltage_results,
};

// The DC bias is 0 and has no key because R4 and R5 bias the base; the input carries only the
// sine.
const AmplifierCircuit AcVoltageAmplifier{
    .title = "NPN AC VOLTAGE AMPLIFIER",
    .title_column = 32,
    .vs = 6000,
    .selected_control = ControlAc,
    .dc_bias = 0,
    .r_index = {0, 73, 0, 127, 105, 0},
    .resistor_keys = "245",
    .dc_bias_key = false,
    .digits_add_to_dc_bias = false,
    .output = OutputTrace::Collector,
    .plots_collector = true,
    .plots_emitter = false,
    .draw = draw_ac_voltage,
    .model = ac_voltage_model,
    .print_labels = print_coupled_labels,
    .print_results = print_ac_voltage_results,
};

// The output read-outs follow the emitter here, so .output, the plotted trace and the trace passed
// to the gain functions in its result printer must agree.
const AmplifierCircuit DcCurrentAmplifier{
    .title = "NPN DC CURRENT AMPLIFIER",
    .title_column = 30,
    .vs = 12000,
    .selected_control = ControlDcBias,
    .dc_bias = 580,
    .r_index = {97, 0, 73, 0, 0, 0},
    .resistor_keys = "13",
    .dc_bias_key = true,
    .digits_add_to_dc_bias = true,
    .output = OutputTrace::Emitter,
    .plots_collector = false,
    .plots_emitter = true,
    .draw = draw_dc_current,
    .model = dc_current_model,
    .print_labels = print_dc_current_labels,
    .print_results = print_dc_current_results,
};

// Both traces are plotted, but the gain read-out follows the collector; the emitter appears as its
// minimum and maximum instead.
const AmplifierCircuit PhaseSplitAmplifier{
    .title = "NPN PHASE-SPLIT AMPLIFIER",
    .title_column = 34,
    .vs = 5000,
    .selected_control = ControlAc,
    .dc_bias = 0,
    .r_index = {0, 97, 73, 118, 101, 0},
    .resistor_keys = "2345",
    .dc_bias_key = false,
    .digits_add_to_dc_bias = false,
    .output = OutputTrace::Collector,
    .plots_collector = true,
    .plots_emitter = true,
    .draw = draw_phase_split,
    .model = phase_split_model,
    .print_labels = print_phase_split_labels,
    .print_results = print_phase_split_results,
};

}  // namespace vlab
