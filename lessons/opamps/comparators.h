// Topics 4 and 5: the non-inverting comparator and the inverting comparator
// with hysteresis. The input may carry noise; one sweep is drawn per key.
#pragma once

#include "bench.h"

namespace vlab {

void run_non_inverting_comparator(Screen& s, OpAmpLesson& lesson);
void run_hysteresis_comparator(Screen& s, OpAmpLesson& lesson);

}  // namespace vlab
