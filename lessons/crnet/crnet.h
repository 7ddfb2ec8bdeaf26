// VLABK001: CR differentiation and integration, and the time constant.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The whole program: start-up, the lesson with the topic of VLABPATH.TXT,
// then the main menu.
[[noreturn]] void run_vlabk001(Screen& s);

// How many topics it takes from the hand-over file: the topics its plot
// tells apart.
int vlabk001_topic_count();

}  // namespace vlab
