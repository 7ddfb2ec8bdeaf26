// Topics 1 to 3: the inverting amplifier, the two-input mixer and the
// non-inverting amplifier, with moving traces on both scopes.
#pragma once

#include "bench.h"

namespace vlab {

// Each draws its screen and runs sweep frames until "M".
void run_inverting_amplifier(Screen& s, OpAmpLesson& lesson);
void run_mixer(Screen& s, OpAmpLesson& lesson);
void run_non_inverting_amplifier(Screen& s, OpAmpLesson& lesson);

// The shortest time a sweep frame takes: the traces keep this pace on any
// machine, the lesson idling for what is left of it. With the clock's ticks
// of 1/18.2 s this is one tick a frame.
inline constexpr float FrameSeconds = 0.05f;

}  // namespace vlab
