#include "png.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace vlab {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// 640 x 350 shown at 4:3: a pixel is 35/48 as wide as it is high.
constexpr png_uint_32 ScreenPixelsPerUnitX = 48, ScreenPixelsPerUnitY = 35;
// Enlarged pictures are 4:3 in square pixels: 480 rows per 640 columns.
constexpr int ScaledRowsPerScale = ScreenWidth * 3 / 4;

// The colour number a pixel index shows.
int shown_number(const Screen& s, int index) { return index == 0 ? colour_number(s.background) : (index & 15); }

// One picture row in 4-bit pairs: screen row `source`, each pixel `scale`
// wide.
void pack_row(const Screen& s, int source, int scale, std::vector<png_byte>& row) {
    const std::uint8_t* pixels = s.pixels.data() + source * ScreenWidth;
    const int width = picture_width(scale), step = scale < 1 ? 1 : scale;
    for (int x = 0; x < width; x += 2) {
        const int left = pixels[x / step] & 15, right = pixels[(x + 1) / step] & 15;
        row[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>(left << 4 | right);
    }
}
}  // namespace

// The screen's light lines and texts on blue become dark on white and its
// dark fills pale, each colour keeping a hue of its own.
const Rgb PrintColours[16] = {
    {0xE0, 0xE0, 0xE0},  // black: pale grey
    {0xFF, 0xFF, 0xFF},  // blue, the ground: white
    {0xB0, 0xE8, 0xB0},  // green: pale green
    {0xB0, 0xE0, 0xE8},  // cyan: pale cyan
    {0xF8, 0xB0, 0xB0},  // red: pale red
    {0xE8, 0xB0, 0xE8},  // magenta: pale magenta
    {0xE8, 0xC8, 0x98},  // brown: pale brown
    {0x60, 0x60, 0x60},  // light grey: dark grey
    {0xA8, 0xA8, 0xA8},  // dark grey: middle grey
    {0x00, 0x00, 0xC0},  // light blue: blue
    {0x00, 0x80, 0x00},  // light green: green
    {0x00, 0x70, 0x80},  // light cyan: dark cyan
    {0xC0, 0x00, 0x00},  // light red: red
    {0x90, 0x00, 0x90},  // light magenta: purple
    {0x80, 0x50, 0x00},  // yellow: dark ochre
    {0x00, 0x00, 0x00},  // white: black
};

Rgb printed_colour(int colour, Colour ground) {
    const int blue = colour_number(Blue), own = colour_number(ground);
    const int entry = colour == own ? blue : colour == blue ? own : colour;
    return PrintColours[entry & 15];
}

Colour print_ground(const Screen& s) {
    std::array<int, 16> count{};
    for (const std::uint8_t index : s.pixels) ++count[static_cast<std::size_t>(shown_number(s, index))];
    int most = 0;
    for (int c = 1; c < 16; ++c)
        if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(most)]) most = c;
    return colour_of_index(most);
}

std::array<Rgb, 16> picture_palette(const Screen& s, PicturePalette palette) {
    std::array<Rgb, 16> entries{};
    if (palette == PicturePalette::Screen) {
        for (int i = 0; i < 16; ++i) entries[static_cast<std::size_t>(i)] = shown_colour(s, i);
        return entries;
    }
    const Colour ground = print_ground(s);
    for (int i = 0; i < 16; ++i) entries[static_cast<std::size_t>(i)] = printed_colour(shown_number(s, i), ground);
    return entries;
}

int picture_width(int scale) { return scale < 1 ? ScreenWidth : ScreenWidth * scale; }

int picture_height(int scale) { return scale < 1 ? ScreenHeight : ScaledRowsPerScale * scale; }

int picture_source_row(int y, int scale) {
    if (scale < 1) return y;
    // Row y's centre, y + 1/2, on the screen's rows: (y + 1/2) * 350 / (480N).
    return (2 * y + 1) * ScreenHeight / (2 * picture_height(scale));
}

namespace {
// The picture through a write struct made for `file`; false when libpng
// fails. Nothing here lives across the longjmp but the arguments.
bool write_picture(png_structp png, png_infop info, std::FILE* file, const Screen& s, const PictureStyle& style,
                   std::vector<png_byte>& row) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int width = picture_width(style.scale), height = picture_height(style.scale);
    row.assign(static_cast<std::size_t>(width / 2), 0);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const std::array<Rgb, 16> colours = picture_palette(s, style.palette);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = colours[static_cast<std::size_t>(i)];
        palette[i] = {c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, palette, 16);
    const bool square = style.scale >= 1;
    png_set_pHYs(png, info, square ? 1 : ScreenPixelsPerUnitX, square ? 1 : ScreenPixelsPerUnitY,
                 PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    int packed_source = -1;
    for (int y = 0; y < height; ++y) {
        const int source = picture_source_row(y, style.scale);
        if (source != packed_source) pack_row(s, source, style.scale, row);
        packed_source = source;
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

// Any palette image into `out`; false when libpng fails or it is no
// palette image.
bool read_picture(png_structp png, png_infop info, std::FILE* file, PalettePicture& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    png_colorp palette = nullptr;
    int colours = 0;
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || !png_get_PLTE(png, info, &palette, &colours))
        return false;
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    for (int i = 0; i < colours; ++i) out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    png_bytepp rows = png_get_rows(png, info);
    out.indices.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) out.indices.insert(out.indices.end(), rows[y], rows[y] + out.width);
    png_uint_32 x_density = 0, y_density = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &x_density, &y_density, &unit))
        out.density = PalettePicture::Density{x_density, y_density, unit == PNG_RESOLUTION_METER};
    // An index beyond the palette would read past it.
    for (const std::uint8_t index : out.indices)
        if (index >= out.palette.size()) return false;
    return true;
}
}  // namespace

bool write_screen_png(const Screen& s, const std::string& path, const PictureStyle& style) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row;
    const bool written = write_picture(png, info, file.get(), s, style, row);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes go out on closing (a full disk shows only then).
    if (std::fclose(file.release()) != 0 || !written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::optional<PalettePicture> read_palette_png(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    PalettePicture picture;
    const bool read = read_picture(png, info, file.get(), picture);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return std::nullopt;
    return picture;
}

bool read_screen_png(const std::string& path, Screen& s) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    bool ok = png_get_image_width(png, info) == ScreenWidth && png_get_image_height(png, info) == ScreenHeight &&
              png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    png_colorp palette = nullptr;
    int colours = 0;
    if (ok) ok = png_get_PLTE(png, info, &palette, &colours) && colours >= 16;
    if (ok) {
        png_bytepp rows = png_get_rows(png, info);
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = rows[y][x] & 15;
        s.background = Black;
        for (int i = 0; i < 16; ++i)
            if (StandardColours[i].r == palette[0].red && StandardColours[i].g == palette[0].green &&
                StandardColours[i].b == palette[0].blue)
                s.background = colour_of_index(i);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

}  // namespace vlab
