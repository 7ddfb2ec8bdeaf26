/*
 * Runs three op-amp demonstrations through one loop, with an Amplifier value choosing the circuit,
 * its limits and its formulas. run_amplifier draws the fixed picture, sets starting values and
 * then repeats a frame: a sweep across the input scope, a sweep across the output scope, a pause
 * and one key poll. Keys change the shared OpAmpBench, and refresh_readouts then recomputes gains
 * and bias offset and reprints the values for the next frame to use. Both sweeps advance the same
 * generators, so the output trace carries on from the sample where the input trace stopped.
 */
#include "amplifiers.h"

#include <algorithm>
#include <cmath>

#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

// The switches over this type have no default and the conditionals treat an added value like one
// of the present ones, so a new circuit needs a look at each use.
enum class Amplifier { Inverting, Mixer, NonInverting };

// The connectors the screen shows now: input channel 0 (and the mixer's
// channel 1) and the output.
struct AmplifierScreen {
    // A connector remembers the height it was last drawn at, which is what the next frame erases;
    // an empty height means that nothing is on the screen yet.
    InputConnector input0;
    InputConnector input1;
    OutputConnector output;
};

// ---- Circuits -------------------------------------------------------------------

constexpr const CircuitPart* InvertingParts[] = {&C1Part, &R1Part, &R2Part, &R3Part, &R4Part};
// Input A comes in through C2 and R6 at y 134, input B through C1 and R1 at y 176; the two paths
// meet at x 339, where R2 brings the output back.
constexpr const CircuitPart* MixerParts[] = {&C1Part, &C2Part, &R1Part, &R2Part, &R3Part, &R4Part, &R6Part};
// The signal enters through C3 at y 201, the "+" side; C3's second wire runs on to x 355 through
// the place that R3 takes in the other two circuits.
constexpr const CircuitPart* NonInvertingParts[] = {&C3Part, &R1Part, &R2Part, &R4Part};

// A dot is placed by its corner, 3 pixels left of and 4 above the point it marks: {336, 172}
// belongs to the wires meeting at (339, 176).
constexpr DotPlace AmplifierDots[] = {{336, 172}, {336, 197}, {416, 185}};
constexpr DotPlace MixerDots[] = {{336, 172}, {336, 197}, {416, 185}, {336, 130}};

// The values are printed directly behind these labels, so a changed length moves a field: "GAIN =
// R2/R1 =" fills columns 58 to 71 and the gain goes to column 72.
constexpr FixedText InvertingTexts[] = {
    {23, 18, LightGreen, "OP.AMP SIMPLE INVERTER"},
    {15, 31, LightCyan, "+5V"},
    {6, 58, LightCyan, "GAIN = R2/R1 ="},
    {7, 58, LightCyan, "BIAS=R4/(R3+R4)="},
};
// The letters run against the channel numbers: input A is channel 1 with gain6 (R2/R6), input B is
// channel 0 with gain (R2/R1).
constexpr FixedText MixerTexts[] = {
    {23, 18, LightGreen, "OP.AMP MIXER DEMO"},
    {11, 27, LightCyan, "A"},
    {14, 27, LightCyan, "B"},
    {5, 27, LightGreen, "INPUT A"},
    {6, 27, LightGreen, "INPUT B"},
    {15, 31, LightCyan, "+5V"},
    {4, 7, LightCyan, "INPUTS A AND B"},
    {4, 62, LightCyan, "MIXED OUTPUT"},
    {5, 58, LightCyan, "GAIN A= R2/R6="},
    {6, 58, LightCyan, "GAIN B= R2/R1="},
    {7, 58, LightCyan, "BIAS=R4/(R3+R4)="},
};
// The bias row covers the "0V" of R4.
constexpr FixedText NonInvertingTexts[] = {
    {23, 13, LightGreen, "NON-INVERTING OP.AMP"},
    {13, 29, LightCyan, "+2.5V"},
    {6, 58, LightCyan, "GAIN ="},
    {7, 58, LightCyan, "(R2/R1) + 1 ="},
    {23, 41, LightCyan, "+2.5V (BIAS = B)"},
    {23, 55, White, "B"},
};

// Parts go first because their blocks overwrite the area they land on; dots and texts are then
// laid over the finished wiring.
void draw_circuit(Screen& s, const OpAmpLesson& lesson, Amplifier kind) {
    const OpAmpBlocks& blocks = lesson.blocks;
    switch (kind) {
        case Amplifier::Inverting:
            draw_parts(s, blocks, InvertingParts);
            draw_junction_dots(s, blocks, AmplifierDots);
            print_fixed_texts(s, InvertingTexts);
            break;
        case Amplifier::Mixer:
            draw_parts(s, blocks, MixerParts);
            draw_junction_dots(s, blocks, MixerDots);
            print_fixed_texts(s, MixerTexts);
            break;
        case Amplifier::NonInverting:
            draw_parts(s, blocks, NonInvertingParts);
            draw_junction_dots(s, blocks, AmplifierDots);
            print_fixed_texts(s, NonInvertingTexts);
            break;
    }
}

// ---- Items and values -----------------------------------------------------------

constexpr int InvertingItems[] = {ItemR1, ItemR2, ItemR3, ItemR4, ItemAmplitude0, ItemFrequency0};
constexpr int MixerItems[] = {ItemR1,         ItemR2,         ItemR3,         ItemR4,        ItemR6,
                              ItemAmplitude0, ItemAmplitude1, ItemFrequency0, ItemFrequency1};
// R4 is drawn in this circuit but left out here: its bias is changed directly as ItemBias instead
// of through resistors.
constexpr int NonInvertingItems[] = {ItemR1, ItemR2, ItemAmplitude0, ItemFrequency0, ItemBias};

// Whether the topic shows the item, so that its value keys may change it.
bool offers(Amplifier kind, int item) {
    // The explicit spans keep the lengths; plain arrays of different sizes would decay to pointers
    // in the conditional.
    const std::span<const int> items = kind == Amplifier::Inverting ? std::span<const int>(InvertingItems)
                                       : kind == Amplifier::Mixer   ? std::span<const int>(MixerItems)
                                                                    : std::span<const int>(NonInvertingItems);
    return std::find(items.begin(), items.end(), item) != items.end();
}

// At phase 45 the mixer's limits give 90 pixels for input B and 72 for input A, so the lowest
// point of B is y 201 + 90 = 291 and the highest of A is y 141 - 72 = 69, both within the rows 66
// to 296 that sweep_input erases.
float highest_amplitude(Amplifier kind, int g) {
    if (kind != Amplifier::Mixer) return 2.5f;
    return g == 0 ? 2.0f : 1.6f;
}

float highest_step(Amplifier kind) { return kind == Amplifier::Mixer ? 24.0f : 22.0f; }

void set_generator(TriangleGenerator& generator, float amplitude, float step) {
    generator.amplitude = amplitude;
    generator.step = step;
}

void set_starting_values(OpAmpBench& bench, Amplifier kind) {
    set_generator(bench.generator[0], 0.5f, kind == Amplifier::Mixer ? 2.0f : 5.0f);
    bench.cycle_text[0] = cycle_text(bench.generator[0].step);
    if (kind == Amplifier::Mixer) {
        // Channel 1 is input A, so with a resistor selected the first V or F in the mixer picks A
        // and a second press picks B.
        bench.channel = 1;
        // A step of 9.2 against 2 makes input A's triangle run about 4.6 times as fast as input
        // B's.
        set_generator(bench.generator[1], 0.5f, 9.2f);
        bench.cycle_text[1] = cycle_text(bench.generator[1].step);
        bench.gain = bench.gain6 = 1;
    }
    if (kind == Amplifier::NonInverting) {
        bench.channel = 1;
        // compute_circuit keeps this value and derives the offset from it: 47 x 2.5 - 117.5 = 0,
        // which puts the resting output on the centre line.
        bench.bias = 2.5f;
    }
}

// The gains and the bias from the resistors (the non-inverting amplifier's
// bias is set directly).
void compute_circuit(OpAmpLesson& lesson, Amplifier kind) {
    OpAmpBench& bench = lesson.bench;
    const float r1 = resistor_value(lesson, 1), r2 = resistor_value(lesson, 2);
    if (kind == Amplifier::NonInverting) {
        // With equal resistors, as at the start of a topic, this gives 1 + 1 = 2.
        bench.gain = cut_gain(r2 / r1 + 1);
    } else {
        bench.gain = cut_gain(r2 / r1);
        // R2 is the feedback path for both inputs, so changing it alters both gains, while R1 and
        // R6 alter one each.
        if (kind == Amplifier::Mixer) bench.gain6 = cut_gain(r2 / resistor_value(lesson, 6));
        const float r3 = resistor_value(lesson, 3), r4 = resistor_value(lesson, 4);
        // R3 and R4 divide the 5 V supply: equal values give 2.5 V, and a larger R4 raises the
        // bias.
        bench.bias = 5 * r4 / (r3 + r4);
    }
    bench.bias_offset = bias_offset_of(bench.bias);
}

Colour colour_of(const OpAmpBench& bench, int item) { return bench.item_colour[static_cast<std::size_t>(item)]; }

void print_inverting_readouts(Screen& s, const OpAmpLesson& lesson) {
    const OpAmpBench& bench = lesson.bench;
    print_at(s, 6, 72, gain_text(bench.gain, true, 7), LightGreen);
    print_at(s, 7, 74, readout_text(bench.bias, 1, "V", 5), LightGreen);
    print_at(s, 4, 58, "OUTPUT PK-PK = " + output_text(lesson.volt_labels, bench.generator[0].amplitude, bench.gain),
             LightGreen);
    print_at(s, 4, 6, "INPUT PK-PK = " + bench.amplitude_text[0], colour_of(bench, ItemAmplitude0));
    print_at(s, 5, 6, "CYCLE COUNT = " + bench.cycle_text[0], colour_of(bench, ItemFrequency0));
    print_name_plate(s, lesson, 1, 12, 36);
    print_name_plate(s, lesson, 2, 9, 45);
    print_name_plate(s, lesson, 3, 16, 36);
    print_name_plate(s, lesson, 4, 20, 45);
}

// Row 5 is input A and so reads index 1 and gain6; row 6 is input B and reads index 0 and gain.
void print_mixer_readouts(Screen& s, const OpAmpLesson& lesson) {
    const OpAmpBench& bench = lesson.bench;
    print_at(s, 5, 72, gain_text(bench.gain6, true, 7), LightGreen);
    print_at(s, 6, 72, gain_text(bench.gain, true, 7), LightGreen);
    print_at(s, 7, 74, readout_text(bench.bias, 1, "V", 5), LightGreen);
    print_at(s, 5, 46, "PK-PK " + bench.amplitude_text[1], colour_of(bench, ItemAmplitude1));
    print_at(s, 6, 46, "PK-PK " + bench.amplitude_text[0], colour_of(bench, ItemAmplitude0));
    print_at(s, 5, 36, "FREQ " + bench.cycle_text[1], colour_of(bench, ItemFrequency1));
    print_at(s, 6, 36, "FREQ " + bench.cycle_text[0], colour_of(bench, ItemFrequency0));
    print_name_plate(s, lesson, 1, 12, 36);
    print_name_plate(s, lesson, 2, 9, 45);
    print_name_plate(s, lesson, 3, 16, 36);
    print_name_plate(s, lesson, 4, 20, 45);
    print_name_plate(s, lesson, 6, 9, 36);
}

void print_non_inverting_readouts(Screen& s, const OpAmpLesson& lesson) {
    const OpAmpBench& bench = lesson.bench;
    print_at(s, 4, 58, "OUTPUT PK-PK = " + output_text(lesson.volt_labels, bench.generator[0].amplitude, bench.gain),
             LightGreen);
    print_at(s, 7, 73, gain_text(bench.gain, false, 6), LightGreen);
    // The field is 6 wide, columns 41 to 46, so it replaces the "+2.5V" of the fixed text and
    // stops before the bracket in column 47.
    print_at(s, 23, 41, readout_text(bench.bias, 2, "V", 6), colour_of(bench, ItemBias));
    print_at(s, 4, 6, "INPUT PK-PK = " + bench.amplitude_text[0], colour_of(bench, ItemAmplitude0));
    print_at(s, 5, 6, "CYCLE COUNT = " + bench.cycle_text[0], colour_of(bench, ItemFrequency0));
    print_name_plate(s, lesson, 1, 12, 36);
    print_name_plate(s, lesson, 2, 9, 45);
    // R4 has no value to change here, so it never shows as selected.
    print_at(s, 20, 45, "R4", LightCyan);
}

// The order matters: colours are set before anything is printed, an amplitude is clamped before
// its text is made, and compute_circuit runs before the gain and output readouts. Both channels
// are handled in all three circuits, because the bench carries over from topic to topic while the
// limits differ.
void refresh_readouts(Screen& s, OpAmpLesson& lesson, Amplifier kind) {
    OpAmpBench& bench = lesson.bench;
    set_item_colours(bench);
    for (int g = 0; g < 2; ++g) {
        TriangleGenerator& generator = bench.generator[static_cast<std::size_t>(g)];
        generator.amplitude = clamped(generator.amplitude, 0, highest_amplitude(kind, g));
        bench.amplitude_text[static_cast<std::size_t>(g)] = amplitude_text(generator.amplitude);
    }
    compute_circuit(lesson, kind);
    switch (kind) {
        case Amplifier::Inverting: print_inverting_readouts(s, lesson); break;
        case Amplifier::Mixer: print_mixer_readouts(s, lesson); break;
        case Amplifier::NonInverting: print_non_inverting_readouts(s, lesson); break;
    }
}

// ---- Keys -------------------------------------------------------------------------

bool selects_resistor(Amplifier kind, int d) {
    if (kind == Amplifier::NonInverting) return d == 1 || d == 2;
    // A digit accepted here need not be an item of the topic: 7 can be selected, but step_value
    // asks offers first, so the value keys then change nothing.
    return d >= 1 && d <= 7 && d != 5;
}

// The selection keys; whether the key was one.
bool select_item(OpAmpBench& bench, Amplifier kind, const KeyPress& key) {
    const int d = key.digit();
    // A negative digit means the key is not a numeral. A numeral without a resistor ends here and
    // leaves the selection as it was.
    if (d >= 0) {
        if (!selects_resistor(kind, d)) return false;
        bench.selected_item = d;
        // After a resistor has been picked, the next V or F in the mixer therefore goes to channel
        // 0, input B.
        bench.channel = 0;
        return true;
    }
    const bool mixer = kind == Amplifier::Mixer;
    switch (key.upper()) {
        case 'V':
            // Only a repeated V changes the input. From a resistor with channel 1, the first V
            // selects ItemAmplitude1 and the second gives 1 - 1 = 0 and ItemAmplitude0.
            if (mixer && (bench.selected_item == ItemAmplitude0 || bench.selected_item == ItemAmplitude1))
                bench.channel = 1 - bench.channel;
            bench.selected_item = mixer ? ItemAmplitude0 + bench.channel : ItemAmplitude0;
            return true;
        case 'F':
            // The same rule for F; going from V to F or back stays on the same input.
            if (mixer && bench.selected_item > ItemAmplitude1) bench.channel = 1 - bench.channel;
            bench.selected_item = mixer ? ItemFrequency0 + bench.channel : ItemFrequency0;
            return true;
        case 'B':
            if (kind != Amplifier::NonInverting) return false;
            bench.selected_item = ItemBias;
            return true;
        default: return false;
    }
}

// A value key on the selected item, when the topic shows that item.
void step_value(OpAmpLesson& lesson, Amplifier kind, const KeyPress& key) {
    OpAmpBench& bench = lesson.bench;
    const int item = bench.selected_item;
    // The selection outlives a topic, so it may rest on an item that this one does not show, such
    // as ItemBias after the non-inverting circuit.
    if (!offers(kind, item)) return;
    if (item >= ItemR1 && item <= ItemR7) {
        int& slot = bench.resistor_slot[static_cast<std::size_t>(item)];
        slot = step_list_index(slot, key, ListKind::Resistor);
    } else if (item == ItemAmplitude0 || item == ItemAmplitude1) {
        const int g = item - ItemAmplitude0;
        TriangleGenerator& generator = bench.generator[static_cast<std::size_t>(g)];
        // The readout shows twice the amplitude, so a step of 0.05 is 0.1 V peak to peak and 0.5
        // is 1 V.
        const float change = value_key_change(key, 0.05f, 0.5f);
        generator.amplitude = clamped(generator.amplitude + change, 0, highest_amplitude(kind, g));
    } else if (item == ItemFrequency0 || item == ItemFrequency1) {
        step_frequency(bench, item - ItemFrequency0, key, highest_step(kind));
    } else if (item == ItemBias) {
        bench.bias = clamped(bench.bias + value_key_change(key, 0.05f, 0.5f), 0, 5);
        bench.bias_offset = bias_offset_of(bench.bias);
    }
}

// Runs between two frames, so a sweep is drawn with one set of values from its first column to its
// last.
void handle_key(Screen& s, OpAmpLesson& lesson, Amplifier kind, const KeyPress& key) {
    if (select_item(lesson.bench, kind, key)) {
        refresh_readouts(s, lesson, kind);
    } else if (is_value_key(key)) {
        step_value(lesson, kind, key);
        refresh_readouts(s, lesson, kind);
    }
}

// ---- Sweep frames -------------------------------------------------------------------

// The output model's product of the current samples, before the bias offset
// is added (inverting, mixer) and before clipping.
float output_product(const OpAmpBench& bench, Amplifier kind) {
    const float s0 = bench.generator[0].sample, s1 = bench.generator[1].sample;
    switch (kind) {
        // An input 20 pixels above the centre with a gain of 2 gives -40, so the output goes down
        // as the input goes up.
        case Amplifier::Inverting: return -s0 * bench.gain;
        case Amplifier::Mixer: return -s0 * bench.gain - s1 * bench.gain6;
        // The bias sits on the "+" input with the signal and is amplified too: 2.6 V is an offset
        // of 4.7 pixels, which a gain of 2 turns into 9.4.
        case Amplifier::NonInverting: return (s0 + bench.bias_offset) * bench.gain;
    }
    return 0;
}

float output_of(const OpAmpBench& bench, Amplifier kind, float product) {
    // The non-inverting product already contains the offset; adding it here as well would count
    // the bias twice.
    return clip_output(kind == Amplifier::NonInverting ? product : product + bench.bias_offset);
}

void advance_generators(OpAmpBench& bench, Amplifier kind) {
    advance(bench.generator[0]);
    if (kind == Amplifier::Mixer) advance(bench.generator[1]);
}

int lower_trace_y(const OpAmpBench& bench, Amplifier kind) {
    return pixel_of(static_cast<float>(kind == Amplifier::Mixer ? 201 : InputCentreY) - bench.generator[0].sample);
}
// The cap stops the trace at y 141 - 74 = 67, one row inside the area sweep_input erases; pixels
// drawn above that area would stay on the screen.
int upper_trace_y(const OpAmpBench& bench) { return pixel_of(141 - std::min(bench.generator[1].sample, 74.0f)); }

void sweep_input(Screen& s, OpAmpBench& bench, Amplifier kind, AmplifierScreen& shown) {
    const bool mixer = kind == Amplifier::Mixer;
    const int top = mixer ? 66 : 69, bottom = mixer ? 296 : 299;
    const Colour colour0 = trace_colour(bench, 0), colour1 = trace_colour(bench, 1);
    TracePen lower{InputScopeLeft + 1, lower_trace_y(bench, kind)};
    TracePen upper{InputScopeLeft + 1, upper_trace_y(bench)};
    erase_sweep_columns(s, InputScopeLeft, top, bottom);
    for (int i = 1; i <= SweepColumns; ++i) {
        const int x = InputScopeLeft + i;
        // Advancing before drawing leaves the pen at the newest sample, and that height is where
        // the connector is attached after the loop.
        advance_generators(bench, kind);
        draw_trace_column(s, lower, x, lower_trace_y(bench, kind), colour0);
        if (mixer) draw_trace_column(s, upper, x, upper_trace_y(bench), colour1);
    }
    // Both old connectors go before either new one is drawn, as they cross.
    erase_input_connector(s, shown.input0);
    if (mixer) erase_input_connector(s, shown.input1);
    draw_input_connector(s, shown.input0, lower.y);
    if (mixer) draw_input_connector(s, shown.input1, upper.y);
}

void sweep_output(Screen& s, OpAmpBench& bench, Amplifier kind, AmplifierScreen& shown) {
    // This is the sample on which the input sweep ended. Column 1 shows it again, since the loop
    // takes the product before it advances, so the connector meets the start of the trace.
    float o = output_of(bench, kind, output_product(bench, kind));
    move_output_connector(s, shown.output, o);
    TracePen pen{OutputScopeLeft + 1, pixel_of(OutputCentreY - o)};
    erase_sweep_columns(s, OutputScopeLeft, OutputCentreY - 69, OutputCentreY + 69);
    for (int i = 1; i <= SweepColumns; ++i) {
        const int x = OutputScopeLeft + i;
        const float product = output_product(bench, kind);
        advance_generators(bench, kind);
        o = output_of(bench, kind, product);
        draw_trace_column(s, pen, x, pixel_of(OutputCentreY - o), LightGreen);
    }
    bench.last_output = o;
}

void draw_sweep_frame(Screen& s, OpAmpBench& bench, Amplifier kind, AmplifierScreen& shown) {
    // These eight steps are not drawn; they shift input B against input A by a further eight
    // columns in each frame.
    if (kind == Amplifier::Mixer)
        for (int k = 0; k < 8; ++k) advance(bench.generator[0]);
    sweep_input(s, bench, kind, shown);
    sweep_output(s, bench, kind, shown);
}

void run_amplifier(Screen& s, OpAmpLesson& lesson, Amplifier kind) {
    OpAmpBench& bench = lesson.bench;
    // Clears the screen and restores the default resistors, so it has to come before the circuit
    // is drawn and before refresh_readouts computes gains from those resistors.
    prepare_opamp_topic(s, lesson);
    draw_circuit(s, lesson, kind);
    set_starting_values(bench, kind);
    refresh_readouts(s, lesson, kind);
    // The generators are shared with the topic shown before, which may have left a phase outside
    // 45; zero suits any new step.
    for (TriangleGenerator& generator : bench.generator) {
        generator.phase = 0;
        generator.sample = 0;
    }
    advance(bench.generator[0]);

    // The connectors end at the height of the wire they feed: 201 for C3, 176 for C1 and 134 for
    // C2.
    const int wire0 = kind == Amplifier::NonInverting ? 201 : 176;
    AmplifierScreen shown{{204, wire0, {}}, {203, 134, {}}, {}};
    for (;;) {
        // The measured time covers both sweeps; the key is handled after the pause, so that work
        // comes on top of the frame.
        const float start = seconds_since_midnight(s);
        draw_sweep_frame(s, bench, kind, shown);
        pause_rest_of(s, start, FrameSeconds);  // what is left of the frame
        const KeyPress key = poll_key(s);
        if (key.upper() == 'M') return;
        if (!key.empty()) handle_key(s, lesson, kind, key);
    }
}

}  // namespace

void run_inverting_amplifier(Screen& s, OpAmpLesson& lesson) { run_amplifier(s, lesson, Amplifier::Inverting); }
void run_mixer(Screen& s, OpAmpLesson& lesson) { run_amplifier(s, lesson, Amplifier::Mixer); }
void run_non_inverting_amplifier(Screen& s, OpAmpLesson& lesson) { run_amplifier(s, lesson, Amplifier::NonInverting); }

}  // namespace vlab
