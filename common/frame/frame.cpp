/*
 * Draws the frame and notice shared by the lesson programs, and turns the hand-over file's first
 * line into a topic number. The double outline comes from one box routine, and clearing the work
 * area leaves that outline standing. Topic reading runs from file to line to number; a failed read
 * takes a separate path that ends in the main menu instead of returning a topic.
 */
#include "frame.h"

#include <cmath>
#include <cstdio>

#include "../numtext/numtext.h"
#include "../screen/textfile.h"

namespace vlab {

void start_lesson_screen(Screen& s) {
    clear_screen(s);
    s.turtle_degrees = 0;
    set_colour(s, White, Blue);
}

void show_setup_notice(Screen& s, int row, int column) { print_at(s, row, column, "SETTING UP"); }

void remove_setup_notice(Screen& s, int row, int column) { print_at(s, row, column, "          "); }

void draw_banded_box(Screen& s, int x1, int y1, int x2, int y2) {
    draw_box(s, x1, y1, x2, y2, White);
    draw_box(s, x1 + 3, y1 + 3, x2 - 3, y2 - 3, White);
    // The seed lies in the two-pixel band between the outlines, (3,3) for the lesson frame, so
    // white stops the fill on both sides.
    flood_fill(s, x1 + 1, y1 + 1, LightGrey, White);
}

void draw_lesson_frame(Screen& s) { draw_banded_box(s, 2, 2, 637, 347); }

void clear_work_area(Screen& s) { fill_box(s, 6, 6, 633, 343, Black); }

PixelBlock junction_dot(Screen& s) {
    draw_circle(s, 103, 104, 3, White);
    flood_fill(s, 103, 104, White, White);
    PixelBlock dot = capture_block(s, 100, 100, 108, 108);
    // Must follow the capture, and it wipes anything else already drawn in the work area.
    clear_work_area(s);
    return dot;
}


TopicChoice read_topic_number(Screen& s) {
    TopicChoice choice;
    TextFile file;
    std::string line;
    if (!open_text_file(s, file, HandOverFile) || !read_line(file, line)) {
        choice.missing = true;
        return choice;
    }
    close_files(file);
    choice.topic = topic_number_of_line(line);
    return choice;
}

int topic_number_of_line(const std::string& line) {
    // A line of "2" gives topic 3; a tie such as "1.5" becomes 2.5 and, in the default rounding
    // mode, goes to the even 2.
    const float topic = std::nearbyint(text_value(line) + 1.0f);
    // Beyond any topic (or not a number at all): no topic of any lesson.
    return std::isfinite(topic) && topic > -1000 && topic < 1000 ? static_cast<int>(topic) : 0;
}

int take_topic_number(Screen& s) {
    const TopicChoice choice = read_topic_number(s);
    if (!choice.missing) return choice.topic;
    std::fprintf(stderr,
                 "%s is missing or empty. It is written by the main menu %s, which starts the lessons; "
                 "starting %s.\n",
                 HandOverFile, MainMenuProgram, MainMenuProgram);
    clear_work_area(s);
    const Colour colour = s.foreground;
    print_at(s, 10, 10, std::string(HandOverFile) + " IS MISSING OR EMPTY.", Yellow);
    print_at(s, 12, 10, "IT IS WRITTEN BY THE MAIN MENU " + std::string(MainMenuProgram) + ",", White);
    print_at(s, 13, 10, "WHICH TELLS EACH LESSON WHICH TOPIC TO SHOW.");
    print_at(s, 15, 10, "PRESS ANY KEY TO OPEN THE MAIN MENU.", LightCyan);
    set_colour(s, colour);
    const float start = seconds_since_midnight(s);
    while (s.backend) {  // without one, no key or time can pass
        if (!poll_key(s).empty()) break;
        const float now = seconds_since_midnight(s);
        // The clock restarts at midnight, so a reading below the start also ends the wait.
        if (now - start > 10 || now < start) break;
    }
    exit_to_main_menu(s);
}

void exit_to_main_menu(Screen& s) { start_program(s, MainMenuProgram); }

}  // namespace vlab
