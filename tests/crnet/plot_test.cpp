// The plot: trace pixels at the places the plotting rules fix, worked out
// here from the rules themselves (column n at x = 35 + n; one dt = 0.025 per
// column; the triangle source climbs one step a column from -45 and turns
// at +-45, so with F = 40 the square input is high for columns 1..90 and
// 181..270 and low for 91..180 and 271..360).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/numtext/numtext.h"
#include "crnet_screen.h"
#include "lessons/crnet/crnet_lesson.h"

namespace vlab::test {
namespace {

int y_of(float y) { return nearest_whole(y); }

struct TracePixel {
    int n;  // plot column
    int y;
};

::testing::AssertionResult lit(const Screen& s, const TracePixel& p, Colour colour) {
    const int x = column_x(p.n);
    if (pixel_at(s, x, p.y) == colour) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "column " << p.n << " (x " << x << "): no colour " << colour << " at y " << p.y << "; lit at";
    for (int y : trace_rows(s, x, colour)) failure << " " << y;
    return failure;
}

// T = CR x 10000 = 1 at the start values. Vc starts at 35 and decays; at
// each edge it jumps by 70 from where it has got to.
TEST(CrPlot, DifferentiatedSquareJumpsBySeventyAtEveryEdgeAndDecaysWithT) {
    const CourseRun run = run_course_program("VLABK001", "", "0");
    const Screen& s = *run.screen;
    const float at_edge = 35 * std::exp(-0.025f * 89);  // column 90, just before the first edge
    const float low_start = at_edge - 70;
    const TracePixel vc[] = {
        {1, y_of(217 - 35)},
        {2, y_of(217 - 35 * std::exp(-0.025f))},
        {40, y_of(217 - 35 * std::exp(-0.025f * 39))},
        {90, y_of(217 - at_edge)},
        {91, y_of(217 - low_start)},
        {120, y_of(217 - low_start * std::exp(-0.025f * 29))},
        {181, y_of(217 - (low_start * std::exp(-0.025f * 89) + 70))},
    };
    for (const TracePixel& p : vc) EXPECT_TRUE(lit(s, p, VcColour));
    for (int n : {5, 60, 89, 200}) EXPECT_EQ(trace_rows(s, column_x(n), VinColour), std::vector<int>{63}) << n;
    for (int n : {95, 150, 300}) EXPECT_EQ(trace_rows(s, column_x(n), VinColour), std::vector<int>{133}) << n;
    EXPECT_TRUE(lit(s, {91, 133}, VinColour));
    EXPECT_TRUE(lit(s, {91, 100}, VinColour)) << "the falling edge is joined";
    EXPECT_EQ(pixel_at(s, 300, 217), LightMagenta) << "the Vc zero line";
    EXPECT_EQ(pixel_at(s, 35, 133), LightMagenta) << "zero lines start at x 35";
    EXPECT_EQ(pixel_at(s, 300, 91), Black) << "no sine zero line";
}

TEST(CrPlot, DifferentiatedSquareKeepsItsShapeForALargeTAndSpikesForASmallOne) {
    // C 1000 uF: T = 10^5, Vc swings between 35 and -35.
    const CourseRun large = run_course_program("VLABK001", "* * * * *", "0");
    for (int n : {50, 89, 200}) EXPECT_EQ(trace_rows(*large.screen, column_x(n), VcColour), std::vector<int>{182}) << n;
    for (int n : {100, 170, 300}) EXPECT_EQ(trace_rows(*large.screen, column_x(n), VcColour), std::vector<int>{252}) << n;
    // C 1 pF: T = 10^-4, Vc is back at 0 one column after each jump.
    const CourseRun small = run_course_program("VLABK001", "/ / / / /", "0");
    EXPECT_TRUE(lit(*small.screen, {91, 217 + 70}, VcColour));
    EXPECT_TRUE(lit(*small.screen, {181, 217 - 70}, VcColour));
    for (int n : {50, 95, 150, 185}) EXPECT_EQ(trace_rows(*small.screen, column_x(n), VcColour), std::vector<int>{217}) << n;
}

// Rising stretches charge from the level of their edge, falling ones
// discharge from 70; y = 210 - centre + Vc with centre = 70 - (max - min)/2.
TEST(CrPlot, IntegratedSquareChargesFromTheEdgeLevelAndStaysCentred) {
    const CourseRun run = run_course_program("VLABK001", "", "1");
    const Screen& s = *run.screen;
    const float high_end = 70 * (1 - std::exp(-0.025f * 89));  // column 90
    const float low_end = 70 * std::exp(-0.025f * 89);        // column 180
    const TracePixel vc[] = {
        {1, 140},                                             // Vc 0, centre 70
        {90, y_of(210 - (70 - high_end / 2) + high_end)},     // max so far high_end
        {91, 245},                                            // Vc 70, centre 35
        {120, y_of(175 + 70 * std::exp(-0.025f * 29))},
        {181, y_of(175 + low_end)},                           // charges from low_end
        {200, y_of(175 + low_end + 70 * (1 - std::exp(-0.025f * 19)))},
    };
    for (const TracePixel& p : vc) EXPECT_TRUE(lit(s, p, VcColour));
    // The input drawn the same way up: high on the zero line at 133.
    for (int n : {5, 200}) EXPECT_EQ(trace_rows(s, column_x(n), VinColour), std::vector<int>{133}) << n;
    for (int n : {95, 300}) EXPECT_EQ(trace_rows(s, column_x(n), VinColour), std::vector<int>{63}) << n;
    EXPECT_EQ(pixel_at(s, 300, 245), LightMagenta) << "the Vc zero line";
}

// Vc moves towards Vin by 1 - e^(-1/T) each column, T = CR x 3000 (sine)
// or x 2500 (triangle): the output lags the input and, with a larger T,
// is smaller and smoother.
TEST(CrPlot, IntegratedSineAndTriangleFollowTheInputThroughTheCapacitor) {
    struct Case {
        std::string keys;
        bool sine;
        float plot_t;
    };
    const Case cases[] = {
        {"W", true, 0.0001f * 3000},                       // C 10 nF
        {"W + + + + + +", true, 0.001f * 3000},            // C 100 nF
        {"W W", false, 0.0001f * 2500},
        {"W W + + + + + +", false, 0.001f * 2500},
        {"W W + + + + + + + + + + + +", false, 0.01f * 2500},  // C 1 uF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABK001", c.keys, "1");
        const Screen& s = *run.screen;
        // The source from the start phase 0, one step a column: the column
        // takes the output before the source moves on.
        const float follow = 1 - std::exp(-1 / c.plot_t);
        float phase = 0, step = 1, output = 0, vc = 0;
        auto advance = [&] {
            if (c.sine) {
                output = 45 * std::sin(phase * 0.0174532925199f);
                phase += 2 * step;
                if (phase > 360) phase -= 360;
            } else {
                phase += step;
                if (std::fabs(phase) >= 45) {
                    phase = std::copysign(45.0f, phase);
                    step = -step;
                }
                output = phase;
            }
        };
        advance();
        phase = 0;
        int lowest = 400, highest = 0;
        for (int n = 1; n <= 400; ++n) {
            const float vin = output + 45;
            vc += (vin - vc) * follow;
            const int y = y_of(217 - vc - (c.sine ? 0 : 4));
            if (n % 50 == 0) {
                EXPECT_TRUE(lit(s, {n, y}, VcColour));
                EXPECT_TRUE(lit(s, {n, y_of(133 - vin + 3)}, VinColour));
            }
            if (n > 200) lowest = std::min(lowest, y), highest = std::max(highest, y);
            advance();
        }
        // Steady state: a wave about Vin's mean, never above it all.
        EXPECT_GT(highest - lowest, 10);
        EXPECT_LE(highest - lowest, 91);
        EXPECT_LT(lowest, 217 - 45) << "the mean 45 is reached";
    }
}

// A trace pushed off the plot stops at its edge; nothing is drawn while
// both ends of a segment lie outside.
TEST(CrPlot, TracesPushedOffThePlotStopAtItsEdges) {
    // Input bias 70: the high stretches of Vin would be at y -7.
    const CourseRun up = run_course_program("VLABK001", "Up Up " + repeated("+", 7), "0");
    for (int n : {5, 60, 200}) EXPECT_TRUE(trace_rows(*up.screen, column_x(n), VinColour).empty()) << n;
    EXPECT_TRUE(lit(*up.screen, {91, 63}, VinColour));
    EXPECT_TRUE(lit(*up.screen, {181, 35}, VinColour)) << "the rising edge runs up to the top";
    EXPECT_EQ(trace_rows(*up.screen, column_x(150), VinColour), std::vector<int>{63});
    // Network bias -70: Vc below y 315 from the falling edge until
    // 66.2 x e^(-0.025 m) < 27.5, 36 columns later.
    const CourseRun down = run_course_program("VLABK001", "Up " + repeated("-", 7), "0");
    for (int n = 92; n <= 126; ++n) ASSERT_TRUE(trace_rows(*down.screen, column_x(n), VcColour).empty()) << n;
    const float low_start = 35 * std::exp(-0.025f * 89) - 70;
    EXPECT_TRUE(lit(*down.screen, {127, y_of(287 - low_start * std::exp(-0.025f * 36))}, VcColour));
    EXPECT_EQ(pixel_at(*down.screen, 200, 315), LightCyan) << "the bottom line drawn again";
}

// The biases move the traces by their pixels: the input bias Vin in both
// topics and Vc in integration; the network bias Vc in differentiation only.
TEST(CrPlot, BiasesMoveTheTracesTheirNotesSay) {
    struct Case {
        const char* topic_line;
        std::string waveform_keys;
        std::string bias_keys;
        int vin_shift;
        int vc_shift;
    };
    const Case cases[] = {
        {"0", "", "Up Up +", -10, 0},      {"0", "", "Up -", 0, 10},
        {"0", "W", "Up Up - -", 20, 0},    {"0", "W W", "Up + +", 0, -20},
        {"1", "", "Up Up +", -10, -10},    {"1", "", "Up + + +", 0, 0},
        {"1", "W", "Up Up -", 10, 10},     {"1", "W W", "Up -", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.topic_line) + ": " + c.waveform_keys + " " + c.bias_keys);
        const CourseRun base = run_course_program("VLABK001", c.waveform_keys, std::string(c.topic_line));
        const CourseRun biased =
            run_course_program("VLABK001", c.waveform_keys + " " + c.bias_keys, std::string(c.topic_line));
        for (int n : {30, 100, 250}) {
            auto shifted = [](std::vector<int> rows, int by) {
                for (int& y : rows) y += by;
                return rows;
            };
            const int x = column_x(n);
            EXPECT_EQ(trace_rows(*biased.screen, x, VinColour), shifted(trace_rows(*base.screen, x, VinColour), c.vin_shift)) << n;
            EXPECT_EQ(trace_rows(*biased.screen, x, VcColour), shifted(trace_rows(*base.screen, x, VcColour), c.vc_shift)) << n;
        }
    }
}

// Every plot restarts its source: three "W" come back to the first plot.
TEST(CrPlot, EveryPlotStartsAfreshFromTheLeft) {
    for (const char* line : {"0", "1"}) {
        SCOPED_TRACE(line);
        const CourseRun first = run_course_program("VLABK001", "", std::string(line));
        const CourseRun again = run_course_program("VLABK001", "W W W + -", std::string(line));
        for (int x = 35; x <= 435; ++x) {
            ASSERT_EQ(trace_rows(*first.screen, x, VinColour), trace_rows(*again.screen, x, VinColour)) << x;
            ASSERT_EQ(trace_rows(*first.screen, x, VcColour), trace_rows(*again.screen, x, VcColour)) << x;
        }
    }
}

// The wipe before every plot writes what the graticule block put at its ten
// places writes, whatever the plot held: traces, zero lines, the left line
// drawn over, lines reaching past the plot's edges.
TEST(CrPlot, TheWipeLeavesWhatTheGraticuleBlockPutTenTimesLeaves) {
    auto blocks = std::make_unique<Screen>();
    CrLesson lesson;
    make_graticule(*blocks, lesson);
    RandomState random;
    seed_random_with(random, 5);
    auto coordinate = [&](int low, int high) {
        return low + static_cast<int>(random_unit(random) * static_cast<float>(high - low));
    };
    for (int k = 0; k < 300; ++k)
        draw_line(*blocks, coordinate(20, 450), coordinate(20, 330), coordinate(20, 450), coordinate(20, 330),
                  colour_of_index(static_cast<std::uint8_t>(k % 16)));
    for (int y = 35; y <= 315; y += 14) draw_line(*blocks, 35, y, 435, y, LightMagenta);
    auto wiped = copy_screen(*blocks);
    for (int j = 0; j < 10; ++j) put_block(*blocks, 35, 35 + 28 * j, lesson.graticule, PutAction::Overwrite);
    EXPECT_FALSE(same_pixels(*blocks, *wiped));
    wipe_plot(*wiped, lesson);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) ASSERT_EQ(pixel_at(*wiped, x, y), pixel_at(*blocks, x, y)) << x << "," << y;
}

}  // namespace
}  // namespace vlab::test
