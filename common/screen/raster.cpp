// Pixels, lines, boxes and circles. Each primitive clips on entry (in 64-bit
// arithmetic, so no coordinate can overflow) and visits only what lies on
// the screen; nothing here ever writes outside the framebuffer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "raster_internal.h"

namespace vlab {

namespace raster {

__extension__ using Wide128 = unsigned __int128;  // k * dv of a line can pass 2^64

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

}  // namespace raster

using namespace raster;

void set_pixel(Screen& s, int x, int y, ColourOrForeground colour) {
    const std::uint8_t index = colour_index(s, colour);
    plot(s, x, y, index);
    s.pen_x = x;
    s.pen_y = y;
    s.pen_colour = colour_of_index(index);
}

std::optional<Colour> pixel_at(const Screen& s, int x, int y) {
    if (!on_screen(x, y)) return std::nullopt;
    return colour_of_index(s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)]);
}

void draw_line(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour) {
    line_pixels(s, x1, y1, x2, y2, colour_index(s, colour));
}

void draw_box(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour) {
    const std::uint8_t index = colour_index(s, colour);
    fill_rect(s, x1, y1, x2, y1, index);
    fill_rect(s, x1, y2, x2, y2, index);
    fill_rect(s, x1, y1, x1, y2, index);
    fill_rect(s, x2, y1, x2, y2, index);
}

void fill_box(Screen& s, int x1, int y1, int x2, int y2, ColourOrForeground colour) {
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
void draw_circle(Screen& s, int cx, int cy, int radius, ColourOrForeground colour, const CircleArc& arc) {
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

}  // namespace vlab
