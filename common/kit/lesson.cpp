/*
 * Prepares a fresh lesson screen, then seeds the random draws if asked.
 */
#include "lesson.h"

namespace vlab {

void begin_lesson(Screen& s, bool seed_from_clock) {
    start_lesson_screen(s);
    if (seed_from_clock) seed_random(s);
}

}  // namespace vlab
