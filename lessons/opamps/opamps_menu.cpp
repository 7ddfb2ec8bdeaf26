/*
 * Supplies the menu's rows and look as constants; the first five rows keep the order of
 * OpAmpTopics.
 */
#include "opamps_menu.h"

#include <iterator>

namespace vlab {

namespace {
const char* const OpAmpsMenuRows[] = {
    "OP.AMP - SIMPLE INVERTING AMP     0 VLABG001",
    "OP.AMP - 2-INPUT MIXER            1 VLABG001",
    "OP.AMP - SIMPLE NON-INVERTING AMP 2 VLABG001",
    "OP.AMP - COMPARATOR NON-INVERTING 3 VLABG001",
    "OP.AMP - COMPARATOR + HYSTERISIS  4 VLABG001",
    "MAIN MENU                         5 VLABMENU",
    "*",
};
}  // namespace

// The size counts all seven rows, the "*" row included.
const MenuTable OpAmpsMenuTable{OpAmpsMenuRows, std::size(OpAmpsMenuRows)};
const MenuStyle OpAmpsMenuStyle{"BENCHLAB PLUS OP.AMPS MENU ", 25, 458, 23, 24};

}  // namespace vlab
