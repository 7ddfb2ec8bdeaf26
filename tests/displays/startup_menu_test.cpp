// VLABH001's start-up and its topic menu: the first drawing, where each
// choice leads and how the menu comes back.
#include <gtest/gtest.h>

#include <string>

#include "display_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Each label is padded with blanks to 34 characters. The index is the topic number less one for
// the first five; index 5 leads to the main menu.
const char* const MenuItems[6] = {
    "7-SEGMENT DISPLAY - BASICS        ", "7-SEGMENT LED DISPLAY - DETAIL    ",
    "7-SEGMENT LED DISPLAY - MULTIPLEX ", "MATRIXED DISPLAYS - BASICS        ",
    "LCD DISPLAYS - PRINCIPLE          ", "MAIN MENU                         ",
};

// Items count from 0, so after topic 3 the caller passes 2.
void expect_menu_screen(const Screen& s, int highlighted_item) {
    EXPECT_TRUE(shows_text(s, 2, 24, "BENCHLAB PLUS DISPLAYS MENU V1.1", Yellow));
    for (int item = 0; item < 6; ++item) {
        // The highlighted item is compared by its first 33 characters and without a colour; the
        // others must match in full and in light cyan.
        if (item == highlighted_item)
            EXPECT_EQ(text_at(s, menu_item_row(item), menu_item_column(item), 33),
                      std::string(MenuItems[item]).substr(0, 33));
        else
            EXPECT_TRUE(shows_text(s, menu_item_row(item), menu_item_column(item), MenuItems[item], LightCyan));
        // Asked of all six items, so a highlight left behind on a second item fails as well.
        EXPECT_EQ(menu_item_highlighted(s, item), item == highlighted_item) << item;
    }
    EXPECT_TRUE(shows_text(s, 23, 19, "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>", Yellow));
    EXPECT_EQ(text_at(s, 24, 27, 27), "M AND Q ALSO CALL MAIN MENU");
}

TEST(Vlabh001Menu, FirstDrawingAfterStartUp) {
    // With no keys in the script, the screen stays as the program first drew it.
    const CourseRun run = run_course_program("VLABH001", "");
    ASSERT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.started, "");
    const Screen& s = *run.screen;
    expect_menu_screen(s, 0);
    EXPECT_EQ(s.background, Blue);
    // This pixel lies in the frame's band, between the outlines that start at 2 and 5.
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey);
    // The set-up notice has gone.
    EXPECT_EQ(text_at(s, 10, 35, 10), std::string(10, ' '));
    EXPECT_GOLDEN(s, "displays/menu");
}

TEST(Vlabh001Menu, EachItemEntersItsTopicAndComesBackHighlighted) {
    struct Case {
        int topic;
        const char* leave;
        int row, column;
        const char* title;
    };
    // Both Enter and M are used to leave, so each way back to the menu is covered.
    const Case cases[] = {
        {1, "Enter", 2, 23, "7-SEGMENT DISPLAY - BASIC PRINCIPLE"},
        {2, "Enter", 2, 26, "7-SEGMENT LED DISPLAY DETAIL"},
        {3, "M", 2, 23, "7-SEGMENT LED DISPLAY - MULTIPLEX"},
        {4, "Enter", 2, 23, "MATRIXED DISPLAYS - BASIC PRINCIPLE"},
        {5, "M", 2, 23, "LCD DISPLAYS - BASIC PRINCIPLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The first run stops inside the topic to check its title; the second starts afresh and
        // leaves it.
        const CourseRun in = run_topic(c.topic, "");
        EXPECT_EQ(text_at(*in.screen, c.row, c.column, static_cast<int>(std::string(c.title).size())), c.title);
        const CourseRun back = run_topic(c.topic, c.leave);
        EXPECT_EQ(back.started, "");
        expect_menu_screen(*back.screen, c.topic - 1);
    }
}

TEST(Vlabh001Menu, MainMenuRowAndMenuLettersStartTheMainMenu) {
    // The last script enters topic 1, leaves it with the second Enter, then picks the bottom row
    // from the menu that came back.
    for (const char* keys : {"End Enter", "Right Right Enter", "m", "q", "Q", "Enter Enter Down End Enter"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_course_program("VLABH001", keys);
        EXPECT_EQ(run.started, "VLABMENU");
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
}  // namespace vlab::test
