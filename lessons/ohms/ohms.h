// VLABB001: Ohm's law and power relationships, current and electron flow,
// frequency and waveforms, sine-wave values.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, the topic named by the hand-over file, exit.
[[noreturn]] void run_vlabb001(Screen& s);

// How many topics it takes from the hand-over file: its topic table's size.
int vlabb001_topic_count();

}  // namespace vlab
