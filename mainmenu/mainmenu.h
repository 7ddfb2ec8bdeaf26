// VLABMENU: the course's main menu, which starts the lessons.
#pragma once

#include "../common/screen/screen.h"

namespace vlab {

void run_vlabmenu(Screen& s);

}  // namespace vlab
