#include "passives.h"

#include "../../common/frame/frame.h"

namespace vlab {

void run_vlaba001(Screen& s) {
    start_lesson_screen(s);
    exit_to_main_menu(s);
}

}  // namespace vlab
