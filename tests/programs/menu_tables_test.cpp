// The menu tables of the three menu lessons, as the topic menu loads them:
// six items in three rows, the last the main menu's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/topicmenu/topicmenu.h"
#include "lessons/displays/displays_menu.h"
#include "lessons/opamps/opamps_menu.h"
#include "lessons/transistors/transistors_menu.h"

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
        TopicMenu menu;
        load_topic_menu(menu, Lessons[k].table);
        EXPECT_EQ(menu.item_count, 6);
        EXPECT_EQ(menu.last_item, 5);
        EXPECT_EQ(menu.rows_per_column, 3);
        EXPECT_EQ(menu.title_width, 34);
        EXPECT_EQ(menu.selected, 0);
        ASSERT_EQ(menu.items.size(), 7u);
        EXPECT_EQ(menu.items[6], "");
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(menu.items[i].size(), 44u);
            EXPECT_EQ(item_topic_index(menu, i), topic_indexes[k][i]) << menu.items[i];
        }
        EXPECT_EQ(std::string(Lessons[k].table[5]).substr(36), "VLABMENU");
    }
}

}  // namespace
}  // namespace vlab
