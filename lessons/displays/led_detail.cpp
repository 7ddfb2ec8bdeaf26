#include "led_detail.h"

#include <array>
#include <string>

#include "../../common/frame/frame.h"
#include "../../common/numtext/numtext.h"
#include "../../common/symbols/resistor.h"
#include "../../common/symbols/wires.h"
#include "segments.h"

namespace vlab {

namespace {

// Segments A to G on (1) or off (0), the notes switch, and the two LED
// images the circuit drawing captures.
struct LedDetailState {
    // Kept strictly 0 or 1, because show_segments calculates with these values.
    std::array<int, SegmentCount> on{1, 1, 1, 1, 1, 1, 1};
    int notes = 1;
    PixelBlock lit_led;
    PixelBlock dark_led;
};

constexpr int ColumnSpacing = 32;
constexpr int FirstColumnX = 17;
constexpr int AnodeOffset = 376;  // the common-anode circuit lies this far right
constexpr int LedTop = 169;
constexpr Colour WireColour = LightCyan;

int column_x(int i) { return FirstColumnX + ColumnSpacing * i; }

// A solid light-cyan junction dot.
void draw_led_junction(Screen& s, int x, int y) {
    // The grey ring bounds the flood fill, then takes the fill colour itself.
    draw_circle(s, x, y, 3, LightGrey);
    flood_fill(s, x, y, WireColour, LightGrey);
    draw_circle(s, x, y, 3, WireColour);
}

// One LED of the first column, pointing down, with its two light arrows.
constexpr Wire LedTriangle[] = {{19, 175, 35, 175}, {35, 175, 27, 189}, {27, 189, 19, 175}};
constexpr Wire LightArrows[] = {
    {39, 177, 45, 177}, {45, 177, 41, 173}, {45, 177, 41, 181},
    {39, 187, 45, 187}, {45, 187, 41, 183}, {45, 187, 41, 191},
};

void draw_led(Screen& s, Colour colour) {
    draw_wires(s, LedTriangle, colour);
    flood_fill(s, 28, 177, colour, colour);
    fill_box(s, 19, 189, 35, 191, colour);
    draw_wires(s, LightArrows, colour);
}

// The first column's wire with its resistor: the small resistor's outline
// at four times its width, its leads running on into the wire.
void draw_resistor_column(Screen& s) {
    draw_line(s, 27, 120, 27, 131, WireColour);
    draw_zigzag(s, 27, 131, SmallResistorOutline, Orientation::Vertical, WireColour, 4);
    draw_line(s, 27, 159, 27, 243, WireColour);
}

void draw_led_circuits(Screen& s, LedDetailState& state) {
    draw_resistor_column(s);
    // The dark LED is drawn and captured first; the lit one then covers the same pixels and
    // becomes part of the column that is copied.
    draw_led(s, DarkGrey);
    state.dark_led = capture_block(s, 17, LedTop, 47, 195);
    draw_led(s, LightRed);
    print_at(s, 18, 4, "0V", Yellow);
    print_at(s, 12, 5, "a", LightGreen);
    print_at(s, 15, 5, "k", LightGreen);

    // The resistor, lit LED and "a" and "k" labels must be in place by now, since this block
    // supplies all fourteen columns. It is 33 pixels wide against a spacing of 32, so neighbours
    // overlap by one pixel.
    const PixelBlock column = capture_block(s, 17, 125, 49, 225);
    for (int i = 0; i < SegmentCount; ++i) put_block(s, column_x(i), 125, column, PutAction::Overwrite);
    draw_line(s, 28, 225, 219, 225, WireColour);
    // The last column gets no dot because the rail merely ends there, at x 209 + 10 = 219.
    for (int i = 0; i < SegmentCount - 1; ++i) draw_led_junction(s, column_x(i) + 10, 225);

    for (int i = 0; i < SegmentCount; ++i) put_block(s, column_x(i) + AnodeOffset, 125, column, PutAction::Overwrite);
    draw_line(s, 404, 125, 595, 125, WireColour);
    draw_line(s, 595, 125, 595, 111, WireColour);
    print_at(s, 8, 74, "+V", Yellow);
    // Here the first column is the free end of the rail, so the dots start at the second; the
    // supply joins at the last one, x 595.
    for (int i = 1; i < SegmentCount; ++i) draw_led_junction(s, column_x(i) + AnodeOffset + 10, 125);

    // The first column still shows the lit LED, so the same rectangle as for the dark image now
    // yields the lit one.
    state.lit_led = capture_block(s, 17, LedTop, 47, 195);

    print_at(s, 6, 5, "COMMON CATHODE DISPLAY", LightCyan);
    print_at(s, 6, 53, "COMMON ANODE DISPLAY", LightCyan);
    print_at(s, 8, 4, "A   B   C   D   E   F   G", LightGreen);
    print_at(s, 18, 51, "A   B   C   D   E   F   G", LightGreen);
    print_at(s, 9, 4, "1   1   1   1   1   1   1", Yellow);
    print_at(s, 17, 51, "1   1   1   1   1   1   1", Yellow);
    print_at(s, 18, 4, "0V", Yellow);
    print_at(s, 8, 74, "+V", Yellow);
}

constexpr const char* NotesRows[] = {
    "COMMON CATHODE SEGMENTS TURNED ON BY LOGIC 1 (+V)",
    "COMMON ANODE SEGMENTS TURNED ON BY LOGIC 0 (0V)",
    "RESISTOR VALUES CALCULATED AS FOR SINGLE LEDS",
    "NEVER REPLACE THE 7 RESISTORS WITH A SINGLE RESISTOR IN THE COMMON LINE -",
    "THE TOTAL CURRENT VARIES WITH THE NUMBER OF 'ON' SEGMENTS AND THE SEGMENT",
    "BRILLIANCE WILL CHANGE ACCORDINGLY IF JUST A SINGLE RESISTOR IS USED",
};

// In light cyan when shown; in colour 0, which erases them, when hidden.
void show_led_notes(Screen& s, int notes) {
    // The six notes fill rows 19 to 24; the loop bound has to match the number of strings in
    // NotesRows.
    for (int i = 0; i < 6; ++i) print_at(s, 19 + i, 4, NotesRows[i], notes ? LightCyan : Black);
}

// The level each segment line needs: logic 1 lights a common-cathode
// segment, logic 0 a common-anode one.
void show_segments(Screen& s, const LedDetailState& state) {
    for (int i = 0; i < SegmentCount; ++i) {
        const int on = state.on[static_cast<std::size_t>(i)];
        const int column = 4 * (i + 1);
        print_at(s, 9, column - 1, number_text(static_cast<float>(on)), Yellow);
        print_at(s, 17, column + 46, number_text(static_cast<float>(1 - on)), Yellow);
        const PixelBlock& led = on ? state.lit_led : state.dark_led;
        put_block(s, column_x(i), LedTop, led, PutAction::Overwrite);
        put_block(s, column_x(i) + AnodeOffset, LedTop, led, PutAction::Overwrite);
        draw_large_segment(s, i, on ? LightRed : DarkGrey, on ? LightGreen : LightGrey);
    }
}

// The segment a letter key switches (0 = A .. 6 = G), or -1.
int segment_of_key(const KeyPress& key) {
    const char c = key.upper();
    return c >= 'A' && c <= 'G' ? c - 'A' : -1;
}

}  // namespace

void run_led_detail(Screen& s) {
    LedDetailState state;
    clear_work_area(s);
    print_at(s, 2, 26, "7-SEGMENT LED DISPLAY DETAIL", Yellow);
    print_at(s, 3, 22, "CONTROLS: A-G    MENU - PRESS <ENTER> ", LightGreen);
    print_at(s, 4, 32, "N = NOTES ON/OFF", LightGreen);
    set_colour(s, Yellow);
    show_led_notes(s, state.notes);
    draw_led_circuits(s, state);
    show_segments(s, state);
    for (;;) {
        const KeyPress key = wait_key(s);
        // An empty key ends the topic just as Enter does.
        if (key.empty() || key == KeyEnter) return;
        if (key.upper() == 'N') {
            state.notes = 1 - state.notes;
            show_led_notes(s, state.notes);
        } else if (const int i = segment_of_key(key); i >= 0) {
            // Flips 1 to 0 and back. All seven segments are then repainted from the state, not
            // just the one switched.
            state.on[static_cast<std::size_t>(i)] = 1 - state.on[static_cast<std::size_t>(i)];
            show_segments(s, state);
        }
    }
}

}  // namespace vlab
