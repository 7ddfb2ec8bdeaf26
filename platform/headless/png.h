// The screen as a 4-bit palette PNG (index 0 shows the background colour),
// and reading such a file back into colour indices for image comparisons.
//
// A picture is the screen's own 640 x 350 pixels, or enlarged N times at
// 4:3 for a worksheet: 640N x 480N square pixels, each screen column N
// columns wide and each screen row the 1.371N rows whose centres fall in it
// (nearest pixel), so circles print round. The pHYs chunk records the pixel
// aspect: 48 : 35 (unit unspecified) for 640 x 350, so that a viewer shows it
// at 4:3, and 1 : 1 when enlarged. In the print palette each of the 16
// colours a pixel shows becomes a fixed printing colour: the ground (the
// colour most of the screen shows) white, the bright lines and texts dark,
// the dark fills pale; no two alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../../common/screen/backend.h"

namespace vlab {

enum class PicturePalette { Screen, Print };

struct PictureStyle {
    int scale = 0;  // 0: 640 x 350; 1 to MaxPictureScale: 640N x 480N
    PicturePalette palette = PicturePalette::Screen;
};
constexpr int MaxPictureScale = 10;

// What each standard colour prints as on the blue ground, by colour number.
extern const Rgb PrintColours[16];
// What colour number `colour` prints as on a ground of colour `ground`: the
// ground prints white and blue takes the ground's entry, so the 16 colours
// still print 16 different ways.
Rgb printed_colour(int colour, Colour ground);
// The ground of a printed picture: the colour most of the screen shows
// (blue, or black in the topics drawn on black; the lowest on a tie).
Colour print_ground(const Screen& s);
// The 16 palette entries of a picture of `s`, by pixel index.
std::array<Rgb, 16> picture_palette(const Screen& s, PicturePalette palette);
// The picture's size in pixels at a scale (0: the screen's own).
int picture_width(int scale);
int picture_height(int scale);
// The screen row that picture row `y` shows at a scale: the one its centre
// falls in.
int picture_source_row(int y, int scale);

// False (with a message on stderr) when the file cannot be written.
bool write_screen_png(const Screen& s, const std::string& path, const PictureStyle& style = {});
// Reads a 640 x 350 palette PNG written by write_screen_png into the
// screen's pixels and background; false when it is not such a file.
bool read_screen_png(const std::string& path, Screen& s);

// Any palette PNG of up to 8 bits a pixel, as written: for checking pictures.
struct PalettePicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // row by row
    std::vector<Rgb> palette;
    // The pHYs chunk, when there is one.
    struct Density {
        std::uint32_t x = 0, y = 0;  // pixels per unit
        bool metres = false;         // else the unit is unspecified: an aspect only
    };
    std::optional<Density> density;
    Rgb colour_at(int x, int y) const { return palette[indices[static_cast<std::size_t>(y) * width + x]]; }
};
std::optional<PalettePicture> read_palette_png(const std::string& path);

}  // namespace vlab
