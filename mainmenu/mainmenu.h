// VLABMENU: the course's main menu, which starts the lessons.
//
// Lists every lesson; the lessons that take their topic from the hand-over
// file show their topics by name under the lesson's name, and the student
// chooses a topic (or a lesson with a topic menu of its own) with the cursor
// keys and Enter. Choosing a topic writes its index (from 0) as the first
// line of VLABPATH.TXT in the current directory and the lesson's name as the
// second, then starts the lesson (a lesson with its own topic menu keeps the
// first line as it was). The menu opens with the row that wrote the file
// highlighted, so the student comes back to where they were; the first row
// when the file names none. "R" shows the RESULTS screen: the self-tests'
// answers kept in RESULTS.CSV, per topic, a page at a time (Page Up, Page
// Down), until Esc or "M" brings the menu back as it was. "Q" or Esc ends
// the course: run_vlabmenu returns.
#pragma once

#include "../common/screen/screen.h"

namespace vlab {

void run_vlabmenu(Screen& s);

}  // namespace vlab
