// VLABA001's records for the whole run and the routines of its topics.
#pragma once

#include "../../common/screen/screen.h"
#include "colour_trainer.h"
#include "lesson_tables.h"

namespace vlab {

// Everything the lesson builds at start-up; it lives for the whole run.
struct PassivesLesson {
    LessonTables tables;
    TrainerState trainer;
};

// Topics 2 to 6. Each runs until "M" starts the main menu.
[[noreturn]] void run_colour_bands(Screen& s, const LessonTables& tables);
[[noreturn]] void run_resistor_networks(Screen& s, const LessonTables& tables);
[[noreturn]] void run_capacitor_networks(Screen& s, const LessonTables& tables);
[[noreturn]] void run_capacitor_charge(Screen& s, const LessonTables& tables);
[[noreturn]] void run_potentiometer_law(Screen& s, const LessonTables& tables);

}  // namespace vlab
