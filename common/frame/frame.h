// The lesson program frame: start-up screen, set-up notice, the double-line
// frame and its work area, the topic hand-over file and the exit.
#pragma once

#include <string>

#include "../screen/screen.h"

namespace vlab {

inline constexpr const char* HandOverFile = "VLABPATH.TXT";
inline constexpr const char* MainMenuProgram = "VLABMENU";
inline constexpr const char* VersionText = "V1.1";

// Steps 1 and 2 of every lesson's start-up: a fresh screen, white on blue.
void start_lesson_screen(Screen& s);
// "SETTING UP" at (row, column) in the colour in force, and its removal.
void show_setup_notice(Screen& s, int row = 10, int column = 35);
void remove_setup_notice(Screen& s, int row = 10, int column = 35);

// Outlines (2,2)-(637,347) and (5,5)-(634,344) in 15, the band between grey.
void draw_lesson_frame(Screen& s);
// The course's double outline: the box (x1,y1)-(x2,y2) and a box 3 pixels
// inside it, both in colour 15, with the band between painted grey (7).
// The lesson frame and the menus' title boxes are drawn so.
void draw_banded_box(Screen& s, int x1, int y1, int x2, int y2);
// Colour 0 over the work area (6,6)-(633,343); the frame stays.
void clear_work_area(Screen& s);
// The junction-dot block: a circle of radius 3 at (103,104) in colour 15,
// filled, captured from (100,100) to (108,108) (so the disc's centre is at
// (3,4) inside the block); the work area is cleared afterwards.
PixelBlock junction_dot(Screen& s);

// The hand-over file's topic number: the first line's leading number + 1,
// rounded to the nearest whole number. A line with no leading number counts 0
// (topic 1). `missing` is set when the file cannot be read or has no line.
struct TopicChoice {
    int topic = 0;       // 0 when the value is beyond any topic
    bool missing = false;
};
TopicChoice read_topic_number(Screen& s);
// The topic number of one hand-over line, as read_topic_number takes it.
int topic_number_of_line(const std::string& line);
// read_topic_number for a hand-over lesson: when the file is missing or
// empty, says so on the screen (naming the file and the main menu that
// writes it), waits for a key or ten seconds and starts the main menu.
int take_topic_number(Screen& s);

// Starts the main menu program in place of the lesson; never returns.
[[noreturn]] void exit_to_main_menu(Screen& s);

}  // namespace vlab
