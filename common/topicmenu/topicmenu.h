// The topic menu of the menu lessons (VLABD001, VLABG001, VLABH001): a
// lesson's constant MenuTable of 44-character rows ended by "*", laid out in two
// columns, a highlight moved by the cursor keys, Enter to choose.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "../kitscreen/highlight.h"
#include "../screen/screen.h"

namespace vlab {

// Rows of 44 characters: title (1-34), topic index digit (35), blank,
// program name (37-44); the last row is exactly "*" (not an item).
using MenuTable = std::span<const char* const>;

// The lesson-specific look of a menu.
struct MenuStyle {
    const char* title;      // printed at row 2, followed by the version text
    int title_column;
    int box_end_x;          // the right edge of the title boxes
    int prompt_row;
    int key_line_row;
    void (*draw_notes)(Screen&) = nullptr;  // a lesson's notes below the menu
};

struct TopicMenu {
    std::vector<std::string> items;  // the table's rows, then one empty slot
    int item_count = 0;              // rows before the "*"
    int last_item = 0;               // item_count - 1
    int rows_per_column = 1;         // the left column's items; the rest go right
    int title_width = 0;             // characters of each row shown
    int selected = 0;                // kept for the whole run
    Highlight highlight;             // over the selected item while the menu shows
};

// Loads the table once, at the lesson's start-up.
void load_topic_menu(TopicMenu& menu, MenuTable table);
// The topic index of an item (read from its last 10 characters).
int item_topic_index(const TopicMenu& menu, int item);
// The highlight of the selected item: from one pixel left of its first
// character over its 33 cells, without the cells' first pixel row.
PixelArea menu_item_area(const TopicMenu& menu);
// Draws the menu screen from scratch and runs its key loop. "M" or "Q"
// starts VLABMENU; Enter returns the chosen topic number (the topic index of
// the selected item, plus 1), which the lesson then enters or treats as the
// exit.
int show_topic_menu(Screen& s, TopicMenu& menu, const MenuStyle& style);

}  // namespace vlab
