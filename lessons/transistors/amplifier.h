// The amplifier simulator of VLABD001's topics 2 to 5: a circuit drawing
// with its component labels, a controls panel, an input of a DC bias plus
// a sine wave, input and output trace panels over 145 sample columns, the
// minimum, maximum and gain read-outs and the circuit's own results.
//
// The machine is one routine (run_amplifier) over a circuit record that
// gives the circuit's starting values, drawing, model and read-outs. All
// arithmetic is in millivolts, milliamperes and ohms.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "../../common/kitscreen/highlight.h"
#include "../../common/screen/screen.h"
#include "../../common/valuelists/valuelists.h"
#include "blocks.h"

namespace vlab {

// Controls 0..4 are R1..R5 (5 would be R6, which no circuit offers).
enum Control : int {
    ControlR1 = 0,
    ControlR2 = 1,
    ControlR3 = 2,
    ControlR4 = 3,
    ControlR5 = 4,
    ControlAc = 6,
    ControlDcBias = 7,
    ControlHfe = 8,
    ControlVs = 9,
};

constexpr int SampleColumns = 145;
constexpr int SineEntries = 300;
constexpr int PhaseSteps = 144;  // phase runs 0..143: 72 entries make a whole turn

// Everything the simulator keeps while one circuit runs; set on entry.
struct SimulatorState {
    float vs = 0;       // supply, mV
    float dc_bias = 0;  // DC part of the input, mV
    float ac_pk = 0;    // amplitude of the input sine, mV
    float hfe = 100;
    std::array<int, 6> r_index{};  // ResistorList indices of R1..R6
    std::array<float, 6> r{};      // their values in ohms
    int selected_control = ControlAc;
    int phase = 0;  // sine-table offset of the first sample column
    bool stepping = false;
};

// One run of a circuit's model for an input sample Vin.
struct ModelResult {
    float vin = 0;
    float vb = 0, vc = 0, ve = 0;  // mV
    float ib = 0, ic = 0, ie = 0;  // mA
    float imax = 0;                // Icmax or Iemax, mA
    float vbias = 0, ibias = 0;    // AC voltage amplifier
    float rx = 0, rb = 0;          // ohms
};

// What a sweep leaves for the read-outs: the extremes over its columns and
// the model at its last column.
struct SweepResult {
    float in_min = 0, in_max = 0;
    float vc_min = 0, vc_max = 0;
    float ve_min = 0, ve_max = 0;
    ModelResult last;
};

enum class OutputTrace { Collector, Emitter };

// The pictures and the list the circuits draw from, built at start-up.
struct AmplifierPictures {
    const ResistorList& resistors;
    const TransistorBlocks& blocks;
    const PixelBlock& junction_dot;
};

struct AmplifierCircuit {
    const char* title;  // colour 10 on row 2
    int title_column;
    // Starting values: supply, selected control, DC bias, resistor indices.
    float vs;
    int selected_control;
    float dc_bias;
    std::array<int, 6> r_index;
    std::string_view resistor_keys;  // the digits that select resistors
    bool dc_bias_key;                // "D" selects the DC bias
    bool digits_add_to_dc_bias;      // other keys add their value in mV
    OutputTrace output;              // the trace the output read-outs follow
    bool plots_collector, plots_emitter;
    void (*draw)(Screen&, const AmplifierPictures&);  // title, texts, drawing
    ModelResult (*model)(const SimulatorState&, float vin);
    void (*print_labels)(Screen&, const SimulatorState&, const ResistorList&);
    void (*print_results)(Screen&, const SimulatorState&, const SweepResult&);
};

// Runs the circuit from its starting values until "M" (back to the menu).
void run_amplifier(Screen& s, const AmplifierPictures& pictures, const AmplifierCircuit& circuit);

// Pieces the circuits share.

// Prints the short label of a resistor, trailing blanks removed,
// right-aligned in 4 characters, in colour 14.
void print_resistor_label(Screen& s, int row, int column, const ResistorList& list, int index);
// The AC gain peak to peak of a sweep's output: (max - min) / (2 ac_pk),
// 0 without an input sine.
float ac_gain(const SimulatorState& state, const SweepResult& sweep, OutputTrace output);
// The DC gain of the two DC circuits over the last sample, or
// "UNDETERMINED" where the output is not in its working range; padded to 12.
std::string dc_gain_text(const SimulatorState& state, const SweepResult& sweep, OutputTrace output);
// The DC bias value beside its label (the DC circuits).
void print_dc_bias_value(Screen& s, const SimulatorState& state);
// Puts a junction dot with its centre at (x + 3, y + 4).
void put_junction_dot(Screen& s, const AmplifierPictures& pictures, int x, int y);

}  // namespace vlab
