#include "../../common/kit/lesson.h"
#include "passives_lesson.h"

namespace vlab {

void run_capacitor_charge(Screen& s, const LessonTables&) {
    show_topic_not_ready(s, "");
    exit_to_main_menu(s);
}

}  // namespace vlab
