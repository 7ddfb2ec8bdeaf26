// The menu tables of the three menu lessons, as the topic menu loads them:
// six items in three rows, the last the main menu's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/topicmenu/topicmenu.h"
#include "lessons/displays/displays_menu.h"
#include "lessons/opamps/opamps_menu.h"
#include "lessons/transistors/transistors_menu.h"
#include "tests/support/menu_checks.h"

namespace vlab {
namespace {

struct LessonMenu {
    const char* name;
    MenuTable table;
};

const LessonMenu Lessons[] = {
    {"transistors", TransistorsMenuTable},
    {"opamps", OpAmpsMenuTable},
    {"displays", DisplaysMenuTable},
};

TEST(LoadTopicMenu, ShippedTablesGiveSixItemsInThreeRows) {
    const std::vector<int> topic_indexes[] = {{0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(Lessons[k].name);
        test::expect_six_item_menu(Lessons[k].table, topic_indexes[k]);
        EXPECT_EQ(std::string(Lessons[k].table[5]).substr(36), "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab
