// The bench all op-amp topics run on: the lesson's records, the start-up
// tables, the preparation before every topic, the circuit parts, the
// triangle-wave generators, the item colours, the read-out texts and the
// drawing pieces of the two scopes.
//
// Scales: the input scope shows 45 pixels per volt around 2.5 V (a sample s
// stands for 2.5 + s/45 volts, plotted at y = 184 - s); the output scope 47
// pixels per volt around 2.5 V (an output o at y = 189 - o, clipped to +-69
// just inside the 4 V and 1 V rail lines).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "../../common/kitscreen/textruns.h"
#include "../../common/screen/screen.h"
#include "../../common/symbols/wires.h"
#include "../../common/valuelists/valuelists.h"

namespace vlab {

// Items the selection and the value keys act on.
enum Item : int {
    ItemR1 = 1,
    ItemR2,
    ItemR3,
    ItemR4,
    ItemR5,
    ItemR6,
    ItemR7,
    ItemAmplitude0 = 8,
    ItemAmplitude1 = 9,
    ItemFrequency0 = 10,
    ItemFrequency1 = 11,
    ItemBias = 12,
    ItemNoise = 14,
};
inline constexpr int LastItem = 14;

// A triangle wave of phase units (45 to a peak) scaled by the amplitude A
// (volts from the centre line: the peak-to-peak input is 2 x A).
enum class PeakRule {
    Held,        // generator 0: the phase stops at +-45, the sample is clipped to +-115
    Overshoots,  // generator 1: the phase may pass 45 by up to one step
};
struct TriangleGenerator {
    PeakRule rule = PeakRule::Held;
    float phase = 0;
    float step = 5;  // its sign is the direction of travel
    float amplitude = 0.5f;
    float sample = 0;
};
// Moves one sample on and returns the new sample (pixels).
float advance(TriangleGenerator& generator);

struct OpAmpBench {
    std::array<int, 8> resistor_slot{};   // [1..7]: index into the resistor list
    int selected_item = ItemR2;           // carried from topic to topic
    std::array<Colour, LastItem + 1> item_colour{};
    std::array<TriangleGenerator, 2> generator{TriangleGenerator{PeakRule::Held}, TriangleGenerator{PeakRule::Overshoots}};
    int channel = 1;                      // which generator "V" and "F" address in the mixer
    float bias = 2.5f;                    // B, volts
    float bias_offset = 0;                // B in output-scope pixels from 2.5 V
    float gain = 1;                       // G
    float gain6 = 1;                      // G6, the mixer's second input
    std::array<std::string, 2> cycle_text{};
    std::array<std::string, 2> amplitude_text{};
    int noise = 0;                        // comparators: peak-to-peak, input pixels
    float last_output = 0;                // o of the last column any topic drew
};

// The circuit blocks made at start-up.
struct OpAmpBlocks {
    PixelBlock horizontal_resistor;  // 63 x 23
    PixelBlock vertical_resistor;    // 23 x 57
    PixelBlock capacitor;            // 37 x 15
    PixelBlock junction_dot;         // 9 x 9, put with Merge
};

// Everything the lesson builds at start-up; it lives for the whole run.
struct OpAmpLesson {
    ResistorList resistors;
    CapacitorList capacitors;
    std::array<std::string, 51> volt_labels{};
    OpAmpBlocks blocks;
    OpAmpBench bench;
};

// ---- Start-up and topic preparation ---------------------------------------

// Reads the value lists (stopping with a plain message over a bad file),
// builds the volt labels, sets the resistor defaults and R2 selected, makes
// the circuit blocks and clears the work area.
void build_opamp_tables(Screen& s, OpAmpLesson& lesson);
// "0.0V", "0.1V" .. "5.0V": index i shows i/10 volts.
std::array<std::string, 51> make_volt_labels();
// Resistor defaults, legend, scope frames and rail lines, the op-amp symbol
// and its output lead; channel 1.
void prepare_opamp_topic(Screen& s, OpAmpLesson& lesson);

// ---- Circuit drawing --------------------------------------------------------

enum class PartShape { None, Capacitor, HorizontalResistor, VerticalResistor };
struct CircuitPart {
    PartShape shape;
    int x, y;                       // the block's top-left corner
    std::span<const Wire> wires;
    const char* label;              // printed in colour 11, or null
    int label_row, label_column;
};
struct DotPlace {
    int x, y;
};

void draw_parts(Screen& s, const OpAmpBlocks& blocks, std::span<const CircuitPart* const> parts);
void draw_junction_dots(Screen& s, const OpAmpBlocks& blocks, std::span<const DotPlace> dots);

extern const CircuitPart C1Part, C2Part, C3Part, R1Part, R2Part, R3Part, R4Part, R5Part, R6Part;

// ---- Values and read-outs -----------------------------------------------------

// The value in ohms of resistor n (1..7).
float resistor_value(const OpAmpLesson& lesson, int n);
// Colour of every item (11, amplitudes and frequencies 10), the selected one 14.
void set_item_colours(OpAmpBench& bench);
// Generator g's trace colour: the OR of its amplitude and frequency colours.
Colour trace_colour(const OpAmpBench& bench, int g);

// The text of a value rounded to `places` decimals (an exact half to the
// even neighbour) without its leading blank, then the unit.
std::string rounded_text(float value, int places, const char* unit, bool zero_in_front = false);
// The text of a value rounded to `places` decimals (an exact half to the
// even neighbour) without its leading blank, with `zero_in_front` a "0"
// before the point of a value between 0 and 1, and the unit; left-aligned
// in `width`. A text too long for the field drops decimals, never digits
// before the point.
std::string readout_text(float value, int places, const char* unit, int width, bool zero_in_front = false);
// The peak-to-peak input of amplitude A: "1V  ", "0.5V", "0V  ".
std::string amplitude_text(float amplitude);
// The step of a generator to one decimal: "5   ", "9.2 ", "12.5".
std::string cycle_text(float step);
// A gain at or above 100 loses its fraction.
float cut_gain(float gain);
// " MAX  " above 100000, else the gain to one decimal cut downwards; with
// `keep_blank` the number's leading blank stays. Left-aligned in `width`.
std::string gain_text(float gain, bool keep_blank, int width);
// The volt label of the output's peak-to-peak: A's peak-to-peak (to a
// tenth) times the gain, at most 3 V.
std::string output_text(const std::array<std::string, 51>& volt_labels, float amplitude, float gain);
// B in output-scope pixels from the 2.5 V line.
float bias_offset_of(float bias);
// The name plate of resistor n: "R", the digit, a blank and its label.
void print_name_plate(Screen& s, const OpAmpLesson& lesson, int n, int row, int column);

float clamped(float value, float lowest, float highest);
// A value key's change of an amplitude, frequency step, bias or noise: the
// small step for "+"/"-", the large one for "*"/"/"; 0 for other keys.
float value_key_change(const KeyPress& key, float small, float large);
bool is_value_key(const KeyPress& key);
// Steps the generator's |step| by the key (0.1 or 1) within 0.1..highest,
// refreshes its cycle text and restarts both generators at phase 0.
void step_frequency(OpAmpBench& bench, int g, const KeyPress& key, float highest);

// ---- Scope drawing ----------------------------------------------------------

inline constexpr int InputScopeLeft = 14;
inline constexpr int OutputScopeLeft = 445;
inline constexpr int SweepColumns = 179;
inline constexpr int InputCentreY = 184;
inline constexpr int OutputCentreY = 189;
inline constexpr float OutputClip = 69;

int pixel_of(float coordinate);  // nearest whole pixel
float clip_output(float o);
// Draws the segment from the previous point to (x, y), which becomes the
// previous point.
struct TracePen {
    int x, y;
};
void draw_trace_column(Screen& s, TracePen& pen, int x, int y, Colour colour);
// Erases a scope's sweep columns (x from left + 1, SweepColumns of them)
// from y1 to y2 at once, before the sweep draws its segments. A segment
// touches only its own column and the one before, so this leaves the same
// pixels as erasing each column just ahead of its segment.
void erase_sweep_columns(Screen& s, int left, int y1, int y2);

// The lead from an input trace's last level to the circuit: along the row
// to `x`, then along the column to the wire level.
struct InputConnector {
    int x;
    int wire_y;
    std::optional<int> shown_y;  // the level drawn now, if any
};
void move_input_connector(Screen& s, InputConnector& connector, int y);
void erase_input_connector(Screen& s, const InputConnector& connector);
void draw_input_connector(Screen& s, InputConnector& connector, int y);
// The output lead from the output scope at 189 - o to the output node.
struct OutputConnector {
    std::optional<int> shown_y;
};
void move_output_connector(Screen& s, OutputConnector& connector, float o);

}  // namespace vlab
