// Portable screen services over the framebuffer. Each primitive clips on
// entry (in 64-bit arithmetic, so no coordinate can overflow) and visits only
// what lies on the screen; nothing here ever writes outside the framebuffer.
#include "screen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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
__extension__ using Wide128 = unsigned __int128;  // k * dv of a line can pass 2^64

std::uint8_t colour_index(const Screen& s, int colour) {
    return static_cast<std::uint8_t>((colour < 0 ? s.foreground : colour) & 15);
}

bool on_screen(Wide x, Wide y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

void plot(Screen& s, Wide x, Wide y, std::uint8_t index) {
    if (on_screen(x, y)) s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = index;
}

// Nearest whole number, an exact half to the even neighbour.
Wide round_even(double v) { return static_cast<Wide>(std::nearbyint(v)); }

// The pixels of a segment, as Bresenham's walk from (x1, y1) draws them:
// along the major axis u (the longer one) one pixel per whole u, the minor
// coordinate v at step k being v1 + round(k * |dv| / du) towards v2, an
// exact half rounded away from the start. Only the steps whose u is on the
// screen are visited, with the rounding state worked out directly for the
// first of them, so any coordinates cost at most one screen width of steps
// and give exactly the on-screen part of the line.
void line_pixels(Screen& s, Wide x1, Wide y1, Wide x2, Wide y2, std::uint8_t index) {
    const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
    const Wide u1 = steep ? y1 : x1, v1 = steep ? x1 : y1;
    const Wide u2 = steep ? y2 : x2, v2 = steep ? x2 : y2;
    const Wide u_size = steep ? ScreenHeight : ScreenWidth;
    const Wide v_size = steep ? ScreenWidth : ScreenHeight;
    const Wide u_step = u2 < u1 ? -1 : 1, v_step = v2 < v1 ? -1 : 1;
    const auto du = static_cast<unsigned long long>(std::llabs(u2 - u1));
    const auto dv = static_cast<unsigned long long>(std::llabs(v2 - v1));  // <= du
    // The steps k in [0, du] whose u = u1 + u_step * k is on the screen.
    const Wide near_edge = u_step > 0 ? 0 : u_size - 1, far_edge = u_step > 0 ? u_size - 1 : 0;
    const Wide k_first = std::max<Wide>(0, (near_edge - u1) * u_step);
    const Wide k_last = std::min<Wide>(static_cast<Wide>(du), (far_edge - u1) * u_step);
    if (k_first > k_last) return;
    if (du == 0) return plot(s, x1, y1, index);
    const Wide128 product = static_cast<Wide128>(k_first) * dv;
    auto whole = static_cast<unsigned long long>(product / du);
    auto rest = static_cast<unsigned long long>(product % du);
    for (Wide k = k_first; k <= k_last; ++k) {
        const Wide u = u1 + u_step * k;
        const Wide v = v1 + v_step * (static_cast<Wide>(whole) + (2 * rest >= du ? 1 : 0));
        if (v >= 0 && v < v_size) steep ? plot(s, v, u, index) : plot(s, u, v, index);
        rest += dv;
        if (rest >= du) rest -= du, ++whole;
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

// For each row byte of a glyph, its eight pixels as one word of 0x00 / 0xFF
// bytes in memory order (leftmost pixel first), so a glyph row is drawn with
// one AND and one 8-byte store.
constexpr std::array<std::uint64_t, 256> GlyphRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned dx = 0; dx < CellWidth; ++dx) {
            if (!(bits & (0x80u >> dx))) continue;
            const unsigned byte = std::endian::native == std::endian::little ? dx : CellWidth - 1 - dx;
            masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
        }
    return masks;
}();

// Row and column must be on the grid (print_text keeps the cursor there).
void draw_cell(Screen& s, int row, int column, unsigned char code, std::uint8_t index) {
    const int x0 = (column - 1) * CellWidth, y0 = (row - 1) * CellHeight;
    const std::uint64_t colour = index * 0x0101010101010101ULL;
    auto* out = s.pixels.data() + y0 * ScreenWidth + x0;
    for (int dy = 0; dy < CellHeight; ++dy, out += ScreenWidth) {
        const std::uint64_t row_pixels = GlyphRowMasks[Font8x14[code][dy]] & colour;
        std::memcpy(out, &row_pixels, sizeof row_pixels);
    }
}

void print_text(Screen& s, std::string_view text) {
    const std::uint8_t index = colour_index(s, UseForeground);
    // The cursor fields are plain data: bring them back onto the grid.
    s.cursor_row = std::clamp(s.cursor_row, 1, TextRows);
    s.cursor_column = std::clamp(s.cursor_column, 1, TextColumns + 1);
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

void copy_screen_into(Screen& to, const Screen& from) {
    to.pixels = from.pixels;
    to.foreground = from.foreground;
    to.background = from.background;
    to.cursor_row = from.cursor_row;
    to.cursor_column = from.cursor_column;
    to.pen_x = from.pen_x;
    to.pen_y = from.pen_y;
    to.pen_colour = from.pen_colour;
    to.turtle_degrees = from.turtle_degrees;
    to.random = from.random;
    to.backend = from.backend;
}

std::unique_ptr<Screen> copy_screen(const Screen& from) {
    auto to = std::make_unique<Screen>();
    copy_screen_into(*to, from);
    return to;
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
    while (s.backend) {
        const KeyPress key = poll_key(s);
        if (key.empty() || key.is_extended()) continue;
        const unsigned char c = static_cast<unsigned char>(key.character());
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
        print_text(s, std::string_view(&typed.back(), 1));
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

namespace {

struct AngleRange {
    double from, to;
};

// The angles in [0, 2 pi) whose cosine lies in [low, high] (up to two ranges).
int angles_with_cosine(double low, double high, AngleRange out[2]) {
    constexpr double TwoPi = 2 * std::numbers::pi;
    if (low > 1 || high < -1 || low > high) return 0;
    const double a = std::acos(std::min(high, 1.0)), b = std::acos(std::max(low, -1.0));  // a <= b
    out[0] = {a, b};
    out[1] = {TwoPi - b, TwoPi - a};
    return 2;
}

// The angles in [0, 2 pi) whose sine lies in [low, high] (up to three ranges).
int angles_with_sine(double low, double high, AngleRange out[3]) {
    constexpr double Pi = std::numbers::pi, TwoPi = 2 * Pi;
    if (low > 1 || high < -1 || low > high) return 0;
    const double a = std::asin(std::max(low, -1.0)), b = std::asin(std::min(high, 1.0));  // in [-pi/2, pi/2]
    int n = 0;
    out[n++] = {Pi - b, Pi - a};
    if (a >= 0) {
        out[n++] = {a, b};
    } else if (b >= 0) {
        out[n++] = {0, b};
        out[n++] = {TwoPi + a, TwoPi};
    } else {
        out[n++] = {TwoPi + a, TwoPi + b};
    }
    return n;
}

}  // namespace

// The outline is sampled at angle steps of under half a pixel along it
// (8-connected, so a flood fill inside never leaks out), each sample rounded
// to the nearest pixel. Only the samples whose angles can land on the screen
// are taken: the same pixels as taking them all, at a cost bounded by the
// on-screen part however large the radius or far the centre.
void draw_circle(Screen& s, int cx, int cy, int radius, int colour, const CircleArc& arc) {
    constexpr double TwoPi = 2 * std::numbers::pi;
    const std::uint8_t index = colour_index(s, colour);
    const double aspect = arc.aspect > 0 ? arc.aspect : DefaultAspect;  // NaN fails the test too
    const double r = std::abs(static_cast<double>(radius));
    const double rx = aspect <= 1 ? r : r / aspect;
    const double ry = aspect <= 1 ? r * aspect : r;
    if (cx - rx > ScreenWidth + 1 || cx + rx < -2 || cy - ry > ScreenHeight + 1 || cy + ry < -2) return;
    auto finite = [](double a) { return std::isfinite(a) ? a : 0.0; };
    const double arc_start = finite(arc.start), arc_end = finite(arc.end);
    double start = 0, end = TwoPi;
    const bool whole = arc_start == 0 && arc_end == 0;
    if (!whole) {
        start = std::fmod(std::abs(arc_start), TwoPi);
        end = std::fmod(std::abs(arc_end), TwoPi);
        if (end <= start) end += TwoPi;
    }
    auto point_at = [&](double a, Wide& x, Wide& y) {
        x = cx + round_even(rx * std::cos(a));
        y = cy - round_even(ry * std::sin(a));
    };
    const double step = 0.5 / std::max({rx, ry, 1.0});
    const auto steps = static_cast<Wide>(std::ceil((end - start) / step));
    auto plot_samples = [&](Wide first, Wide last) {
        for (Wide i = std::max<Wide>(first, 0); i <= std::min(last, steps); ++i) {
            Wide x, y;
            point_at(std::min(start + static_cast<double>(i) * step, end), x, y);
            plot(s, x, y, index);
        }
    };
    {
        // Angles whose point rounds onto the screen (a pixel of margin for
        // rounding); a zero radius leaves its coordinate at the centre's.
        constexpr double AllAround = 2 * std::numbers::pi;
        AngleRange by_x[2], by_y[3];
        int nx = 0, ny = 0;
        if (rx > 0) nx = angles_with_cosine((-1.0 - cx) / rx, (ScreenWidth - cx) / rx, by_x);
        else if (cx >= 0 && cx < ScreenWidth) by_x[nx++] = {0, AllAround};
        if (ry > 0) ny = angles_with_sine((cy - ScreenHeight) / ry, (cy + 1.0) / ry, by_y);
        else if (cy >= 0 && cy < ScreenHeight) by_y[ny++] = {0, AllAround};
        // Samples per range, at most: beyond it (only for an absurd aspect
        // with a huge radius) the samples are spread out over the range.
        constexpr double MostSamples = 1 << 22;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const double from = std::max(by_x[i].from, by_y[j].from), to = std::min(by_x[i].to, by_y[j].to);
                if (from > to) continue;
                // The arc's angles run from start up to end < 4 pi.
                for (double turn : {0.0, TwoPi}) {
                    const double lo = std::max(from + turn, start), hi = std::min(to + turn, end);
                    if (lo > hi) continue;
                    const double first = std::floor((lo - start) / step) - 2, last = std::ceil((hi - start) / step) + 2;
                    if (last - first <= MostSamples) {
                        plot_samples(static_cast<Wide>(first), static_cast<Wide>(last));
                        continue;
                    }
                    for (double k = 0; k <= MostSamples; ++k) {
                        Wide x, y;
                        point_at(lo + (hi - lo) * k / MostSamples, x, y);
                        plot(s, x, y, index);
                    }
                }
            }
        Wide x, y;
        point_at(end, x, y);  // the last sample, which sits exactly at the end
        plot(s, x, y, index);
    }
    if (!whole) {
        Wide x, y;
        if (arc_start < 0) point_at(start, x, y), line_pixels(s, cx, cy, x, y, index);
        if (arc_end < 0) point_at(end, x, y), line_pixels(s, cx, cy, x, y, index);
    }
}

namespace {

// Sixteen pixels at a time, with the compilers' portable vector extension
// (SSE2 on x86-64, scalar code where there is none). A comparison gives
// 0xFF in each matching byte; its two halves, read as words, tell whether
// and where a byte matched.
typedef std::uint8_t Pixels16 __attribute__((vector_size(16)));
// std::bit_cast, which Emscripten 3.1's standard library lacks.
template <typename To, typename From>
To bits_as(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
constexpr int Chunk = 16;

Pixels16 load16(const std::uint8_t* p) {
    Pixels16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
Pixels16 splat16(std::uint8_t b) {
    Pixels16 v;
    std::memset(&v, b, sizeof v);
    return v;
}
struct Halves {
    std::uint64_t first, second;  // bytes 0..7 and 8..15 in memory order
};
template <typename Mask>
Halves halves_of(const Mask& m) {
    return bits_as<Halves>(m);
}
// The first and the last flagged (0xFF) byte of a chunk, in memory order.
int first_flagged(std::uint64_t flags) {
    return (std::endian::native == std::endian::little ? std::countr_zero(flags) : std::countl_zero(flags)) / 8;
}
int last_flagged(std::uint64_t flags) {
    return 7 - (std::endian::native == std::endian::little ? std::countl_zero(flags) : std::countr_zero(flags)) / 8;
}
int first_flagged(const Halves& h) { return h.first ? first_flagged(h.first) : 8 + first_flagged(h.second); }
int last_flagged(const Halves& h) { return h.second ? 8 + last_flagged(h.second) : last_flagged(h.first); }
bool any_flagged(const Halves& h) { return (h.first | h.second) != 0; }

// One row of a flood fill: a pixel is in the region unless it is the border
// colour or already painted (see flood_fill).
struct FillRow {
    std::uint8_t* row;
    std::uint8_t edge, painted;

    bool inside(int i) const { return row[i] != edge && row[i] != painted; }
    Halves outside_flags(int i) const {
        const Pixels16 v = load16(row + i);
        return halves_of((v == splat16(edge)) | (v == splat16(painted)));
    }
    static Halves inverted(Halves h) { return {~h.first, ~h.second}; }
    // Whether any of the four chunks from i holds a pixel outside the region.
    bool any_outside_in_four(int i) const {
#if defined(__SSE2__)
        const __m128i e = _mm_set1_epi8(static_cast<char>(edge)), p = _mm_set1_epi8(static_cast<char>(painted));
        auto at = [&](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + k * Chunk)); };
        const __m128i a = at(0), b = at(1), c = at(2), d = at(3);
        const __m128i m = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, e), _mm_cmpeq_epi8(a, p)),
                         _mm_or_si128(_mm_cmpeq_epi8(b, e), _mm_cmpeq_epi8(b, p))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, e), _mm_cmpeq_epi8(c, p)),
                         _mm_or_si128(_mm_cmpeq_epi8(d, e), _mm_cmpeq_epi8(d, p))));
        return _mm_movemask_epi8(m) != 0;
#else
        const Pixels16 e = splat16(edge), p = splat16(painted);
        const Pixels16 a = load16(row + i), b = load16(row + i + Chunk), c = load16(row + i + 2 * Chunk),
                       d = load16(row + i + 3 * Chunk);
        const auto m = (a == e) | (a == p) | (b == e) | (b == p) | (c == e) | (c == p) | (d == e) | (d == p);
        return any_flagged(halves_of(m));
#endif
    }
    // The first pixel in [from, to] that is outside the region, or to + 1.
    // Long runs go four chunks at a time: most of a fill is such runs.
    int next_outside(int from, int to) const {
        int i = from;
        while (i + 4 * Chunk <= to + 1 && !any_outside_in_four(i)) i += 4 * Chunk;
        for (; i + Chunk <= to + 1; i += Chunk)
            if (const Halves f = outside_flags(i); any_flagged(f)) return i + first_flagged(f);
        while (i <= to && inside(i)) ++i;
        return i;
    }
    // The first pixel in [from, to] that is inside the region, or to + 1.
    int next_inside(int from, int to) const {
        int i = from;
        for (; i + Chunk <= to + 1; i += Chunk)
            if (const Halves f = inverted(outside_flags(i)); any_flagged(f)) return i + first_flagged(f);
        while (i <= to && !inside(i)) ++i;
        return i;
    }
    // The last pixel at or left of `from` that is outside the region, or -1.
    int previous_outside(int from) const {
        int i = from;
        for (; i >= Chunk - 1; i -= Chunk)
            if (const Halves f = outside_flags(i - (Chunk - 1)); any_flagged(f)) return i - (Chunk - 1) + last_flagged(f);
        while (i >= 0 && inside(i)) --i;
        return i;
    }
};

}  // namespace

// A span fill (after Heckbert): each stack entry is a stretch [x1, x2] of
// a filled row whose neighbour `row` (in direction dy) is still to be
// explored. Runs found there are painted, passed on in the same direction,
// and where they stick out past the stretch, back towards the row they came
// from. Each row is scanned about once per visit, 16 to 64 pixels at a time.
//
// Painted pixels must never be taken twice. They are written as `painted`,
// which counts as outside the region; `watch` >= 0 is a colour whose
// meeting ends the fill early (returning false), see flood_fill. `runs`
// collects the painted runs when given.
namespace {

struct PaintedRun {
    std::uint8_t* start;
    std::size_t length;
};

bool span_fill(Screen& s, int x, int y, std::uint8_t edge, std::uint8_t painted, int watch,
               std::vector<PaintedRun>* runs) {
    auto* px = s.pixels.data();
    auto row_at = [&](int row) { return FillRow{px + row * ScreenWidth, edge, painted}; };
    // Whether the outside pixel that stopped a scan is of the watched colour.
    auto met = [&](const FillRow& row, int i) { return watch >= 0 && i >= 0 && i < ScreenWidth && row.row[i] == watch; };
    auto met_between = [&](const FillRow& row, int from, int to) {
        if (watch < 0) return false;
        for (int i = from; i < to; ++i)
            if (row.row[i] == watch) return true;
        return false;
    };
    const FillRow seed_row = row_at(y);
    if (!seed_row.inside(x)) return !met(seed_row, x);
    struct Stretch {
        int row, x1, x2, dy;
    };
    std::vector<Stretch> stack;
    auto push = [&](int row, int x1, int x2, int dy) {
        if (row >= 0 && row < ScreenHeight) stack.push_back({row, x1, x2, dy});
    };
    auto paint_run = [&](const FillRow& row, int x1, int x2) {
        const auto length = static_cast<std::size_t>(x2 - x1 + 1);
        std::memset(row.row + x1, painted, length);
        if (runs) runs->push_back({row.row + x1, length});
    };
    {
        const int l = seed_row.previous_outside(x) + 1, r = seed_row.next_outside(x, ScreenWidth - 1) - 1;
        if (met(seed_row, l - 1) || met(seed_row, r + 1)) return false;
        paint_run(seed_row, l, r);
        push(y + 1, l, r, 1);
        push(y - 1, l, r, -1);
    }
    while (!stack.empty()) {
        const Stretch st = stack.back();
        stack.pop_back();
        const FillRow row = row_at(st.row);
        int start = st.x1;
        if (row.inside(st.x1)) {
            start = row.previous_outside(st.x1) + 1;
            if (met(row, start - 1)) return false;
            if (start < st.x1) push(st.row - st.dy, start, st.x1 - 1, -st.dy);  // round the left end
        } else {
            start = row.next_inside(st.x1, st.x2);
            if (met_between(row, st.x1, start)) return false;
        }
        while (start <= st.x2) {
            const int end = row.next_outside(start, ScreenWidth - 1) - 1;
            if (met(row, end + 1)) return false;
            paint_run(row, start, end);
            push(st.row + st.dy, start, end, st.dy);
            if (end > st.x2) push(st.row - st.dy, st.x2 + 1, end, -st.dy);  // round the right end
            if (end + 1 > st.x2) break;
            start = row.next_inside(end + 1, st.x2);
            if (met_between(row, end + 1, start)) return false;
        }
    }
    return true;
}

}  // namespace

// When the paint is the border colour, painted pixels are border pixels
// and the fill is one pass. Otherwise it first paints directly, taking the
// paint colour for outside: right unless the scans ever meet that colour,
// which happens only where the region held it already or bends back on
// itself. Then it starts again, painting a value no colour has (bit 4 set)
// and turning the painted runs into the paint at the end. The first pass
// changed only region pixels into a non-border colour, so the second one
// finds the same region.
void flood_fill(Screen& s, int x, int y, int fill, int border) {
    const std::uint8_t paint = colour_index(s, fill);
    const std::uint8_t edge = border < 0 ? paint : static_cast<std::uint8_t>(border & 15);
    if (!on_screen(x, y)) return;
    if (paint == edge) {
        span_fill(s, x, y, edge, paint, -1, nullptr);
        return;
    }
    if (span_fill(s, x, y, edge, paint, paint, nullptr)) return;
    std::vector<PaintedRun> runs;
    span_fill(s, x, y, edge, static_cast<std::uint8_t>(0x10 | paint), -1, &runs);
    for (const PaintedRun& run : runs) std::memset(run.start, paint, run.length);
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
    int colour = s.pen_colour & 15;  // a plain field: keep whatever it holds a colour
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
    // Keep at most one screen beyond each edge: anything further out was
    // never on the screen. A corner further out is remembered as an offset.
    auto span = [](int a, int b, int size, int& first, int& last, int& offset) {
        const int low = std::min(a, b), high = std::max(a, b);
        first = std::max(low, -size);
        last = std::max(first, std::min(high, 2 * size - 1));
        offset = static_cast<int>(static_cast<Wide>(first) - low);
    };
    PixelBlock block;
    int left, right, top, bottom;
    span(x1, x2, ScreenWidth, left, right, block.offset_x);
    span(y1, y2, ScreenHeight, top, bottom, block.offset_y);
    block.width = right - left + 1;
    block.height = bottom - top + 1;
    block.pixels.assign(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height), 0);
    const int x_from = std::max(left, 0), x_to = std::min(right, ScreenWidth - 1);
    if (x_from > x_to) return block;
    for (int y = std::max(top, 0); y <= std::min(bottom, ScreenHeight - 1); ++y)
        std::copy(s.pixels.begin() + y * ScreenWidth + x_from, s.pixels.begin() + y * ScreenWidth + x_to + 1,
                  block.pixels.begin() + (y - top) * block.width + (x_from - left));
    return block;
}

void put_block(Screen& s, int x, int y, const PixelBlock& block, PutAction action) {
    if (block.width <= 0 || block.height <= 0) return;
    const Wide width = block.width;
    const Wide height = std::min<Wide>(block.height, static_cast<Wide>(block.pixels.size()) / width);
    const Wide left = static_cast<Wide>(x) + block.offset_x, top = static_cast<Wide>(y) + block.offset_y;
    // The part of the block that lands on the screen, in block coordinates.
    const Wide bx0 = std::max<Wide>(0, -left), bx1 = std::min<Wide>(width, ScreenWidth - left);
    const Wide by0 = std::max<Wide>(0, -top), by1 = std::min<Wide>(height, ScreenHeight - top);
    for (Wide by = by0; by < by1; ++by) {
        const std::uint8_t* in = block.pixels.data() + by * width;
        std::uint8_t* out = s.pixels.data() + (top + by) * ScreenWidth;
        for (Wide bx = bx0; bx < bx1; ++bx) {
            const std::uint8_t b = in[bx] & 15;
            std::uint8_t& p = out[left + bx];
            switch (action) {
            case PutAction::Overwrite: p = b; break;
            case PutAction::Merge: p = static_cast<std::uint8_t>(p | b); break;
            case PutAction::Inverse: p = static_cast<std::uint8_t>(15 - b); break;
            case PutAction::Toggle: p = static_cast<std::uint8_t>(p ^ b); break;
            }
        }
    }
}

void invert_rectangle(Screen& s, int x1, int y1, int x2, int y2) {
    put_block(s, std::min(x1, x2), std::min(y1, y2), capture_block(s, x1, y1, x2, y2), PutAction::Inverse);
}

// ---- Keys -------------------------------------------------------------------

KeyPress poll_key(Screen& s) {
    if (!s.backend) return {};
    KeyPress key = s.backend->poll_key(s);
    if (key.empty()) s.backend->idle(s);
    return key;
}

KeyPress wait_key(Screen& s) {
    // Without a backend no key can ever come.
    while (s.backend) {
        const KeyPress key = poll_key(s);
        if (!key.empty()) return key;
    }
    return {};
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

void seed_random_with(Screen& s, std::uint64_t seed) { seed_random_with(s.random, seed); }

float random_unit(Screen& s) { return random_unit(s.random); }

void seed_random_with(RandomState& r, std::uint64_t seed) { r.state = seed; }

float random_unit(RandomState& r) {
    // 24 random bits: every value is exact in single precision and below 1.
    return static_cast<float>(next_random(r) >> 40) * (1.0f / 16777216.0f);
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
    auto flush = [&] {  // rows 3..23; row 24 holds the closing line
        if (row < TextRows - 1) print_at(s, row, 3, line, 15);
        ++row;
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
