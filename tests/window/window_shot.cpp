// window_shot: reads a screenshot of a course window back as the 640 x 350
// screen it shows, for the real-window checks.
//
//   window_shot compare SHOT.png REFERENCE.png   every screen pixel, sampled at
//       its centre in the shot's largest centred 4:3 rectangle and taken as the
//       nearest standard colour, against the reference render; exit 1 when more
//       than 0.5 % of them differ (the count is printed either way)
//   window_shot text SHOT.png                    the 25 text rows the shot shows
//
// Exit 2 on bad arguments or an unreadable image.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/screen/backend.h"
#include "common/screen/screen.h"
#include "common/screen/textread.h"

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // row by row, 3 bytes a pixel
};

std::optional<Image> read_png(const char* path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) {
        std::fprintf(stderr, "window_shot: cannot read %s: %s\n", path, png.message);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGB;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "window_shot: cannot read %s: %s\n", path, png.message);
        return std::nullopt;
    }
    return image;
}

int nearest_standard_colour(const unsigned char* rgb) {
    int best = 0, best_distance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = rgb[0] - vlab::StandardColours[i].r, dg = rgb[1] - vlab::StandardColours[i].g,
                  db = rgb[2] - vlab::StandardColours[i].b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

// The screen a picture shows: each screen pixel's centre sampled in the
// largest centred 4:3 rectangle of the image (the whole image for 640 x 350).
std::unique_ptr<vlab::Screen> screen_of(const Image& image) {
    int x0 = 0, y0 = 0, w = image.width, h = image.height;
    if (!(w == vlab::ScreenWidth && h == vlab::ScreenHeight)) {
        if (w * 3 >= h * 4) w = h * 4 / 3;
        else h = w * 3 / 4;
        x0 = (image.width - w) / 2;
        y0 = (image.height - h) / 2;
    }
    auto s = std::make_unique<vlab::Screen>();
    for (int y = 0; y < vlab::ScreenHeight; ++y)
        for (int x = 0; x < vlab::ScreenWidth; ++x) {
            const int ix = x0 + static_cast<int>((x + 0.5) * w / vlab::ScreenWidth);
            const int iy = y0 + static_cast<int>((y + 0.5) * h / vlab::ScreenHeight);
            const auto at = (static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(ix)) * 3;
            s->pixels[static_cast<std::size_t>(y * vlab::ScreenWidth + x)] =
                static_cast<std::uint8_t>(nearest_standard_colour(&image.rgb[at]));
        }
    return s;
}

int compare(const Image& shot, const Image& reference) {
    const auto seen = screen_of(shot), expected = screen_of(reference);
    int differ = 0;
    for (int y = 0; y < vlab::ScreenHeight; ++y)
        for (int x = 0; x < vlab::ScreenWidth; ++x) {
            const int i = y * vlab::ScreenWidth + x;
            const int a = seen->pixels[static_cast<std::size_t>(i)], b = expected->pixels[static_cast<std::size_t>(i)];
            if (a == b) continue;
            if (++differ <= 10) std::printf("  pixel (%d, %d): window shows colour %d, reference %d\n", x, y, a, b);
        }
    const int total = vlab::ScreenWidth * vlab::ScreenHeight;
    std::printf("%d of %d samples differ (%dx%d window)\n", differ, total, shot.width, shot.height);
    return differ * 200 > total ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "compare" && argc == 4) || (mode == "text" && argc == 3))) {
        std::fprintf(stderr, "usage: window_shot compare SHOT.png REFERENCE.png | window_shot text SHOT.png\n");
        return 2;
    }
    const auto shot = read_png(argv[2]);
    if (!shot || shot->width < vlab::ScreenWidth / 2) return 2;
    if (mode == "text") {
        const auto s = screen_of(*shot);
        for (int row = 1; row <= vlab::TextRows; ++row) std::printf("%s\n", vlab::read_row_utf8(*s, row).c_str());
        return 0;
    }
    const auto reference = read_png(argv[3]);
    if (!reference) return 2;
    return compare(*shot, *reference);
}
