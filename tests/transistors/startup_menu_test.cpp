// VLABD001's start-up and its topic menu as the student sees them: the first
// drawing, where each choice leads and how the menu comes back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"
#include "tests/support/golden.h"
#include "transistor_screen.h"

namespace vlab::test {
namespace {

// Runs VLABD001 with scripted keys and judges it by its final screen, its exit status and the name
// of the program it started next. An empty name means that it handed over to no other program. The
// menu's texts are kept here once and checked by expect_menu_screen, which serves both the first
// drawing and every return from a topic, so a menu that comes back incomplete fails like one drawn
// wrongly at the start.
const char* const MenuItems[6] = {
    "TRANSISTORS - PRINCIPLE           ", "NPN DC VOLTAGE AMPLIFIER          ",
    "NPN AC VOLTAGE AMPLIFIER          ", "NPN DC CURRENT AMPLIFIER          ",
    "NPN PHASE-SPLIT AMPLIFIER         ", "MAIN MENU                         ",
};

// One entry for each screen row from 13 to 22, so the order matters.
const char* const Notes[10] = {
    "In the screens that follow the Principles, the Calcform program used to",
    "calculate the display results is shown at the top. It should be noted that",
    "real transistors do not have responses that can be predicted as precisely",
    "as the program would imply. For example, the quoted transistor turn-on and",
    "turn-off level of 0.6V is less rigid than this, there is in fact a voltage",
    "somewhat below it at which a transistor just begins to start turning on,",
    "at 0.55V perhaps; the turn-on becomes greater as the voltage continues to",
    "rise, until full turn-on occurs, at 0.65V or higher. The demos should be",
    "treated, therefore, as a very generalised guide to transistor behaviour.",
    "The Benchlab Plus text discusses transistor characteristics.",
};

// Checks the complete menu for one highlighted item, numbered from 0 in the order of MenuItems.
void expect_menu_screen(const Screen& s, int highlighted_item) {
    EXPECT_TRUE(shows_text(s, 2, 23, "BENCHLAB PLUS TRANSISTORS MENU  V1.1", Yellow));
    for (int item = 0; item < 6; ++item) {
        // The highlighted item is inverted: its letters are then the unlit
        // pixels, so only the text is checked for it.
        if (item == highlighted_item)
            EXPECT_EQ(text_at(s, menu_item_row(item), menu_item_column(item), 33), std::string(MenuItems[item]).substr(0, 33));
        else
            EXPECT_TRUE(shows_text(s, menu_item_row(item), menu_item_column(item), MenuItems[item], LightCyan));
    }
    EXPECT_TRUE(menu_item_highlighted(s, highlighted_item));
    // Together with the line above, this rules out an old highlight left behind when the selection
    // moved.
    EXPECT_EQ(highlighted_menu_items(s), 1);
    EXPECT_TRUE(shows_text(s, 9, 19, "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>", Yellow));
    EXPECT_EQ(text_at(s, 10, 27, 27), "M AND Q ALSO CALL MAIN MENU");
    for (int line = 0; line < 10; ++line) EXPECT_TRUE(shows_text(s, 13 + line, 4, Notes[line], LightGreen));
}

// With no keys given, the run still ends with status 0 and leaves the untouched menu on the screen
// to be read.
TEST(Vlabd001Menu, FirstDrawingAfterStartUp) {
    const CourseRun run = run_course_program("VLABD001", "");
    ASSERT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.started, "");
    const Screen& s = *run.screen;
    expect_menu_screen(s, 0);
    // White on blue inside the grey-banded double frame.
    EXPECT_EQ(s.background, Blue);
    EXPECT_EQ(pixel_at(s, 2, 2), White);
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey);
    EXPECT_EQ(pixel_at(s, 5, 100), White);
    // Nothing of the start-up drawings (blocks, junction dot) is left over
    // the empty middle rows.
    for (int row : {7, 8, 11, 12, 23, 24}) EXPECT_EQ(text_at(s, row, 2, 78), std::string(78, ' ')) << "row " << row;
    EXPECT_GOLDEN(s, "transistors/menu");
}

TEST(Vlabd001Menu, EnterOnTheFirstItemOpensThePrinciples) {
    const CourseRun run = run_course_program("VLABD001", "Enter");
    EXPECT_EQ(run.started, "");
    EXPECT_TRUE(shows_text(*run.screen, 2, 26, "TRANSISTORS - BASIC PRINCIPLES", LightCyan));
}

TEST(Vlabd001Menu, EveryTopicComesBackToTheMenuWithItsItemHighlighted) {
    struct Case {
        const char* keys;
        int item;
    };
    // Items 0 to 2 are reached with Down, and Right leads from item 0 to item 3. The keys between
    // Enter and M go to the topic and must not disturb the return, such as the second Enter in the
    // circuit of item 3. The last row checks that the selection is carried on: back at item 1,
    // Down opens item 2, and a plain Enter then opens item 2 again.
    const Case cases[] = {
        {"Enter M", 0},
        {"Enter m", 0},
        {"Down Enter M", 1},
        {"Down Down Enter + x m", 2},
        {"Right Enter Enter M", 3},
        {"Right Down Enter S S m", 4},
        {"Down Enter M Down Enter * M Enter M", 2},
    };
    // Each case is a run of its own, so no selection carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABD001", c.keys);
        EXPECT_EQ(run.started, "");
        expect_menu_screen(*run.screen, c.item);
    }
}

TEST(Vlabd001Menu, EachAmplifierRowStartsItsCircuit) {
    struct Case {
        const char* keys;
        int column;
        const char* title;
    };
    // The title and its column tell the circuits apart; the "CONTROLS:" heading stands at the same
    // place in all four.
    const Case cases[] = {
        {"Down Enter", 27, "NPN DC VOLTAGE AMPLIFIER"},
        {"Down Down Enter", 32, "NPN AC VOLTAGE AMPLIFIER"},
        {"Right Enter", 30, "NPN DC CURRENT AMPLIFIER"},
        {"Right Down Enter", 34, "NPN PHASE-SPLIT AMPLIFIER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_course_program("VLABD001", c.keys);
        EXPECT_EQ(run.started, "");
        EXPECT_TRUE(shows_text(*run.screen, 2, c.column, c.title, LightGreen));
        EXPECT_TRUE(shows_text(*run.screen, 9, 68, "CONTROLS:", LightCyan));
    }
}

TEST(Vlabd001Menu, MainMenuRowAndMenuLettersStartTheMainMenu) {
    // Down goes on from item 2 to item 3, so five presses reach the last row, item 5. A second
    // Right does not go back to the left column: Right Right Down Down ends on item 5 too. Inside
    // a topic M only returns to the menu, so "Down Enter M m" needs its second letter to start the
    // main menu.
    for (const char* keys : {"End Enter", "Down Down Down Down Down Enter", "Right Right Down Down Enter", "m",
                             "q", "M", "Q", "Enter M Down End Enter", "Down Enter M m"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_course_program("VLABD001", keys);
        EXPECT_EQ(run.started, "VLABMENU");
        EXPECT_EQ(run.exit_status, 0);
    }
}

}  // namespace
}  // namespace vlab::test
