// VLABG001's topic menu: its table and its look.
#pragma once

#include "../../common/topicmenu/topicmenu.h"

namespace vlab {

extern const MenuTable OpAmpsMenuTable;
extern const MenuStyle OpAmpsMenuStyle;

}  // namespace vlab
