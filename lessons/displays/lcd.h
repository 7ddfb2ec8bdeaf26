// Topic 5: the LCD principle. An XOR gate drives a segment from the
// segment logic (A, switched with "+") and the backplane logic (B,
// inverted once a second by the clock); the segment shows only while its
// drive differs from the backplane.
#pragma once

#include "../../common/screen/screen.h"

namespace vlab {

// The LCD state v: A = v AND 1, B = v div 2; kept for the whole run, so the
// screen reopens as it was left.
struct LcdState {
    int v = 0;
};

void run_lcd_principle(Screen& s, LcdState& state);

}  // namespace vlab
