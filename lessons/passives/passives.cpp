#include "passives.h"

#include <iterator>

#include "../../common/kit/lesson.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

void enter_colour_codes(Screen& s, PassivesLesson& l) { run_colour_code_trainer(s, l.tables.colour_codes, l.trainer); }
void enter_colour_bands(Screen& s, PassivesLesson& l) { run_colour_bands(s, l.tables); }
void enter_resistor_networks(Screen& s, PassivesLesson& l) { run_resistor_networks(s, l.tables); }
void enter_capacitor_networks(Screen& s, PassivesLesson& l) { run_capacitor_networks(s, l.tables); }
void enter_capacitor_charge(Screen& s, PassivesLesson& l) { run_capacitor_charge(s, l.tables); }
void enter_potentiometer_law(Screen& s, PassivesLesson& l) { run_potentiometer_law(s, l.tables); }

// Topic numbers 1 to 6, in the order of the hand-over file.
constexpr TopicRoutine<PassivesLesson> PassivesTopics[] = {
    enter_colour_codes,       enter_colour_bands,     enter_resistor_networks,
    enter_capacitor_networks, enter_capacitor_charge, enter_potentiometer_law,
};

}  // namespace

int vlaba001_topic_count() { return static_cast<int>(std::size(PassivesTopics)); }

void run_vlaba001(Screen& s) {
    PassivesLesson lesson;
    begin_lesson(s);
    clear_work_area(s);
    show_setup_notice(s);
    build_lesson_tables(s, lesson.tables);
    draw_lesson_frame(s);
    remove_setup_notice(s);
    enter_handed_over_topic<PassivesLesson>(s, lesson, PassivesTopics);
}

}  // namespace vlab
