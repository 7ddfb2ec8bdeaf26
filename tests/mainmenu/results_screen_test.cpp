// The main menu's RESULTS screen ("R"): the answers of RESULTS.CSV per topic
// as the student reads them back from the screen, its pages, and the way
// back to the menu as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/results/results.h"
#include "mainmenu/mainmenu.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/support/course_run.h"
#include "tests/support/golden.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;
using test::shows_text;
using test::text_at;

// Drives the menu without a display: a test writes a results file into a temporary course, plays a
// string of keys and inspects the screen left at the end. Course sets up the directory,
// menu_screen turns the keys into a finished Screen, and the tests compare its text, colours and
// pixels. Each menu_screen call is a separate run, so page and highlight start afresh and what
// carries over between runs is the course directory. The Course must therefore outlive the runs
// that use its path.
bool all_installed(const std::string&) { return true; }

// A course directory with RESULTS.CSV holding `results` (none when nothing).
struct Course {
    // The member below is initialised before this body runs, so the course directory exists by the
    // time the file is written into it.
    explicit Course(const std::optional<std::string>& results) {
        // The stream is a temporary, closed and flushed at the end of the statement, so the menu
        // finds the complete file. Binary mode keeps the line ends exactly as given.
        if (results) std::ofstream(course.path() / ResultsFile, std::ios::binary) << *results;
    }
    TemporaryCourse course{test::course_directory(), std::string("0")};
};

// A row inside the frame (columns 2 to 79), blanks trimmed.
std::string inside(const Screen& s, int row) {
    // 78 characters from column 2 end at column 79, which leaves out the frame's own columns.
    const std::string text = text_at(s, row, 2, 78);
    const auto first = text.find_first_not_of(' ');
    // A row of blanks gives an empty string. Otherwise a non-blank exists, so the search from the
    // end must succeed too.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Plays the whole key script in a new run and hands the final screen to the caller, who owns it.
// The checks here are EXPECTs, so a failed one is reported but the run carries on.
std::unique_ptr<Screen> menu_screen(const Course& course, const std::string& keys) {
    std::vector<std::string> script;
    EXPECT_FALSE(parse_key_script(keys, script).has_value());
    HeadlessResult run = run_headless(run_vlabmenu, script, 1, all_installed, course.course.path(), {}, {}, "VLABMENU");
    EXPECT_EQ(run.started, "");
    return std::move(run.screen);
}

// Time and question are fixed because the tests vary the date, topic, answer and the two flags.
std::string line(const char* date, const char* program, const char* topic_line, const char* topic, const char* answer,
                 bool right, bool shown) {
    return csv_line({date, "10:00:00", program, topic_line, topic, "a question", answer, right, shown});
}

// Three topics, written out of the course's order, and a last line cut short.
const std::string ThreeTopics =
    std::string(ResultsHeading) +
    line("2025-03-14", "VLABA001", "1", "RESISTOR VALUES & COLOUR BANDS", "5", false, false) +
    line("2025-03-15", "VLABA001", "1", "RESISTOR VALUES & COLOUR BANDS", "9100", true, false) +
    line("2025-03-12", "VLABC001", "2", "BINARY, HEX & DECIMAL CONVERTER", "FF", true, false) +
    line("2025-03-16", "VLABA001", "1", "RESISTOR VALUES & COLOUR BANDS", "", false, true) +
    line("2025-03-10", "VLABB001", "0", "OHM'S LAW AND POWER", "A", false, true) +
    line("2025-03-17", "VLABB001", "0", "OHM'S LAW AND POWER", "A", false, true).substr(0, 30);

TEST(ResultsScreen, ShowsEachTopicsAnswersInTheCoursesOrder) {
    const Course course(ThreeTopics);
    const auto s = menu_screen(course, "R");
    EXPECT_EQ(s->background, Blue);
    EXPECT_EQ(pixel_at(*s, 3, 3), LightGrey) << "the lesson frame";
    EXPECT_TRUE(shows_text(*s, 2, 25, "BENCHLAB PLUS SELF-TEST RESULTS", Yellow));
    EXPECT_EQ(pixel_at(*s, 187, 10), LightGrey) << "the title box's band";
    EXPECT_TRUE(shows_text(*s, 4, 3, "PROGRAM  TOPIC                             ANSWERED RIGHT SHOWN  LAST DATE", White));
    // The resistor topic has three lines: 5 wrong, 9100 right and one shown. A shown answer is not
    // counted as answered, which gives 2, 1, 1 and the latest date, 03-16. Ohm's law keeps 1 shown
    // and 03-10, so its cut line of 03-17 counts for nothing.
    const char* const rows[] = {
        "VLABB001 OHM'S LAW AND POWER                      0     0     1  2025-03-10",
        "VLABA001 RESISTOR VALUES & COLOUR BANDS           2     1     1  2025-03-16",
        "VLABC001 BINARY, HEX & DECIMAL CONVERTER          1     1     0  2025-03-12",
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shows_text(*s, 5 + i, 3, rows[i], LightCyan));
    // Three topics fill rows 5 to 7, so the rest of the list area must be blank.
    for (int row = 8; row <= 21; ++row) EXPECT_EQ(inside(*s, row), "") << "row " << row;
    EXPECT_TRUE(shows_text(*s, 22, 35, "PAGE 1 OF 1", Yellow));
    EXPECT_EQ(text_at(*s, 23, 17, 47), "PGUP AND PGDN PAGES   ESC OR M BACK TO THE MENU");
    // The columns follow from the text starting at 17: PGDN is 9 characters on, at 26, and ESC 22
    // on, at 39.
    for (const auto& [column, key] : {std::pair{17, "PGUP"}, {26, "PGDN"}, {39, "ESC"}, {46, "M"}})
        EXPECT_TRUE(shows_text(*s, 23, column, key, Yellow)) << key;
    EXPECT_TRUE(shows_text(*s, 23, 30, " PAGES   ", LightCyan));
    EXPECT_GOLDEN(*s, "mainmenu/results");
}

TEST(ResultsScreen, WithNoAnswersKeptItSaysSo) {
    // No file, an empty one, a heading alone and unrecognised text must all give the same message.
    for (const std::optional<std::string>& file :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{ResultsHeading},
          std::optional<std::string>{"not a results file\n"}}) {
        SCOPED_TRACE(file ? *file : "no file");
        const Course course(file);
        const auto s = menu_screen(course, "r");
        EXPECT_TRUE(shows_text(*s, 4, 3, "PROGRAM  TOPIC", White));
        EXPECT_TRUE(shows_text(*s, 5, 3, "NO SELF-TEST ANSWERS KEPT YET", LightCyan));
        EXPECT_EQ(inside(*s, 6), "");
        EXPECT_TRUE(shows_text(*s, 22, 35, "PAGE 1 OF 1", Yellow));
    }
}

// Twenty topics the course map does not know (VLABZ001 lines 0 to 19), kept
// in the order of their first lines: sixteen rows a page.
std::string twenty_topics() {
    std::string text(ResultsHeading);
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        // Even numbers are marked right, so topic 16 later reads 1 answered and 1 right.
        text += line("2025-03-14", "VLABZ001", n.c_str(), ("TOPIC " + n).c_str(), n.c_str(), i % 2 == 0, false);
    }
    return text;
}

std::vector<std::string> topics_shown(const Screen& s) {
    std::vector<std::string> topics;
    // Sixteen topics end at row 20; reading row 21 as well would reveal a seventeenth.
    for (int row = 5; row <= 21; ++row) {
        const std::string text = text_at(s, row, 12, 8);
        // "TOPIC 7 " has its last non-blank at 6, so one character is taken; "TOPIC 16" has it at
        // 7, so two are.
        if (text.rfind("TOPIC ", 0) == 0) topics.push_back(text.substr(6, text.find_last_not_of(' ') - 5));
    }
    return topics;
}

// Both ends are included: 16 to 19 gives four entries.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST(ResultsScreen, PageDownAndPageUpTurnTheSixteenRowPages) {
    const Course course(twenty_topics());
    const struct {
        const char* keys;
        std::vector<std::string> topics;
        const char* page;
    } cases[] = {
        {"R", numbers(0, 15), "PAGE 1 OF 2"},
        {"R PgDn", numbers(16, 19), "PAGE 2 OF 2"},
        {"R PgDn PgDn", numbers(16, 19), "PAGE 2 OF 2"},
        {"R PgDn PgUp", numbers(0, 15), "PAGE 1 OF 2"},
        {"R PgUp", numbers(0, 15), "PAGE 1 OF 2"},
        {"R PgDn Down Up Home End Enter q Q x 1", numbers(16, 19), "PAGE 2 OF 2"},  // other keys do nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const auto s = menu_screen(course, c.keys);
        EXPECT_EQ(topics_shown(*s), c.topics);
        EXPECT_TRUE(shows_text(*s, 22, 35, c.page, Yellow));
    }
    const auto s = menu_screen(course, "R PgDn");
    EXPECT_TRUE(shows_text(*s, 5, 3, "VLABZ001 TOPIC 16                                 1     1     0  2025-03-14", LightCyan));
    // Topics 16 to 19 take rows 5 to 8, so row 9 is the first that page 1 could have left behind.
    EXPECT_EQ(inside(*s, 9), "") << "nothing of page 1 is left";
}

TEST(ResultsScreen, EscOrMGoesBackToTheMenuWithItsHighlightWhereItWas) {
    const Course course(ThreeTopics);
    for (const char* keys : {"Down Down", "PgDn Down", "End"}) {
        const auto menu = menu_screen(course, keys);
        for (const char* back : {"Esc", "M", "m"}) {
            SCOPED_TRACE(std::string(keys) + " R " + back);
            // Three topics make a single page, so PgDn turns nothing here, and it must not move
            // the menu's highlight either.
            const auto s = menu_screen(course, std::string(keys) + " R PgDn " + back);
            EXPECT_TRUE(test::same_pixels(*s, *menu));
        }
    }
    // Back in the menu, its keys work again: Down moves on from the row.
    const auto menu = menu_screen(course, "Down Down Down");
    EXPECT_TRUE(test::same_pixels(*menu_screen(course, "Down Down R Esc Down"), *menu));
}

}  // namespace
}  // namespace vlab
