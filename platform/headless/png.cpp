#include "png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../../common/screen/backend.h"

namespace vlab {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool write_screen_png(const Screen& s, const std::string& path) {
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
    std::vector<png_byte> packed(ScreenWidth / 2 * ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; x += 2) {
            const auto* p = s.pixels.data() + y * ScreenWidth + x;
            packed[static_cast<std::size_t>(y * ScreenWidth / 2 + x / 2)] =
                static_cast<png_byte>((p[0] & 15) << 4 | (p[1] & 15));
        }
    std::vector<png_bytep> rows(ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) rows[static_cast<std::size_t>(y)] = packed.data() + y * ScreenWidth / 2;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, ScreenWidth, ScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = shown_colour(s, i);
        palette[i] = {c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, palette, 16);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes go out on closing (a full disk shows only then).
    if (std::fclose(file.release()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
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
