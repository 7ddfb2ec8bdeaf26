// The start-up of every lesson program and the choice of its topics: one
// routine, run_lesson, that all seven lessons start with.
//
//   [[noreturn]] void run_vlabx001(Screen& s) {
//       XLesson lesson;  // the lesson's records, for the whole run
//       run_lesson(s, lesson, {.build = build_x_tables}, HandOverTopics<XLesson>{XTopics});
//   }
//
// run_lesson(s, lesson, start, topics) does, in this order, and never returns:
//  1. a fresh screen (every pixel 0, the cursor at row 1, column 1), white
//     text with colour 0 shown as blue; the random sequence seeded from the
//     clock, unless start.seed_from_clock is false (then every run draws the
//     same numbers);
//  2. the foreground set to start.notice_colour, and "SETTING UP" printed in
//     it at start.notice;
//  3. start.build(s, lesson): the lesson's tables, pixel blocks and value
//     lists. It may draw and capture blocks in the work area and clear it
//     again (a clearing takes the notice away too); a missing or damaged data
//     file stops the program there (stop_program). The frame is not drawn yet;
//  4. the lesson frame, drawn once, unless start.draw_frame is false (the
//     lesson's topics then draw their whole screen themselves);
//  5. the notice removed: ten blanks at its place in the foreground in force,
//     the cursor left behind them;
//  6. the topics, as the kind of `topics` says:
//     - HandOverTopics: the topic number of VLABPATH.TXT (take_topic_number)
//       enters that topic of the table (from topic 1), once; then the main
//       menu starts. A number that names no topic starts it at once.
//     - MenuTopics: the table is loaded into a topic menu that lives for the
//       run; the menu (show_topic_menu, in the given style) chooses a topic of
//       the table, the topic returns to it, and the menu reopens on the last
//       choice. "M", "Q" or a row whose number names no topic (the main-menu
//       row) starts the main menu.
//     - LessonEntry: a lesson that reads its topic number itself in its build
//       step and tells its topics apart in one routine: the routine is
//       entered, then the main menu starts.
//     A topic entered from a table is named to the self-tests' results
//     (common/results) by its topic line or its menu item; a LessonEntry
//     routine's answers are kept with the program alone.
// A lesson's start-up is this one call: it draws neither the frame nor the
// notice itself, and leaves the pieces below to run_lesson.
#pragma once

#include <span>
#include <string_view>

#include "../frame/frame.h"
#include "../results/results.h"
#include "../screen/screen.h"
#include "../topicmenu/topicmenu.h"

namespace vlab {

// Where a lesson shows "SETTING UP".
struct NoticePlace {
    int row = 10;
    int column = 35;
};

template <class Lesson>
using TopicRoutine = void (*)(Screen&, Lesson&);
// Builds a lesson's tables and blocks while the set-up notice shows.
template <class Lesson>
using BuildStep = void (*)(Screen&, Lesson&);

template <class Lesson>
struct LessonStart {
    bool seed_from_clock = true;
    Colour notice_colour = White;
    NoticePlace notice{};
    BuildStep<Lesson> build = nullptr;  // none: nothing to build
    bool draw_frame = true;
};

// The main menu chooses the topic through VLABPATH.TXT; a table in topic
// order from topic 1.
template <class Lesson>
struct HandOverTopics {
    std::span<const TopicRoutine<Lesson>> topics;
};
// The lesson's own topic menu chooses, again after every topic.
template <class Lesson>
struct MenuTopics {
    MenuTable table;
    const MenuStyle& style;
    std::span<const TopicRoutine<Lesson>> topics;
};
// The lesson chooses itself, from what its build step read.
template <class Lesson>
struct LessonEntry {
    TopicRoutine<Lesson> routine;
};

// ---- The pieces of run_lesson ----------------------------------------------

// Step 1: a fresh screen, white on blue, seeded from the clock or not.
void begin_lesson(Screen& s, bool seed_from_clock);

// The topic routine of a topic number (from 1), or null beyond the table.
template <class Lesson>
TopicRoutine<Lesson> topic_routine(std::span<const TopicRoutine<Lesson>> topics, int topic) {
    if (topic < 1 || topic > static_cast<int>(topics.size())) return nullptr;
    return topics[static_cast<std::size_t>(topic - 1)];
}

// Each topic entered is named to the self-tests' results first: a hand-over
// topic by its topic line, a menu topic by its menu item.
template <class Lesson>
[[noreturn]] void enter_topics(Screen& s, Lesson& lesson, const HandOverTopics<Lesson>& chooser) {
    const int topic = take_topic_number(s);
    if (const auto routine = topic_routine(chooser.topics, topic)) {
        set_results_topic(s, topic - 1);
        routine(s, lesson);
    }
    exit_to_main_menu(s);
}

template <class Lesson>
[[noreturn]] void enter_topics(Screen& s, Lesson& lesson, const MenuTopics<Lesson>& chooser) {
    TopicMenu menu;  // its selection lives for the run
    load_topic_menu(menu, chooser.table);
    for (;;) {
        const auto routine = topic_routine(chooser.topics, show_topic_menu(s, menu, chooser.style));
        if (!routine) exit_to_main_menu(s);
        const std::string_view item = menu.items[static_cast<std::size_t>(menu.selected)];
        set_results_menu_topic(s, item.substr(0, static_cast<std::size_t>(menu.title_width)));
        routine(s, lesson);
    }
}

template <class Lesson>
[[noreturn]] void enter_topics(Screen& s, Lesson& lesson, const LessonEntry<Lesson>& chooser) {
    chooser.routine(s, lesson);
    exit_to_main_menu(s);
}

// ---- The routine -------------------------------------------------------------

template <class Lesson, class Topics>
[[noreturn]] void run_lesson(Screen& s, Lesson& lesson, const LessonStart<Lesson>& start, const Topics& topics) {
    begin_lesson(s, start.seed_from_clock);
    set_colour(s, start.notice_colour);
    show_setup_notice(s, start.notice.row, start.notice.column);
    if (start.build) start.build(s, lesson);
    if (start.draw_frame) draw_lesson_frame(s);
    remove_setup_notice(s, start.notice.row, start.notice.column);
    enter_topics(s, lesson, topics);
}

}  // namespace vlab
