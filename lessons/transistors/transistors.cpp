#include "transistors.h"

#include "../../common/frame/frame.h"

namespace vlab {

void run_vlabd001(Screen& s) {
    start_lesson_screen(s);
    exit_to_main_menu(s);
}

}  // namespace vlab
