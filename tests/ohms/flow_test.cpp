// The current and electron flow animations of the Ohm's-law screen: the
// path each block takes round the circuit loop, one clock tick per step,
// the message meanwhile, and the screen exactly as before afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "lessons/ohms/ohms.h"
#include "ohms_screen.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"

namespace vlab::test {
namespace {

// The rectangle of pixels that differ between two screens.
struct Box {
    int x1 = ScreenWidth, y1 = ScreenHeight, x2 = -1, y2 = -1;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// What one animation did, as watched from the idle steps of its pauses.
struct Watched {
    std::vector<Box> boxes;         // where the screen differed, step by step (below row 3)
    int ticks = 0;                  // clock ticks that passed
    std::unique_ptr<Screen> first;  // the screen during the first step
    bool restored = false;          // the screen afterwards equals the one before
};

// The headless backend, watching the screen while an animation key is handled:
// from the "C" or "E" it delivers until the key loop polls again.
class FlowWatch : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::vector<Watched> animations;

    KeyPress poll_key(const Screen& s) override {
        if (watching_) {
            animations.back().restored = s.pixels == before_.pixels;
            watching_ = false;
        }
        KeyPress key = HeadlessBackend::poll_key(s);
        if (key.upper() == 'C' || key.upper() == 'E') {
            watching_ = true;
            copy_screen_into(before_, s);
            idles_ = 0;
            animations.emplace_back();
        }
        return key;
    }

    void idle(const Screen& s) override {
        const double tick = current_tick();
        HeadlessBackend::idle(s);
        if (!watching_) return;
        Watched& w = animations.back();
        const bool ticked = current_tick() != tick;
        if (ticked) ++w.ticks;
        // A pause ends on the step that crosses a tick, so the first idle
        // and every crossing together see each step at least once.
        if (++idles_ == 1) w.first = copy_screen(s);
        if (idles_ == 1 || ticked) {
            const Box box = changed_box(s);
            if (w.boxes.empty() || !(w.boxes.back() == box)) w.boxes.push_back(box);
        }
    }

private:
    double current_tick() { return std::floor(clock_seconds() * 18.2); }

    Box changed_box(const Screen& s) const {
        Box b;
        for (int y = 3 * CellHeight; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) {
                const auto i = static_cast<std::size_t>(y * ScreenWidth + x);
                if (s.pixels[i] == before_.pixels[i]) continue;
                b.x1 = std::min(b.x1, x), b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x), b.y2 = std::max(b.y2, y);
            }
        return b;
    }

    bool watching_ = false;
    Screen before_;
    long idles_ = 0;
};

std::vector<Watched> watch_run(const std::string& keys) {
    std::vector<std::string> script;
    EXPECT_FALSE(parse_key_script(keys, script).has_value());
    TemporaryCourse course(course_directory(), std::string("0"));
    DirectoryChange change(course.path());
    auto screen = std::make_unique<Screen>();
    FlowWatch watch(script, 1);
    screen->backend = &watch;
    try {
        run_vlabb001(*screen);
    } catch (const ScriptFinished&) {
    }
    screen->backend = nullptr;
    return std::move(watch.animations);
}

// The lit part of each block, relative to its top-left corner, from the
// drawings: the arrow heads are 17 pixels across and 9 deep (the down and
// left arrows lose their tips to the captured rectangle), the dot 11 x 9.
constexpr Box UpArrowLit{0, 0, 16, 8};
constexpr Box RightArrowLit{1, 0, 9, 16};
constexpr Box DownArrowLit{0, 1, 16, 8};
constexpr Box LeftArrowLit{0, 0, 7, 16};
constexpr Box ElectronLit{0, 1, 10, 9};

// A run of steps along a wire, after moving the position by (jump_x, jump_y).
struct Run {
    Box lit;
    int jump_x, jump_y;
    int count, dx, dy;
};

std::vector<Box> path_boxes(int x, int y, std::initializer_list<Run> runs) {
    std::vector<Box> boxes;
    for (const Run& r : runs) {
        x += r.jump_x, y += r.jump_y;
        for (int step = 0; step < r.count; ++step, x += r.dx, y += r.dy)
            boxes.push_back({x + r.lit.x1, y + r.lit.y1, x + r.lit.x2, y + r.lit.y2});
    }
    return boxes;
}

TEST(OhmsFlow, CurrentArrowsGoFromPlusThroughTheResistorToMinus) {
    const auto animations = watch_run("C");
    ASSERT_EQ(animations.size(), 1u);
    const Watched& w = animations[0];
    // Up the left wire from the + plate, along the top, down through the
    // resistor, back along the bottom and up to the - plate.
    const std::vector<Box> expected = path_boxes(235, 76, {{UpArrowLit, 0, 0, 10, 0, -2},
                                                           {RightArrowLit, 8, -8, 68, 2, 0},
                                                           {DownArrowLit, 0, 8, 46, 0, 2},
                                                           {LeftArrowLit, 0, -2, 68, -2, 0},
                                                           {UpArrowLit, -8, 0, 15, 0, -2}});
    EXPECT_EQ(w.boxes, expected);
    EXPECT_EQ(w.ticks, 207);  // one tick a step: about 11.4 s
    EXPECT_TRUE(w.restored);

    const Screen& first = *w.first;
    EXPECT_TRUE(reads(first, 3, 28, "CURRENT FLOWS FROM +VE TO -VE"));
    EXPECT_TRUE(cell_shows(first, 3, 28, 'C', Yellow, Black));
    // The arrow head at (235,76) is yellow on the blue; the white wire
    // under it shows through as 15 XOR 14, the yellow plate as 0.
    EXPECT_EQ(pixel_at(first, 240, 82), Yellow);
    EXPECT_EQ(pixel_at(first, 243, 78), Blue);
    EXPECT_EQ(pixel_at(first, 240, 84), Black);
}

TEST(OhmsFlow, ElectronsGoFromMinusRoundToPlus) {
    const auto animations = watch_run("e");
    ASSERT_EQ(animations.size(), 1u);
    const Watched& w = animations[0];
    // Down from the - plate, right along the bottom, up the resistor side,
    // left along the top and down to the + plate.
    const std::vector<Box> expected = path_boxes(238, 121, {{ElectronLit, 0, 0, 14, 0, 2},
                                                            {ElectronLit, 0, 0, 72, 2, 0},
                                                            {ElectronLit, 0, 0, 49, 0, -2},
                                                            {ElectronLit, 0, 0, 72, -2, 0},
                                                            {ElectronLit, 0, 0, 16, 0, 2}});
    EXPECT_EQ(w.boxes, expected);
    EXPECT_EQ(w.ticks, 223);  // about 12.3 s
    EXPECT_TRUE(w.restored);

    const Screen& first = *w.first;
    EXPECT_TRUE(reads(first, 3, 28, "ELECTRONS FLOW FROM -VE TO +VE"));
    EXPECT_TRUE(cell_shows(first, 3, 28, 'E', Yellow, Black));
    // The red dot's centre on the yellow - plate: light red XOR yellow; beside it, on blue, light red.
    EXPECT_EQ(pixel_at(first, 243, 126), colour_of_index(colour_number(LightRed) ^ colour_number(Yellow)));
    EXPECT_EQ(pixel_at(first, 243, 124), LightRed);
}

TEST(OhmsFlow, AnimationsLeaveTheScreenAsItWasAndKeysWaitForThem) {
    struct Case {
        const char* without;
        const char* with;
    };
    const Case cases[] = {
        {"", "C"},
        {"", "E E"},  // twice in full
        {"Right", "C Right"},  // a key pressed meanwhile is handled afterwards
        {"X Down V +", "X e Down V c +"},
        {"S", "S C E"},  // in a self-test, over the hidden answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys \"") + c.with + "\"");
        const auto plain = run_ohms(c.without);
        const auto animated = run_ohms(c.with);
        EXPECT_TRUE(same_pixels(*plain.screen, *animated.screen));
        EXPECT_TRUE(reads(*animated.screen, 3, 28, std::string(30, ' ')));
    }
}

}  // namespace
}  // namespace vlab::test
