#include "opamps.h"

#include "../../common/kit/lesson.h"
#include "../../common/valuelists/valuelists.h"
#include "opamps_menu.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct OpAmpLesson {
    ResistorList resistors;
    PixelBlock junction_dot;
    TopicMenu menu;
};

// Topics 1 to 5 of the menu.
constexpr TopicRoutine<OpAmpLesson> OpAmpTopics[] = {nullptr, nullptr, nullptr, nullptr, nullptr};

void start_up(Screen& s, OpAmpLesson& lesson) {
    begin_lesson(s, false);  // the same random draws on every run
    // The menu title carries VersionText.
    draw_lesson_frame(s);
    set_colour(s, Yellow);
    clear_work_area(s);
    lesson.junction_dot = junction_dot(s);
    clear_work_area(s);
    show_setup_notice(s);
    draw_lesson_frame(s);
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short);
    // The menu's clearing of the work area removes the notice.
    load_topic_menu(lesson.menu, OpAmpsMenuTable);
}

}  // namespace

void run_vlabg001(Screen& s) {
    OpAmpLesson lesson;
    start_up(s, lesson);
    run_topic_menu<OpAmpLesson>(s, lesson, lesson.menu, OpAmpsMenuStyle, OpAmpTopics);
}

}  // namespace vlab
