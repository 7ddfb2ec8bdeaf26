#include "displays.h"

#include "../../common/kit/lesson.h"
#include "displays_menu.h"
#include "lcd.h"
#include "led_detail.h"
#include "matrix.h"
#include "multiplex.h"
#include "segment_principle.h"
#include "segments.h"

namespace vlab {

namespace {

// Everything the lesson builds at start-up; it lives for the whole run.
struct DisplaysLesson {
    SegmentTable segments;
    MatrixPatterns matrix;
    LcdState lcd;
};

void run_principle(Screen& s, DisplaysLesson& lesson) { run_segment_principle(s, lesson.segments); }
void run_detail(Screen& s, DisplaysLesson&) { run_led_detail(s); }
void run_multiplexing(Screen& s, DisplaysLesson& lesson) { run_multiplex(s, lesson.segments); }
void run_matrices(Screen& s, DisplaysLesson& lesson) { run_matrix_displays(s, lesson.matrix); }
void run_lcd(Screen& s, DisplaysLesson& lesson) { run_lcd_principle(s, lesson.lcd); }

// Topics 1 to 5 of the menu.
constexpr TopicRoutine<DisplaysLesson> DisplaysTopics[] = {run_principle, run_detail, run_multiplexing, run_matrices, run_lcd};

// The seven-segment character table and the matrix patterns file.
void build_displays_lesson(Screen& s, DisplaysLesson& lesson) {
    load_segment_table(lesson.segments);
    load_matrix_patterns(s, lesson.matrix);
}

}  // namespace

void run_vlabh001(Screen& s) {
    DisplaysLesson lesson;
    // The same random draws on every run; the notice in yellow, the menu
    // title carries VersionText.
    run_lesson(s, lesson, {.seed_from_clock = false, .notice_colour = Yellow, .build = build_displays_lesson},
               MenuTopics<DisplaysLesson>{DisplaysMenuTable, DisplaysMenuStyle, DisplaysTopics});
}

}  // namespace vlab
