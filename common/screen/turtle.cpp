// Turtle drawing: pen moves from a command text.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "raster_internal.h"

namespace vlab {

using namespace raster;

// Each letter is consumed with the number after it, and unknown characters are skipped. Pen
// position and angle live in `s` and carry over to the next call; a colour set by 'c' lasts for
// this call only.
void turtle_draw(Screen& s, std::string_view commands) {
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < commands.size() && commands[i] == ' ') ++i;
    };
    auto read_number = [&](bool allow_sign) {
        skip_blanks();
        bool negative = false;
        if (allow_sign && i < commands.size() && (commands[i] == '-' || commands[i] == '+'))
            negative = commands[i++] == '-';
        double value = 0;
        bool any = false;
        while (i < commands.size() && commands[i] >= '0' && commands[i] <= '9') {
            // The cap keeps the later cast to int in range however many digits follow.
            value = std::min(value * 10 + (commands[i++] - '0'), 1e9);
            any = true;
        }
        return std::pair{negative ? -value : value, any};
    };
    int colour = colour_number(s.pen_colour);
    while (i < commands.size()) {
        const char c = static_cast<char>(commands[i] | 0x20);  // lower case
        ++i;
        int dx = 0, dy = 0;
        switch (c) {
        case 'u': dy = -1; break;
        case 'd': dy = 1; break;
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        case 'e': dx = 1, dy = -1; break;
        case 'f': dx = 1, dy = 1; break;
        case 'g': dx = -1, dy = 1; break;
        case 'h': dx = -1, dy = -1; break;
        case 'c': {
            auto [value, any] = read_number(false);
            // Only the low four bits count, so "c17" selects colour 1.
            if (any) colour = static_cast<int>(value) & 15;
            continue;
        }
        case 't':
            if (i < commands.size() && (commands[i] | 0x20) == 'a') {
                ++i;
                auto [value, any] = read_number(true);
                // The angle is absolute, not added to the previous one.
                if (any) s.turtle_degrees = value;
            }
            continue;
        default: continue;
        }
        auto [length, any] = read_number(false);
        // "u" alone moves one pixel, while "u0" keeps its length of zero.
        if (!any) length = 1;
        // Rotate the move counter-clockwise as seen on the screen (y grows down).
        const double a = s.turtle_degrees * std::numbers::pi / 180.0;
        const double mx = dx * length, my = dy * length;
        // For "u8" at 90 degrees, mx = 0 and my = -8, giving rx = -8 and ry about 0: up has turned
        // to left.
        const double rx = mx * std::cos(a) + my * std::sin(a);
        const double ry = -mx * std::sin(a) + my * std::cos(a);
        // Clamping to 2^30 either way keeps the casts to int below valid.
        const Wide nx = std::clamp<Wide>(s.pen_x + round_even(rx), -(1 << 30), 1 << 30);
        const Wide ny = std::clamp<Wide>(s.pen_y + round_even(ry), -(1 << 30), 1 << 30);
        line_pixels(s, s.pen_x, s.pen_y, nx, ny, static_cast<std::uint8_t>(colour));
        s.pen_x = static_cast<int>(nx);
        s.pen_y = static_cast<int>(ny);
    }
}

}  // namespace vlab
