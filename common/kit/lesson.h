// The skeleton of a lesson program: start-up, then one topic from the
// hand-over file or any number of topics from the lesson's own menu.
//
//   void run_vlabx001(Screen& s) {
//       XLesson lesson;                       // the lesson's records
//       begin_lesson(s);                      // fresh screen, white on blue, seeded
//       clear_work_area(s);
//       while_setting_up(s, {}, [&] { build_x_tables(s, lesson); });
//       draw_lesson_frame(s);
//       enter_handed_over_topic(s, lesson, XTopics);  // never returns
//   }
//
// A topic is a routine of the lesson's records; a table of them, in topic
// order from topic 1, is all a lesson dispatches on.
#pragma once

#include <span>

#include "../frame/frame.h"
#include "../screen/screen.h"
#include "../topicmenu/topicmenu.h"

namespace vlab {

// Steps 1 to 3 of every start-up: a fresh screen, white text with colour 0
// shown as blue, and the random sequence seeded from the clock (lessons
// whose draws come out the same on every run pass false).
void begin_lesson(Screen& s, bool seed_from_clock = true);

// Where a lesson shows "SETTING UP".
struct NoticePlace {
    int row = 10;
    int column = 35;
};
// The set-up notice in the colour in force while `build` makes the lesson's
// tables and blocks, removed afterwards.
template <class Build>
void while_setting_up(Screen& s, NoticePlace place, Build&& build) {
    show_setup_notice(s, place.row, place.column);
    build();
    remove_setup_notice(s, place.row, place.column);
}

template <class Lesson>
using TopicRoutine = void (*)(Screen&, Lesson&);

// The topic routine of a topic number (from 1), or null beyond the table.
template <class Lesson>
TopicRoutine<Lesson> topic_routine(std::span<const TopicRoutine<Lesson>> topics, int topic) {
    if (topic < 1 || topic > static_cast<int>(topics.size())) return nullptr;
    return topics[static_cast<std::size_t>(topic - 1)];
}

// Hand-over lessons: the topic that VLABPATH.TXT names (take_topic_number),
// then the main menu; a number that names no topic goes there at once.
template <class Lesson>
[[noreturn]] void enter_handed_over_topic(Screen& s, Lesson& lesson, std::span<const TopicRoutine<Lesson>> topics) {
    if (const auto routine = topic_routine(topics, take_topic_number(s))) routine(s, lesson);
    exit_to_main_menu(s);
}

// Menu lessons: the topic menu, the chosen topic, and the menu again (it
// reopens on the last choice); a number that names no topic (the menu's
// main-menu row) starts the main menu.
template <class Lesson>
[[noreturn]] void run_topic_menu(Screen& s, Lesson& lesson, TopicMenu& menu, const MenuStyle& style,
                                 std::span<const TopicRoutine<Lesson>> topics) {
    for (;;) {
        const auto routine = topic_routine(topics, show_topic_menu(s, menu, style));
        if (!routine) exit_to_main_menu(s);
        routine(s, lesson);
    }
}

}  // namespace vlab
