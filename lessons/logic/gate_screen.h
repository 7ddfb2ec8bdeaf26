// Topic 1 of VLABC001: the six gates with their truth tables and inputs,
// and the self-test that asks for an unnamed gate's type and outputs.
#pragma once

#include "../../common/screen/screen.h"
#include "logic_lesson.h"

namespace vlab {

void run_gate_screen(Screen& s, LogicLesson& lesson);

}  // namespace vlab
