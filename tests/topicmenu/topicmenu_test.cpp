// The topic menu machinery as the student sees it, on two menus of the
// test's own: the screen read back from its pixels, the highlight, what
// each key does. The lessons' own menus are tested with their lessons.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/frame/frame.h"
#include "common/screen/textread.h"
#include "common/topicmenu/topicmenu.h"
#include "platform/headless/headless.h"
#include "tests/support/golden.h"
#include "tests/support/menu_checks.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

using test::menu_item_column;
using test::menu_item_highlighted;
using test::menu_item_row;

// A menu with notes under it and its prompt high up; its last item's topic
// index skips one, as a lesson's may.
const char* const NotesMenuRows[] = {
    "FIRST TOPIC                       0 VLABX001",
    "SECOND TOPIC                      1 VLABX001",
    "THIRD TOPIC                       2 VLABX001",
    "FOURTH TOPIC                      3 VLABX001",
    "FIFTH TOPIC                       4 VLABX001",
    "MAIN MENU                         6 VLABMENU",
    "*",
};
const char* const Notes[] = {
    "Notes of the menu, under its prompt,",
    "in light green, a line a row",
    "from row 13.",
};
// Prints from row 13, one row per entry, so the three notes fill rows 13 to 15, starting at column
// 4. TheStylesNotesShowUnderTheMenu looks for each line at those same places, so a new start row
// or column has to change there too.
void draw_notes(Screen& s) {
    int row = 13;
    for (const char* line : Notes) print_at(s, row++, 4, line, LightGreen);
}
// The version is printed straight after this title, so the two blanks at its end show up in the
// expected "TEST MENU WITH NOTES  V1.1". The prompt row 9 and the key row 10 must stay neighbours,
// because the drawing test looks for the key line at prompt_row + 1.
const MenuStyle NotesMenuStyle{"TEST MENU WITH NOTES  ", 23, 468, 9, 10, draw_notes};

// A menu with its prompt at the foot and nothing under it.
const char* const PlainMenuRows[] = {
    "ALPHA - THE FIRST ONE             0 VLABY001",
    "BETA - THE SECOND ONE             1 VLABY001",
    "GAMMA - THE THIRD ONE             2 VLABY001",
    "DELTA - THE FOURTH ONE            3 VLABY001",
    "EPSILON - THE FIFTH ONE           4 VLABY001",
    "MAIN MENU                         5 VLABMENU",
    "*",
};
// No drawing function is given here, and the prompt waits until row 23. That leaves rows 7 to 22
// blank, which the notes test checks.
const MenuStyle PlainMenuStyle{"PLAIN TEST MENU ", 25, 458, 23, 24};

// The last three numbers and the title repeat what the style says, as the values the screen is
// compared with. A change to a style needs the same change here. The style is only pointed to, so
// it must outlive the entry.
struct TestMenu {
    const char* name;  // its golden image is topicmenu/NAME
    MenuTable table;
    const MenuStyle* style;
    std::string title;  // as printed at row 2, version included
    int title_column, box_end_x, prompt_row;
};

// The order counts: the loading test and the Enter test hold their expected values in pairs, the
// menu with notes first, and index them like this array. Each table's size takes in the closing
// "*" row.
const TestMenu TestMenus[] = {
    {"notes_menu", {NotesMenuRows, std::size(NotesMenuRows)}, &NotesMenuStyle, "TEST MENU WITH NOTES  V1.1", 23, 468,
     9},
    {"plain_menu", {PlainMenuRows, std::size(PlainMenuRows)}, &PlainMenuStyle, "PLAIN TEST MENU V1.1", 25, 458, 23},
};
const TestMenu& WithNotes = TestMenus[0];
const TestMenu& Plain = TestMenus[1];

// Six items in each: 0..2 down the left column, 3..5 the right.
constexpr int Items = 6;

// What a run leaves behind. With topic and started both empty, the keys ran out while the menu was
// still waiting for one.
struct MenuRun {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    std::optional<int> topic;     // what Enter returned
    std::optional<std::string> started;
};

// A lesson's screen (white on blue, its frame), then the menu with `keys`.
void run_menu_on(MenuRun& run, TopicMenu& menu, const TestMenu& test_menu, const std::vector<std::string>& keys) {
    // The backend lives only as long as this call while the screen outlives it, hence the pointer
    // is cleared again at the end. Of test_menu only the style is used; the items come from
    // `menu`, so a test can show a table of its own in a borrowed style.
    HeadlessBackend backend(keys);
    run.screen->backend = &backend;
    try {
        // Assigned only when the menu returns. If an exception ends it, run.topic keeps its
        // earlier value, which matters when the same run is used twice.
        run.topic = show_topic_menu(*run.screen, menu, *test_menu.style);
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        run.started = started.name;
    }
    run.screen->backend = nullptr;
}

MenuRun run_menu(const TestMenu& test_menu, const std::vector<std::string>& keys, int start_selected = 0) {
    MenuRun run;
    set_colour(*run.screen, White, Blue);
    draw_lesson_frame(*run.screen);
    TopicMenu menu;
    load_topic_menu(menu, test_menu.table);
    // Set after loading, so the wanted start stands whatever loading does to the field.
    menu.selected = start_selected;
    run_menu_on(run, menu, test_menu, keys);
    return run;
}

// Comparing the whole set with a single item proves two things at once: that item is highlighted,
// and no other one is.
std::set<int> highlighted_items(const Screen& s) {
    std::set<int> found;
    for (int i = 0; i < Items; ++i)
        if (menu_item_highlighted(s, i)) found.insert(i);
    return found;
}

// The colours of the lit (not Black) pixels of a cell.
std::set<Colour> lit_colours(const Screen& s, int row, int column) {
    // Rows and columns count from 1, pixels from 0. With cells 8 wide and 14 high, row 4, column 4
    // covers x 24 to 31 and y 42 to 55. The cell must lie on the screen, since the result of
    // pixel_at is dereferenced unchecked.
    std::set<Colour> colours;
    for (int y = 0; y < CellHeight; ++y)
        for (int x = 0; x < CellWidth; ++x)
            if (Colour c = *pixel_at(s, (column - 1) * CellWidth + x, (row - 1) * CellHeight + y); c != Black)
                colours.insert(c);
    return colours;
}

// A table row holds the title padded with blanks to 34 characters, then the topic index and a
// program name. The padding stays in the result, so a comparison also proves that the cells after
// a short title are blank.
std::string title_of(const TestMenu& test_menu, int item) { return std::string(test_menu.table[item]).substr(0, 34); }

// The highlight covers 33 whole cells of an item (its right edge is the first
// pixel of the 34th): those read back as the title's first 33 characters.
constexpr int HighlightCells = 33;
std::string highlighted_title(const Screen& s, int item) {
    return read_text(s, menu_item_row(item), menu_item_column(item), HighlightCells);
}
std::string title_start(const TestMenu& test_menu, int item) {
    return title_of(test_menu, item).substr(0, HighlightCells);
}

// ---- Loading ------------------------------------------------------------------

TEST(LoadTopicMenu, SixItemsGiveThreeRowsAndTheirTopicIndexes) {
    const std::vector<int> topic_indexes[] = {{0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4, 5}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(TestMenus[k].name);
        test::expect_six_item_menu(TestMenus[k].table, topic_indexes[k]);
    }
}

// The expected counts fit last_item / 2, rounded with halves to even, plus 1. Two items give 0.5,
// rounded to 0, so 1 row; four give 1.5, rounded to 2, so 3 rows; eight give 3.5, rounded to 4, so
// 5 rows. By the same sum six items give 2.5, rounded to 2, so 3 rows.
TEST(LoadTopicMenu, RowsPerColumnRoundHalvesToEven) {
    const char* const rows[] = {"A                                 0 VLABX001", "B                                 1 VLABX001",
                                "C                                 2 VLABX001", "D                                 3 VLABX001",
                                "E                                 4 VLABX001", "F                                 5 VLABX001",
                                "G                                 6 VLABX001", "H                                 7 VLABX001",
                                "*"};
    struct Case {
        int n, rows_per_column;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 3}, Case{8, 5}}) {
        std::vector<const char*> table(rows, rows + c.n);
        // The cut-off copy has lost the end mark, so each table gets its own.
        table.push_back("*");
        TopicMenu menu;
        load_topic_menu(menu, table);
        EXPECT_EQ(menu.item_count, c.n);
        EXPECT_EQ(menu.last_item, c.n - 1);
        EXPECT_EQ(menu.rows_per_column, c.rows_per_column) << "N = " << c.n;
        // The list ends in a blank entry, not in the last title.
        EXPECT_EQ(menu.items.back(), "");
        EXPECT_EQ(item_topic_index(menu, c.n - 1), c.n - 1);
    }
}

TEST(LoadTopicMenu, FourItemsLeaveTheRightColumnShort) {
    const char* const table[] = {"ONE                               0 VLABX001", "TWO                               1 VLABX001",
                                 "THREE                             2 VLABX001", "FOUR                              3 VLABX001",
                                 "*"};
    // The menu is kept in the test, not made by run_menu, because its `selected` is read after the
    // run.
    MenuRun run;
    TopicMenu menu;
    load_topic_menu(menu, table);
    run_menu_on(run, menu, Plain, {"Right", "Right"});
    EXPECT_EQ(menu.selected, 3);  // Right from 0 gives 3, from 3 gives 6, held at 3
    EXPECT_EQ(read_text(*run.screen, 4, 43, 4), "FOUR");
    // The place of a fifth item, second in the right column, must be blank over the full width of
    // a title.
    EXPECT_EQ(read_text(*run.screen, 5, 43, 34), std::string(34, ' '));
    EXPECT_EQ(read_text(*run.screen, 6, 4, 5), "THREE");
}

// ---- The first drawing ----------------------------------------------------------

TEST(TopicMenuScreen, FirstDrawingOfEachMenu) {
    for (const TestMenu& test_menu : TestMenus) {
        SCOPED_TRACE(test_menu.name);
        // Without keys the menu is drawn once and the run ends when it asks for the first key.
        const MenuRun run = run_menu(test_menu, {});
        const Screen& s = *run.screen;
        EXPECT_GOLDEN(s, std::string("topicmenu/") + test_menu.name);
        EXPECT_FALSE(run.topic || run.started);

        const int title_length = static_cast<int>(test_menu.title.size());
        EXPECT_EQ(read_text(s, 2, test_menu.title_column, title_length), test_menu.title);
        EXPECT_EQ(lit_colours(s, 2, test_menu.title_column), std::set<Colour>{Yellow});
        // The grey band between the two title boxes, the frame untouched.
        EXPECT_EQ(pixel_at(s, 170, 20), White);
        EXPECT_EQ(pixel_at(s, 171, 20), LightGrey);
        EXPECT_EQ(pixel_at(s, 173, 20), White);
        EXPECT_EQ(pixel_at(s, test_menu.box_end_x, 20), White);
        EXPECT_EQ(pixel_at(s, test_menu.box_end_x - 1, 20), LightGrey);
        EXPECT_EQ(pixel_at(s, test_menu.box_end_x + 1, 20), Black);
        EXPECT_EQ(pixel_at(s, 300, 10), LightGrey);
        EXPECT_EQ(pixel_at(s, 3, 3), LightGrey);

        EXPECT_EQ(highlighted_title(s, 0), title_start(test_menu, 0));
        for (int i = 1; i < Items; ++i) {
            EXPECT_EQ(read_text(s, menu_item_row(i), menu_item_column(i), 34), title_of(test_menu, i)) << i;
            // Left column: 4 + 34 = 38, and 5 blanks reach column 42, just before the right column
            // at 43. Right column: 43 + 34 = 77, and 3 blanks reach column 79. An index or name
            // printed with the title would show up here.
            const int gap = menu_item_column(i) + 34, gap_length = i < 3 ? 5 : 3;  // the index and name stay hidden
            EXPECT_EQ(read_text(s, menu_item_row(i), gap, gap_length), std::string(gap_length, ' ')) << i;
            EXPECT_EQ(lit_colours(s, menu_item_row(i), menu_item_column(i)), std::set<Colour>{LightCyan}) << i;
        }
        EXPECT_EQ(highlighted_items(s), std::set<int>{0});
        // The highlight: (23,43)-(288,55), inverse colours; the cell's first line stays.
        EXPECT_EQ(pixel_at(s, 23, 43), White);
        EXPECT_EQ(pixel_at(s, 288, 55), White);
        // Points just outside the highlight on all four sides: y 42 above, x 289 to the right, x
        // 22 to the left, y 56 below. A box one pixel too large would light one of them.
        EXPECT_EQ(pixel_at(s, 23, 42), Black);
        EXPECT_EQ(pixel_at(s, 289, 48), Black);
        EXPECT_EQ(pixel_at(s, 22, 48), Black);
        EXPECT_EQ(pixel_at(s, 100, 56), Black);
        // In the 16 EGA colours inverting means 15 minus the number: light cyan 11 becomes red 4,
        // and the black background 0 becomes white 15.
        EXPECT_EQ(lit_colours(s, menu_item_row(0), 5), (std::set<Colour>{Red, White})) << "light cyan inverted is red";

        EXPECT_EQ(read_text(s, test_menu.prompt_row, 19, 44), "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>");
        EXPECT_EQ(lit_colours(s, test_menu.prompt_row, 19), std::set<Colour>{Yellow});
        const int key_row = test_menu.prompt_row + 1;
        EXPECT_EQ(read_text(s, key_row, 27, 27), "M AND Q ALSO CALL MAIN MENU");
        EXPECT_EQ(lit_colours(s, key_row, 27), std::set<Colour>{Yellow});  // M
        EXPECT_EQ(lit_colours(s, key_row, 29), std::set<Colour>{LightCyan});  // AND
        EXPECT_EQ(lit_colours(s, key_row, 33), std::set<Colour>{Yellow});  // Q
        EXPECT_EQ(lit_colours(s, key_row, 35), std::set<Colour>{LightCyan});  // ALSO ...
    }
}

TEST(TopicMenuScreen, TheStylesNotesShowUnderTheMenu) {
    const MenuRun run = run_menu(WithNotes, {});
    for (int i = 0; i < static_cast<int>(std::size(Notes)); ++i) {
        const std::string line = Notes[i];
        EXPECT_EQ(read_text(*run.screen, 13 + i, 4, static_cast<int>(line.size())), line);
        EXPECT_EQ(lit_colours(*run.screen, 13 + i, 4), std::set<Colour>{LightGreen});
    }
    // A menu without notes keeps rows 7 to 22 empty inside the frame.
    const MenuRun plain = run_menu(Plain, {});
    // The items end at row 6 and the prompt starts at row 23; 78 columns from column 2 reach
    // column 79.
    for (int row = 7; row <= 22; ++row)
        EXPECT_EQ(read_text(*plain.screen, row, 2, 78), std::string(78, ' ')) << "row " << row;
}

TEST(TopicMenuScreen, ReopeningRedrawsOverATopicWithTheLastChoiceHighlighted) {
    MenuRun run;
    set_colour(*run.screen, White, Blue);
    draw_lesson_frame(*run.screen);
    TopicMenu menu;
    load_topic_menu(menu, WithNotes.table);
    // Right goes from item 0 to item 3, whose topic index 3 is returned as topic 4. The menu
    // object keeps the choice for the second run.
    run_menu_on(run, menu, WithNotes, {"Right", "Enter"});
    ASSERT_EQ(run.topic, 4);
    // The topic draws its own screen, then hands control back to the menu.
    fill_box(*run.screen, 6, 6, 633, 343, Red);
    print_at(*run.screen, 5, 5, "A TOPIC SCREEN", Yellow);
    // The second run ends without a topic and would leave the old 4 standing.
    run.topic.reset();
    run_menu_on(run, menu, WithNotes, {});
    EXPECT_EQ(highlighted_items(*run.screen), std::set<int>{3});
    EXPECT_EQ(highlighted_title(*run.screen, 3), title_start(WithNotes, 3));
    const MenuRun fresh = run_menu(WithNotes, {}, 3);
    EXPECT_TRUE(run.screen->pixels == fresh.screen->pixels) << "the menu is redrawn from scratch";
}

// ---- Keys -------------------------------------------------------------------------

TEST(TopicMenuKeys, CursorAndPagingKeysMoveTheHighlightWithinTheItems) {
    struct Case {
        int start;
        std::vector<std::string> keys;
        int expected;
    };
    // Up and Down step by one and cross between the columns (2 to 3). Left and Right move by 3 and
    // are held at the ends: 4 + 3 = 7 becomes 5, 1 - 3 becomes 0. PgDn goes to item 2 from either
    // column; Home and PgUp go to 0, End to 5.
    const Case cases[] = {
        {2, {"Down"}, 3},  {3, {"Up"}, 2},     {2, {"Right"}, 5}, {4, {"Right"}, 5}, {1, {"Left"}, 0},
        {5, {"Left"}, 2},  {0, {"PgDn"}, 2},   {4, {"PgDn"}, 2},  {1, {"End"}, 5},   {4, {"Home"}, 0},
        {5, {"PgUp"}, 0},  {0, {"Up"}, 0},     {5, {"Down"}, 5},  {0, {"Left"}, 0},  {0, {"Down", "Down", "Down"}, 3},
        {0, {"Right", "Down", "Left", "Up"}, 0}, {0, {"End", "Up", "Up"}, 3},
    };
    for (const TestMenu& test_menu : TestMenus)
        for (const Case& c : cases) {
            std::string keys;
            for (const auto& k : c.keys) keys += k + " ";
            SCOPED_TRACE(std::string(test_menu.name) + ": from " + std::to_string(c.start) + " " + keys);
            const MenuRun run = run_menu(test_menu, c.keys, c.start);
            EXPECT_FALSE(run.topic || run.started);
            EXPECT_EQ(highlighted_items(*run.screen), std::set<int>{c.expected});
            EXPECT_EQ(highlighted_title(*run.screen, c.expected), title_start(test_menu, c.expected));
            // An item that keeps the highlight is left out: the highlight's right edge cuts into
            // its 34th cell, so the full title would not read back.
            if (c.start != c.expected) {
                EXPECT_EQ(read_text(*run.screen, menu_item_row(c.start), menu_item_column(c.start), 34),
                          title_of(test_menu, c.start))
                    << "the old item is shown plain again";
            }
        }
}

// Item 4 is a telling start: each cursor or paging key would move the highlight away from it, so a
// key mistaken for one of them would change the picture.
TEST(TopicMenuKeys, UnrecognisedKeysChangeNoPixel) {
    const MenuRun before = run_menu(WithNotes, {}, 4);
    const MenuRun after =
        run_menu(WithNotes, {"Del", "Ins", "F1", "x", "+", "Esc", "Tab", "Space", "Backspace", "1", "n"}, 4);
    EXPECT_FALSE(after.topic || after.started);
    EXPECT_TRUE(before.screen->pixels == after.screen->pixels);
}

TEST(TopicMenuKeys, MAndQInEitherCaseStartTheMainMenuButRightAndPageDownDoNot) {
    for (const TestMenu& test_menu : TestMenus)
        for (const char* key : {"m", "q", "M", "Q"}) {
            // The Enter after the letter is a trap: had the menu stayed open, it would return
            // topic 2 for item 1.
            const MenuRun run = run_menu(test_menu, {"Down", key, "Enter"});
            EXPECT_EQ(run.started, "VLABMENU") << test_menu.name << " " << key;
            EXPECT_FALSE(run.topic);
        }
    // On the PC the extended code of Right has the value of the letter M, and that of PgDn the
    // value of Q, so a menu that mixed them up would leave here. The path is 0 to 3, to 2, to 5.
    const MenuRun run = run_menu(WithNotes, {"Right", "PgDn", "Right"});
    EXPECT_FALSE(run.started || run.topic);
    EXPECT_EQ(highlighted_items(*run.screen), std::set<int>{5});
}

// The number returned is the item's topic index plus 1, not its position. The last item is at
// position 5 in both menus, yet gives 6 + 1 = 7 with notes and 5 + 1 = 6 in the plain one.
TEST(TopicMenuKeys, EnterReturnsTheTopicNumberOfTheItem) {
    struct Case {
        std::vector<std::string> keys;
        int expected[2];  // the menu with notes, the plain one
    };
    const Case cases[] = {
        {{"Enter"}, {1, 1}},
        {{"Down", "Enter"}, {2, 2}},
        {{"Right", "Down", "Enter"}, {5, 5}},
        {{"End", "Enter"}, {7, 6}},
        {{"PgDn", "Right", "Enter"}, {7, 6}},
    };
    for (const Case& c : cases)
        for (int k = 0; k < 2; ++k) {
            const MenuRun run = run_menu(TestMenus[k], c.keys);
            EXPECT_EQ(run.topic, c.expected[k]) << TestMenus[k].name << " " << c.keys.front();
            EXPECT_FALSE(run.started);
        }
}

}  // namespace
}  // namespace vlab
