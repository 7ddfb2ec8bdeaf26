// The lesson frame: the double outline with its grey band, the work area,
// the junction-dot block, the set-up notice and the topic hand-over file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/frame/frame.h"
#include "common/screen/textread.h"
#include "platform/headless/run.h"
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

bool on_outline(int x, int y, int x1, int y1, int x2, int y2) {
    const bool within = x >= x1 && x <= x2 && y >= y1 && y <= y2;
    return within && (x == x1 || x == x2 || y == y1 || y == y2);
}

// The frame's colour at (x, y) on a cleared screen: the outlines
// (2,2)-(637,347) and (5,5)-(634,344) white, the two pixels between them light grey.
Colour frame_colour(int x, int y) {
    if (on_outline(x, y, 2, 2, 637, 347) || on_outline(x, y, 5, 5, 634, 344)) return White;
    const bool inside_outer = x > 2 && x < 637 && y > 2 && y < 347;
    const bool inside_inner = x > 5 && x < 634 && y > 5 && y < 344;
    return inside_outer && !inside_inner ? LightGrey : Black;
}

::testing::AssertionResult shows_frame_only(const Screen& s) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (pixel_at(s, x, y) != frame_colour(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << *pixel_at(s, x, y)
                                                     << ", not " << frame_colour(x, y);
    return ::testing::AssertionSuccess();
}

TEST(Frame, OutlinesWithAGreyBandAndDrawingItAgainChangesNothing) {
    auto s = std::make_unique<Screen>();
    start_lesson_screen(*s);
    draw_lesson_frame(*s);
    EXPECT_TRUE(shows_frame_only(*s));
    for (auto [x, y] : {std::pair{3, 3}, {4, 175}, {636, 346}, {320, 345}}) EXPECT_EQ(pixel_at(*s, x, y), LightGrey);
    const auto once = s->pixels;
    draw_lesson_frame(*s);
    EXPECT_EQ(s->pixels, once);
}

TEST(Frame, ClearingTheWorkAreaLeavesTheFrame) {
    auto s = std::make_unique<Screen>();
    start_lesson_screen(*s);
    draw_lesson_frame(*s);
    fill_box(*s, 6, 6, 633, 343, LightRed);
    print_at(*s, 12, 30, "SOMETHING", Yellow);
    draw_circle(*s, 320, 175, 100, LightGreen);
    clear_work_area(*s);
    EXPECT_TRUE(shows_frame_only(*s));
}

TEST(Frame, StartScreenAndSetUpNotice) {
    auto s = std::make_unique<Screen>();
    fill_box(*s, 0, 0, 639, 349, Magenta);
    start_lesson_screen(*s);
    EXPECT_EQ(std::count(s->pixels.begin(), s->pixels.end(), 0), ScreenWidth * ScreenHeight);
    EXPECT_EQ(s->foreground, White);
    EXPECT_EQ(s->background, Blue);  // colour 0 shows blue
    set_colour(*s, Yellow);
    show_setup_notice(*s);
    show_setup_notice(*s, 8, 35);
    EXPECT_EQ(read_text(*s, 10, 35, 10), "SETTING UP");
    EXPECT_EQ(read_text(*s, 8, 35, 10), "SETTING UP");
    for (int x = 34 * CellWidth; x < 44 * CellWidth; ++x)
        for (int y = 9 * CellHeight; y < 10 * CellHeight; ++y) {
            const Colour p = *pixel_at(*s, x, y);
            ASSERT_TRUE(p == Black || p == Yellow) << x << "," << y;  // the colour in force
        }
    remove_setup_notice(*s);
    remove_setup_notice(*s, 8, 35);
    EXPECT_EQ(std::count(s->pixels.begin(), s->pixels.end(), 0), ScreenWidth * ScreenHeight);
}

TEST(Frame, JunctionDotIsAFilledDiscCentredAtThreeFour) {
    auto s = std::make_unique<Screen>();
    start_lesson_screen(*s);
    draw_lesson_frame(*s);
    const PixelBlock dot = junction_dot(*s);
    ASSERT_EQ(dot.width, 9);
    ASSERT_EQ(dot.height, 9);
    // Radius 3 across, 3 x 0.729 -> 2 up and down: rows of 5, 7, 7, 7 and 5 pixels.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const int dy = y - 4, dx = x - 3;
            const bool in_disc = (std::abs(dy) <= 1 && std::abs(dx) <= 3) || (std::abs(dy) == 2 && std::abs(dx) <= 2);
            EXPECT_EQ(dot.pixels[static_cast<std::size_t>(y * 9 + x)], in_disc ? 15 : 0) << x << "," << y;
        }
    EXPECT_TRUE(shows_frame_only(*s));  // the work area is cleared afterwards
    // Put with Merge, the disc's centre lands three right of and four below the point.
    put_block(*s, 200, 100, dot, PutAction::Merge);
    EXPECT_EQ(pixel_at(*s, 203, 104), White);
    EXPECT_EQ(pixel_at(*s, 200, 104), White);
    EXPECT_EQ(pixel_at(*s, 200, 102), Black);
}

struct HandOver {
    const char* line;
    int topic;
};

TEST(HandOverFile, FirstLineGivesTheTopicNumber) {
    const HandOver cases[] = {
        {"0", 1},   {"  1", 2}, {"1.6", 3}, {"-1", 0}, {"", 1},     {"abc", 1}, {"1e99", 0},
        {"2", 3},   {"3", 4},   {"1.5", 2},  // 2.5 goes to the even neighbour
        {"0.5", 2}, {"2\r", 3}, {"1 2", 2},  {"7 VLABA001", 8},
    };
    Screen s;
    for (const auto& c : cases) {
        TemporaryCourse course(test::course_directory(), std::string(c.line));
        DirectoryChange change(course.path());
        const TopicChoice choice = read_topic_number(s);
        EXPECT_FALSE(choice.missing) << '"' << c.line << '"';
        EXPECT_EQ(choice.topic, c.topic) << '"' << c.line << '"';
    }
    // Only the first line counts.
    TemporaryCourse course(test::course_directory(), std::nullopt);
    DirectoryChange change(course.path());
    std::ofstream("VLABPATH.TXT") << "\n5\n";
    EXPECT_EQ(read_topic_number(s).topic, 1);
}

TEST(HandOverFile, MissingOrEmptyFileIsReported) {
    Screen s;
    TemporaryCourse course(test::course_directory(), std::nullopt);
    DirectoryChange change(course.path());
    EXPECT_TRUE(read_topic_number(s).missing);
    std::ofstream("VLABPATH.TXT").close();  // a file with no line at all
    EXPECT_TRUE(read_topic_number(s).missing);
}

void take_topic_entry(Screen& s) {
    start_lesson_screen(s);
    draw_lesson_frame(s);
    take_topic_number(s);
}

// The message on the screen when the hand-over file is missing or empty.
void expect_missing_file_message(const Screen& s) {
    EXPECT_EQ(test::text_at(s, 10, 10, 33), "VLABPATH.TXT IS MISSING OR EMPTY.");
    EXPECT_NE(test::row_text(s, 12).find("MAIN MENU VLABMENU"), std::string::npos);
    EXPECT_NE(test::row_text(s, 15).find("PRESS ANY KEY"), std::string::npos);
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey);  // the frame stays
}

TEST(HandOverFile, MissingFileSaysSoThenStartsTheMainMenu) {
    const struct {
        std::optional<std::string> file;  // nullopt: no file; "": a file with no line
        std::vector<std::string> keys;
        const char* started;
    } cases[] = {
        {std::nullopt, {"Space"}, "VLABMENU"},  // any key
        {std::nullopt, {"wait:11"}, "VLABMENU"},  // or ten seconds without one
        {std::nullopt, {"wait:9"}, ""},          // still waiting when the keys run out
        {std::nullopt, {}, ""},
        {"", {"x"}, "VLABMENU"},
    };
    for (const auto& c : cases) {
        TemporaryCourse course(test::course_directory(), std::nullopt);
        DirectoryChange change(course.path());
        if (c.file) std::ofstream("VLABPATH.TXT") << *c.file;
        const HeadlessResult result = run_headless(take_topic_entry, c.keys);
        EXPECT_EQ(result.started, c.started) << (c.keys.empty() ? "no keys" : c.keys[0]);
        expect_missing_file_message(*result.screen);
    }
}

TEST(HandOverFile, PresentFileStartsNothing) {
    TemporaryCourse course(test::course_directory(), std::string("2"));
    DirectoryChange change(course.path());
    const HeadlessResult result = run_headless(
        [](Screen& s) {
            const int topic = take_topic_number(s);
            print_at(s, 1, 1, std::to_string(topic));
        },
        {});
    EXPECT_EQ(result.started, "");
    EXPECT_EQ(test::row_text(*result.screen, 1), "3");
}

TEST(Exit, StartsTheMainMenu) {
    const HeadlessResult result = run_headless([](Screen& s) { exit_to_main_menu(s); }, {});
    EXPECT_EQ(result.started, "VLABMENU");
}

}  // namespace
}  // namespace vlab
