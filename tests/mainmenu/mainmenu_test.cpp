// The main menu as the student sees it: its rows read back from the screen,
// the highlight moved by the keys, and what choosing a row does to
// VLABPATH.TXT and to the program that runs next.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mainmenu/mainmenu.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;
using vlab::Screen;
using enum vlab::Colour;
using vlab::test::text_at;

// Rows and columns count from 1, as text_at takes them. The text must match the screen character
// for character, since its length also sets how many cells are compared.
struct ShownRow {
    int row;
    int column;
    const char* text;
};

// Headings are drawn in the menu but cannot be chosen, so the movement tests expect the highlight
// to pass over them.
const ShownRow Headings[] = {
    {4, 4, "OHM'S LAW AND WAVEFORMS"},
    {9, 4, "COLOUR CODES & PASSIVE COMPONENTS"},
    {4, 43, "LOGIC AND NUMBER SYSTEMS"},
    {14, 43, "CR NETWORKS"},
};

// In the order Down visits them.
const ShownRow Choosable[] = {
    {5, 6, "OHM'S LAW AND POWER"},
    {6, 6, "FREQUENCY AND WAVEFORMS"},
    {7, 6, "SINE-WAVE VALUES"},
    {10, 6, "RESISTOR COLOUR CODES"},
    {11, 6, "RESISTOR VALUES & COLOUR BANDS"},
    {12, 6, "RESISTORS IN SERIES & PARALLEL"},
    {13, 6, "CAPACITORS IN PARALLEL & SERIES"},
    {14, 6, "CAPACITOR CHARGE & DISCHARGE"},
    {15, 6, "POTENTIOMETER LAW"},
    {17, 4, "TRANSISTORS & NPN AMPLIFIERS"},
    {5, 45, "LOGIC GATES & TRUTH TABLES"},
    {6, 45, "EIGHT-BIT LOGIC OPERATIONS"},
    {7, 45, "BINARY, HEX & DECIMAL CONVERTER"},
    {8, 45, "NUMBER TABLE PAGES"},
    {10, 43, "DISPLAYS: 7-SEGMENT, MATRIX, LCD"},
    {12, 43, "OP.AMP AMPLIFIERS & COMPARATORS"},
    {15, 45, "CR DIFFERENTIATION"},
    {16, 45, "CR INTEGRATION"},
};

// This is the full text of message row 19, compared after trimming.
const std::string NotInstalledK = "VLABK001 IS NOT INSTALLED YET - CHOOSE ANOTHER LESSON";

// The top-left pixel of a row's first character: the background (Black)
// unless the row is highlighted, which inverts it to White.
vlab::Colour highlight_pixel(const Screen& s, const ShownRow& r) {
    // A character cell is 8 by 14 pixels and text positions count from 1, so the row at 5, 6 is
    // probed at x 40, y 56. The result is dereferenced unchecked, so the position must lie on the
    // screen.
    return *vlab::pixel_at(s, 8 * (r.column - 1), 14 * (r.row - 1));
}

// Comparing the whole list with a list of one text proves both that the right row is highlighted
// and that no other row is. No highlight at all gives an empty list.
std::vector<std::string> highlighted_rows(const Screen& s) {
    std::vector<std::string> texts;
    for (const ShownRow& r : Choosable)
        if (highlight_pixel(s, r) == White) texts.push_back(r.text);
    return texts;
}

// Every pixel of the text's cells goes into the set, the unlit ones too. Normal text therefore
// gives its background and its ink, and a third colour anywhere in the cells makes the comparison
// fail.
std::set<vlab::Colour> colours_of_text(const Screen& s, const ShownRow& r) {
    std::set<vlab::Colour> colours;
    const int length = static_cast<int>(std::string(r.text).size());
    for (int y = 14 * (r.row - 1); y < 14 * r.row; ++y)
        for (int x = 8 * (r.column - 1); x < 8 * (r.column - 1 + length); ++x) colours.insert(*vlab::pixel_at(s, x, y));
    return colours;
}

// A row inside the frame (columns 2 to 79), blanks trimmed at both ends.
std::string message_line(const Screen& s, int row) {
    // The 78 cells from column 2 leave out the frame at columns 1 and 80. An empty row gives "",
    // which is how the tests check that a message is gone.
    std::string text = text_at(s, row, 2, 78);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool shows(const Screen& s, const ShownRow& r) {
    return text_at(s, r.row, r.column, static_cast<int>(std::string(r.text).size())) == r.text;
}

// This is for key scripts that stay in the menu: a script that starts a program fails the
// expectation here.
std::unique_ptr<Screen> menu_screen(const std::string& keys) {
    auto run = vlab::test::run_course_program("VLABMENU", keys, std::nullopt);
    EXPECT_EQ(run.started, "");
    return std::move(run.screen);
}

// With this check the tests can choose any lesson and look only at the name of the program the
// menu asks for, whatever the registry holds.
bool all_installed(const std::string&) { return true; }

// The screen is held by a unique_ptr, so a run can be moved or assigned from a new run but not
// copied.
struct MenuRun {
    std::unique_ptr<Screen> screen;
    std::string started;
    int exit_status = 0;
    std::optional<std::string> hand_over;  // VLABPATH.TXT's content, when a file
    std::vector<std::string> stray;        // other VLABPATH files left in the directory
};

// A missing file and a directory under that name both give nullopt, while an empty file gives "".
// The hand-over tests depend on that difference.
std::optional<std::string> file_content(const fs::path& file) {
    if (!fs::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the menu with `keys` in `dir` (already the current directory when
// `dir` is empty) and looks at the directory afterwards.
MenuRun run_menu_in(const fs::path& dir, const std::string& keys,
                    std::function<bool(const std::string&)> installed = all_installed) {
    std::vector<std::string> script;
    EXPECT_FALSE(vlab::parse_key_script(keys, script).has_value());
    // The change of directory is optional because an empty `dir` means the caller has already
    // moved. When it is made, the object lives until this function returns, so the whole run takes
    // place in `dir`.
    std::optional<vlab::DirectoryChange> change;
    if (!dir.empty()) change.emplace(dir);
    vlab::HeadlessResult result = vlab::run_headless(vlab::run_vlabmenu, script, 1, std::move(installed));
    MenuRun run{std::move(result.screen), result.started, result.exit_status, {}, {}};
    // With an empty `dir` there is no path to look at, so the hand-over and the stray list stay
    // empty whatever the menu did.
    if (dir.empty()) return run;
    run.hand_over = file_content(dir / "VLABPATH.TXT");
    // With the error code, a directory that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code error;
    for (const auto& item : fs::directory_iterator(dir, error)) {
        const std::string name = item.path().filename().string();
        // rfind with position 0 tests for a prefix. VLABPATH.TXT itself is left out even when a
        // directory stands in its place, so only other names, such as VLABPATH.TMP, count as
        // stray.
        if (name.rfind("VLABPATH", 0) == 0 && name != "VLABPATH.TXT") run.stray.push_back(name);
    }
    return run;
}

// A course directory whose VLABPATH.TXT holds "9", an index of no topic, so
// that a file the menu leaves alone is told from one it rewrote.
struct Course {
    vlab::TemporaryCourse course{vlab::test::course_directory(), std::string("9")};
    fs::path dir() const { return course.path(); }
    fs::path hand_over() const { return course.path() / "VLABPATH.TXT"; }
};

TEST(MainMenuScreen, FirstDrawingListsEveryLessonWithTheFirstTopicHighlighted) {
    const auto s = menu_screen("");
    EXPECT_EQ(s->background, Blue);
    EXPECT_EQ(vlab::pixel_at(*s, 3, 3), LightGrey) << "lesson frame band";
    EXPECT_EQ(text_at(*s, 2, 25, 32), "BENCHLAB PLUS ELECTRONICS COURSE");
    EXPECT_EQ((colours_of_text(*s, {2, 25, "BENCHLAB PLUS ELECTRONICS COURSE"})), (std::set<vlab::Colour>{Black, Yellow}));
    EXPECT_EQ(vlab::pixel_at(*s, 187, 10), LightGrey) << "grey band of the title box";
    EXPECT_EQ(text_at(*s, 22, 19, 44), "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>");
    EXPECT_EQ(message_line(*s, 23), "R RESULTS   Q OR ESC ENDS THE COURSE");
    EXPECT_EQ(text_at(*s, 23, 23, 36), "R RESULTS   Q OR ESC ENDS THE COURSE");
    // The keys to press are yellow and the words between them light cyan, so each piece of row 23
    // is checked from its own start column.
    for (const ShownRow& key : {ShownRow{23, 23, "R"}, ShownRow{23, 35, "Q"}, ShownRow{23, 40, "ESC"}})
        EXPECT_EQ((colours_of_text(*s, key)), (std::set<vlab::Colour>{Black, Yellow})) << key.text;
    for (const ShownRow& words : {ShownRow{23, 24, " RESULTS   "}, ShownRow{23, 36, " OR "}})
        EXPECT_EQ((colours_of_text(*s, words)), (std::set<vlab::Colour>{Black, LightCyan})) << words.text;

    for (const ShownRow& r : Headings) {
        SCOPED_TRACE(r.text);
        EXPECT_TRUE(shows(*s, r)) << text_at(*s, r.row, r.column, 34);
        EXPECT_EQ(colours_of_text(*s, r), (std::set<vlab::Colour>{Black, White}));
    }
    EXPECT_TRUE(shows(*s, Choosable[0]));
    // Inverting flips all four bits of a colour number: light cyan 11 becomes 4, red, and black 0
    // becomes 15, white.
    EXPECT_EQ(colours_of_text(*s, Choosable[0]), (std::set<vlab::Colour>{White, Red})) << "inverse of light cyan on black";
    // The first entry is left out here because it is highlighted and has just been checked in its
    // inverted colours.
    for (const ShownRow& r : std::vector<ShownRow>(std::begin(Choosable) + 1, std::end(Choosable))) {
        SCOPED_TRACE(r.text);
        EXPECT_TRUE(shows(*s, r)) << text_at(*s, r.row, r.column, 34);
        EXPECT_EQ(colours_of_text(*s, r), (std::set<vlab::Colour>{Black, LightCyan}));
    }
    EXPECT_EQ(highlighted_rows(*s), std::vector<std::string>{"OHM'S LAW AND POWER"});
    // The highlight runs on to the end of the left column (column 37), no further.
    EXPECT_EQ(text_at(*s, 5, 6, 32), std::string("OHM'S LAW AND POWER") + std::string(13, ' '));
    // Column 37 ends at x 37 * 8 - 1 = 295, and y 69 is the last pixel line of row 5. The pixels
    // at x 295 and 296 therefore stand on either side of the highlight's right edge.
    EXPECT_EQ(vlab::pixel_at(*s, 295, 14 * 5 - 1), White);
    EXPECT_EQ(vlab::pixel_at(*s, 296, 14 * 5 - 1), Black);
    // x 39 is the last pixel of column 5, just left of the text, and y 56 the first pixel line of
    // row 5.
    EXPECT_EQ(vlab::pixel_at(*s, 39, 14 * 4), Black) << "the indent stays";
    EXPECT_GOLDEN(*s, "mainmenu/first_screen");
}

TEST(MainMenuScreen, KeysMoveTheHighlightOverChoosableRowsOnly) {
    // Each script runs in a menu of its own, starting on the first entry. PgDn goes to the first
    // row of the next lesson: rows 10 and 17 on the left, then 5, 10, 12 and 15 on the right, and
    // at last the final row. PgUp goes back to the first row of the current lesson before it goes
    // to the one above.
    const struct {
        const char* keys;
        const char* highlighted;
    } cases[] = {
        {"Up", "OHM'S LAW AND POWER"},
        {"Down", "FREQUENCY AND WAVEFORMS"},
        {"Down Down Down", "RESISTOR COLOUR CODES"},  // past the heading
        {"Down Down Down Up", "SINE-WAVE VALUES"},
        {"Down Down Down Down Down Down Down Down Down", "TRANSISTORS & NPN AMPLIFIERS"},
        {"Down Down Down Down Down Down Down Down Down Down", "LOGIC GATES & TRUTH TABLES"},  // to the right column
        {"Down Down Down Down Down Down Down Down Down Down Up", "TRANSISTORS & NPN AMPLIFIERS"},
        {"End", "CR INTEGRATION"},
        {"End Down", "CR INTEGRATION"},  // no wrap-around
        {"End Up", "CR DIFFERENTIATION"},
        {"End Home", "OHM'S LAW AND POWER"},
        {"PgDn", "RESISTOR COLOUR CODES"},
        {"PgDn PgDn", "TRANSISTORS & NPN AMPLIFIERS"},
        {"PgDn PgDn PgDn", "LOGIC GATES & TRUTH TABLES"},
        {"PgDn PgDn PgDn PgDn", "DISPLAYS: 7-SEGMENT, MATRIX, LCD"},
        {"PgDn PgDn PgDn PgDn PgDn", "OP.AMP AMPLIFIERS & COMPARATORS"},
        {"PgDn PgDn PgDn PgDn PgDn PgDn", "CR DIFFERENTIATION"},
        {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn", "CR INTEGRATION"},
        {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn", "CR INTEGRATION"},
        {"PgUp", "OHM'S LAW AND POWER"},
        {"PgDn Down Down PgUp", "RESISTOR COLOUR CODES"},  // head of this lesson first
        {"PgDn Down Down PgUp PgUp", "OHM'S LAW AND POWER"},
        {"End PgUp PgUp", "OP.AMP AMPLIFIERS & COMPARATORS"},
        {"Right", "LOGIC GATES & TRUTH TABLES"},
        {"Right Right", "LOGIC GATES & TRUTH TABLES"},
        {"Right Left", "OHM'S LAW AND POWER"},
        {"PgDn Down Right", "DISPLAYS: 7-SEGMENT, MATRIX, LCD"},  // row 11: rows 10 and 12 tie, upper wins
        {"PgDn PgDn Right", "CR INTEGRATION"},                    // row 17: nearest is row 16
        {"End Left", "POTENTIOMETER LAW"},                         // row 16: rows 15 and 17 tie
        {"Left", "OHM'S LAW AND POWER"},
        {"Down x 1 Space Del Ins Tab Backspace + F1", "FREQUENCY AND WAVEFORMS"},  // other keys do nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto s = menu_screen(c.keys);
        // Comparing the full list also catches an old highlight that was not taken off when the
        // new one was drawn.
        EXPECT_EQ(highlighted_rows(*s), std::vector<std::string>{c.highlighted});
    }
}

TEST(MainMenuChoice, ATopicWritesItsIndexAndStartsItsLesson) {
    // The index starts again at 0 for each lesson, so the same "0" goes with four different
    // programs here and only the second line tells them apart.
    const struct {
        const char* keys;  // Enter follows
        const char* topic;
        const char* line;
        const char* program;
    } cases[] = {
        {"", "OHM'S LAW AND POWER", "0", "VLABB001"},
        {"Down", "FREQUENCY AND WAVEFORMS", "1", "VLABB001"},
        {"Down Down", "SINE-WAVE VALUES", "2", "VLABB001"},
        {"PgDn", "RESISTOR COLOUR CODES", "0", "VLABA001"},
        {"PgDn Down", "RESISTOR VALUES & COLOUR BANDS", "1", "VLABA001"},
        {"PgDn Down Down", "RESISTORS IN SERIES & PARALLEL", "2", "VLABA001"},
        {"PgDn Down Down Down", "CAPACITORS IN PARALLEL & SERIES", "3", "VLABA001"},
        {"PgDn Down Down Down Down", "CAPACITOR CHARGE & DISCHARGE", "4", "VLABA001"},
        {"PgDn Down Down Down Down Down", "POTENTIOMETER LAW", "5", "VLABA001"},
        {"Right", "LOGIC GATES & TRUTH TABLES", "0", "VLABC001"},
        {"Right Down", "EIGHT-BIT LOGIC OPERATIONS", "1", "VLABC001"},
        {"Right Down Down", "BINARY, HEX & DECIMAL CONVERTER", "2", "VLABC001"},
        {"Right Down Down Down", "NUMBER TABLE PAGES", "3", "VLABC001"},
        {"End Up", "CR DIFFERENTIATION", "0", "VLABK001"},
        {"End", "CR INTEGRATION", "1", "VLABK001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // The file starts as "9", which no case expects, so a menu that failed to write it could
        // not pass by chance.
        Course course;
        const MenuRun run = run_menu_in(course.dir(), std::string(c.keys) + " Enter");
        // The screen is the one the menu left behind, so the highlight must still be on the row
        // that was chosen.
        EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{c.topic});
        EXPECT_EQ(run.started, c.program);
        // The second line names the lesson, for the menu to come back to.
        EXPECT_EQ(run.hand_over, std::string(c.line) + "\n" + c.program + "\n");
        // The message after << is evaluated only when the check fails, that is when the list has
        // an entry, so front() is not called on an empty list.
        EXPECT_TRUE(run.stray.empty()) << run.stray.front();
    }
}

// A lesson with a topic menu of its own reads no topic: the first line stays
// as the hand-over lessons read it, and the second names the lesson.
TEST(MainMenuChoice, AMenuLessonKeepsTheTopicLineAndNamesItself) {
    // These three lessons have a single row in the menu, so there is no topic index to write. The
    // tests below follow one directory through four states of its hand-over file.
    const struct {
        const char* keys;
        const char* program;
    } cases[] = {
        {"PgDn PgDn Enter", "VLABD001"},
        {"Right Down Down Down Down Enter", "VLABH001"},
        {"End PgUp PgUp Enter", "VLABG001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Course course;
        MenuRun run = run_menu_in(course.dir(), c.keys);
        EXPECT_EQ(run.started, c.program);
        // The "9" is kept although it is the index of no topic: the menu carries the first line
        // over without judging it.
        EXPECT_EQ(run.hand_over, std::string("9\n") + c.program + "\n");
        EXPECT_TRUE(run.stray.empty()) << run.stray.front();

        // The first line must come through with its leading blanks but without the carriage
        // return. The old second and third lines are dropped, so the new file has exactly two
        // lines.
        std::ofstream(course.hand_over(), std::ios::binary) << "  2.5\r\nVLABB001\r\nA NOTE\r\n";
        run = run_menu_in(course.dir(), c.keys);
        EXPECT_EQ(run.hand_over, std::string("  2.5\n") + c.program + "\n");

        // No file yet: the first line is the first topic's.
        fs::remove(course.hand_over());
        run = run_menu_in(course.dir(), c.keys);
        EXPECT_EQ(run.hand_over, std::string("0\n") + c.program + "\n");

        // The lesson needs no file: one that cannot be written stops nothing.
        std::ofstream(course.hand_over()) << "9\n";
        // For a topic row the same read-only file stops the choice with a message. Here the lesson
        // must start all the same, the file must keep its "9" and message row 19 must stay empty.
        fs::permissions(course.hand_over(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        run = run_menu_in(course.dir(), c.keys);
        EXPECT_EQ(run.started, c.program);
        EXPECT_EQ(run.hand_over, "9\n");
        EXPECT_EQ(message_line(*run.screen, 19), "");
    }
    // The real registry: VLABD001 is installed.
    EXPECT_EQ(vlab::test::run_course_program("VLABMENU", "PgDn PgDn Enter", std::nullopt).started, "VLABD001");
}

TEST(MainMenuChoice, ALessonNotInstalledIsReportedAndTheMenuStays) {
    // The check refuses one name and admits the others, so the last part of the test can still
    // start VLABB001 from the same menu.
    const auto all_but_k = [](const std::string& name) { return name != "VLABK001"; };
    Course course;
    MenuRun run = run_menu_in(course.dir(), "End Enter", all_but_k);
    EXPECT_EQ(run.started, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(message_line(*run.screen, 19), NotInstalledK);
    // The unchanged "9" shows that a refused choice does not touch the hand-over file.
    EXPECT_EQ(run.hand_over, "9\n");
    EXPECT_TRUE(run.stray.empty());
    EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{"CR INTEGRATION"});

    // Every run replays its keys from a new start. The file still holds "9" and names no row, so
    // the highlight begins on the first entry again.
    run = run_menu_in(course.dir(), "End Enter Up", all_but_k);
    EXPECT_EQ(message_line(*run.screen, 19), "") << "a move clears the message";
    EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{"CR DIFFERENTIATION"});

    // After the refusal the menu must still take a choice: Home goes back to the first entry, and
    // Enter writes its file and starts it.
    run = run_menu_in(course.dir(), "End Enter Home Enter", all_but_k);
    EXPECT_EQ(run.started, "VLABB001");
    EXPECT_EQ(run.hand_over, "0\nVLABB001\n");
}

TEST(MainMenuChoice, QOrEscEndsTheCourseWithNothingStarted) {
    // The Enter after the quitting key is the real test. A menu that went on reading keys would
    // start the highlighted lesson and fail the check on `started`.
    for (const char* keys : {"q Enter", "Q Enter", "Esc Enter", "Down End q Enter"}) {
        SCOPED_TRACE(keys);
        Course course;
        const MenuRun run = run_menu_in(course.dir(), keys);
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.hand_over, "9\n");
    }
}

TEST(MainMenuChoice, AHandOverFileThatCannotBeWrittenIsReportedAndTheMenuStays) {
    // Each case spoils the directory in one way before the run. A file in place must keep its "9",
    // while the directory in its place gives nullopt, since only regular files are read back.
    // Writing to /dev/full fails as on a full disk, so the third case reaches the failure after
    // the temporary file has been opened.
    const struct {
        const char* name;
        std::function<void(const fs::path& dir)> spoil;
        const char* message;
        std::optional<std::string> left_as;  // VLABPATH.TXT afterwards
    } cases[] = {
        {"read-only file",
         [](const fs::path& dir) {
             fs::permissions(dir / "VLABPATH.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "CANNOT WRITE VLABPATH.TXT (THE FILE IS READ-ONLY) IN THE DIRECTORY", "9\n"},
        {"a directory in its place",
         [](const fs::path& dir) {
             fs::remove(dir / "VLABPATH.TXT");
             fs::create_directory(dir / "VLABPATH.TXT");
         },
         "CANNOT WRITE VLABPATH.TXT IN THE DIRECTORY", std::nullopt},
        {"full disk under the temporary file",
         [](const fs::path& dir) { fs::create_symlink("/dev/full", dir / "VLABPATH.TMP"); },
         "CANNOT WRITE VLABPATH.TXT IN THE DIRECTORY", "9\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Course course;
        c.spoil(course.dir());
        MenuRun run = run_menu_in(course.dir(), "Enter");
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(message_line(*run.screen, 19), c.message);
        // The path is compared whole with the trimmed row, so it must fit the 78 columns inside
        // the frame.
        EXPECT_EQ(message_line(*run.screen, 20), course.dir().string());
        EXPECT_EQ(run.hand_over, c.left_as);
        // In the third case the test itself put VLABPATH.TMP there, so an empty list means that
        // the menu removed it after the failed write.
        EXPECT_TRUE(run.stray.empty()) << run.stray.front();
        EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{"OHM'S LAW AND POWER"});

        // The second run needs a newly spoiled course, because the first one takes away the link
        // to /dev/full and a new try there could succeed.
        Course again;
        c.spoil(again.dir());
        run = run_menu_in(again.dir(), "Enter Down");
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(message_line(*run.screen, 19), "");
        EXPECT_EQ(message_line(*run.screen, 20), "");
        EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{"FREQUENCY AND WAVEFORMS"});
    }
}

// What the student sees after a run in another process: the message rows,
// the highlighted rows and any temporary file left in the directory.
struct SeenInChild {
    // The fields stand in the order in which seen_lines writes them and run_menu_restricted reads
    // them back. A field added in one place must be added in all three.
    std::string started, message, where, stray, highlighted;
};

// Each field takes one line, an empty one included, so the reader can rely on position alone. The
// lists are joined on their line with a blank or a semicolon after each item, which is why the
// expected highlight text ends in ";".
std::string seen_lines(const MenuRun& run) {
    std::string stray, highlighted;
    for (const auto& name : run.stray) stray += name + " ";
    for (const auto& row : highlighted_rows(*run.screen)) highlighted += row + ";";
    return run.started + "\n" + message_line(*run.screen, 19) + "\n" + message_line(*run.screen, 20) + "\n" + stray + "\n" + highlighted + "\n";
}

// Runs the menu in a child process that first takes on `restrict` (fewer
// rights, a resource limit), so the test process keeps its own.
SeenInChild run_menu_restricted(const fs::path& dir, const std::string& keys, const std::function<void()>& restrict) {
    // A pipe carries the result back, because the memory of the child, with its screen, is
    // separate from that of the parent.
    int channel[2];
    if (pipe(channel) != 0) return {"pipe failed", "", "", "", ""};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The restriction is taken on after the fork and before the menu runs. It ends with the
        // child, so the parent can still mend the directory and write files afterwards.
        restrict();
        const std::string seen = seen_lines(run_menu_in(dir, keys));
        const ssize_t written = write(channel[1], seen.data(), seen.size());
        // _exit leaves without running destructors or exit handlers, so the child's copies of the
        // caller's objects, such as its temporary course, do no clean-up. A short write gives
        // status 1, which the parent reports as a failed child.
        _exit(written == static_cast<ssize_t>(seen.size()) ? 0 : 1);
    }
    // The parent has to close its own writing end. While it is open, read would wait for more
    // instead of returning 0 when the child has ended.
    close(channel[1]);
    std::string text;
    char buffer[512];
    // A read may return only part of the text, so pieces are gathered until the end of the stream.
    // Reading comes before waitpid, so the child cannot be stuck on a full pipe while the parent
    // waits for it.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal or with another status than 0 gives a `started` text that no test
    // expects, so the failure shows up in the caller's first check.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"the child failed", "", "", "", ""};
    std::istringstream lines(text);
    SeenInChild seen;
    // An empty line leaves its field empty and the next field still gets its own line.
    for (std::string* field : {&seen.started, &seen.message, &seen.where, &seen.stray, &seen.highlighted})
        std::getline(lines, *field);
    return seen;
}

// A directory of no write permission means nothing to root: the child then
// becomes user nobody.
void lose_write_permission() {
    // For any other user the permission bits already bind, so nothing has to be given up.
    if (geteuid() != 0) return;
    const gid_t nogroup = 65534;
    // The user is changed last: once root is given up, the process may no longer change its
    // groups. A step that fails ends the child with status 2 rather than running the menu with too
    // many rights.
    if (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(65534) != 0) _exit(2);
}

// A disk with only `bytes` left for the temporary file: writing past the
// limit fails with EFBIG (the signal it also raises is ignored).
std::function<void()> file_size_limit(rlim_t bytes) {
    return [bytes] {
        // Left at its default, the signal would end the child before the menu could see the failed
        // write and report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // The current limits are read first so that only the soft one changes and the hard one is
        // passed back as it was. The limit applies to files, so the result can still go through
        // the pipe.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    };
}

TEST(MainMenuChoice, AFailedWriteKeepsTheOldFileWholeAndTheNextWriteWorks) {
    // Old content of several lines, so that a file cut short or partly
    // overwritten is told from the whole one.
    const std::string old = "9\nA TEACHER'S NOTE ON THE SECOND LINE\n";
    // `spoil` and `mend` work on the directory from the test process, and `restrict` runs in the
    // child. The full-disk cases need only the last, so their other two steps are empty. Limit 0
    // refuses the first byte, and limit 1 lets one byte through, which leaves a partly written
    // temporary file to be removed.
    const struct {
        const char* name;
        std::function<void(const fs::path& dir)> spoil, mend;
        std::function<void()> restrict;
    } cases[] = {
        {"a read-only directory",
         [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                                      fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec); },
         [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read |
                                                      fs::perms::group_exec | fs::perms::others_read |
                                                      fs::perms::others_exec); },
         lose_write_permission},
        {"a full disk: no byte left", [](const fs::path&) {}, [](const fs::path&) {}, file_size_limit(0)},
        {"a disk that fills up after one byte", [](const fs::path&) {}, [](const fs::path&) {}, file_size_limit(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Course course;
        std::ofstream(course.hand_over(), std::ios::binary) << old;
        c.spoil(course.dir());
        // The second Enter tries again while the fault is still there, so the menu must survive
        // two failed writes in a row and keep the highlight where it was.
        const SeenInChild seen = run_menu_restricted(course.dir(), "Down Enter Enter", c.restrict);
        EXPECT_EQ(seen.started, "");
        EXPECT_EQ(seen.message, "CANNOT WRITE VLABPATH.TXT IN THE DIRECTORY");
        EXPECT_EQ(seen.where, course.dir().string());
        EXPECT_EQ(seen.stray, "") << "a temporary file was left behind";
        EXPECT_EQ(seen.highlighted, "FREQUENCY AND WAVEFORMS;");
        // The comparison is with the whole old text, so writing over the file in place, even by
        // one byte, would be noticed.
        EXPECT_EQ(file_content(course.hand_over()), old);

        // Once the directory can be written again, the same choice works.
        c.mend(course.dir());
        // The second line of the old file names no lesson, so the menu starts on the first entry
        // and Down leads to topic index 1. The successful write then replaces both old lines.
        const MenuRun run = run_menu_in(course.dir(), "Down Enter");
        EXPECT_EQ(run.started, "VLABB001");
        EXPECT_EQ(run.hand_over, "1\nVLABB001\n");
        EXPECT_TRUE(run.stray.empty()) << run.stray.front();
    }
}

TEST(MainMenuChoice, ACurrentDirectoryThatWasRemovedIsReported) {
    Course course;
    const fs::path gone = course.dir() / "gone";
    fs::create_directory(gone);
    // The change is declared after the course, so it is destroyed first, before the course
    // directory is cleaned up.
    vlab::DirectoryChange change(gone);
    // The system allows an empty directory to be removed while a process is in it. The process is
    // then left with a current directory that has no path.
    fs::remove(gone);
    // The empty path tells run_menu_in to stay where it is, since there is no directory left to
    // change to.
    const MenuRun run = run_menu_in({}, "Enter");
    EXPECT_EQ(run.started, "");
    EXPECT_EQ(message_line(*run.screen, 19), "CANNOT WRITE VLABPATH.TXT IN THE DIRECTORY");
    EXPECT_EQ(message_line(*run.screen, 20), "THE CURRENT DIRECTORY (IT NO LONGER EXISTS)");
}

// Runs a course program by name in `dir` with `keys`; what it started.
std::string run_program_in(const fs::path& dir, const std::string& program, const std::string& keys) {
    std::vector<std::string> script;
    EXPECT_FALSE(vlab::parse_key_script(keys, script).has_value());
    const vlab::ProgramInfo* info = vlab::find_program(program);
    // An unknown name gives a text that no caller expects, so the caller's comparison fails and
    // shows the name.
    if (!info) return "no program " + program;
    return vlab::run_headless(info->entry, script, 1, all_installed, dir).started;
}

TEST(MainMenuReturn, BackFromALessonTheMenuHighlightsTheRowLastStarted) {
    // The entries stand in the order Down visits them, so i presses from the first entry reach
    // entry i. Entry 0 needs Enter alone.
    for (std::size_t i = 0; i < std::size(Choosable); ++i) {
        const ShownRow& chosen = Choosable[i];
        SCOPED_TRACE(chosen.text);
        Course course;
        const MenuRun chose = run_menu_in(course.dir(), vlab::test::repeated("Down", static_cast<int>(i)) + "Enter");
        // Without a started program the rest of the round means nothing, so this check ends the
        // test instead of going on.
        ASSERT_FALSE(chose.started.empty());
        // "M" in the lesson (in its own topic menu for a menu lesson).
        EXPECT_EQ(run_program_in(course.dir(), chose.started, "M"), "VLABMENU");

        // Menu, lesson and menu again are separate runs that share only the directory, so the
        // highlight can come back only through what was left in VLABPATH.TXT.
        const MenuRun back = run_menu_in(course.dir(), "");
        EXPECT_EQ(highlighted_rows(*back.screen), std::vector<std::string>{chosen.text});
        EXPECT_EQ(colours_of_text(*back.screen, chosen), (std::set<vlab::Colour>{White, Red})) << "inverse of light cyan on black";
        // The keys go on from there, and Enter starts it again.
        const ShownRow& next = Choosable[std::min(i + 1, std::size(Choosable) - 1)];
        EXPECT_EQ(highlighted_rows(*run_menu_in(course.dir(), "Down").screen), std::vector<std::string>{next.text});
        EXPECT_EQ(run_menu_in(course.dir(), "Enter").started, chose.started);
        // Starting the same row again must leave the same two lines. For a menu lesson this means
        // that its kept first line also comes through a second write.
        EXPECT_EQ(file_content(course.hand_over()), chose.hand_over);
    }
}

// The row is the one that wrote the file: its lesson on the second line and,
// for a hand-over lesson, the topic its first line gives as the lesson reads
// it. A file that names no row leaves the first entry highlighted.
TEST(MainMenuReturn, TheHandOverFileNamesTheHighlightedRow) {
    // The first line is read as a number, so "3.4" counts as topic 3 and blanks before it are
    // passed over. The second line has to match a program name exactly: lower case, a leading
    // blank or an empty line in between names no row. The text with a NUL in it is given with its
    // length, as it would otherwise end at the NUL.
    const struct {
        std::optional<std::string> file;  // nullopt: no file
        const char* highlighted;
    } cases[] = {
        {"1\nVLABB001\n", "FREQUENCY AND WAVEFORMS"},
        {"  2\r\nVLABA001\r\n", "RESISTORS IN SERIES & PARALLEL"},
        {"3.4\nVLABC001\nA NOTE\n", "NUMBER TABLE PAGES"},
        {"1\nVLABK001", "CR INTEGRATION"},
        {"abc\nVLABA001\n", "RESISTOR COLOUR CODES"},  // read as 0, as the lesson reads it
        {"9\nVLABD001\n", "TRANSISTORS & NPN AMPLIFIERS"},
        {"\nVLABH001\n", "DISPLAYS: 7-SEGMENT, MATRIX, LCD"},
        {"0\nVLABG001\n", "OP.AMP AMPLIFIERS & COMPARATORS"},
        // Naming no row:
        {std::nullopt, "OHM'S LAW AND POWER"},
        {"", "OHM'S LAW AND POWER"},
        {"2\n", "OHM'S LAW AND POWER"},               // no lesson named
        {"2", "OHM'S LAW AND POWER"},
        {"3\nVLABB001\n", "OHM'S LAW AND POWER"},    // no fourth topic
        {"-1\nVLABK001\n", "OHM'S LAW AND POWER"},
        {"1e9\nVLABA001\n", "OHM'S LAW AND POWER"},
        {"1\nVLABMENU\n", "OHM'S LAW AND POWER"},
        {"1\nVLABZZZZ\n", "OHM'S LAW AND POWER"},
        {"1\nvlabb001\n", "OHM'S LAW AND POWER"},
        {"1\n VLABB001\n", "OHM'S LAW AND POWER"},
        {"1\n\nVLABB001\n", "OHM'S LAW AND POWER"},
        {std::string("1\nVLAB\0\xff\n", 10), "OHM'S LAW AND POWER"},
        {std::string(100000, '7') + "\nVLABA001\n", "OHM'S LAW AND POWER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? '"' + *c.file + '"' : "no file");
        Course course;
        // The course comes with a hand-over file of its own, which has to go first so that the
        // nullopt case really has none.
        fs::remove(course.hand_over());
        if (c.file) std::ofstream(course.hand_over(), std::ios::binary) << *c.file;
        const MenuRun run = run_menu_in(course.dir(), "");
        EXPECT_EQ(highlighted_rows(*run.screen), std::vector<std::string>{c.highlighted});
        // Both sides are optional, so this also checks that a menu started without a file does not
        // create one.
        EXPECT_EQ(run.hand_over, c.file) << "only read";
    }
    // A directory in its place reads as no file.
    Course course;
    // The file has to be removed first, because a directory cannot be created under a name that is
    // taken.
    fs::remove(course.hand_over());
    fs::create_directory(course.hand_over());
    EXPECT_EQ(highlighted_rows(*run_menu_in(course.dir(), "").screen), std::vector<std::string>{"OHM'S LAW AND POWER"});
}

TEST(MainMenuMonkey, ThousandsOfKeysWithoutEnterOrQuitEndNormally) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The key list leaves out Enter, Q and Esc, the keys that would leave the menu, so each
        // run ends only when its 3000 keys are used up. The seed picks the keys, so a failing run
        // can be repeated.
        const std::string keys = vlab::test::random_keys(
            seed, 3000, "Up Down Left Right Home End PgUp PgDn Del Ins Tab Backspace Space F1 a m x 7 + -");
        const auto run = vlab::test::run_course_program("VLABMENU", keys, std::nullopt, seed);
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(run.exit_status, 0);
        // Whatever the path of the highlight, exactly one row may carry it at the end. The loop
        // below then checks that no entry's text was damaged by all the redrawing.
        EXPECT_EQ(highlighted_rows(*run.screen).size(), 1u);
        for (const ShownRow& r : Choosable) EXPECT_TRUE(shows(*run.screen, r)) << r.text;
    }
}

}  // namespace
