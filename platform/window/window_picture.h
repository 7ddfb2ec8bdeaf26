// The window's picture of the screen, drawn with the processor: the largest
// centred 4:3 rectangle of the window, as if the screen were enlarged k times
// with nearest filtering and that drawn with linear filtering into the
// rectangle (the two steps done as one: each picture pixel blends at most
// two neighbouring screen pixels across and two down). Any run of picture
// rows can be drawn alone and comes out as in a whole drawing, so a change
// costs the rows that show it.
#pragma once

#include <cstdint>
#include <vector>

namespace vlab {

// Where the screen goes in a window's drawable area of width x height.
struct PictureLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the largest centred 4:3 rectangle
    int scale = 1;                            // k of the nearest-filtered enlargement
    bool operator==(const PictureLayout&) const = default;
};
// max_scale (0: none) caps k at what the renderer's textures allow.
PictureLayout picture_layout(int width, int height, int max_scale = 0);

// Rows first .. first + count - 1 (of the screen or of the picture).
struct RowRun {
    int first = 0, count = 0;
    bool operator==(const RowRun&) const = default;
};

// One picture column's (or row's) screen pixels: `from`, blended with
// `from` + 1 by weight / 256 (0: `from` alone).
struct Tap {
    int from = 0;
    int weight = 0;
};

struct PictureTaps {
    PictureLayout layout;
    std::vector<Tap> columns;  // one per picture column
    std::vector<Tap> rows;     // one per picture row
};
PictureTaps picture_taps(const PictureLayout& layout);

// The picture rows that show any of the screen rows `screen_rows`, as
// runs top to bottom, overlapping and touching runs joined.
std::vector<RowRun> picture_rows_showing(const PictureTaps& taps, const std::vector<RowRun>& screen_rows);

// Draws the picture rows `rows` of the screen `screen` (640 x 350 ARGB
// pixels, row by row) into `picture` (layout.width x layout.height ARGB
// pixels, `pitch` pixels apart from row to row).
void draw_picture_rows(const PictureTaps& taps, const std::uint32_t* screen, RowRun rows, std::uint32_t* picture,
                       int pitch);

}  // namespace vlab
