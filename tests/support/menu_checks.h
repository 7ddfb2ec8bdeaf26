// What loading a topic menu table of six items gives, for the topic menu's
// own tests and the shipped tables' tests alike.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/topicmenu/topicmenu.h"

namespace vlab::test {

// Six items in three rows (the first selected, a blank seventh), each item
// 44 characters, with these topic indexes.
inline void expect_six_item_menu(const MenuTable& table, const std::vector<int>& topic_indexes) {
    TopicMenu menu;
    load_topic_menu(menu, table);
    EXPECT_EQ(menu.item_count, 6);
    EXPECT_EQ(menu.last_item, 5);
    EXPECT_EQ(menu.rows_per_column, 3);
    EXPECT_EQ(menu.title_width, 34);
    EXPECT_EQ(menu.selected, 0);
    ASSERT_EQ(menu.items.size(), 7u);
    EXPECT_EQ(menu.items[6], "");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menu.items[i].size(), 44u);
        EXPECT_EQ(item_topic_index(menu, i), topic_indexes[static_cast<std::size_t>(i)]) << menu.items[i];
    }
}

}  // namespace vlab::test
