/*
 * Holds the data that gives the lesson's topic menu its rows and look, plus the routine that
 * prints the notes. The table and the style are constants with outside linkage, which the lesson
 * passes to the shared menu code.
 */
#include "transistors_menu.h"

#include <iterator>

namespace vlab {

namespace {

// The first five rows stand in the same order as TransistorTopics in transistors.cpp; keep the two
// in step when a topic is added or moved.
const char* const TransistorsMenuRows[] = {
    "TRANSISTORS - PRINCIPLE           0 VLABD001",
    "NPN DC VOLTAGE AMPLIFIER          1 VLABD001",
    "NPN AC VOLTAGE AMPLIFIER          2 VLABD001",
    "NPN DC CURRENT AMPLIFIER          3 VLABD001",
    "NPN PHASE-SPLIT AMPLIFIER         4 VLABD001",
    "MAIN MENU                         6 VLABMENU",
    "*",
};

constexpr int NotesRow = 13, NotesColumn = 4;

constexpr const char* TransistorNotes[] = {
    "In the screens that follow the Principles, the Calcform program used to",
    "calculate the display results is shown at the top. It should be noted that",
    "real transistors do not have responses that can be predicted as precisely",
    "as the program would imply. For example, the quoted transistor turn-on and",
    "turn-off level of 0.6V is less rigid than this, there is in fact a voltage",
    "somewhat below it at which a transistor just begins to start turning on,",
    "at 0.55V perhaps; the turn-on becomes greater as the voltage continues to",
    "rise, until full turn-on occurs, at 0.65V or higher. The demos should be",
    "treated, therefore, as a very generalised guide to transistor behaviour.",
    "The Benchlab Plus text discusses transistor characteristics.",
};

// Rows 13 to 22 under the menu, in light green.
void draw_transistor_notes(Screen& s) {
    // The row grows by one for each line, so the ten notes end on row 22; another line would move
    // that end down.
    int row = NotesRow;
    for (const char* line : TransistorNotes) print_at(s, row++, NotesColumn, line, LightGreen);
}

}  // namespace

// The count comes from the array and includes the "*" row, so it follows when rows are added.
const MenuTable TransistorsMenuTable{TransistorsMenuRows, std::size(TransistorsMenuRows)};
const MenuStyle TransistorsMenuStyle{"BENCHLAB PLUS TRANSISTORS MENU  ", 23, 468, 9, 10, draw_transistor_notes};

}  // namespace vlab
