/*
 * Runs two comparator screens on one shared loop: each key changes a setting, the read-outs are
 * refreshed and a whole sweep is drawn again. The bench holds the settings and the last output,
 * while a per-visit record holds the switching levels and the connectors. Refreshing the read-outs
 * also computes those levels and the item colours, so it has to come before the sweep that depends
 * on them. In the sweep each input column gets its noise, is compared with the levels and is
 * plotted together with the resulting output.
 */
#include "comparators.h"

#include <algorithm>

#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

// NonInverting has one switching level and needs no memory; Hysteresis has two and keeps its
// output while the input lies between them.
enum class Comparator { NonInverting, Hysteresis };

// A comparator screen: its switching levels (input pixels) and the
// connectors it shows.
struct ComparatorScreen {
    Comparator kind;
    float threshold = 0;       // non-inverting
    float high_threshold = 0;  // hysteresis
    float low_threshold = 0;
    InputConnector input;
    OutputConnector output;
};

// The comparator has just these two output levels, in output-scope pixels from the centre line:
// 189 - 69 puts high at y = 120, 189 + 69 puts low at y = 258.
constexpr float HighOutput = 69;
constexpr float LowOutput = -69;
// Clamping the noisy input to this keeps the trace at y = 74 to 294, inside the band of 69 to 299
// that each sweep erases.
constexpr int InputLimit = 110;
constexpr int HighestNoise = 50;

// ---- Screens ----------------------------------------------------------------------

constexpr Wire NonInvertingWires[] = {{232, 177, 356, 177}, {204, 201, 356, 201}};
constexpr FixedText NonInvertingTexts[] = {
    {23, 29, LightGreen, "NON-INVERTING COMPARATOR"},
    {12, 29, LightCyan, "BIAS"},
    {11, 29, White, "B ="},
    {4, 65, LightGreen, "OUTPUT"},
    {6, 63, LightCyan, "GAIN = MAX"},
};

constexpr const CircuitPart* HysteresisParts[] = {&R3Part, &R5Part};
constexpr DotPlace HysteresisDots[] = {{336, 197}, {412, 185}};
constexpr Wire HysteresisWires[] = {{204, 176, 356, 176}};
constexpr FixedText HysteresisTexts[] = {
    {23, 25, LightGreen, "INVERTING COMPARATOR + HYSTERISIS"},
    {15, 29, LightCyan, "BIAS"},
    {14, 29, White, "B ="},
    {4, 65, LightGreen, "OUTPUT"},
    {5, 27, LightGreen, "REFERENCE HIGH = "},
    {6, 27, LightGreen, "R3/(R3+R5) * (4V - BIAS)"},
    {9, 27, LightGreen, "REFERENCE LOW = "},
    {10, 27, LightGreen, "R5/(R3+R5) * (BIAS - 1V)"},
    {6, 63, LightCyan, "GAIN = MAX"},
};

void draw_non_inverting_comparator(Screen& s) {
    print_at(s, 2, 37, std::string(22, ' '));  // the legend's resistor part
    draw_wires(s, NonInvertingWires, White);
    print_fixed_texts(s, NonInvertingTexts);
    print_runs(s, 23, 15, {{"S = ", White}, {"STEP", LightCyan}});
    // "N = " fills columns 37 to 40, so refresh_readouts overwrites the noise text from column 41
    // and leaves the key name standing.
    print_runs(s, 2, 37, {{"N = ", White}, {"NOISE = 0", LightCyan}});
}

void draw_hysteresis_comparator(Screen& s, const OpAmpLesson& lesson) {
    draw_parts(s, lesson.blocks, HysteresisParts);
    draw_junction_dots(s, lesson.blocks, HysteresisDots);
    draw_wires(s, HysteresisWires, White);
    print_fixed_texts(s, HysteresisTexts);
    print_runs(s, 23, 15, {{"S = ", White}, {"STEP", LightCyan}});
    print_runs(s, 24, 3, {{"N = ", White}, {"NOISE = 0", LightCyan}});
}

// ---- Read-outs ----------------------------------------------------------------------

Colour colour_of(const OpAmpBench& bench, int item) { return bench.item_colour[static_cast<std::size_t>(item)]; }

std::string range_text(float amplitude, int places) {
    return fit_left(rounded_text(2.5f - amplitude, places, "V") + " TO " + rounded_text(2.5f + amplitude, places, "V"),
                    14);
}

// Each level is a weighted mean of an output voltage and the bias, R3/(R3+R5) being the output's
// weight. With R3 = R5 and a bias of 2.5 V, high is 3.25 V and low 1.75 V. The volts go back to
// the caller for printing, the pixel levels into the screen record for the sweep.
void compute_hysteresis_levels(const OpAmpLesson& lesson, ComparatorScreen& comparator, float& high, float& low) {
    const float r3 = resistor_value(lesson, 3), r5 = resistor_value(lesson, 5);
    const float k = r3 / (r3 + r5), j = r5 / (r3 + r5);
    const float bias = lesson.bench.bias;
    high = k * (4 - bias) + bias;  // the output at 4 V while high
    low = j * (bias - 1) + 1;      // and at 1 V while low
    // 112.5 is 2.5 V at 45 pixels per volt, which makes the centre line zero: 3.25 V becomes 33.75
    // and 1.75 V becomes -33.75.
    comparator.high_threshold = 45 * high - 112.5f;
    comparator.low_threshold = 45 * low - 112.5f;
}

void refresh_readouts(Screen& s, OpAmpLesson& lesson, ComparatorScreen& comparator) {
    OpAmpBench& bench = lesson.bench;
    set_item_colours(bench);
    const bool hysteresis = comparator.kind == Comparator::Hysteresis;
    const TriangleGenerator& generator = bench.generator[0];
    bench.amplitude_text[0] = amplitude_text(generator.amplitude);
    print_at(s, 4, 4, "RANGE= " + range_text(generator.amplitude, hysteresis ? 2 : 3),
             colour_of(bench, ItemAmplitude0));
    print_at(s, 5, 6, "CYCLE COUNT = " + bench.cycle_text[0], colour_of(bench, ItemFrequency0));
    print_at(s, hysteresis ? 16 : 13, 29, readout_text(bench.bias, 2, "V", 6), colour_of(bench, ItemBias));
    const std::string noise = "NOISE = " + readout_text(static_cast<float>(bench.noise), 0, "", 5);
    if (hysteresis) {
        print_at(s, 24, 7, noise, colour_of(bench, ItemNoise));
        print_name_plate(s, lesson, 3, 16, 36);
        print_name_plate(s, lesson, 5, 19, 45);
        float high = 0, low = 0;
        compute_hysteresis_levels(lesson, comparator, high, low);
        print_at(s, 7, 27, "= " + readout_text(high, 2, "V", 6), LightCyan);
        print_at(s, 11, 27, "= " + readout_text(low, 2, "V", 6), LightCyan);
    } else {
        print_at(s, 2, 41, noise, colour_of(bench, ItemNoise));
        // Rounding down costs nothing, because the input is compared as a whole number: a bias of
        // 2.6 V gives 4.5, cut to 4, and 5 is the first input above either.
        comparator.threshold = static_cast<float>(floor_of(45 * bench.bias - 112.5f));
    }
}

// ---- Keys -------------------------------------------------------------------------------

bool offers(Comparator kind, int item) {
    if (item == ItemR3 || item == ItemR5) return kind == Comparator::Hysteresis;
    return item == ItemAmplitude0 || item == ItemFrequency0 || item == ItemBias || item == ItemNoise;
}

void select_or_step(OpAmpLesson& lesson, Comparator kind, const KeyPress& key) {
    OpAmpBench& bench = lesson.bench;
    const int d = key.digit();
    // The item numbers of R3 and R5 equal their digits, so the digit is stored directly as the
    // selection. On the non-inverting screen both keys leave the selection alone.
    if (d == 3 || d == 5) {
        if (kind == Comparator::Hysteresis) {
            bench.selected_item = d;
            bench.channel = 0;
        }
        return;
    }
    switch (key.upper()) {
        case 'V': bench.selected_item = ItemAmplitude0; return;
        case 'F': bench.selected_item = ItemFrequency0; return;
        case 'B': bench.selected_item = ItemBias; return;
        case 'N': bench.selected_item = ItemNoise; return;
        default: break;
    }
    if (!is_value_key(key) || !offers(kind, bench.selected_item)) return;
    switch (bench.selected_item) {
        case ItemR3:
        case ItemR5: {
            int& slot = bench.resistor_slot[static_cast<std::size_t>(bench.selected_item)];
            slot = step_list_index(slot, key, ListKind::Resistor);
            break;
        }
        case ItemAmplitude0: {
            TriangleGenerator& generator = bench.generator[0];
            // The limit of 2.5 lets the input span 0 V to 5 V. Its peak would then be 112.5
            // pixels, which the sweep clamps to 110.
            generator.amplitude = clamped(generator.amplitude + value_key_change(key, 0.05f, 0.5f), 0, 2.5f);
            break;
        }
        case ItemFrequency0: step_frequency(bench, 0, key, 22); break;
        case ItemBias: {
            const bool fine = kind == Comparator::Hysteresis;
            bench.bias = clamped(bench.bias + value_key_change(key, fine ? 0.05f : 0.1f, fine ? 0.5f : 1), 0, 5);
            break;
        }
        case ItemNoise:
            bench.noise = static_cast<int>(
                clamped(static_cast<float>(bench.noise) + value_key_change(key, 1, 10), 0, HighestNoise));
            break;
        default: break;
    }
}

// ---- The sweep ------------------------------------------------------------------------

float switched_output(const ComparatorScreen& comparator, int v, float previous) {
    if (comparator.kind == Comparator::NonInverting)
        return static_cast<float>(v) > comparator.threshold ? HighOutput : LowOutput;
    float o = previous;
    if (static_cast<float>(v) > comparator.high_threshold) o = LowOutput;
    if (static_cast<float>(v) < comparator.low_threshold) o = HighOutput;
    return o;
}

// Covers exactly the columns that erase_sweep_columns clears. With the bias held to 0 to 5 V the
// line lies between y = 71.5 and 296.5 before rounding, so the next sweep's erasing removes it.
void draw_reference_line(Screen& s, float y, Colour colour) {
    draw_line(s, InputScopeLeft + 1, pixel_of(y), InputScopeLeft + SweepColumns, pixel_of(y), colour);
}

void draw_sweep(Screen& s, OpAmpBench& bench, ComparatorScreen& comparator) {
    const bool hysteresis = comparator.kind == Comparator::Hysteresis;
    // Every sweep starts at the same phase; the direction of travel stays.
    const float start_phase = hysteresis ? 45.0f : -32.0f;
    TriangleGenerator& generator = bench.generator[0];
    for (TriangleGenerator& each : bench.generator) each.phase = start_phase;
    // This extra step brings the sample up to date with the current amplitude before the first
    // column is plotted; the phases are then put back so that the step is not counted.
    advance(generator);
    for (TriangleGenerator& each : bench.generator) each.phase = start_phase;

    // With hysteresis the sweep starts at the positive peak, where an inverting output is low; it
    // stays low if the input never falls below the low level. The non-inverting screen uses this
    // value just to place the connector, as its first column decides the output afresh.
    float o = hysteresis ? LowOutput : bench.last_output;
    move_output_connector(s, comparator.output, o);
    TracePen out{OutputScopeLeft + 1, pixel_of(OutputCentreY - bench.last_output)};
    TracePen in{InputScopeLeft + 1, pixel_of(InputCentreY - generator.sample)};
    const Colour colour = trace_colour(bench, 0);
    erase_sweep_columns(s, InputScopeLeft, 69, 299);
    erase_sweep_columns(s, OutputScopeLeft, OutputCentreY - 69, OutputCentreY + 69);
    for (int i = 1; i <= SweepColumns; ++i) {
        // The random part is centred on zero: a noise of 10 moves the sample by up to 5 pixels
        // either way.
        const float noisy = (random_unit(s) - 0.5f) * static_cast<float>(bench.noise) + generator.sample;
        const int v = std::clamp(floor_of(noisy), -InputLimit, InputLimit);
        advance(generator);
        // The output is decided from the noisy, clamped value that is plotted, so each switch
        // matches the trace on the input scope.
        o = switched_output(comparator, v, o);
        draw_trace_column(s, in, InputScopeLeft + i, InputCentreY - v, colour);
        draw_trace_column(s, out, OutputScopeLeft + i, pixel_of(OutputCentreY - o), LightGreen);
    }
    bench.last_output = o;

    // Drawn after the loop so that the lines lie on top of the trace; the erasing before it would
    // have wiped them.
    if (hysteresis) {
        draw_reference_line(s, InputCentreY - comparator.high_threshold, LightCyan);
        draw_reference_line(s, InputCentreY - comparator.low_threshold, LightRed);
    } else {
        // The level of an input equal to the unrounded threshold.
        draw_reference_line(s, 296.5f - 45 * bench.bias, LightCyan);
    }
    // The pen still holds the last plotted point, so the lead joins the trace where it ends.
    move_input_connector(s, comparator.input, in.y);
}

// Must run before the first refresh_readouts, which prints the cycle text stored here and colours
// the selected item.
void set_starting_values(OpAmpBench& bench) {
    bench.noise = 0;
    TriangleGenerator& generator = bench.generator[0];
    generator.amplitude = 0.5f;
    generator.step = 2;
    bench.cycle_text[0] = cycle_text(generator.step);
    bench.selected_item = ItemBias;
}

void run_comparator(Screen& s, OpAmpLesson& lesson, Comparator kind) {
    OpAmpBench& bench = lesson.bench;
    prepare_opamp_topic(s, lesson);
    bench.channel = 1;
    bench.bias = 2.5f;
    if (kind == Comparator::NonInverting) draw_non_inverting_comparator(s);
    else draw_hysteresis_comparator(s, lesson);
    set_starting_values(bench);
    // The input lead comes down at x = 204, where this screen's input wire starts, to that wire's
    // row of 201 or 176. No level is recorded as shown yet.
    ComparatorScreen comparator{kind, 0, 0, 0, {204, kind == Comparator::NonInverting ? 201 : 176, {}}, {}};
    refresh_readouts(s, lesson, comparator);
    draw_sweep(s, bench, comparator);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.upper() == 'M' || key.empty()) return;
        // "S" goes straight to a new sweep with the levels and colours of the last refresh. Any
        // other key, even one that changes nothing, also ends in a new sweep.
        if (key.upper() != 'S') {
            select_or_step(lesson, kind, key);
            refresh_readouts(s, lesson, comparator);
        }
        draw_sweep(s, bench, comparator);
    }
}

}  // namespace

void run_non_inverting_comparator(Screen& s, OpAmpLesson& lesson) {
    run_comparator(s, lesson, Comparator::NonInverting);
}
void run_hysteresis_comparator(Screen& s, OpAmpLesson& lesson) { run_comparator(s, lesson, Comparator::Hysteresis); }

}  // namespace vlab
