/*
 * Binds the six topics to the lesson runner. Each wrapper gives its topic the common signature and
 * passes on just the parts of PassivesLesson it needs, and run_vlaba001 hands the runner the build
 * step and the topic table.
 */
#include "passives.h"

#include <iterator>

#include "../../common/kit/lesson.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// Unlike the other wrappers, this one also passes lesson.trainer, whose state has to outlast a
// single question series.
void enter_colour_codes(Screen& s, PassivesLesson& lesson) {
    run_colour_code_trainer(s, lesson.tables.colour_codes, lesson.trainer);
}
void enter_colour_bands(Screen& s, PassivesLesson& lesson) { run_colour_bands(s, lesson.tables); }
void enter_resistor_networks(Screen& s, PassivesLesson& lesson) { run_resistor_networks(s, lesson.tables); }
void enter_capacitor_networks(Screen& s, PassivesLesson& lesson) { run_capacitor_networks(s, lesson.tables); }
void enter_capacitor_charge(Screen& s, PassivesLesson& lesson) { run_capacitor_charge(s, lesson.tables); }
void enter_potentiometer_law(Screen& s, PassivesLesson& lesson) { run_potentiometer_law(s, lesson.tables); }

// Topic numbers 1 to 6, in the order of the hand-over file.
constexpr TopicRoutine<PassivesLesson> PassivesTopics[] = {
    enter_colour_codes,       enter_colour_bands,     enter_resistor_networks,
    enter_capacitor_networks, enter_capacitor_charge, enter_potentiometer_law,
};

void build_passives_lesson(Screen& s, PassivesLesson& lesson) { build_lesson_tables(s, lesson.tables); }

}  // namespace

// Counted from the table, so adding a routine there changes the result too.
int vlaba001_topic_count() { return static_cast<int>(std::size(PassivesTopics)); }

void run_vlaba001(Screen& s) {
    PassivesLesson lesson;
    run_lesson(s, lesson, {.build = build_passives_lesson}, HandOverTopics<PassivesLesson>{PassivesTopics});
}

}  // namespace vlab
