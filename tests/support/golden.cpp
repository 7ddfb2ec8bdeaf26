/*
 * Compares a screen with its stored image, or rewrites that image when the environment asks for
 * it. The update path returns before any comparison, so such a run passes whenever the file can be
 * written. A mismatch saves the actual screen and reports how many pixels differ and where the
 * first one is.
 */
#include "golden.h"

#include <cstdlib>
#include <filesystem>

#include "platform/headless/png.h"

namespace vlab::test {

namespace fs = std::filesystem;

::testing::AssertionResult matches_golden(const Screen& s, const std::string& name) {
    const fs::path golden = fs::path(VLAB_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("VLAB_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        // Also makes the subdirectory when the name contains one.
        fs::create_directories(golden.parent_path());
        if (!write_screen_png(s, golden.string())) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    auto expected = std::make_unique<Screen>();
    if (!read_screen_png(golden.string(), *expected))
        return ::testing::AssertionFailure() << "no golden image " << golden
                                             << " (make it with VLAB_UPDATE_GOLDEN=1 and look at it)";
    int differing = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)] !=
                expected->pixels[static_cast<std::size_t>(y * ScreenWidth + x)]) {
                // The old count is tested, so only the first difference, going row by row from the
                // top, sets the position.
                if (differing++ == 0) first_x = x, first_y = y;
            }
    // The background is compared apart from the pixels, which hold only colour indices and would
    // match under a different background.
    if (differing == 0 && s.background == expected->background) return ::testing::AssertionSuccess();
    const fs::path actual = fs::path(VLAB_ACTUAL_DIR) / (name + ".png");
    fs::create_directories(actual.parent_path());
    write_screen_png(s, actual.string());
    auto failure = ::testing::AssertionFailure();
    failure << name << ": ";
    if (differing) failure << differing << " pixels differ, the first at (" << first_x << "," << first_y << ")";
    if (s.background != expected->background)
        failure << " background " << colour_name(s.background) << " instead of " << colour_name(expected->background);
    return failure << "; the actual image is " << actual;
}

}  // namespace vlab::test
