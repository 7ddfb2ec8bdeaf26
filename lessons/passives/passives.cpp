#include "passives.h"

#include "../../common/frame/frame.h"
#include "colour_trainer.h"
#include "lesson_tables.h"

namespace vlab {

namespace {
constexpr int ColourCodeTopic = 1;
}  // namespace

void run_vlaba001(Screen& s) {
    start_lesson_screen(s);
    seed_random(s);
    clear_work_area(s);
    show_setup_notice(s);
    LessonTables tables;
    build_lesson_tables(s, tables);
    draw_lesson_frame(s);
    remove_setup_notice(s);

    TrainerState trainer;
    // Topics 2 to 6 are not in the lesson yet: like any other number, they
    // go back to the main menu.
    if (take_topic_number(s) == ColourCodeTopic) run_colour_code_trainer(s, tables.colour_codes, trainer);
    exit_to_main_menu(s);
}

}  // namespace vlab
