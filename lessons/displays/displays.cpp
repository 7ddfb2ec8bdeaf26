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
    TopicMenu menu;
};

void run_principle(Screen& s, DisplaysLesson& lesson) { run_segment_principle(s, lesson.segments); }
void run_detail(Screen& s, DisplaysLesson&) { run_led_detail(s); }
void run_multiplexing(Screen& s, DisplaysLesson& lesson) { run_multiplex(s, lesson.segments); }
void run_matrices(Screen& s, DisplaysLesson& lesson) { run_matrix_displays(s, lesson.matrix); }
void run_lcd(Screen& s, DisplaysLesson& lesson) { run_lcd_principle(s, lesson.lcd); }

// Topics 1 to 5 of the menu.
constexpr TopicRoutine<DisplaysLesson> DisplaysTopics[] = {run_principle, run_detail, run_multiplexing, run_matrices, run_lcd};

void start_up(Screen& s, DisplaysLesson& lesson) {
    begin_lesson(s, false);  // the same random draws on every run
    // The menu title carries VersionText.
    draw_lesson_frame(s);
    set_colour(s, Yellow);
    clear_work_area(s);
    while_setting_up(s, {}, [&] {
        draw_lesson_frame(s);
        load_segment_table(lesson.segments);
        load_matrix_patterns(s, lesson.matrix);
    });
    load_topic_menu(lesson.menu, DisplaysMenuTable);
}

}  // namespace

void run_vlabh001(Screen& s) {
    DisplaysLesson lesson;
    start_up(s, lesson);
    run_topic_menu<DisplaysLesson>(s, lesson, lesson.menu, DisplaysMenuStyle, DisplaysTopics);
}

}  // namespace vlab
