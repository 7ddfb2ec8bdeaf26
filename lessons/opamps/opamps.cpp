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

// The bench's tables and blocks, then the junction dot (whose making clears
// the work area again).
void build_opamp_lesson(Screen& s, OpAmpLesson& lesson) {
    build_opamp_tables(s, lesson);
    lesson.blocks.junction_dot = junction_dot(s);
}

}  // namespace

void run_vlabg001(Screen& s) {
    OpAmpLesson lesson;
    // The same random draws on every run; the notice in yellow, the menu
    // title carries VersionText.
    run_lesson(s, lesson, {.seed_from_clock = false, .notice_colour = Yellow, .build = build_opamp_lesson},
               MenuTopics<OpAmpLesson>{OpAmpsMenuTable, OpAmpsMenuStyle, OpAmpTopics});
}

}  // namespace vlab
