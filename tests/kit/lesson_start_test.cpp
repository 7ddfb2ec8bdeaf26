// The one start-up of every lesson (run_lesson), on a small lesson of the
// test's own: the notice while the lesson builds, the frame once afterwards,
// then the topics as the hand-over file, the lesson's menu or the lesson
// itself chooses them. tests/programs has the seven programs' start-ups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/kit/lesson.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/support/scripted.h"
#include "tests/support/start_up_screen.h"

namespace vlab {
namespace {

using test::shows_frame;
using test::shows_notice_only;
using test::text_at;

// ---- A lesson of the test's own ---------------------------------------------------

// What the lesson's steps saw: the screen while it was building and when
// each topic was entered.
struct SmallLesson {
    std::unique_ptr<Screen> building;
    std::vector<std::unique_ptr<Screen>> entering;
    std::vector<int> entered;
    int topic_read = 0;  // by a build step that reads the hand-over file itself
};

constexpr PixelArea BuiltBox{100, 100, 140, 120};

void build_small_lesson(Screen& s, SmallLesson& lesson) {
    lesson.building = copy_screen(s);
    fill_box(s, BuiltBox.x1, BuiltBox.y1, BuiltBox.x2, BuiltBox.y2, Red);  // a drawing that stays
}

template <int Topic>
void small_topic(Screen& s, SmallLesson& lesson) {
    lesson.entered.push_back(Topic);
    lesson.entering.push_back(copy_screen(s));
}

constexpr TopicRoutine<SmallLesson> SmallTopics[] = {small_topic<1>, small_topic<2>};

struct SmallRun {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    SmallLesson lesson;
    std::string started;
};

// Runs the lesson with `keys` in a course whose hand-over file's first line
// is `topic_line`, until the keys run out or it starts a program.
template <class Topics>
SmallRun run_small_lesson(const LessonStart<SmallLesson>& start, const Topics& topics,
                          const std::optional<std::string>& topic_line, const std::vector<std::string>& keys = {},
                          std::uint64_t seed = 7) {
    SmallRun run;
    TemporaryCourse course(test::course_directory(), topic_line);
    HeadlessBackend backend(keys, seed);
    backend.course_dir = course.path();
    run.screen->backend = &backend;
    try {
        run_lesson(*run.screen, run.lesson, start, topics);
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        run.started = started.name;
    }
    run.screen->backend = nullptr;
    return run;
}

TEST(RunLesson, TheNoticeWhileBuildingThenTheFrameThenTheHandedOverTopic) {
    const struct {
        const char* line;
        std::vector<int> entered;
    } cases[] = {{"0", {1}}, {"1", {2}}, {"2", {}}, {"-1", {}}, {"x", {1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const SmallRun run = run_small_lesson({.notice_colour = Yellow, .build = build_small_lesson},
                                              HandOverTopics<SmallLesson>{SmallTopics}, std::string(c.line));
        ASSERT_TRUE(run.lesson.building);
        EXPECT_TRUE(shows_notice_only(*run.lesson.building, {10, 35}, Yellow));
        EXPECT_EQ(run.lesson.entered, c.entered);
        EXPECT_EQ(run.started, "VLABMENU");  // after the topic, or at once
        for (const auto& entering : run.lesson.entering) {
            EXPECT_TRUE(shows_frame(*entering));
            EXPECT_EQ(text_at(*entering, 10, 35, 10), std::string(10, ' '));
            EXPECT_EQ(pixel_at(*entering, BuiltBox.x2, BuiltBox.y2), Red);
            EXPECT_EQ(entering->foreground, Yellow);
        }
    }
}

TEST(RunLesson, ALessonWithoutFrameAndItsNoticeElsewhere) {
    const SmallRun run = run_small_lesson({.notice = {8, 35}, .build = build_small_lesson, .draw_frame = false},
                                          HandOverTopics<SmallLesson>{SmallTopics}, std::string("1"));
    EXPECT_TRUE(shows_notice_only(*run.lesson.building, {8, 35}, White));
    ASSERT_EQ(run.lesson.entered, std::vector<int>{2});
    const Screen& entering = *run.lesson.entering[0];
    EXPECT_EQ(pixel_at(entering, 3, 3), Black);
    EXPECT_EQ(pixel_at(entering, 2, 2), Black);
    EXPECT_EQ(text_at(entering, 8, 35, 10), std::string(10, ' '));
    EXPECT_EQ(pixel_at(entering, BuiltBox.x1, BuiltBox.y1), Red);
}

TEST(RunLesson, RandomNumbersSeededFromTheClockOrTheSameOnEveryRun) {
    auto random_state_in_topic = [](bool seeded, std::uint64_t backend_seed) {
        const SmallRun run = run_small_lesson({.seed_from_clock = seeded}, HandOverTopics<SmallLesson>{SmallTopics},
                                              std::string("0"), {}, backend_seed);
        return run.lesson.entering.at(0)->random.state;
    };
    EXPECT_NE(random_state_in_topic(true, 7), random_state_in_topic(true, 8));
    EXPECT_EQ(random_state_in_topic(false, 7), RandomState{}.state);
    EXPECT_EQ(random_state_in_topic(false, 8), RandomState{}.state);
}

const char* const SmallMenuRows[] = {
    "FIRST TOPIC                       0 VLABX001",
    "SECOND TOPIC                      1 VLABX001",
    "MAIN MENU                         2 VLABMENU",
    "*",
};
const MenuStyle SmallMenuStyle{"SMALL MENU ", 30, 400, 20, 21};

TEST(RunLesson, TheMenuChoosesTopicsUntilItsMainMenuRow) {
    const MenuTopics<SmallLesson> menu{SmallMenuRows, SmallMenuStyle, SmallTopics};
    const SmallRun run = run_small_lesson({.notice_colour = Yellow, .build = build_small_lesson}, menu, std::nullopt,
                                          {"Down", "Enter", "Enter", "Up", "Enter", "End", "Enter"});
    EXPECT_TRUE(shows_notice_only(*run.lesson.building, {10, 35}, Yellow));
    EXPECT_EQ(run.lesson.entered, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(run.started, "VLABMENU");
    // Each topic is entered from the menu, the menu reopening on the last choice.
    ASSERT_EQ(run.lesson.entering.size(), 3u);
    for (const auto& entering : run.lesson.entering) {
        EXPECT_TRUE(shows_frame(*entering));
        EXPECT_EQ(text_at(*entering, 2, 30, 15), "SMALL MENU V1.1");
    }
    EXPECT_TRUE(test::menu_item_highlighted(*run.lesson.entering[1], 1));
    EXPECT_FALSE(test::menu_item_highlighted(*run.lesson.entering[1], 0));
}

void build_reading_the_topic(Screen& s, SmallLesson& lesson) {
    build_small_lesson(s, lesson);
    lesson.topic_read = take_topic_number(s);
}

TEST(RunLesson, ALessonThatReadsItsTopicItselfEntersItsOneRoutine) {
    const SmallRun run = run_small_lesson({.build = build_reading_the_topic}, LessonEntry<SmallLesson>{small_topic<1>},
                                          std::string("4"));
    EXPECT_EQ(run.lesson.topic_read, 5);
    EXPECT_EQ(run.lesson.entered, std::vector<int>{1});
    EXPECT_TRUE(shows_frame(*run.lesson.entering[0]));
    EXPECT_EQ(run.started, "VLABMENU");
}

}  // namespace
}  // namespace vlab
