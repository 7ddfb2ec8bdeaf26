// VLABC001: logic gates, eight-bit logic, number systems.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, the topic of VLABPATH.TXT, then the main menu.
[[noreturn]] void run_vlabc001(Screen& s);

// How many topics it takes from the hand-over file: its topic table's size.
int vlabc001_topic_count();

}  // namespace vlab
