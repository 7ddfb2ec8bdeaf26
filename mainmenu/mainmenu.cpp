#include "mainmenu.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../common/frame/frame.h"
#include "../common/kitscreen/highlight.h"
#include "../common/kitscreen/textruns.h"
#include "../common/results/results.h"
#include "../common/screen/textfile.h"

namespace vlab {

namespace {

// One row of the menu. A lesson row (topic -1) of a lesson that takes its
// topic from the hand-over file is a heading over its topic rows and cannot
// be chosen; a lesson row with no topic rows (a lesson with its own topic
// menu) is chosen like a topic. Positions are text rows and columns; topic
// rows are indented two columns under their lesson's name.
struct MainMenuRow {
    const char* text;
    const char* program;
    int topic;  // written to the hand-over file; -1 for a lesson row
    int row;
    int column;
};

constexpr int LeftColumn = 4;
constexpr int RightColumn = 43;
constexpr int ColumnWidth = 34;  // characters; the highlight spans the column

// In the course's order, down the left column, then down the right one.
constexpr MainMenuRow MainMenuTable[] = {
    {"OHM'S LAW AND WAVEFORMS", "VLABB001", -1, 4, 4},
    {"OHM'S LAW AND POWER", "VLABB001", 0, 5, 6},
    {"FREQUENCY AND WAVEFORMS", "VLABB001", 1, 6, 6},
    {"SINE-WAVE VALUES", "VLABB001", 2, 7, 6},
    {"COLOUR CODES & PASSIVE COMPONENTS", "VLABA001", -1, 9, 4},
    {"RESISTOR COLOUR CODES", "VLABA001", 0, 10, 6},
    {"RESISTOR VALUES & COLOUR BANDS", "VLABA001", 1, 11, 6},
    {"RESISTORS IN SERIES & PARALLEL", "VLABA001", 2, 12, 6},
    {"CAPACITORS IN PARALLEL & SERIES", "VLABA001", 3, 13, 6},
    {"CAPACITOR CHARGE & DISCHARGE", "VLABA001", 4, 14, 6},
    {"POTENTIOMETER LAW", "VLABA001", 5, 15, 6},
    {"TRANSISTORS & NPN AMPLIFIERS", "VLABD001", -1, 17, 4},
    {"LOGIC AND NUMBER SYSTEMS", "VLABC001", -1, 4, 43},
    {"LOGIC GATES & TRUTH TABLES", "VLABC001", 0, 5, 45},
    {"EIGHT-BIT LOGIC OPERATIONS", "VLABC001", 1, 6, 45},
    {"BINARY, HEX & DECIMAL CONVERTER", "VLABC001", 2, 7, 45},
    {"NUMBER TABLE PAGES", "VLABC001", 3, 8, 45},
    {"DISPLAYS: 7-SEGMENT, MATRIX, LCD", "VLABH001", -1, 10, 43},
    {"OP.AMP AMPLIFIERS & COMPARATORS", "VLABG001", -1, 12, 43},
    {"CR NETWORKS", "VLABK001", -1, 14, 43},
    {"CR DIFFERENTIATION", "VLABK001", 0, 15, 45},
    {"CR INTEGRATION", "VLABK001", 1, 16, 45},
};
constexpr int RowCount = static_cast<int>(std::size(MainMenuTable));

constexpr const char* Title = "BENCHLAB PLUS ELECTRONICS COURSE";
constexpr int TitleColumn = 25;
constexpr int TitleBoxLeft = 186;
constexpr int TitleBoxRight = 453;
constexpr const char* Prompt = "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>";
constexpr int PromptRow = 22;
constexpr int PromptColumn = 19;
constexpr int KeyLineRow = 23;
constexpr int KeyLineColumn = 23;
constexpr int MessageRow = 19;  // messages take this row and the next
constexpr int MessageWidth = 74;

bool is_lesson_row(int i) { return MainMenuTable[i].topic < 0; }

bool has_topic_rows(const char* program) {
    for (const MainMenuRow& row : MainMenuTable)
        if (row.topic >= 0 && std::strcmp(row.program, program) == 0) return true;
    return false;
}

bool is_choosable(int i) { return !is_lesson_row(i) || !has_topic_rows(MainMenuTable[i].program); }

int column_start(int i) { return MainMenuTable[i].column >= RightColumn ? RightColumn : LeftColumn; }

// The first choosable row at or after i, or -1.
int choosable_from(int i) {
    for (; i < RowCount; ++i)
        if (is_choosable(i)) return i;
    return -1;
}

int first_choosable() { return choosable_from(0); }

int last_choosable() {
    for (int i = RowCount - 1; i >= 0; --i)
        if (is_choosable(i)) return i;
    return -1;
}

int next_choosable(int sel) {
    const int next = choosable_from(sel + 1);
    return next < 0 ? sel : next;
}

int previous_choosable(int sel) {
    for (int i = sel - 1; i >= 0; --i)
        if (is_choosable(i)) return i;
    return sel;
}

// The lesson row that a row belongs to.
int lesson_of(int i) {
    while (i > 0 && !is_lesson_row(i)) --i;
    return i;
}

// Page Down: the first choosable row of the next lesson; from the last
// lesson, the last row.
int next_lesson(int sel) {
    for (int i = sel + 1; i < RowCount; ++i)
        if (is_lesson_row(i)) return choosable_from(i);
    return last_choosable();
}

// Page Up: the first choosable row of this lesson, or, when already there,
// of the lesson before it.
int previous_lesson(int sel) {
    const int lesson = lesson_of(sel);
    if (choosable_from(lesson) != sel) return choosable_from(lesson);
    if (lesson == 0) return sel;
    return choosable_from(lesson_of(lesson - 1));
}

// Left and Right: the choosable row of the other column nearest on screen
// (the upper one of two equally near); nothing happens towards the side the
// row is already on.
int across_to(int sel, int column) {
    if (column_start(sel) == column) return sel;
    int best = sel;
    int best_distance = TextRows;
    for (int i = 0; i < RowCount; ++i) {
        if (!is_choosable(i) || column_start(i) != column) continue;
        const int distance = std::abs(MainMenuTable[i].row - MainMenuTable[sel].row);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

// The selection after a cursor or paging key; -1 for any other key.
int moved_selection(int sel, const KeyPress& key) {
    if (key == KeyDown) return next_choosable(sel);
    if (key == KeyUp) return previous_choosable(sel);
    if (key == KeyHome) return first_choosable();
    if (key == KeyEnd) return last_choosable();
    if (key == KeyPageDown) return next_lesson(sel);
    if (key == KeyPageUp) return previous_lesson(sel);
    if (key == KeyRight) return across_to(sel, RightColumn);
    if (key == KeyLeft) return across_to(sel, LeftColumn);
    return -1;
}

// The row's text cells from its first character to the end of its column:
// whole cells, so that a highlighted row still reads back as text.
PixelArea row_area(int i) {
    const MainMenuRow& row = MainMenuTable[i];
    return cell_area(row.row, row.column, column_start(i) + ColumnWidth - row.column);
}

void draw_main_menu(Screen& s, int sel, Highlight& highlight) {
    start_lesson_screen(s);
    draw_lesson_frame(s);
    print_at(s, 2, TitleColumn, Title, Yellow);
    draw_banded_box(s, TitleBoxLeft, 9, TitleBoxRight, 33);
    for (int i = 0; i < RowCount; ++i)
        print_at(s, MainMenuTable[i].row, MainMenuTable[i].column, MainMenuTable[i].text, is_choosable(i) ? LightCyan : White);
    print_at(s, PromptRow, PromptColumn, Prompt, Yellow);
    print_runs(s, KeyLineRow, KeyLineColumn,
               {{"R", Yellow}, {" RESULTS   ", LightCyan}, {"Q", Yellow}, {" OR ", LightCyan}, {"ESC", Yellow},
                {" ENDS THE COURSE", LightCyan}});
    set_colour(s, White);
    move_text_cursor(s, 1, 1);
    highlight.forget();  // a fresh screen
    highlight.move_to(s, row_area(sel));
}

// Blanks the message rows inside the frame.
void clear_message(Screen& s) {
    fill_box(s, 6, CellHeight * (MessageRow - 1), 633, CellHeight * (MessageRow + 1) - 1, Black);
}

void print_message_line(Screen& s, int row, std::string text, Colour colour) {
    if (text.size() > MessageWidth) text = "..." + text.substr(text.size() - (MessageWidth - 3));
    print_at(s, row, 1 + (TextColumns - static_cast<int>(text.size())) / 2, text, colour);
    set_colour(s, White);
}

// The hand-over file: the topic line (the topic index from 0) first, which
// is all the lessons read, then the program the menu started, which only the
// menu reads, to highlight that row again when the student comes back.
// Written as a whole, so that a lesson never reads a half-written one.
std::optional<FileWriteFailure> write_hand_over_file(Screen& s, const std::string& topic_line, const char* program) {
    return write_course_file(s, HandOverFile, topic_line + "\n" + program + "\n");
}

// The hand-over file's first line as it stands; "0" (the first topic) when
// there is no file or no line.
std::string current_topic_line(Screen& s) {
    TextFile file;
    std::string line;
    if (!open_text_file(s, file, HandOverFile) || !read_line(file, line)) line = "0";
    close_files(file);
    return line;
}

// The row that wrote the hand-over file: the program its second line names
// and, for a hand-over lesson, the topic its first line gives as the lesson
// reads it. -1 when the file names no row (missing, damaged, or written by
// something other than the menu).
int row_that_wrote_hand_over(Screen& s) {
    TextFile file;
    std::string topic_line, program;
    if (!open_text_file(s, file, HandOverFile)) return -1;
    const bool both_lines = read_line(file, topic_line) && read_line(file, program);
    close_files(file);
    if (!both_lines) return -1;
    const int topic = topic_number_of_line(topic_line);
    for (int i = 0; i < RowCount; ++i) {
        const MainMenuRow& row = MainMenuTable[i];
        if (!is_choosable(i) || program != row.program) continue;
        if (row.topic < 0 || row.topic + 1 == topic) return i;
    }
    return -1;
}

void show_write_failure(Screen& s, const FileWriteFailure& failure) {
    const std::string here = course_files_location(s);
    const std::string directory = here.empty() ? std::string("THE CURRENT DIRECTORY (IT NO LONGER EXISTS)") : here;
    std::fprintf(stderr, "VLABMENU: cannot write %s in %s: %s\n", HandOverFile, directory.c_str(),
                 failure.reason.c_str());
    const std::string what = std::string("CANNOT WRITE ") + HandOverFile +
                             (failure.read_only ? " (THE FILE IS READ-ONLY) IN THE DIRECTORY" : " IN THE DIRECTORY");
    print_message_line(s, MessageRow, what, LightRed);
    print_message_line(s, MessageRow + 1, directory, White);
}

// ---- The RESULTS screen -------------------------------------------------------

constexpr const char* ResultsTitle = "BENCHLAB PLUS SELF-TEST RESULTS";
constexpr int ResultsTitleColumn = 25;
constexpr int ResultsHeadingRow = 4;
constexpr int ResultsFirstRow = 5;
constexpr int ResultsPageRows = 16;  // rows 5 to 20
constexpr int ResultsPageRow = 22;
constexpr int ResultsKeyLineRow = 23;
constexpr int ResultsKeyLineColumn = 17;

int page_count(std::size_t topics) {
    return std::max(1, static_cast<int>((topics + ResultsPageRows - 1) / ResultsPageRows));
}

// One page of the table of RESULTS.CSV: the heading, the page's topics (or
// the text that there are none) and the page number.
void draw_results_page(Screen& s, const std::vector<TopicResults>& topics, int page) {
    start_lesson_screen(s);
    draw_lesson_frame(s);
    const int title_x = CellWidth * (ResultsTitleColumn - 1);
    const int title_length = static_cast<int>(std::strlen(ResultsTitle));
    print_at(s, 2, ResultsTitleColumn, ResultsTitle, Yellow);
    draw_banded_box(s, title_x - 6, 9, title_x + CellWidth * title_length + 5, 33);
    print_at(s, ResultsHeadingRow, ResultsTableColumn, results_table_heading(), White);
    if (topics.empty()) print_at(s, ResultsFirstRow, ResultsTableColumn, NoResultsText, LightCyan);
    for (int i = 0; i < ResultsPageRows; ++i) {
        const std::size_t at = static_cast<std::size_t>(page * ResultsPageRows + i);
        if (at >= topics.size()) break;
        print_at(s, ResultsFirstRow + i, ResultsTableColumn, results_table_row(topics[at]), LightCyan);
    }
    const std::string page_text =
        "PAGE " + std::to_string(page + 1) + " OF " + std::to_string(page_count(topics.size()));
    print_at(s, ResultsPageRow, 1 + (TextColumns - static_cast<int>(page_text.size())) / 2, page_text, Yellow);
    print_runs(s, ResultsKeyLineRow, ResultsKeyLineColumn,
               {{"PGUP", Yellow}, {" AND ", LightCyan}, {"PGDN", Yellow}, {" PAGES   ", LightCyan}, {"ESC", Yellow},
                {" OR ", LightCyan}, {"M", Yellow}, {" BACK TO THE MENU", LightCyan}});
    set_colour(s, White);
    move_text_cursor(s, 1, 1);
}

// "R" in the menu: the answers kept in RESULTS.CSV, per topic, a page at a
// time, until Esc or "M".
void show_results(Screen& s) {
    const std::optional<std::string> file = read_course_file(s, ResultsFile);
    const std::vector<TopicResults> topics = summarise_results(parse_results(file ? *file : "").records);
    const int last_page = page_count(topics.size()) - 1;
    int page = 0;
    draw_results_page(s, topics, page);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key == KeyEscape || key.upper() == 'M') return;
        const int wanted = key == KeyPageDown ? std::min(page + 1, last_page)
                           : key == KeyPageUp ? std::max(page - 1, 0)
                                              : page;
        if (wanted == page) continue;
        page = wanted;
        draw_results_page(s, topics, page);
    }
}

// Enter on a row: start its lesson, telling a hand-over lesson its topic;
// or say on the menu screen why not, and stay.
void choose_row(Screen& s, int sel) {
    const MainMenuRow& row = MainMenuTable[sel];
    clear_message(s);
    if (!program_installed(s, row.program)) {
        print_message_line(s, MessageRow, std::string(row.program) + " IS NOT INSTALLED YET - CHOOSE ANOTHER LESSON", LightRed);
        return;
    }
    if (row.topic >= 0) {
        if (const auto failure = write_hand_over_file(s, std::to_string(row.topic), row.program)) {
            show_write_failure(s, *failure);
            return;
        }
    } else {
        // A lesson with a topic menu of its own reads no topic and needs no
        // file: the first line stays as the hand-over lessons read it, and a
        // file that cannot be written stops nothing (the menu then only
        // forgets this choice).
        write_hand_over_file(s, current_topic_line(s), row.program);
    }
    start_program(s, row.program);
}

}  // namespace

void run_vlabmenu(Screen& s) {
    const int remembered = row_that_wrote_hand_over(s);
    int sel = remembered >= 0 ? remembered : first_choosable();
    Highlight highlight;
    draw_main_menu(s, sel, highlight);
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.upper() == 'Q' || key == KeyEscape) return;
        if (key.upper() == 'R') {
            show_results(s);
            draw_main_menu(s, sel, highlight);
            continue;
        }
        if (key == KeyEnter) {
            choose_row(s, sel);
            continue;
        }
        const int next = moved_selection(sel, key);
        if (next < 0) continue;
        clear_message(s);
        if (next == sel) continue;
        sel = next;
        highlight.move_to(s, row_area(sel));
    }
}

}  // namespace vlab
