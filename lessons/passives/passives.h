// VLABA001: colour codes and passive components.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, the topic named by the hand-over file, exit.
[[noreturn]] void run_vlaba001(Screen& s);

// How many topics it takes from the hand-over file: its topic table's size.
int vlaba001_topic_count();

}  // namespace vlab
