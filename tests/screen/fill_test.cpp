// Flood fill against a plain breadth-first fill written here: over many
// shapes the two must agree pixel for pixel, so the fill neither crosses
// its border nor leaves part of the region unpainted.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "screen_helpers.h"

namespace vlab {
namespace {

using test::fresh_screen;

// The pixels as they should be after the fill: every pixel reachable from
// the seed through 4-neighbours that are not `border` takes `fill`.
std::vector<std::uint8_t> expected_fill(const Screen& s, int x, int y, Colour fill, Colour border) {
    // Only this copy is painted; the screen stays as drawn, so the border test below keeps reading
    // the original colours.
    std::vector<std::uint8_t> out(s.pixels.begin(), s.pixels.end());
    // This has to come before at() is used: x = -1, y = 10 would otherwise index the last pixel of
    // row 9 instead of being refused.
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return out;
    auto at = [](int px, int py) { return static_cast<std::size_t>(py * ScreenWidth + px); };
    if (out[at(x, y)] == colour_number(border)) return out;
    std::vector<bool> seen(out.size(), false);
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[at(x, y)] = true;
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        out[at(px, py)] = static_cast<std::uint8_t>(colour_number(fill));
        // Diagonal neighbours are left out, so a sloping line whose pixels touch only at their
        // corners still holds the fill.
        const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (auto [nx, ny] : next) {
            if (nx < 0 || nx >= ScreenWidth || ny < 0 || ny >= ScreenHeight) continue;
            if (seen[at(nx, ny)] || s.pixels[at(nx, ny)] == colour_number(border)) continue;
            // Marked when queued, not when painted, so a pixel with several painted neighbours
            // enters the queue once. Visits are tracked here rather than by colour, so pixels that
            // already have the fill colour are still walked through.
            seen[at(nx, ny)] = true;
            queue.push_back({nx, ny});
        }
    }
    return out;
}

::testing::AssertionResult fills_as_expected(Screen& s, int x, int y, Colour fill, Colour border) {
    // Must run before flood_fill, which changes the same screen in place.
    const auto expected = expected_fill(s, x, y, fill, border);
    flood_fill(s, x, y, fill, border);
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (s.pixels[i] != expected[i])
            return ::testing::AssertionFailure() << "pixel " << i % ScreenWidth << "," << i / ScreenWidth << " is "
                                                 << int(s.pixels[i]) << ", not " << int(expected[i]);
    return ::testing::AssertionSuccess();
}

// The draw member is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct Shape {
    const char* name;
    void (*draw)(Screen&);
    int x, y;  // the seed
};

// Each shape draws its border in White, the border colour the test passes with every fill.
const Shape Shapes[] = {
    {"empty screen", [](Screen&) {}, 0, 0},
    {"box with text and fill-coloured pixels inside",
     [](Screen& s) {
         // The text covers x 120 to 191 and y 98 to 111, inside the box. The red patch already has
         // the colour of the Red fill, so that fill has to pass through it.
         draw_box(s, 100, 50, 300, 200, White);
         print_at(s, 8, 16, "R1 = 4.7k", Yellow);
         fill_box(s, 200, 150, 210, 160, Red);
     },
     150, 60},
    {"the lesson frame's band", [](Screen& s) { draw_box(s, 2, 2, 637, 347, White), draw_box(s, 5, 5, 634, 344, White); }, 3, 3},
    {"inside circles", [](Screen& s) {
         // The centres come out at x = 59, 75, 150 and 590.
         for (int r : {3, 7, 20, 60}) draw_circle(s, 50 + 3 * r + r * r / 10, 175, r, White);
         draw_circle(s, 500, 175, 80, White, {0, 0, 1});
         draw_circle(s, 500, 175, 60, White, {0, 0, 2.5});
     }, 500, 175},
    {"a small circle", [](Screen& s) { draw_circle(s, 59, 175, 3, White); }, 59, 175},
    {"around circles", [](Screen& s) {
         for (int r : {3, 7, 20, 60}) draw_circle(s, 50 + 3 * r + r * r / 10, 175, r, White);
     }, 0, 0},
    {"a diagonal border: 8-connected pixels stop a 4-connected fill",
     [](Screen& s) { draw_line(s, 0, 300, 300, 0, White), draw_line(s, 20, 349, 639, 40, White); }, 0, 0},
    {"a serpentine: every wall turns the fill round", [](Screen& s) {
         // Even walls leave rows 0 to 4 open at the top, odd walls rows 345 to 349 at the bottom,
         // so the only way on alternates between the two ends.
         for (int x = 10, k = 0; x < ScreenWidth; x += 10, ++k) draw_line(s, x, k % 2 ? 0 : 5, x, k % 2 ? 344 : 349, White);
     }, 5, 175},
    {"a comb with pockets above and below a bar", [](Screen& s) {
         fill_box(s, 0, 170, 600, 180, White);
         // Each pair of lines encloses a one-pixel column, x + 1, which the bar cuts in two: the
         // upper part opens only at the top, the lower only at the bottom.
         for (int x = 3; x < 600; x += 7) draw_line(s, x, 60, x, 290, White), draw_line(s, x + 2, 100, x + 2, 250, White);
     }, 620, 175},
    {"a maze of text", [](Screen& s) {
         for (int row = 1; row <= 25; ++row) print_at(s, row, 1, std::string(80, static_cast<char>('A' + row)), White);
     }, 4, 5},
    {"scattered border pixels", [](Screen& s) {
         // The fixed seed gives all three colour pairs the same picture: about 40% border pixels,
         // the rest colours 0 to 3.
         RandomState source;
         seed_random_with(source, 7);
         for (auto& p : s.pixels) p = random_unit(source) < 0.4f ? 15 : static_cast<std::uint8_t>(random_unit(source) * 4);
         // A border pixel under the seed would end the fill before it began.
         s.pixels[0] = 0;
     }, 0, 0},
};

TEST(FloodFill, PaintsExactlyTheRegionItsBorderEncloses) {
    // White on White makes painted pixels look like border, and Black on White makes them look
    // like untouched background. Each pair needs a fresh screen because the fill alters it.
    for (const auto& shape : Shapes)
        for (auto [fill, border] : {std::pair{Red, White}, std::pair{White, White}, std::pair{Black, White}}) {
            auto s = fresh_screen();
            shape.draw(*s);
            EXPECT_TRUE(fills_as_expected(*s, shape.x, shape.y, fill, border))
                << shape.name << ", fill " << colour_name(fill) << " border " << colour_name(border);
        }
}

TEST(FloodFill, CirclesHoldTheirFill) {
    for (int r = 2; r <= 40; ++r)
        for (double aspect : {DefaultAspect, 1.0, 0.5, 1.7}) {
            auto s = fresh_screen();
            draw_circle(*s, 320, 175, r, White, {0, 0, aspect});
            flood_fill(*s, 320, 175, Red, White);
            // The corner lies outside every circle, so one gap in an outline would let Red spread
            // over the background and reach it.
            EXPECT_EQ(pixel_at(*s, 0, 0), Black) << "radius " << r << " aspect " << aspect;
            EXPECT_EQ(pixel_at(*s, 320, 175), Red) << "radius " << r << " aspect " << aspect;
        }
}

TEST(FloodFill, SeedsThatPaintNothing) {
    // The first seed is on the box's top edge, the next two are one step off the screen, and the
    // last would overflow an int if a pixel index were computed before the range check.
    const int seeds[][2] = {{150, 50}, {-1, 10}, {10, ScreenHeight}, {INT_MIN, INT_MAX}};
    for (auto [x, y] : seeds) {
        auto s = fresh_screen();
        draw_box(*s, 100, 50, 300, 200, White);
        const auto before = s->pixels;
        flood_fill(*s, x, y, Red, White);  // on the border, or off the screen
        EXPECT_EQ(s->pixels, before) << x << "," << y;
    }
    // The border defaults to the fill colour: a seed of that colour is border.
    auto s = fresh_screen();
    draw_box(*s, 100, 50, 300, 200, LightBlue);
    EXPECT_TRUE(fills_as_expected(*s, 0, 0, LightBlue, LightBlue));
    // The fill started outside the box, so the inside must stay unpainted.
    EXPECT_EQ(pixel_at(*s, 150, 100), Black);
    const auto before = s->pixels;
    flood_fill(*s, 100, 50, LightBlue);
    EXPECT_EQ(s->pixels, before);
}

}  // namespace
}  // namespace vlab
