// Portable screen services over the framebuffer. Each primitive clips on
// entry (in 64-bit arithmetic, so no coordinate can overflow) and then loops
// over rows; nothing here ever writes outside the framebuffer.
#include "screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "backend.h"
#include "font.h"

namespace vlab {

const Rgb StandardColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

using Wide = long long;

std::uint8_t colour_index(const Screen& s, int colour) {
    return static_cast<std::uint8_t>((colour < 0 ? s.foreground : colour) & 15);
}

bool on_screen(Wide x, Wide y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void plot(Screen& s, Wide x, Wide y, std::uint8_t index) {
    if (on_screen(x, y)) s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = index;
}

// Nearest whole number, an exact half to the even neighbour.
Wide round_even(double v) { return static_cast<Wide>(std::nearbyint(v)); }

// Coordinates beyond this are clipped before stepping along a line.
constexpr Wide FarAway = 1 << 15;

// Liang-Barsky clip of a segment to a margin around the screen; false when
// nothing of it comes near the screen.
bool clip_segment(double& x1, double& y1, double& x2, double& y2) {
    const double lo_x = -2, hi_x = ScreenWidth + 1, lo_y = -2, hi_y = ScreenHeight + 1;
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

void line_pixels(Screen& s, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t index) {
    if (std::llabs(x1) > FarAway || std::llabs(y1) > FarAway || std::llabs(x2) > FarAway ||
        std::llabs(y2) > FarAway) {
        double a = static_cast<double>(x1), b = static_cast<double>(y1);
        double c = static_cast<double>(x2), d = static_cast<double>(y2);
        if (!clip_segment(a, b, c, d)) return;
        x1 = round_even(a), y1 = round_even(b), x2 = round_even(c), y2 = round_even(d);
    }
    const Wide dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    const Wide sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    Wide err = dx + dy;
    for (;;) {
        plot(s, x1, y1, index);
        if (x1 == x2 && y1 == y2) break;
        const Wide e2 = 2 * err;
        if (e2 >= dy) err += dy, x1 += sx;
        if (e2 <= dx) err += dx, y1 += sy;
    }
}

void fill_rect(Screen& s, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t index) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max<Wide>(x1, 0), y1 = std::max<Wide>(y1, 0);
    x2 = std::min<Wide>(x2, ScreenWidth - 1), y2 = std::min<Wide>(y2, ScreenHeight - 1);
    if (x1 > x2 || y1 > y2) return;
    for (Wide y = y1; y <= y2; ++y) {
        auto* row = s.pixels.data() + y * ScreenWidth;
        std::fill(row + x1, row + x2 + 1, index);
    }
}

void draw_cell(Screen& s, int row, int column, unsigned char code, std::uint8_t index) {
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    for (int dy = 0; dy < CellHeight; ++dy) {
        const std::uint8_t bits = Font8x14[code][dy];
        auto* out = s.pixels.data() + (y0 + dy) * ScreenWidth + x0;
        for (int dx = 0; dx < CellWidth; ++dx) out[dx] = (bits & (0x80 >> dx)) ? index : 0;
    }
}

void print_text(Screen& s, std::string_view text) {
    const std::uint8_t index = colour_index(s, UseForeground);
    for (unsigned char c : text) {
        if (s.cursor_column > TextColumns) {
            s.cursor_column = 1;
            s.cursor_row = std::min(s.cursor_row + 1, TextRows);
        }
        draw_cell(s, s.cursor_row, s.cursor_column, c, index);
        ++s.cursor_column;
    }
}

std::uint64_t next_random(RandomState& r) {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (r.state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

KeyPress upper_key(const KeyPress& key) {
    if (is_extended_key(key)) return key;
    KeyPress out = key;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

KeyPress lower_key(const KeyPress& key) {
    if (is_extended_key(key)) return key;
    KeyPress out = key;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ---- Colours and text ------------------------------------------------------

void set_colour(Screen& s, int foreground, int background) {
    s.foreground = foreground & 15;
    if (background >= 0) s.background = background & 15;
}

void clear_screen(Screen& s) {
    s.pixels.fill(0);
    s.cursor_row = 1;
    s.cursor_column = 1;
}

void move_text_cursor(Screen& s, int row, int column) {
    s.cursor_row = std::clamp(row, 1, TextRows);
    s.cursor_column = std::clamp(column, 1, TextColumns);
}

void print_inline(Screen& s, std::string_view text) { print_text(s, text); }

void print_line(Screen& s, std::string_view text) {
    print_text(s, text);
    s.cursor_row = std::min(s.cursor_row + 1, TextRows);
    s.cursor_column = 1;
}

void print_at(Screen& s, int row, int column, std::string_view text, int colour) {
    if (colour >= 0) s.foreground = colour & 15;
    move_text_cursor(s, row, column);
    print_text(s, text);
}

std::string read_typed_line(Screen& s) {
    print_text(s, "? ");
    std::string typed;
    for (;;) {
        const KeyPress key = poll_key(s);
        if (key.empty() || is_extended_key(key)) continue;
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == '\r' || c == '\n') break;
        if (c == '\b') {
            if (!typed.empty() && s.cursor_column > 1) {
                typed.pop_back();
                --s.cursor_column;
                draw_cell(s, s.cursor_row, s.cursor_column, ' ', 0);
            }
            continue;
        }
        if (c < 32 || c == 127 || s.cursor_column > TextColumns) continue;
        typed += static_cast<char>(c);
        print_text(s, key);
    }
    s.cursor_row = std::min(s.cursor_row + 1, TextRows);
    s.cursor_column = 1;
    return typed;
}

// ---- Lines, boxes, circles, fills ------------------------------------------

void set_pixel(Screen& s, int x, int y, int colour) {
    const std::uint8_t index = colour_index(s, colour);
    plot(s, x, y, index);
    s.pen_x = x;
    s.pen_y = y;
    s.pen_colour = index;
}

int pixel_at(const Screen& s, int x, int y) {
    if (!on_screen(x, y)) return -1;
    return s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
}

void draw_line(Screen& s, int x1, int y1, int x2, int y2, int colour) {
    line_pixels(s, x1, y1, x2, y2, colour_index(s, colour));
}

void draw_box(Screen& s, int x1, int y1, int x2, int y2, int colour) {
    const std::uint8_t index = colour_index(s, colour);
    fill_rect(s, x1, y1, x2, y1, index);
    fill_rect(s, x1, y2, x2, y2, index);
    fill_rect(s, x1, y1, x1, y2, index);
    fill_rect(s, x2, y1, x2, y2, index);
}

void fill_box(Screen& s, int x1, int y1, int x2, int y2, int colour) {
    fill_rect(s, x1, y1, x2, y2, colour_index(s, colour));
}

void draw_circle(Screen& s, int cx, int cy, int radius, int colour, const CircleArc& arc) {
    const std::uint8_t index = colour_index(s, colour);
    const double aspect = arc.aspect > 0 ? arc.aspect : DefaultAspect;
    const double r = std::abs(static_cast<double>(radius));
    const double rx = aspect <= 1 ? r : r / aspect;
    const double ry = aspect <= 1 ? r * aspect : r;
    // Far off the screen, or so large that no arc of it is drawn sensibly.
    if (r > (1 << 20) || cx - rx > ScreenWidth + 1 || cx + rx < -1 || cy - ry > ScreenHeight + 1 ||
        cy + ry < -1)
        return;
    constexpr double TwoPi = 2 * std::numbers::pi;
    double start = 0, end = TwoPi;
    const bool whole = arc.start == 0 && arc.end == 0;
    if (!whole) {
        start = std::fmod(std::abs(arc.start), TwoPi);
        end = std::fmod(std::abs(arc.end), TwoPi);
        if (end <= start) end += TwoPi;
    }
    auto point_at = [&](double a, Wide& x, Wide& y) {
        x = cx + round_even(rx * std::cos(a));
        y = cy - round_even(ry * std::sin(a));
    };
    // Steps of under half a pixel keep the outline closed (8-connected), so a
    // flood fill inside a circle never leaks out of it.
    const double step = 0.5 / std::max({rx, ry, 1.0});
    const long long steps = static_cast<long long>(std::ceil((end - start) / step));
    for (long long i = 0; i <= steps; ++i) {
        Wide x, y;
        point_at(std::min(start + static_cast<double>(i) * step, end), x, y);
        plot(s, x, y, index);
    }
    if (!whole) {
        Wide x, y;
        if (arc.start < 0) point_at(start, x, y), line_pixels(s, cx, cy, x, y, index);
        if (arc.end < 0) point_at(end, x, y), line_pixels(s, cx, cy, x, y, index);
    }
}

void flood_fill(Screen& s, int x, int y, int fill, int border) {
    const std::uint8_t paint = colour_index(s, fill);
    const std::uint8_t edge = border < 0 ? paint : static_cast<std::uint8_t>(border & 15);
    if (!on_screen(x, y)) return;
    auto* px = s.pixels.data();
    // When the paint differs from the border, painted pixels still look like
    // region pixels, so a visited map keeps each one from being taken twice.
    std::vector<std::uint8_t> visited;
    if (paint != edge) visited.assign(ScreenWidth * ScreenHeight, 0);
    auto inside = [&](int i) { return px[i] != edge && (visited.empty() || !visited[i]); };
    if (!inside(y * ScreenWidth + x)) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        const int base = sy * ScreenWidth;
        if (!inside(base + sx)) continue;
        int lx = sx, rx = sx;
        while (lx > 0 && inside(base + lx - 1)) --lx;
        while (rx < ScreenWidth - 1 && inside(base + rx + 1)) ++rx;
        std::fill(px + base + lx, px + base + rx + 1, paint);
        if (!visited.empty()) std::fill(visited.begin() + base + lx, visited.begin() + base + rx + 1, 1);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= ScreenHeight) continue;
            const int nbase = ny * ScreenWidth;
            for (int i = lx; i <= rx; ++i) {
                if (!inside(nbase + i)) continue;
                stack.emplace_back(i, ny);
                while (i <= rx && inside(nbase + i)) ++i;
            }
        }
    }
}

// ---- Turtle drawing --------------------------------------------------------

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
            value = std::min(value * 10 + (commands[i++] - '0'), 1e9);
            any = true;
        }
        return std::pair{negative ? -value : value, any};
    };
    int colour = s.pen_colour;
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
            if (any) colour = static_cast<int>(value) & 15;
            continue;
        }
        case 't':
            if (i < commands.size() && (commands[i] | 0x20) == 'a') {
                ++i;
                auto [value, any] = read_number(true);
                if (any) s.turtle_degrees = value;
            }
            continue;
        default: continue;
        }
        auto [length, any] = read_number(false);
        if (!any) length = 1;
        // Rotate the move counter-clockwise as seen on the screen (y grows down).
        const double a = s.turtle_degrees * std::numbers::pi / 180.0;
        const double mx = dx * length, my = dy * length;
        const double rx = mx * std::cos(a) + my * std::sin(a);
        const double ry = -mx * std::sin(a) + my * std::cos(a);
        const Wide nx = std::clamp<Wide>(s.pen_x + round_even(rx), -(1 << 30), 1 << 30);
        const Wide ny = std::clamp<Wide>(s.pen_y + round_even(ry), -(1 << 30), 1 << 30);
        line_pixels(s, s.pen_x, s.pen_y, nx, ny, static_cast<std::uint8_t>(colour));
        s.pen_x = static_cast<int>(nx);
        s.pen_y = static_cast<int>(ny);
    }
}

// ---- Pixel blocks ----------------------------------------------------------

PixelBlock capture_block(const Screen& s, int x1, int y1, int x2, int y2) {
    // A block reaches at most one screen beyond each edge: anything further
    // out was never on the screen and could not be put back onto it.
    auto limit = [](int v, int size) { return std::clamp(v, -size, 2 * size - 1); };
    x1 = limit(x1, ScreenWidth), x2 = limit(x2, ScreenWidth);
    y1 = limit(y1, ScreenHeight), y2 = limit(y2, ScreenHeight);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    PixelBlock block;
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.pixels.assign(static_cast<std::size_t>(block.width) * block.height, 0);
    for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, ScreenWidth - 1); ++x)
            block.pixels[static_cast<std::size_t>((y - y1) * block.width + (x - x1))] =
                s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
    return block;
}

void put_block(Screen& s, int x, int y, const PixelBlock& block, PutAction action) {
    const Wide bx0 = std::max<Wide>(0, -static_cast<Wide>(x));
    const Wide by0 = std::max<Wide>(0, -static_cast<Wide>(y));
    const Wide bx1 = std::min<Wide>(block.width, ScreenWidth - static_cast<Wide>(x));
    const Wide by1 = std::min<Wide>(block.height, ScreenHeight - static_cast<Wide>(y));
    for (Wide by = by0; by < by1; ++by) {
        const std::uint8_t* in = block.pixels.data() + by * block.width;
        std::uint8_t* out = s.pixels.data() + (y + by) * ScreenWidth + x;
        for (Wide bx = bx0; bx < bx1; ++bx) {
            const std::uint8_t b = in[bx] & 15;
            switch (action) {
            case PutAction::Overwrite: out[bx] = b; break;
            case PutAction::Merge: out[bx] = static_cast<std::uint8_t>(out[bx] | b); break;
            case PutAction::Inverse: out[bx] = static_cast<std::uint8_t>(15 - b); break;
            case PutAction::Toggle: out[bx] = static_cast<std::uint8_t>(out[bx] ^ b); break;
            }
        }
    }
}

// ---- Keys -------------------------------------------------------------------

KeyPress poll_key(Screen& s) {
    if (!s.backend) return {};
    KeyPress key = s.backend->poll_key(s);
    if (key.empty()) s.backend->idle(s);
    return key;
}

void idle(Screen& s) {
    if (s.backend) s.backend->idle(s);
}

// ---- Clock and random numbers ---------------------------------------------

namespace {
constexpr double TicksPerSecond = 18.2;
double clock_now(Screen& s) { return s.backend ? s.backend->clock_seconds() : 0.0; }
}  // namespace

float seconds_since_midnight(Screen& s) {
    const double ticks = std::floor(clock_now(s) * TicksPerSecond);
    return static_cast<float>(ticks / TicksPerSecond);
}

std::string time_of_day_text(Screen& s) {
    const long total = static_cast<long>(std::floor(clock_now(s))) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void pause_seconds(Screen& s, float seconds) {
    if (!s.backend) return;
    const float start = seconds_since_midnight(s);
    for (;;) {
        const float now = seconds_since_midnight(s);
        if (now - start > seconds || now < start) return;
        s.backend->idle(s);
    }
}

void seed_random(Screen& s) {
    seed_random_with(s, s.backend ? s.backend->random_seed(clock_now(s)) : 0);
}

void seed_random_with(Screen& s, std::uint64_t seed) { s.random.state = seed; }

float random_unit(Screen& s) {
    // 24 random bits: every value is exact in single precision and below 1.
    return static_cast<float>(next_random(s.random) >> 40) * (1.0f / 16777216.0f);
}

// ---- Programs ---------------------------------------------------------------

void start_program(Screen& s, const std::string& name) {
    if (s.backend) s.backend->start_program(s, name);
    std::fprintf(stderr, "cannot start %s: no platform to start it on\n", name.c_str());
    std::exit(1);
}

bool program_installed(Screen& s, const std::string& name) {
    return s.backend && s.backend->program_exists(name);
}

void stop_program(Screen& s, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    clear_screen(s);
    set_colour(s, 15, 1);
    // The message word-wrapped into rows of at most 76 characters.
    int row = 3;
    std::string line;
    auto flush = [&] {
        print_at(s, row++, 3, line, 15);
        line.clear();
    };
    std::size_t i = 0;
    while (i < message.size() && row < TextRows - 2) {
        std::size_t j = message.find_first_of(" \n", i);
        if (j == std::string::npos) j = message.size();
        std::string word = message.substr(i, j - i);
        if (!line.empty() && line.size() + 1 + word.size() > 76) flush();
        while (word.size() > 76) line = word.substr(0, 76), word.erase(0, 76), flush();
        line += (line.empty() ? "" : " ") + word;
        if (j < message.size() && message[j] == '\n') flush();
        i = j + 1;
    }
    if (!line.empty()) flush();
    print_at(s, TextRows - 1, 3, "PRESS ANY KEY TO CLOSE.", 14);
    if (s.backend) s.backend->end_program(s, 1);
    std::exit(1);
}

}  // namespace vlab
