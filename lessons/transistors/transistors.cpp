/*
 * Sets up the transistor lesson and hands it to the topic menu. One TransistorLesson holds the
 * resistor list, the pictures and the menu; start_up fills it once, and the topic routines then
 * share it by reference. The routines are thin adapters with a common signature, so that one table
 * can hold them all.
 */
#include "transistors.h"

#include "../../common/kit/lesson.h"
#include "../../common/valuelists/valuelists.h"
#include "amplifier.h"
#include "blocks.h"
#include "circuits.h"
#include "principle.h"
#include "transistors_menu.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct TransistorLesson {
    ResistorList resistors;
    TransistorBlocks blocks;
    PixelBlock junction_dot;
    TopicMenu menu;
};

void run_principle(Screen& s, TransistorLesson& lesson) { run_transistor_principle(s, lesson.blocks); }

// The amplifier topics differ only in the circuit passed here; run_amplifier gets the same
// resistors, blocks and dot for each of them.
void run_circuit(Screen& s, const TransistorLesson& lesson, const AmplifierCircuit& circuit) {
    run_amplifier(s, {lesson.resistors, lesson.blocks, lesson.junction_dot}, circuit);
}

void run_dc_voltage(Screen& s, TransistorLesson& lesson) { run_circuit(s, lesson, DcVoltageAmplifier); }
void run_ac_voltage(Screen& s, TransistorLesson& lesson) { run_circuit(s, lesson, AcVoltageAmplifier); }
void run_dc_current(Screen& s, TransistorLesson& lesson) { run_circuit(s, lesson, DcCurrentAmplifier); }
void run_phase_split(Screen& s, TransistorLesson& lesson) { run_circuit(s, lesson, PhaseSplitAmplifier); }

// Topics 1 to 5 of the menu: the principles, then the four amplifiers.
constexpr TopicRoutine<TransistorLesson> TransistorTopics[] = {run_principle, run_dc_voltage, run_ac_voltage,
                                                              run_dc_current, run_phase_split};

void start_up(Screen& s, TransistorLesson& lesson) {
    begin_lesson(s);
    // The menu title carries VersionText.
    clear_work_area(s);
    draw_lesson_frame(s);
    set_colour(s, Yellow);
    // The resistor list must be filled before a circuit topic runs, because run_circuit passes it
    // on as it stands.
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short);
    lesson.blocks = build_transistor_blocks(s);
    clear_work_area(s);
    lesson.junction_dot = junction_dot(s);
    while_setting_up(s, {}, [&] {
        draw_lesson_frame(s);
        draw_lesson_frame(s);
    });
    load_topic_menu(lesson.menu, TransistorsMenuTable);
}

}  // namespace

void run_vlabd001(Screen& s) {
    // Lives in this frame until the menu returns, so references to it stay valid while a topic
    // runs.
    TransistorLesson lesson;
    start_up(s, lesson);
    run_topic_menu<TransistorLesson>(s, lesson, lesson.menu, TransistorsMenuStyle, TransistorTopics);
}

}  // namespace vlab
