#include "opamps.h"

#include "../../common/kit/lesson.h"
#include "amplifiers.h"
#include "bench.h"
#include "comparators.h"
#include "opamps_menu.h"

namespace vlab {

namespace {

// Topics 1 to 5 of the menu; each prepares the bench itself on entry.
constexpr TopicRoutine<OpAmpLesson> OpAmpTopics[] = {
    run_inverting_amplifier, run_mixer, run_non_inverting_amplifier, run_non_inverting_comparator,
    run_hysteresis_comparator,
};

void start_up(Screen& s, OpAmpLesson& lesson) {
    begin_lesson(s, false);  // the same random draws on every run
    // The menu title carries VersionText.
    draw_lesson_frame(s);
    set_colour(s, Yellow);
    clear_work_area(s);
    lesson.blocks.junction_dot = junction_dot(s);
    clear_work_area(s);
    show_setup_notice(s);
    draw_lesson_frame(s);
    build_opamp_tables(s, lesson);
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
