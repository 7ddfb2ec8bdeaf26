/*
 * Works out where the 4:3 picture lies in a window and draws any run of its rows. picture_layout
 * gives the rectangle and k, and picture_taps turns them into one Tap for each column and row. The
 * same taps then tell which picture rows a change touches and how to draw them, so the two agree.
 * Taps hold for one layout only and must be made again when it changes.
 */
#include "window_picture.h"

#include <algorithm>

#include "../../common/screen/screen.h"

namespace vlab {

namespace {

// The tap of picture pixel `at` of `size` over `screen` pixels enlarged k
// times: linear filtering samples the enlargement at the pixel's centre,
// (at + 0.5) * screen * k / size - 0.5, between two enlarged pixels; they
// are one screen pixel unless the second begins the next one.
Tap tap_of(int at, int size, int screen, int k) {
    const long long enlarged = static_cast<long long>(screen) * k;
    // The sampling position as the exact fraction num / den, which keeps rounding errors out. For
    // row 6 of 720 over 350 rows with k = 3, num = 13 * 1050 - 720 = 12930 and den = 1440: left is
    // 8, the last enlarged row of screen row 2, and the weight comes to 251, so the tap is {2,
    // 251}.
    const long long num = (2LL * at + 1) * enlarged - size, den = 2LL * size;
    if (num <= 0) return {0, 0};
    const long long left = num / den, fraction = num % den;
    // The last enlarged pixel has no right neighbour; stopping here keeps `from` + 1 inside the
    // screen wherever the weight is not 0.
    if (left >= enlarged - 1) return {screen - 1, 0};
    const int from = static_cast<int>(left / k);
    if ((left + 1) % k != 0) return {from, 0};
    const int weight = static_cast<int>((fraction * 256 + den / 2) / den);
    // Rounding can reach 256, which is the next pixel alone; storing it that way keeps weights
    // within 0 to 255.
    if (weight >= 256) return {from + 1, 0};
    return {from, weight};
}

std::vector<Tap> taps_of(int size, int screen, int k) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(size, 0)));
    for (int i = 0; i < size; ++i) taps[static_cast<std::size_t>(i)] = tap_of(i, size, screen, k);
    return taps;
}

// a and b mixed, b by weight / 256, channel by channel.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    const auto w = static_cast<std::uint32_t>(weight), v = 256 - w;
    // Red and blue share one multiplication: a channel reaches at most 255 * 256 + 128 = 65408, so
    // nothing carries into the other. The added 0x80 rounds to nearest: 0 and 255 at weight 128
    // give 32768 >> 8 = 128.
    const std::uint32_t red_blue = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8 & 0xFF00FFu;
    const std::uint32_t green = ((a & 0xFF00u) * v + (b & 0xFF00u) * w + 0x8000u) >> 8 & 0xFF00u;
    return 0xFF000000u | red_blue | green;
}

std::uint32_t sample_row(const std::uint32_t* line, Tap column) {
    const std::uint32_t left = line[column.from];
    // With weight 0 the next pixel must not be read, as in the last column it lies beyond the row.
    return column.weight == 0 ? left : blend(left, line[column.from + 1], column.weight);
}

}  // namespace

PictureLayout picture_layout(int width, int height, int max_scale) {
    PictureLayout layout;
    if (width <= 0 || height <= 0) return layout;
    // Compares width / height with 4 / 3 without dividing. A 1000 x 700 window is wider, so the
    // picture is 933 x 700 at x = 33, with k = 2.
    if (static_cast<long long>(width) * 3 >= static_cast<long long>(height) * 4) {
        layout.height = height;
        layout.width = static_cast<int>(static_cast<long long>(height) * 4 / 3);
    } else {
        layout.width = width;
        layout.height = static_cast<int>(static_cast<long long>(width) * 3 / 4);
    }
    layout.x = (width - layout.width) / 2;
    layout.y = (height - layout.height) / 2;
    // Rounds up, so 700 rows give 2 and 701 give 3. The lower bound of 1 matters for a picture of
    // height 0 (a window 1 wide), as tap_of divides by k.
    layout.scale = std::max(1, (layout.height + ScreenHeight - 1) / ScreenHeight);
    if (max_scale > 0) layout.scale = std::min(layout.scale, max_scale);
    return layout;
}

PictureTaps picture_taps(const PictureLayout& layout) {
    return {layout, taps_of(layout.width, ScreenWidth, layout.scale), taps_of(layout.height, ScreenHeight, layout.scale)};
}

// Expects screen_rows from top to bottom, since a new run is only compared with the last one
// stored.
std::vector<RowRun> picture_rows_showing(const PictureTaps& taps, const std::vector<RowRun>& screen_rows) {
    std::vector<RowRun> runs;
    for (const RowRun& changed : screen_rows) {
        const int last_changed = changed.first + changed.count - 1;
        // Rows take their screen rows in order, so those showing the run
        // are one run of their own.
        int first = -1, last = -1;
        for (int y = 0; y < static_cast<int>(taps.rows.size()); ++y) {
            const Tap tap = taps.rows[static_cast<std::size_t>(y)];
            if (tap.from > last_changed) break;
            // A blended row also shows the screen row below its `from`: with the tap {2, 251}, a
            // change in row 3 alone still redraws it.
            if (tap.from + (tap.weight > 0 ? 1 : 0) < changed.first) continue;
            if (first < 0) first = y;
            last = y;
        }
        // A picture smaller than the screen can skip screen rows altogether; a change in those
        // adds no run.
        if (first < 0) continue;
        if (!runs.empty() && runs.back().first + runs.back().count >= first)
            runs.back().count = std::max(runs.back().count, last + 1 - runs.back().first);
        else
            runs.push_back({first, last + 1 - first});
    }
    return runs;
}

void draw_picture_rows(const PictureTaps& taps, const std::uint32_t* screen, RowRun rows, std::uint32_t* picture,
                       int pitch) {
    // Rows outside the picture are cut off here, but columns are not checked against `pitch`,
    // which must be at least the picture's width.
    const int end = std::min(rows.first + rows.count, static_cast<int>(taps.rows.size()));
    for (int y = std::max(rows.first, 0); y < end; ++y) {
        const Tap row = taps.rows[static_cast<std::size_t>(y)];
        const std::uint32_t* upper = screen + static_cast<std::size_t>(row.from) * ScreenWidth;
        std::uint32_t* out = picture + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        if (row.weight == 0) {
            for (std::size_t x = 0; x < taps.columns.size(); ++x) out[x] = sample_row(upper, taps.columns[x]);
        } else {
            // Set only for a blended row: a tap on the last screen row has weight 0, so there is
            // always a row below to read.
            const std::uint32_t* lower = upper + ScreenWidth;
            for (std::size_t x = 0; x < taps.columns.size(); ++x)
                out[x] = blend(sample_row(upper, taps.columns[x]), sample_row(lower, taps.columns[x]), row.weight);
        }
    }
}

}  // namespace vlab
