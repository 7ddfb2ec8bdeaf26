/*
 * Holds the displays menu as constant data: its text rows, their count and its style, for the
 * lesson to load at start-up.
 */
#include "displays_menu.h"

#include <iterator>

namespace vlab {

namespace {
// The first five rows stand in the same order as the DisplaysTopics routines; keep them in step.
const char* const DisplaysMenuRows[] = {
    "7-SEGMENT DISPLAY - BASICS        0 VLABH001",
    "7-SEGMENT LED DISPLAY - DETAIL    1 VLABH001",
    "7-SEGMENT LED DISPLAY - MULTIPLEX 2 VLABH001",
    "MATRIXED DISPLAYS - BASICS        3 VLABH001",
    "LCD DISPLAYS - PRINCIPLE          4 VLABH001",
    "MAIN MENU                         5 VLABMENU",
    "*",
};
}  // namespace

const MenuTable DisplaysMenuTable{DisplaysMenuRows, std::size(DisplaysMenuRows)};
const MenuStyle DisplaysMenuStyle{"BENCHLAB PLUS DISPLAYS MENU ", 24, 458, 23, 24};

}  // namespace vlab
