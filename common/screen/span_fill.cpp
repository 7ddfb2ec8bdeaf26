// The flood fill: a span fill over whole rows, scanned 16 to 64 pixels at a time.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstring>
#include <vector>

#include "raster_internal.h"

namespace vlab {

using namespace raster;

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
void flood_fill(Screen& s, int x, int y, ColourOrForeground fill, std::optional<Colour> border) {
    const std::uint8_t paint = colour_index(s, fill);
    const std::uint8_t edge = border ? static_cast<std::uint8_t>(colour_number(*border)) : paint;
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

}  // namespace vlab
