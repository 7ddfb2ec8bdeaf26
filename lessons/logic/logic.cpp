#include "logic.h"

#include "../../common/kit/lesson.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct LogicLesson {};

// Topics 1 to 4: gates, eight-bit logic, the converter, number tables.
constexpr TopicRoutine<LogicLesson> LogicTopics[] = {nullptr, nullptr, nullptr, nullptr};

}  // namespace

void run_vlabc001(Screen& s) {
    LogicLesson lesson;
    begin_lesson(s);
    clear_screen(s);
    show_setup_notice(s);
    // The constant tables are read here.
    clear_screen(s);
    set_colour(s, LightCyan);
    draw_lesson_frame(s);
    enter_handed_over_topic<LogicLesson>(s, lesson, LogicTopics);
}

}  // namespace vlab
