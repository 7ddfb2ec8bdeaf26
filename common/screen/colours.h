// The 16 standard colours by name, as a type of their own: every drawing and
// text call takes a Colour, so a bare number cannot stand for one. Index 0
// shows the background colour in force, so drawing in Black erases to the
// background.
#pragma once

#include <cstdint>

namespace vlab {

enum class Colour : std::uint8_t {
    Black = 0,
    Blue = 1,
    Green = 2,
    Cyan = 3,
    Red = 4,
    Magenta = 5,
    Brown = 6,
    LightGrey = 7,
    DarkGrey = 8,
    LightBlue = 9,
    LightGreen = 10,
    LightCyan = 11,
    LightRed = 12,
    LightMagenta = 13,
    Yellow = 14,
    White = 15,
};
using enum Colour;  // the names stand alone: White, not Colour::White

// The colour's index in the framebuffer and the palette, 0..15.
constexpr int colour_number(Colour c) { return static_cast<int>(c); }
// The colour of a framebuffer index, taken modulo 16 (for indices read back
// from the screen or computed, as the inverse highlight's 15 - c).
constexpr Colour colour_of_index(int index) { return static_cast<Colour>(index & 15); }
// The inverse colour, as the inverse-colour highlight shows it.
constexpr Colour inverse_of(Colour c) { return colour_of_index(15 - colour_number(c)); }

constexpr const char* colour_name(Colour c) {
    constexpr const char* Names[16] = {"Black",    "Blue",      "Green",      "Cyan",
                                       "Red",      "Magenta",   "Brown",      "LightGrey",
                                       "DarkGrey", "LightBlue", "LightGreen", "LightCyan",
                                       "LightRed", "LightMagenta", "Yellow",  "White"};
    return Names[colour_number(c)];
}

}  // namespace vlab
