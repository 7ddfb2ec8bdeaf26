// Screen, keyboard, clock and random-number services of every lesson.
//
// The Screen is a 640 x 350 framebuffer of colour indices 0..15 with an
// 80 x 25 grid of 8 x 14 text cells (rows and columns counted from 1), the
// colours in force, the text cursor and the drawing pen. Every drawing and
// text operation is portable code over the framebuffer; the platform (a
// window, a headless test run, a browser page) sits behind `Backend` and is
// reached only for presenting, keys, the clock, idling and starting programs.
//
// Contracts that hold for every operation here:
//  - all coordinates are clipped: any point, negative or huge, is safe;
//  - colours are `Colour`s; an optional colour left out (or UseForeground)
//    means "the foreground in force";
//  - texts are code page 437 byte strings (see cp437.h for named characters).
//
// Sections: types; colours and text; lines, boxes, circles, fills;
// turtle drawing; pixel blocks; keys; clock and random numbers; programs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "keys.h"

namespace vlab {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 350;
constexpr int TextRows = 25;
constexpr int TextColumns = 80;
constexpr int CellWidth = 8;
constexpr int CellHeight = 14;
// A drawing colour that may be left out: then the foreground in force.
using ColourOrForeground = std::optional<Colour>;
inline constexpr std::nullopt_t UseForeground = std::nullopt;

// The screen's default circle aspect, vertical over horizontal radius, which
// makes a circle look round on a 4:3 display of 640 x 350 pixels.
constexpr double DefaultAspect = (4.0 / 3.0) * (350.0 / 640.0);

class Backend;

// A captured pixel rectangle; pixels outside the screen were captured as 0.
// A capture keeps at most one screen beyond each edge of the screen: the
// rest was never on it. When the capture's top-left corner lay further out,
// offset_x/offset_y say how far right of and below the put point the kept
// pixels start, so putting the block back at that corner restores exactly
// the on-screen part. Blocks built by hand leave the offsets at 0.
struct PixelBlock {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, width * height indices
    int offset_x = 0;
    int offset_y = 0;
};

// How `put_block` combines a block with the screen.
enum class PutAction {
    Overwrite,  // the block's index
    Merge,      // screen index OR block index
    Inverse,    // 15 minus the block's index
    Toggle,     // screen index XOR block index
};

// Deterministic random sequence (a 64-bit state; same seed, same numbers).
struct RandomState {
    std::uint64_t state = 0x853c49e6748fea9bULL;
};

// The screen of a running program: 224 KB of pixels and the settings in
// force. It is never copied by accident (a copy is copy_screen_into); a
// program has exactly one, owned by whoever runs it.
struct Screen {
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels{};  // colour indices, row by row
    Colour foreground = White;
    Colour background = Black;  // the colour that index 0 shows
    int cursor_row = 1;
    int cursor_column = 1;
    int pen_x = 0;
    int pen_y = 0;
    Colour pen_colour = White;  // colour of the last set_pixel, turtle default
    double turtle_degrees = 0; // "ta" rotation, kept between turtle_draw calls
    RandomState random;
    Backend* backend = nullptr;  // may be null: then keys never come and time stands still
};

// Every pixel and setting of `from` into `to` (the backend pointer too),
// for a test that compares a screen before and after.
void copy_screen_into(Screen& to, const Screen& from);
std::unique_ptr<Screen> copy_screen(const Screen& from);

// ---- Colours and text ------------------------------------------------------

// Foreground colour; with `background` also the colour index 0 shows.
void set_colour(Screen& s, Colour foreground, std::optional<Colour> background = std::nullopt);
// Every pixel to 0 and the text cursor to row 1, column 1.
void clear_screen(Screen& s);
void move_text_cursor(Screen& s, int row, int column);
// Prints text at the cursor in the foreground colour; each character replaces
// its whole cell (unlit pixels 0). Text past column 80 goes on at column 1 of
// the next row; the cursor never goes below row 25 (there is no scrolling).
// print_line then moves the cursor to column 1 of the next row; print_inline
// leaves it behind the text.
void print_line(Screen& s, std::string_view text);
void print_inline(Screen& s, std::string_view text);
// print_inline at (row, column); a colour given becomes the foreground in
// force first, as set_colour would (later prints keep it).
void print_at(Screen& s, int row, int column, std::string_view text, ColourOrForeground colour = UseForeground);
// Shows "? " at the cursor, echoes typed characters (Backspace removes the
// last one; typing stops at the end of the row) until Enter; returns the line.
// Extended keys and other control keys are ignored. Without a backend no key
// can come, and the empty line is returned at once.
std::string read_typed_line(Screen& s);

// ---- Lines, boxes, circles, fills ------------------------------------------

void set_pixel(Screen& s, int x, int y, ColourOrForeground colour = UseForeground);  // also moves the pen
std::optional<Colour> pixel_at(const Screen& s, int x, int y);  // nothing off the screen
// Bresenham's line from (x1, y1) to (x2, y2): one pixel per step along the
// longer axis, the other coordinate rounded to the nearest pixel (an exact
// half away from (x1, y1)). Clipped exactly: far-off ends change nothing
// about the pixels that land on the screen.
void draw_line(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour = UseForeground);
void draw_box(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour = UseForeground);
void fill_box(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour = UseForeground);

struct CircleArc {
    double start = 0;          // radians, counter-clockwise from +x; negative draws a radius
    double end = 0;            // likewise; start == end == 0 means the whole circle
    double aspect = DefaultAspect;  // vertical over horizontal radius
};
// The radius is the horizontal radius when aspect <= 1, else the vertical one.
// The outline is closed (8-connected) so a flood fill inside cannot leak;
// radius 0 is the centre point. An aspect that is not > 0 means the default;
// angles that are not finite count as 0.
void draw_circle(Screen& s, int cx, int cy, int radius, ColourOrForeground colour = UseForeground,
                 const CircleArc& arc = {});
// Paints the 4-connected region around the seed of pixels not in `border`
// with `fill`; it never crosses a border-coloured pixel. No border: the fill.
void flood_fill(Screen& s, int x, int y, ColourOrForeground fill,
                std::optional<Colour> border = std::nullopt);

// ---- Turtle drawing --------------------------------------------------------

// Commands from the pen, with or without blanks between them: u d l r e f g h
// and a length (up, down, right, ..., e up-right, f down-right, g down-left,
// h up-left); "ta" and degrees rotates later moves counter-clockwise; "c" and
// a colour sets the line colour (default: the colour of the last set_pixel).
// The pen ends at the last point. Unknown characters are skipped.
void turtle_draw(Screen& s, std::string_view commands);

// ---- Pixel blocks ----------------------------------------------------------

PixelBlock capture_block(const Screen& s, int x1, int y1, int x2, int y2);
// A block whose pixels are fewer than width * height puts only its whole rows.
void put_block(Screen& s, int x, int y, const PixelBlock& block, PutAction action);
// The inverse-colour highlight of menus, panels and tables: the rectangle
// (corners in any order) captured and put back with Inverse, so every pixel
// of colour c becomes 15 - c. Applying it twice restores the rectangle.
void invert_rectangle(Screen& s, int x1, int y1, int x2, int y2);

// ---- Keys -------------------------------------------------------------------

// Returns at once: the next key, or empty when none waits (the platform may
// then yield briefly, so a waiting key loop costs almost no processor time).
KeyPress poll_key(Screen& s);
// Polls until a key comes, idling between polls like poll_key.
KeyPress wait_key(Screen& s);
// Shows the screen and yields briefly, also while keys wait to be polled;
// for loops that wait on the clock (an animation's steps, a pace), which
// never wait on it without idling.
void idle(Screen& s);

// ---- Clock and random numbers ---------------------------------------------

// Seconds since midnight in ticks of 1/18.2 s.
float seconds_since_midnight(Screen& s);
// "HH:MM:SS", changing each second.
std::string time_of_day_text(Screen& s);
// Waits until the clock has moved on by more than `seconds` (or passed
// midnight), showing the screen meanwhile.
void pause_seconds(Screen& s, float seconds);
// Waits out what is left of `seconds` since `start` (a seconds_since_midnight
// reading), as pause_seconds does; nothing when that much has passed or the
// clock has passed midnight since. Paces a loop's steps by the clock.
void pause_rest_of(Screen& s, float start, float seconds);
// Seeds the random sequence from the clock (a test run may fix the seed).
void seed_random(Screen& s);
void seed_random_with(Screen& s, std::uint64_t seed);
// Uniform in [0, 1).
float random_unit(Screen& s);
// The same on a random state of its own, where no screen is needed.
void seed_random_with(RandomState& r, std::uint64_t seed);
float random_unit(RandomState& r);

// ---- Programs ---------------------------------------------------------------

// Ends this program and starts the named one of the course in its place.
[[noreturn]] void start_program(Screen& s, const std::string& name);
// Whether the course directory holds a program of that name.
bool program_installed(Screen& s, const std::string& name);
// Stops the program over a fault it cannot go on from (a missing or damaged
// data file): the message goes to the screen, in place of any lesson
// drawing, and to standard error; then the program ends with status 1.
[[noreturn]] void stop_program(Screen& s, const std::string& message);

}  // namespace vlab
