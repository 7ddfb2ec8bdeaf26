/*
 * Draws the resistor and dot shapes of the circuit drawings and turns numbers into text. The
 * drawing functions change the screen, while the text functions just return strings built on the
 * shared number formatting.
 */
#include "circuit_parts.h"

#include "../../common/numtext/numtext.h"
#include "../../common/symbols/resistor.h"

namespace vlab {

namespace {
// The zig-zag between the two wires, from the end of the top wire.
constexpr ZigzagPoint CircuitZigzag[] = {{0, 0}, {2, 4}, {6, -4}, {10, 4}, {14, -4}, {18, 4}, {20, 0}};
}  // namespace

void draw_circuit_resistor(Screen& s, int x, int top, Colour colour) {
    draw_line(s, x, top, x, top + 18, colour);
    draw_zigzag(s, x, top + 18, CircuitZigzag, Orientation::Vertical, colour);
    draw_line(s, x, top + 38, x, top + 70, colour);
}

PixelBlock capture_circuit_resistor(const Screen& s, int x, int top) {
    return capture_block(s, x - 8, top, x + 8, top + 56);
}

void draw_tap_dot(Screen& s, int x, int y) {
    // The grey ring is the border that stops the white fill; it is painted white once the fill is
    // done.
    draw_circle(s, x, y, 3, LightGrey);
    flood_fill(s, x, y, White, LightGrey);
    draw_circle(s, x, y, 3, White);
}

std::string printed_number(float value) { return number_text(value) + " "; }

std::string number_field(float value, int width) { return fit_left(number_text_within(value, width), width); }

std::string bare_number_text(float value) {
    const std::string text = number_text(value);
    return text.empty() || text[0] != ' ' ? text : text.substr(1);
}

float power_of_ten(int exponent) {
    float p = 1;
    // At most one loop runs: 2 gives 100, -2 gives about 0.01, and 0 skips both and leaves 1.
    for (int i = 0; i < exponent; ++i) p *= 10;
    for (int i = 0; i > exponent; --i) p /= 10;
    return p;
}

}  // namespace vlab
