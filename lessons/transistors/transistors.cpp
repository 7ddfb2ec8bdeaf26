#include "transistors.h"

#include "../../common/kit/lesson.h"
#include "../../common/valuelists/valuelists.h"
#include "blocks.h"
#include "principle.h"
#include "transistors_menu.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct TransistorLesson {
    ResistorList resistors;
    TransistorBlocks blocks;
    PixelBlock junction_dot;
    TopicMenu menu;
};

void run_principle(Screen& s, TransistorLesson& lesson) { run_transistor_principle(s, lesson.blocks); }

// Topics 1 to 5 of the menu; the amplifier simulators are not built yet.
constexpr TopicRoutine<TransistorLesson> TransistorTopics[] = {run_principle, nullptr, nullptr, nullptr, nullptr};

void start_up(Screen& s, TransistorLesson& lesson) {
    begin_lesson(s);
    // The menu title carries VersionText.
    clear_work_area(s);
    draw_lesson_frame(s);
    set_colour(s, Yellow);
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short);
    lesson.blocks = build_transistor_blocks(s);
    clear_work_area(s);
    lesson.junction_dot = junction_dot(s);
    while_setting_up(s, {}, [&] {
        draw_lesson_frame(s);
        draw_lesson_frame(s);
    });
    load_topic_menu(lesson.menu, TransistorsMenuTable);
}

}  // namespace

void run_vlabd001(Screen& s) {
    TransistorLesson lesson;
    start_up(s, lesson);
    run_topic_menu<TransistorLesson>(s, lesson, lesson.menu, TransistorsMenuStyle, TransistorTopics);
}

}  // namespace vlab
