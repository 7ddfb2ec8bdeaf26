#include "crnet.h"

#include "../../common/kit/lesson.h"
#include "../../common/valuelists/valuelists.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct CrLesson {
    ResistorList resistors;
    CapacitorList capacitors;
    int topic = 0;  // from VLABPATH.TXT: tells topic 1 from topic 2
};

}  // namespace

void run_vlabk001(Screen& s) {
    CrLesson lesson;
    begin_lesson(s);
    clear_work_area(s);
    show_setup_notice(s);
    lesson.topic = take_topic_number(s);
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Full, &lesson.capacitors);
    draw_lesson_frame(s);
    remove_setup_notice(s);
    show_topic_not_ready(s, "CR NETWORKS");
    exit_to_main_menu(s);
}

}  // namespace vlab
