// VLABD001's topic menu: its table, its look and the notes under it.
#pragma once

#include "../../common/topicmenu/topicmenu.h"

namespace vlab {

extern const MenuTable TransistorsMenuTable;
extern const MenuStyle TransistorsMenuStyle;

}  // namespace vlab
