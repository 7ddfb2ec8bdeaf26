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

// The resistor lists, then the symbol, resistor, arrow and capacitor blocks
// and the junction dot, each drawn and captured on an empty work area (the
// notice goes with the first clearing: the vertical resistor's rectangle
// reaches into its row).
void build_transistor_lesson(Screen& s, TransistorLesson& lesson) {
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Short);
    clear_work_area(s);
    lesson.blocks = build_transistor_blocks(s);
    clear_work_area(s);
    lesson.junction_dot = junction_dot(s);
}

}  // namespace

void run_vlabd001(Screen& s) {
    TransistorLesson lesson;
    // The notice in yellow, the menu title carries VersionText.
    run_lesson(s, lesson, {.notice_colour = Yellow, .build = build_transistor_lesson},
               MenuTopics<TransistorLesson>{TransistorsMenuTable, TransistorsMenuStyle, TransistorTopics});
}

}  // namespace vlab
