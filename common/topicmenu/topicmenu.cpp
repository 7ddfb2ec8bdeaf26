/*
 * Runs a two-column menu of topics: a table of text rows is loaded into the menu, drawn, and
 * browsed with the keyboard until Enter picks an item. Each row carries its title first and its
 * topic number in the last ten characters. The selection index is the shared state; the
 * highlight's cell follows from it and has to be recomputed whenever it changes. load_topic_menu
 * must run before show_topic_menu, since it sets the column height that the position is divided
 * by.
 */
#include "topicmenu.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "../frame/frame.h"
#include "../kit/textruns.h"
#include "../numtext/numtext.h"

namespace vlab {

namespace {

constexpr const char* MenuPrompt = "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>";
constexpr int PromptColumn = 19;
constexpr int KeyLineColumn = 27;
constexpr int ItemRow = 4;
constexpr int LeftItemColumn = 4, RightItemColumn = 43;


// The text of item i; slots past the loaded ones (an odd or short table's
// right column) are empty.
std::string_view item_text(const TopicMenu& menu, int i) {
    if (i < 0 || i >= static_cast<int>(menu.items.size())) return {};
    return menu.items[static_cast<std::size_t>(i)];
}

// Items run down the left column, then the right. x and y count cells from 0, one less than the
// print positions: with 5 rows per column, item 6 gives x = 42, y = 4, which is column 43, row 5.
void place_highlight(TopicMenu& menu) {
    menu.x = 3 + 39 * (menu.sel / menu.rows_per_column);
    menu.y = 3 + menu.sel % menu.rows_per_column;
}

// The selection a cursor or paging key asks for; false for any other key.
bool new_selection(const TopicMenu& menu, const KeyPress& key, int& sel) {
    if (key == KeyDown) sel = menu.sel + 1;
    else if (key == KeyUp) sel = menu.sel - 1;
    else if (key == KeyRight) sel = menu.sel + menu.rows_per_column;
    else if (key == KeyLeft) sel = menu.sel - menu.rows_per_column;
    else if (key == KeyHome || key == KeyPageUp) sel = 0;
    else if (key == KeyEnd) sel = menu.last;
    else if (key == KeyPageDown) sel = menu.rows_per_column - 1;
    else return false;
    // Moves past either end stop at the last or first item instead of wrapping. With 9 items in
    // columns of 5, Right from item 4 asks for 9 and gets 8.
    if (sel > menu.last) sel = menu.last;
    else if (sel < 0) sel = 0;
    return true;
}

void draw_title(Screen& s, const MenuStyle& style) {
    print_at(s, 2, style.title_column, std::string(style.title) + VersionText, Yellow);
    draw_banded_box(s, 170, 9, style.box_end_x, 33);
}

// Cutting at the title width keeps the number at the end of each row off the screen.
void draw_items(Screen& s, const TopicMenu& menu) {
    const auto width = static_cast<std::size_t>(menu.title_width);
    for (int i = 0; i < menu.rows_per_column; ++i) {
        print_at(s, ItemRow + i, LeftItemColumn, item_text(menu, i).substr(0, width), LightCyan);
        print_at(s, ItemRow + i, RightItemColumn, item_text(menu, i + menu.rows_per_column).substr(0, width), LightCyan);
    }
}

void draw_prompt(Screen& s, const MenuStyle& style) {
    print_at(s, style.prompt_row, PromptColumn, MenuPrompt, Yellow);
    print_runs(s, style.key_line_row, KeyLineColumn,
               {{"M", Yellow}, {" AND ", LightCyan}, {"Q ", Yellow}, {"ALSO CALL MAIN MENU", LightCyan}});
}

void draw_menu_screen(Screen& s, TopicMenu& menu, const MenuStyle& style) {
    clear_work_area(s);
    draw_title(s, style);
    draw_items(s, menu);
    draw_prompt(s, style);
    move_text_cursor(s, 1, 1);
    place_highlight(menu);
    menu.highlight.forget();  // the work area was cleared under it
    menu.highlight.move_to(s, menu_item_area(menu));
    if (style.draw_notes) style.draw_notes(s);
}

}  // namespace

void load_topic_menu(TopicMenu& menu, MenuTable table) {
    menu.items.clear();
    for (const char* row : table) {
        if (std::string_view(row) == "*") break;
        menu.items.emplace_back(row);
    }
    menu.count = static_cast<int>(menu.items.size());
    menu.items.emplace_back();  // the empty slot in place of the terminator
    menu.last = std::max(menu.count - 1, 0);
    // Nine items give 4 + 1 = 5 rows, so the left column holds 0 to 4 and the right 5 to 8.
    menu.rows_per_column = nearest_whole(static_cast<float>(menu.count - 1) / 2.0f) + 1;
    // An empty table still needs one row, as place_highlight divides by this.
    menu.rows_per_column = std::max(menu.rows_per_column, 1);
    // The first row sets the title width for the whole table, so rows should share one length.
    const int first_length = table.empty() ? 0 : static_cast<int>(std::string_view(table[0]).size());
    menu.title_width = std::max(first_length - 10, 0);
    // The selection survives a reload, so it may lie beyond the end of a shorter table.
    menu.sel = std::clamp(menu.sel, 0, menu.last);
    place_highlight(menu);
}

// Reads the digits in the row's last ten characters, skipping blanks and stopping at any other
// character; no digits gives 0.
int item_topic_index(const TopicMenu& menu, int item) {
    std::string_view text = item_text(menu, item);
    if (text.size() > 10) text.remove_prefix(text.size() - 10);
    int index = 0;
    for (char c : text) {
        if (c == ' ') continue;
        // The bound stops a long run of digits before the int can overflow.
        if (c < '0' || c > '9' || index > 100000) break;
        index = index * 10 + (c - '0');
    }
    return index;
}

PixelArea menu_item_area(const TopicMenu& menu) { return cell_area(menu.y + 1, menu.x + 1, 33, {1, -1, 1, 0}); }

void toggle_highlight(Screen& s, TopicMenu& menu) {
    if (menu.highlight.shown())
        menu.highlight.hide(s);
    else
        menu.highlight.move_to(s, menu_item_area(menu));
}

int show_topic_menu(Screen& s, TopicMenu& menu, const MenuStyle& style) {
    draw_menu_screen(s, menu, style);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.upper() == 'M' || key.upper() == 'Q') exit_to_main_menu(s);
        // The result is one more than the number stored in the row: a row ending in 12 returns 13.
        if (key == KeyEnter) return item_topic_index(menu, menu.sel) + 1;
        if (!key.is_extended()) continue;
        int sel = menu.sel;
        if (!new_selection(menu, key, sel)) continue;
        menu.sel = sel;
        place_highlight(menu);
        menu.highlight.move_to(s, menu_item_area(menu));
    }
}

}  // namespace vlab
