#include "topicmenu.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "../frame/frame.h"
#include "../kitscreen/textruns.h"
#include "../numtext/numtext.h"

namespace vlab {

namespace {

constexpr const char* MenuPrompt = "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>";
constexpr int PromptColumn = 19;
constexpr int KeyLineColumn = 27;
constexpr int ItemRow = 4;
constexpr int LeftItemColumn = 4, RightItemColumn = 43;

// The text of an item; slots past the loaded ones (an odd or short table's
// right column) are empty.
std::string_view item_text(const TopicMenu& menu, int item) {
    if (item < 0 || item >= static_cast<int>(menu.items.size())) return {};
    return menu.items[static_cast<std::size_t>(item)];
}

// The selection a cursor or paging key asks for, held within the items;
// nothing for any other key.
std::optional<int> new_selection(const TopicMenu& menu, const KeyPress& key) {
    int wanted = 0;
    if (key == KeyDown) wanted = menu.selected + 1;
    else if (key == KeyUp) wanted = menu.selected - 1;
    else if (key == KeyRight) wanted = menu.selected + menu.rows_per_column;
    else if (key == KeyLeft) wanted = menu.selected - menu.rows_per_column;
    else if (key == KeyHome || key == KeyPageUp) wanted = 0;
    else if (key == KeyEnd) wanted = menu.last_item;
    else if (key == KeyPageDown) wanted = menu.rows_per_column - 1;
    else return std::nullopt;
    if (wanted > menu.last_item) return menu.last_item;
    if (wanted < 0) return 0;
    return wanted;
}

void draw_title(Screen& s, const MenuStyle& style) {
    print_at(s, 2, style.title_column, std::string(style.title) + VersionText, Yellow);
    draw_banded_box(s, 170, 9, style.box_end_x, 33);
}

// Column by column: the first rows_per_column items down the left column,
// the next ones down the right.
void draw_items(Screen& s, const TopicMenu& menu) {
    const auto width = static_cast<std::size_t>(menu.title_width);
    for (int row = 0; row < menu.rows_per_column; ++row) {
        const std::string_view left = item_text(menu, row), right = item_text(menu, row + menu.rows_per_column);
        print_at(s, ItemRow + row, LeftItemColumn, left.substr(0, width), LightCyan);
        print_at(s, ItemRow + row, RightItemColumn, right.substr(0, width), LightCyan);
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
    menu.item_count = static_cast<int>(menu.items.size());
    menu.items.emplace_back();  // the empty slot in place of the terminator
    menu.last_item = std::max(menu.item_count - 1, 0);
    // Half the items after the first, an exact half to the even neighbour,
    // and one: 3 of 6, 3 of 4, 5 of 8.
    menu.rows_per_column = nearest_whole(static_cast<float>(menu.item_count - 1) / 2.0f) + 1;
    menu.rows_per_column = std::max(menu.rows_per_column, 1);
    // The rows end in the topic index, a blank and the program name.
    const int first_length = table.empty() ? 0 : static_cast<int>(std::string_view(table[0]).size());
    menu.title_width = std::max(first_length - 10, 0);
    menu.selected = std::clamp(menu.selected, 0, menu.last_item);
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

PixelArea menu_item_area(const TopicMenu& menu) {
    const int column = menu.selected / menu.rows_per_column, row = menu.selected % menu.rows_per_column;
    const int first_column = LeftItemColumn + (RightItemColumn - LeftItemColumn) * column;
    return cell_area(ItemRow + row, first_column, 33, {1, -1, 1, 0});
}

int show_topic_menu(Screen& s, TopicMenu& menu, const MenuStyle& style) {
    draw_menu_screen(s, menu, style);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.upper() == 'M' || key.upper() == 'Q') exit_to_main_menu(s);
        if (key == KeyEnter) return item_topic_index(menu, menu.selected) + 1;
        if (!key.is_extended()) continue;
        const std::optional<int> wanted = new_selection(menu, key);
        if (!wanted) continue;
        menu.selected = *wanted;
        menu.highlight.move_to(s, menu_item_area(menu));
    }
}

}  // namespace vlab
