#include "ohms.h"

#include "../../common/frame/frame.h"

namespace vlab {

void run_vlabb001(Screen& s) {
    start_lesson_screen(s);
    seed_random(s);
    show_setup_notice(s, 8, 35);
    clear_screen(s);
    remove_setup_notice(s, 8, 35);
    take_topic_number(s);
    exit_to_main_menu(s);
}

}  // namespace vlab
