// VLABA001 start-up and the choice of topic from the hand-over file.
#include <gtest/gtest.h>

#include "tests/support/course_run.h"

namespace vlab::test {
namespace {

TEST(Vlaba001Startup, FirstTopicLineEntersTheColourCodeChart) {
    const CourseRun run = run_course_program("VLABA001", "", "0");
    EXPECT_EQ(run.started, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(text_at(*run.screen, 4, 31, 18), "BASIC COLOUR CODES");
    EXPECT_EQ(pixel_at(*run.screen, 3, 3), LightGrey) << "the frame's grey band";
}

// Lines 1 to 5 hand over topics 2 to 6, each showing its first screen.
TEST(Vlaba001Startup, EachTopicLineEntersItsTopic) {
    struct Case {
        const char* line;
        int row, column;
        const char* text;
    };
    const Case cases[] = {
        {"1", 3, 24, "RESISTOR VALUES & COLOUR BANDS"},
        {"2", 14, 14, "RESISTORS IN SERIES"},
        {"3", 17, 14, "CAPACITORS IN PARALLEL"},
        {"4", 7, 60, "TIME CONSTANT ="},
        {"5", 24, 35, "ROTATION:"},
        {"  4", 7, 60, "TIME CONSTANT ="},
        {"3.6", 7, 60, "TIME CONSTANT ="},  // 4.6 rounds to topic 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CourseRun run = run_course_program("VLABA001", "", std::string(c.line));
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(text_at(*run.screen, c.row, c.column, static_cast<int>(std::string(c.text).size())), c.text);
        EXPECT_EQ(text_at(*run.screen, 10, 35, 10).find("SETTING"), std::string::npos);
        EXPECT_EQ(pixel_at(*run.screen, 3, 3), LightGrey);
    }
}

// Numbers outside 1..6 name no topic: each goes straight back to the main
// menu, after the frame is drawn and the set-up notice removed.
TEST(Vlaba001Startup, EveryOtherTopicStartsTheMainMenu) {
    for (const char* line : {"6", "-1", "99"}) {
        SCOPED_TRACE(line);
        const CourseRun run = run_course_program("VLABA001", "", std::string(line));
        EXPECT_EQ(run.started, "VLABMENU");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(text_at(*run.screen, 10, 35, 10), std::string(10, ' '));
        EXPECT_EQ(pixel_at(*run.screen, 3, 3), LightGrey);
        EXPECT_EQ(pixel_at(*run.screen, 5, 5), White);
        EXPECT_EQ(pixel_at(*run.screen, 320, 175), Black) << "the work area stays clear";
        EXPECT_EQ(run.screen->background, Blue) << "white on blue until a topic changes it";
    }
}

}  // namespace
}  // namespace vlab::test
