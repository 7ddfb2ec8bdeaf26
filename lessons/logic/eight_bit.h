// Topic 2 of VLABC001: the six gates applied bit by bit to two 8-bit
// values, with a self-test that asks for each result in binary.
#pragma once

#include <string>

#include "../../common/screen/screen.h"
#include "logic_lesson.h"

namespace vlab {

// The eight binary digits of 0..255, bit 7 first, a blank between each two.
std::string binary_spaced_text(int value);

void run_eight_bit_logic(Screen& s, LogicLesson& lesson);

}  // namespace vlab
