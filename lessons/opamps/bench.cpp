/*
 * Holds what the op-amp topics have in common: the circuit parts, the triangle generators, the
 * readout texts, the value keys and the scope drawing. build_opamp_tables must run first, because
 * it loads the value lists and captures the symbol blocks that later calls read.
 * prepare_opamp_topic then gives a topic a fresh screen with default resistors, on which
 * draw_parts places blocks and wires. While a topic runs, its state lives in OpAmpBench: the keys
 * change slots, amplitudes, steps and bias there, and the text and colour functions turn them into
 * what is shown.
 */
#include "bench.h"

#include <cmath>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/symbols/opamp.h"
#include "../../common/symbols/resistor.h"

namespace vlab {

namespace {

// Entry 0 is a filler, so that resistor numbers index the table directly. R1 to R4 and R6 share
// one slot, so R2/R1 and R2/R6 start at 1 and the R3, R4 divider at 2.5 V.
constexpr int DefaultSlots[8] = {0, 97, 97, 97, 97, 109, 97, 121};

// The resistor blocks' strokes, from the first lead's end.
constexpr ZigzagPoint HorizontalResistorOutline[] = {
    {0, 0}, {11, 0}, {15, -8}, {23, 8}, {31, -8}, {39, 8}, {47, -8}, {51, 0}, {62, 0},
};
// The first number runs along the resistor and the second across it. A swing of 8 either side of
// the middle line at 11 stays within the block's width of 22.
constexpr ZigzagPoint VerticalResistorOutline[] = {
    {0, 0}, {8, 0}, {12, 8}, {20, -8}, {28, 8}, {36, -8}, {44, 8}, {48, 0}, {56, 0},
};

// The symbol is drawn on the screen and then captured with its background, so the area must be
// blank. Placed at (274, 165), its leads lie at y 165 + 11 = 176 and end at x 336; R1Wires carry
// on from x 337.
PixelBlock make_horizontal_resistor(Screen& s, int x, int y) {
    draw_zigzag(s, x, y + 11, HorizontalResistorOutline, Orientation::Horizontal, White);
    return capture_block(s, x, y, x + 62, y + 22);
}

PixelBlock make_vertical_resistor(Screen& s, int x, int y) {
    draw_zigzag(s, x + 11, y, VerticalResistorOutline, Orientation::Vertical, White);
    return capture_block(s, x, y, x + 22, y + 56);
}

// The leads lie 7 rows down, so C1 at (228, 169) meets the wire at y 176; its right lead ends at x
// 264 and R1Wires begin at 265.
PixelBlock make_capacitor(Screen& s, int x, int y) {
    fill_box(s, x + 14, y, x + 19, y + 14, White);
    fill_box(s, x + 23, y, x + 28, y + 14, White);
    draw_line(s, x + 2, y + 7, x + 14, y + 7, White);
    draw_line(s, x + 28, y + 7, x + 36, y + 7, White);
    return capture_block(s, x, y, x + 36, y + 14);
}

void set_default_resistors(OpAmpBench& bench) {
    for (int n = 1; n <= 7; ++n) bench.resistor_slot[static_cast<std::size_t>(n)] = DefaultSlots[n];
}

// The white keys are printed over the cyan line, so their columns depend on its spacing: the text
// starts in column 3 with 11 blanks, which puts "F" in column 14.
void print_legend(Screen& s) {
    print_runs(s, 2, 3,
               {{"           F = FREQ   V = VOLTS   ", LightCyan}, {"NUMERALS = RESISTORS   + - * / = VALUES", LightCyan}});
    print_at(s, 2, 14, "F", White);
    print_at(s, 2, 25, "V", White);
    print_at(s, 2, 37, "NUMERALS", White);
    print_at(s, 2, 60, "+ - * /", White);
}

constexpr FixedText BenchTexts[] = {
    {9, 54, LightCyan, "4V"},
    {19, 54, LightCyan, "1V"},
    {3, 27, LightCyan, "VALUE CHANGEABLE WHEN YELLOW"},
    {23, 3, White, "M "},
    {23, 5, LightCyan, "= MENU"},
};

// The op-amp's texts, then its triangle (filled around the "-" and "+").
constexpr FixedText OpAmpTexts[] = {
    {12, 48, LightCyan, "+5V"},
    {16, 49, LightCyan, "0V"},
    {13, 46, White, "-"},
    {15, 46, White, "+"},
};
constexpr int OpAmpX = 356, OpAmpY = 161;

void draw_scopes(Screen& s) {
    draw_box(s, 14, 34, 194, 302, White);
    draw_box(s, 445, 34, 625, 302, White);
    // The 4 V and 1 V lines are 140 pixels apart, about 47 a volt, which is the scale
    // bias_offset_of uses. The 139 rows between them equal the height that an output sweep erases.
    draw_line(s, 441, 119, 625, 119, LightRed);  // the 4 V level
    draw_line(s, 441, 259, 625, 259, LightRed);  // the 1 V level
}

constexpr Wire C1Wires[] = {{204, 176, 230, 176}};
constexpr Wire C2Wires[] = {{204, 134, 230, 134}};
constexpr Wire C3Wires[] = {{204, 201, 230, 201}, {264, 201, 355, 201}};
constexpr Wire R1Wires[] = {{265, 176, 274, 176}, {337, 176, 355, 176}};
// The feedback path: from the junction at (339, 134) through R2 to x 419, then down to the output
// lead at y 189.
constexpr Wire R2Wires[] = {{339, 135, 339, 176}, {339, 134, 344, 134}, {407, 134, 419, 134}, {419, 134, 419, 189}};
constexpr Wire R3Wires[] = {{337, 201, 355, 201}, {268, 201, 274, 201}};
constexpr Wire R4Wires[] = {{339, 201, 339, 244}, {339, 301, 339, 312}};
// R5 leads from just below the output lead at x 415 back to the "+" junction at (339, 201).
constexpr Wire R5Wires[] = {{339, 243, 344, 243}, {339, 243, 339, 201}, {407, 243, 415, 243}, {415, 243, 415, 190}};
// The last piece lies on top of R2's left wire, through which this input reaches the "-" junction
// at y 176.
constexpr Wire R6Wires[] = {{265, 134, 274, 134}, {337, 134, 339, 134}, {339, 134, 339, 148}};

}  // namespace

const CircuitPart C1Part{PartShape::Capacitor, 228, 169, C1Wires, "C1", 12, 31};
const CircuitPart C2Part{PartShape::Capacitor, 228, 127, C2Wires, "C2", 9, 31};
const CircuitPart C3Part{PartShape::Capacitor, 228, 194, C3Wires, "C3", 16, 31};
// No label here: print_name_plate prints a resistor's name with its value and colour, both of
// which change while the topic runs.
const CircuitPart R1Part{PartShape::HorizontalResistor, 274, 165, R1Wires, nullptr, 0, 0};
const CircuitPart R2Part{PartShape::HorizontalResistor, 344, 123, R2Wires, nullptr, 0, 0};
const CircuitPart R3Part{PartShape::HorizontalResistor, 274, 190, R3Wires, nullptr, 0, 0};
const CircuitPart R4Part{PartShape::VerticalResistor, 328, 245, R4Wires, "0V", 23, 43};
const CircuitPart R5Part{PartShape::HorizontalResistor, 344, 232, R5Wires, nullptr, 0, 0};
const CircuitPart R6Part{PartShape::HorizontalResistor, 274, 123, R6Wires, nullptr, 0, 0};

// The sign of step is the direction of travel, and turning round means negating it. A caller that
// wants the speed has to take the absolute value.
float advance(TriangleGenerator& generator) {
    generator.phase += generator.step;
    if (generator.rule == PeakRule::Held) {
        // Held peaks stop at exactly 45: with a step of 10, phase 40 becomes 45 and then 35. With
        // > instead of >=, a phase landing exactly on 45 would stay there for a second sample.
        if (std::fabs(generator.phase) >= 45) {
            generator.phase = std::copysign(45.0f, generator.phase);
            generator.step = -generator.step;
        }
        generator.sample = clamped(generator.phase * generator.amplitude, -115, 115);
    } else {
        // Here the peak may overshoot: with a step of 5, phase 45 goes on to 50, and an amplitude
        // of 0.5 gives a sample of 25. The turned step then leads back to 45, which relies on the
        // step keeping its size while the phase is outside.
        if (std::fabs(generator.phase) > 45) generator.step = -generator.step;
        generator.sample = generator.phase * generator.amplitude;
    }
    return generator.sample;
}

std::array<std::string, 51> make_volt_labels() {
    std::array<std::string, 51> labels{};
    labels[0] = "0.0V";
    for (int i = 1; i <= 50; ++i) {
        const float value = static_cast<float>(i) / 10;
        // Drops the blank in front of a positive number. Entry 5 then becomes "0.5V", and entry 20
        // gets its missing decimal and becomes "2.0V".
        std::string text = number_text(value).substr(1);
        if (value < 1) text = "0" + text;
        if (i % 10 == 0) text += ".0";
        labels[static_cast<std::size_t>(i)] = text + "V";
    }
    return labels;
}

void build_opamp_tables(Screen& s, OpAmpLesson& lesson) {
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short, &lesson.capacitors, LabelForm::Short);
    lesson.volt_labels = make_volt_labels();
    set_default_resistors(lesson.bench);
    // Set once here and not in prepare_opamp_topic, so the selection carries over from one topic
    // to the next.
    lesson.bench.selected_item = ItemR2;
    lesson.blocks.horizontal_resistor = make_horizontal_resistor(s, 168, 66);
    lesson.blocks.vertical_resistor = make_vertical_resistor(s, 160, 147);
    lesson.blocks.capacitor = make_capacitor(s, 76, 42);
    // Removes the symbols drawn for capturing; from here on only the stored blocks are needed.
    clear_work_area(s);
}

void prepare_opamp_topic(Screen& s, OpAmpLesson& lesson) {
    set_default_resistors(lesson.bench);
    set_colour(s, LightCyan);
    clear_work_area(s);
    print_legend(s);
    print_fixed_texts(s, BenchTexts);
    draw_scopes(s);
    print_fixed_texts(s, OpAmpTexts);
    draw_opamp_triangle(s, OpAmpX, OpAmpY, White, LightRed);
    draw_opamp_supply_leads(s, OpAmpX, OpAmpY, White);
    draw_line(s, 405, 189, 440, 189, White);  // the output lead
    lesson.bench.channel = 1;
}


// All blocks first, so that no block covers a wire drawn before it.
void draw_parts(Screen& s, const OpAmpBlocks& blocks, std::span<const CircuitPart* const> parts) {
    for (const CircuitPart* part : parts) {
        // A shape outside these three gets no block, but its wires and label are still drawn
        // below.
        const PixelBlock* block = part->shape == PartShape::Capacitor            ? &blocks.capacitor
                                  : part->shape == PartShape::HorizontalResistor ? &blocks.horizontal_resistor
                                  : part->shape == PartShape::VerticalResistor   ? &blocks.vertical_resistor
                                                                                 : nullptr;
        if (block) put_block(s, part->x, part->y, *block, PutAction::Overwrite);
    }
    for (const CircuitPart* part : parts) {
        draw_wires(s, part->wires, White);
        if (part->label) print_at(s, part->label_row, part->label_column, part->label, LightCyan);
    }
}

void draw_junction_dots(Screen& s, const OpAmpBlocks& blocks, std::span<const DotPlace> dots) {
    // Merged rather than overwritten, so the wires around a dot remain visible.
    for (const DotPlace& dot : dots) put_block(s, dot.x, dot.y, blocks.junction_dot, PutAction::Merge);
}


namespace {
// The list entry of resistor n (1..7); the index is held within the list.
const ValueEntry& resistor_entry(const OpAmpLesson& lesson, int n) {
    const int slot = lesson.bench.resistor_slot[static_cast<std::size_t>(n < 1 ? 1 : n > 7 ? 7 : n)];
    return lesson.resistors.entries[static_cast<std::size_t>(slot < 1 ? 1 : slot > ResistorEntries ? ResistorEntries : slot)];
}
}  // namespace

float resistor_value(const OpAmpLesson& lesson, int n) { return resistor_entry(lesson, n).value; }

void set_item_colours(OpAmpBench& bench) {
    for (int item = 1; item <= LastItem; ++item)
        bench.item_colour[static_cast<std::size_t>(item)] =
            item >= ItemAmplitude0 && item <= ItemFrequency1 ? LightGreen : LightCyan;
    // Done after the loop, which first returns the previously selected item to its normal colour.
    // A selection outside the range leaves nothing yellow.
    if (bench.selected_item >= 1 && bench.selected_item <= LastItem)
        bench.item_colour[static_cast<std::size_t>(bench.selected_item)] = Yellow;
}

// Combining the colour numbers bit by bit gives yellow if either item is selected: light green is
// 10 and yellow 14, and 10 | 14 = 14.
Colour trace_colour(const OpAmpBench& bench, int g) {
    return colour_of_index(colour_number(bench.item_colour[static_cast<std::size_t>(ItemAmplitude0 + g)]) |
                           colour_number(bench.item_colour[static_cast<std::size_t>(ItemFrequency0 + g)]));
}

std::string rounded_text(float value, int places, const char* unit, bool zero_in_front) {
    const float scale = std::pow(10.0f, static_cast<float>(places));
    const float rounded = static_cast<float>(nearest_whole(value * scale)) / scale;
    std::string text = number_text(rounded);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    // Decided by the rounded value, because a number just below 1 may have become 1 and then needs
    // no zero.
    if (zero_in_front && rounded > 0 && rounded < 1) text = "0" + text;
    return text + unit;
}

std::string readout_text(float value, int places, const char* unit, int width, bool zero_in_front) {
    std::string text;
    // Gives up decimals until the text fits: 1.26 V in 4 columns is first "1.26V", one too long,
    // and then "1.3V". If even the whole number is too wide, the loop ends and fit_left has to
    // deal with it.
    for (int p = places; p >= 0; --p) {
        text = rounded_text(value, p, unit, zero_in_front);
        if (static_cast<int>(text.size()) <= width) break;
    }
    return fit_left(text, width);
}

std::string amplitude_text(float amplitude) {
    // The "0" goes in front by the rounded value, so 0.49999994 shows 1V.
    const float peak_to_peak = static_cast<float>(nearest_whole(amplitude * 200)) / 100;
    return readout_text(peak_to_peak, 2, "V", 4, true);
}

std::string cycle_text(float step) { return readout_text(step, 1, "", 4); }

// From 100 on the fraction is dropped, so the traces use the same whole gain that the readout
// shows. An undefined gain passes through unchanged.
float cut_gain(float gain) { return gain >= 100 ? std::floor(gain) : gain; }

std::string gain_text(float gain, bool keep_blank, int width) {
    // Tested before gain x 10 is formed, which no whole number could hold.
    std::string text = gain > 100000 || std::isnan(gain)
                           ? std::string(" MAX  ")
                           : number_text(static_cast<float>(floor_of(gain * 10)) / 10);
    if (!keep_blank && !text.empty() && text[0] == ' ') text.erase(0, 1);
    return fit_left(text, width);
}

// Twice the amplitude times the gain, held at 3 V, the span between the two scope lines. Amplitude
// 0.5 with gain 2 gives entry 20, "2.0V"; with gain 4 it stops at "3.0V".
std::string output_text(const std::array<std::string, 51>& volt_labels, float amplitude, float gain) {
    float p = static_cast<float>(nearest_whole(amplitude * 20)) / 10 * gain;
    if (!(p < 3)) p = 3;  // also an infinite or undefined product
    int index = nearest_whole(p * 10);
    index = index < 0 ? 0 : index > 50 ? 50 : index;
    return volt_labels[static_cast<std::size_t>(index)];
}

// Pixels above the centre line, which stands for 2.5 V: 2.5 gives 0, while 0 and 5 give -117.5 and
// 117.5.
float bias_offset_of(float bias) { return 47 * bias - 117.5f; }

// Resistor numbers double as item numbers, so n also picks the colour. Only the value lookup holds
// n within 1 to 7; the colour lookup needs a valid n from the caller.
void print_name_plate(Screen& s, const OpAmpLesson& lesson, int n, int row, int column) {
    const std::string text = "R" + std::to_string(n) + " " + resistor_entry(lesson, n).label;
    print_at(s, row, column, text, lesson.bench.item_colour[static_cast<std::size_t>(n)]);
}

// An undefined value fails both comparisons and comes back as it is, so a caller that may have one
// must test for it first.
float clamped(float value, float lowest, float highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

float value_key_change(const KeyPress& key, float small, float large) {
    switch (key.character()) {
        case '+': return small;
        case '-': return -small;
        case '*': return large;
        case '/': return -large;
        default: return 0;
    }
}

bool is_value_key(const KeyPress& key) {
    const char c = key.character();
    return c == '+' || c == '-' || c == '*' || c == '/';
}

void step_frequency(OpAmpBench& bench, int g, const KeyPress& key, float highest) {
    TriangleGenerator& generator = bench.generator[static_cast<std::size_t>(g)];
    // The step is negative while the wave falls, so the change is applied to its size; otherwise
    // "+" would slow a falling wave. The lower limit of 0.1 keeps the generator moving.
    generator.step = clamped(std::fabs(generator.step) + value_key_change(key, 0.1f, 1), 0.1f, highest);
    bench.cycle_text[static_cast<std::size_t>(g)] = cycle_text(generator.step);
    // A phase left beyond 45 could not get back inside with a smaller step and would turn round at
    // each advance. Resetting both generators also starts them together again.
    for (TriangleGenerator& each : bench.generator) each.phase = 0;
}

int pixel_of(float coordinate) { return nearest_whole(coordinate); }

float clip_output(float o) {
    // An infinite gain times a zero sample is undefined and is drawn on the centre line; an
    // infinite output is simply clamped.
    if (std::isnan(o)) return 0;
    return clamped(o, -OutputClip, OutputClip);
}

void erase_sweep_columns(Screen& s, int left, int y1, int y2) {
    // Covers the columns left + 1 to left + SweepColumns, the same ones the sweep loops draw, so
    // the frame of the scope stays intact.
    fill_box(s, left + 1, y1, left + SweepColumns, y2, Black);
}

// Joins the previous point to the new one, so steep parts show no gaps. The pen must be set to a
// starting point before the first column.
void draw_trace_column(Screen& s, TracePen& pen, int x, int y, Colour colour) {
    draw_line(s, pen.x, pen.y, x, y, colour);
    pen = {x, y};
}

namespace {
// One pixel right of the input scope's frame at x 194, so erasing a connector in black leaves the
// frame whole.
constexpr int ConnectorStartX = 195;
void draw_input_connector_at(Screen& s, const InputConnector& connector, int y, Colour colour) {
    draw_line(s, ConnectorStartX, y, connector.x, y, colour);
    draw_line(s, connector.x, y, connector.x, connector.wire_y, colour);
}
}  // namespace

void erase_input_connector(Screen& s, const InputConnector& connector) {
    // Retraces the old lines in black, which works as long as x and wire_y have not changed since
    // they were drawn.
    if (connector.shown_y) draw_input_connector_at(s, connector, *connector.shown_y, Black);
}

void draw_input_connector(Screen& s, InputConnector& connector, int y) {
    draw_input_connector_at(s, connector, y, LightGreen);
    connector.shown_y = y;
}

void move_input_connector(Screen& s, InputConnector& connector, int y) {
    erase_input_connector(s, connector);
    draw_input_connector(s, connector, y);
}

// Runs from beside the scope's frame to x 440, where the output lead ends, and then along that
// column to the centre line. The old path is erased before the new one is drawn, since both share
// that column.
void move_output_connector(Screen& s, OutputConnector& connector, float o) {
    if (connector.shown_y) {
        draw_line(s, 444, *connector.shown_y, 440, *connector.shown_y, Black);
        draw_line(s, 440, *connector.shown_y, 440, OutputCentreY, Black);
    }
    const int y = pixel_of(OutputCentreY - o);
    draw_line(s, 444, y, 440, y, LightGreen);
    draw_line(s, 440, y, 440, OutputCentreY, LightGreen);
    connector.shown_y = y;
}

}  // namespace vlab
