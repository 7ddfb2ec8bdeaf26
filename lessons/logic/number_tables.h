// Topic 4 of VLABC001: the values 0 to 255 in decimal, binary and hex on
// three pages, from the number-table files VLABBIN2, VLABHEX1, VLABDEC1.
#pragma once

#include <optional>
#include <string>

#include "../../common/screen/screen.h"
#include "logic_lesson.h"

namespace vlab {

// Reads the three files into the tables; the fault of a missing or damaged
// file as a message naming the file, the line and what it should hold.
std::optional<std::string> load_number_tables(Screen& s, NumberTables& tables);

void run_number_tables(Screen& s, LogicLesson& lesson);

}  // namespace vlab
