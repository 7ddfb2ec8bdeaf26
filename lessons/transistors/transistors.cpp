#include "transistors.h"

#include "../../common/frame/frame.h"
#include "../../common/topicmenu/topicmenu.h"
#include "../../common/valuelists/valuelists.h"
#include "blocks.h"
#include "principle.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct TransistorLesson {
    ResistorList resistors;
    TransistorBlocks blocks;
    PixelBlock junction_dot;
    TopicMenu menu;
};

constexpr int PrincipleTopic = 1;
constexpr int FirstAmplifierTopic = 2;
constexpr int LastAmplifierTopic = 5;

void start_up(Screen& s, TransistorLesson& lesson) {
    start_lesson_screen(s);
    seed_random(s);
    // The menu title carries VersionText.
    clear_work_area(s);
    draw_lesson_frame(s);
    set_colour(s, 14);
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short);
    lesson.blocks = build_transistor_blocks(s);
    clear_work_area(s);
    lesson.junction_dot = make_junction_dot(s);
    show_setup_notice(s);
    draw_lesson_frame(s);
    draw_lesson_frame(s);
    remove_setup_notice(s);
    load_topic_menu(lesson.menu, MenuTable(TransistorsMenuTable, TransistorsMenuRows));
}

}  // namespace

void run_vlabd001(Screen& s) {
    TransistorLesson lesson;
    start_up(s, lesson);
    // The menu keeps its selection, so it reopens on the topic last chosen.
    for (;;) {
        const int topic = show_topic_menu(s, lesson.menu, TransistorsMenuStyle);
        if (topic == PrincipleTopic) {
            run_transistor_principle(s, lesson.blocks);
        } else if (topic >= FirstAmplifierTopic && topic <= LastAmplifierTopic) {
            // The amplifier simulators are not built yet: straight back to the menu.
        } else {
            exit_to_main_menu(s);  // the main-menu row
        }
    }
}

}  // namespace vlab
