// Small helpers of the screen tests: fresh screens, the set of lit pixels,
// seeded random content.
#pragma once

#include <memory>
#include <set>
#include <utility>

#include "common/screen/screen.h"

namespace vlab::test {

using Point = std::pair<int, int>;  // x, y

inline std::unique_ptr<Screen> fresh_screen() { return std::make_unique<Screen>(); }

// Every pixel that is not 0.
inline std::set<Point> lit_pixels(const Screen& s) {
    std::set<Point> lit;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (pixel_at(s, x, y) != Black) lit.insert({x, y});
    return lit;
}

// Every pixel a seeded random colour 0..15.
inline std::unique_ptr<Screen> random_screen(std::uint64_t seed) {
    auto s = fresh_screen();
    RandomState source;
    seed_random_with(source, seed);
    for (auto& p : s->pixels) p = static_cast<std::uint8_t>(random_unit(source) * 16);
    return s;
}

}  // namespace vlab::test
