/*
 * Draws a screen on which an XOR gate switches one segment of an LCD digit, then keeps it live
 * until Enter or M. The fixed parts (panel, texts, gate, wires, truth tables) are drawn once, the
 * panel first because drawing it clears the work area. A loop then polls the keyboard and the
 * clock, changes the two bits held in the caller's state and redraws just the levels, markers and
 * segment that depend on them.
 */
#include "lcd.h"

#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/symbols/gates.h"

namespace vlab {

namespace {

constexpr Colour WireColour = Yellow;
constexpr Colour GateFill = Cyan;
constexpr Colour SegmentOff = LightGrey;
constexpr Colour SegmentOn = White;

struct Box {
    int x1, y1, x2, y2;
};

// The "8" drawn at its working place, before it is captured.
constexpr Box WorkingDigit[] = {{128, 98, 172, 105},  {176, 100, 184, 155}, {176, 159, 184, 215},
                                {128, 210, 172, 217}, {116, 159, 124, 215}, {116, 100, 124, 155},
                                {128, 154, 172, 160}};
// Segment A of the digit once it is put on the panel: the segment the gate
// drives.
constexpr Box DrivenSegment = {336, 168, 380, 175};

// A light-cyan terminal dot.
void draw_terminal(Screen& s, int x, int y) {
    // The fill stops only at light grey, so it paints over the end of the wire inside the dot; the
    // outline takes the dot's own colour afterwards.
    draw_circle(s, x, y, 3, LightGrey);
    flood_fill(s, x, y, LightCyan, LightGrey);
    draw_circle(s, x, y, 3, LightCyan);
}

void draw_lcd_panel(Screen& s) {
    for (const Box& b : WorkingDigit) fill_box(s, b.x1, b.y1, b.x2, b.y2, SegmentOff);
    const PixelBlock digit = capture_block(s, 114, 96, 186, 218);
    clear_work_area(s);
    // The block moves by (208, 70), from (114, 96) to (322, 166). That takes the first box of
    // WorkingDigit from (128, 98) to (336, 168), the corner of DrivenSegment, so a change to
    // either place must be carried into the other.
    put_block(s, 322, 166, digit, PutAction::Toggle);
    draw_box(s, 306, 158, 410, 297, LightGrey);
    // Light grey bounds the fill, so the segments keep their off colour, and the frame can turn
    // white only once the fill is done. The fill gets inside the 8 through the gaps between its
    // segments.
    flood_fill(s, 307, 159, DarkGrey, LightGrey);
    draw_box(s, 306, 158, 410, 297, White);
}

void print_lcd_texts(Screen& s) {
    print_at(s, 2, 23, "LCD DISPLAYS - BASIC PRINCIPLE", LightCyan);
    print_runs(s, 3, 21,
               {{"MENU ", LightCyan}, {"<M>   ", Yellow}, {"SEGMENT LOGIC ON/OFF ", LightCyan}, {"<+>", Yellow}});
    print_at(s, 5, 42, "LCD SEGMENTS ARE ON ONLY WHEN THE", LightGreen);
    print_at(s, 6, 42, "LOGIC OF THE SEGMENT DOES NOT EQUAL");
    print_at(s, 7, 42, "THE LOGIC OF THE BACKPLANE");
    print_at(s, 9, 48, "'INTELLIGENT' LCDS HAVE THEIR");
    print_at(s, 10, 48, " OWN INTERNAL OSCILLATOR");
    print_at(s, 12, 54, "THERE ARE ALSO SPECIAL");
    print_at(s, 13, 54, "LCD DRIVING CHIPS");
    print_at(s, 16, 3, "LCD BACKPLANES");
    print_at(s, 17, 3, "TYPICALLY OSCILLATE");
    print_at(s, 18, 3, "AT ABOUT 30Hz TO 50Hz");
    print_at(s, 20, 3, "EACH SEGMENT NEEDS");
    print_at(s, 21, 3, "ITS CONTROL LOGIC BUT");
    print_at(s, 22, 3, "THE BACKPLANE IS COMMON");
    print_at(s, 23, 3, "TO ALL SEGMENTS");
    print_at(s, 24, 20, "LCD SEGMENTS (AND PIXELS) MUST NEVER BE CONTROLLED BY DC", Yellow);
}

void draw_gate_and_wires(Screen& s) {
    // The OR-family body and the second back arc of XOR.
    draw_or_outline(s, 200, 151, GateFill);
    draw_extra_back_arc(s, 200, 151);
    draw_line(s, 170, 119, 208, 119, WireColour);
    draw_line(s, 170, 147, 208, 147, WireColour);
    draw_line(s, 174, 147, 174, 182, WireColour);
    draw_line(s, 174, 182, 312, 182, WireColour);
    draw_terminal(s, 314, 182);
    draw_line(s, 254, 133, 276, 133, WireColour);
    // The output wire breaks off between x 276 and 308 to leave room for the letter Y and its
    // level, printed in columns 36 and 38.
    draw_line(s, 308, 133, 358, 133, WireColour);
    draw_line(s, 358, 133, 358, 167, WireColour);
    draw_terminal(s, 358, 166);
    print_at(s, 9, 21, "A", Yellow);
    print_at(s, 10, 36, "Y");
    print_at(s, 11, 21, "B");
    print_at(s, 7, 26, "XOR GATE", LightCyan);
    print_at(s, 20, 26, "XOR GATE");
    print_at(s, 20, 57, "DISPLAY");
    print_at(s, 9, 5, "SEGMENT LOGIC");
    print_at(s, 11, 3, "BACKPLANE LOGIC");
}

void draw_truth_tables(Screen& s) {
    print_at(s, 15, 26, "B  A  Y", Yellow);
    print_at(s, 15, 56, "B  Y  LCD");
    // One set of rows serves both tables because both results are XORs: Y is B xor A, and the LCD
    // column is B xor Y.
    constexpr const char* Inputs[] = {"0  0", "0  1", "1  0", "1  1"};
    constexpr const char* Outputs[] = {"0", "1", "1", "0"};
    for (int i = 0; i < 4; ++i) {
        print_at(s, 16 + i, 26, Inputs[i], White);
        print_at(s, 16 + i, 56, Inputs[i]);
        print_at(s, 16 + i, 32, Outputs[i]);
        print_at(s, 16 + i, 63, Outputs[i]);
    }
    draw_box(s, 192, 196, 264, 266, Yellow);
    draw_line(s, 192, 210, 264, 210, Yellow);
    draw_line(s, 240, 196, 240, 266, Yellow);
    draw_box(s, 432, 196, 520, 266, Yellow);
    draw_line(s, 432, 210, 520, 210, Yellow);
    draw_line(s, 480, 196, 480, 266, Yellow);
}

// Two boxes astride a wire: the upper lit green for a 1, the lower lit red
// for a 0.
void show_level_marker(Screen& s, int x, int upper_y, int level) {
    // The wire's own row, upper_y + 7, lies between the boxes and stays unpainted: with upper_y
    // 112 they cover rows 112 to 118 and 120 to 126 around the wire at 119. The black box puts out
    // the level shown before.
    fill_box(s, x, upper_y, x + 8, upper_y + 6, level ? LightGreen : Black);
    fill_box(s, x, upper_y + 8, x + 8, upper_y + 14, level ? Black : LightRed);
}

void show_lcd_state(Screen& s, const LcdState& state) {
    const int a = state.v & 1;
    // v stays within 0 to 3, so halving it gives 0 or 1.
    const int b = state.v / 2;
    // With y = a xor b, y differs from b exactly when a is 1, so the segment holds steady while
    // the backplane flips: v = 1 gives b 0 and y 1, v = 3 gives b 1 and y 0, and it is lit both
    // times.
    const int y = a ^ b;
    print_at(s, 9, 19, a ? "1" : "0", White);
    print_at(s, 11, 19, b ? "1" : "0");
    print_at(s, 10, 38, y ? "1" : "0");
    show_level_marker(s, 178, 112, a);
    show_level_marker(s, 178, 140, b);
    show_level_marker(s, 260, 126, y);
    // The segment shows while its drive differs from the backplane.
    fill_box(s, DrivenSegment.x1, DrivenSegment.y1, DrivenSegment.x2, DrivenSegment.y2,
             y != b ? SegmentOn : SegmentOff);
    // The dot reaches down to row 169 and the segment starts at row 168, so filling the segment
    // cuts into the dot, which therefore comes last.
    draw_terminal(s, 358, 166);
}

}  // namespace

void run_lcd_principle(Screen& s, LcdState& state) {
    draw_lcd_panel(s);
    print_lcd_texts(s);
    draw_gate_and_wires(s);
    draw_truth_tables(s);
    set_colour(s, White);
    std::string seconds_seen = time_of_day_text(s);
    show_lcd_state(s, state);
    // Polling instead of waiting for a key lets the backplane flip while no key is pressed.
    while (s.backend) {
        const KeyPress key = poll_key(s);
        if (key == KeyEnter || key.upper() == 'M') return;
        bool changed = false;
        if (const std::string now = time_of_day_text(s); now != seconds_seen) {
            // Adding 2 under the mask flips bit 1 and leaves the segment logic in bit 0 alone: 1
            // becomes 3, then 1 again.
            state.v = (state.v + 2) & 3;  // the backplane inverts once a second
            seconds_seen = now;
            changed = true;
        }
        if (key.character() == '+') {
            state.v ^= 1;
            changed = true;
        }
        if (changed) show_lcd_state(s, state);
    }
}

}  // namespace vlab
