// Topic 4 of VLABC001, the number table pages, and what the lesson does
// when a number-table file is missing or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/valuelists/datafile_advice.h"
#include "lessons/logic/logic.h"
#include "logic_screen.h"
#include "platform/headless/run.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

namespace fs = std::filesystem;

// One column group as the page shows it: decimal right-aligned in three,
// a blank, eight binary digits, a blank, two hex digits, two blanks.
std::string group(int k) {
    // A group is 17 characters wide, but a value past 255 gives 21 blanks. That shifts nothing,
    // because such values fall only in the last column of page 3 (242 to 263), where no group
    // follows.
    if (k > 255) return blanks(21);
    char text[32];
    // The decimal is padded to three places, so 7 becomes two blanks, "7" and a blank, and the
    // binary digits start at the same offset for every value.
    std::snprintf(text, sizeof text, "%3d ", k);
    std::string g = text;
    // Bits are taken from the highest down, so 5 gives 00000101.
    for (int bit = 7; bit >= 0; --bit) g += (k >> bit) & 1 ? '1' : '0';
    std::snprintf(text, sizeof text, " %02X  ", k);
    return g + text;
}

void expect_page(const Screen& s, int page) {
    SCOPED_TRACE(page);
    // Each page holds 4 columns of 22 values, 88 in all: page 1 starts at 0, page 2 at 88 and page
    // 3 at 176.
    const int first = 88 * (page - 1);
    EXPECT_EQ(text_at(s, 2, 51, 1), std::to_string(page));
    for (int i = 0; i < 22; ++i) {
        std::string row;
        // Values run down a column before they move right, so neighbours on one line differ by 22.
        // Line i = 7 of page 1 shows 7, 29, 51 and 73.
        for (int column = 0; column < 4; ++column) row += group(first + i + 22 * column);
        EXPECT_EQ(text_at(s, i + 3, 5, static_cast<int>(row.size())), row) << "line " << i;
    }
}

TEST(NumberTables, FirstPageShowsZeroTo87InFourColumns) {
    const CourseRun run = run_logic(4, "");
    const Screen& s = *run.screen;
    expect_page(s, 1);
    EXPECT_EQ(text_at(s, 2, 11, 64), "DECIMAL, BINARY, HEXADECIMAL TABLE PAGE 1 NEXT <BAR>    MENU <M>");
    EXPECT_EQ(ink_colour(s, 2, 11), LightGreen);
    EXPECT_EQ(ink_colour(s, 2, 51), Yellow);
    EXPECT_EQ(ink_colour(s, 2, 58), Yellow);
    EXPECT_EQ(ink_colour(s, 2, 67), LightCyan);
    // Text row 10 is line i = 7, the value 7. With the group starting at column 5, column 7 holds
    // its decimal digit, column 9 the first binary digit and column 19 the second hex digit.
    EXPECT_EQ(ink_colour(s, 10, 7), White) << "decimal";
    EXPECT_EQ(ink_colour(s, 10, 9), Yellow) << "binary";
    EXPECT_EQ(ink_colour(s, 10, 19), LightCyan) << "hex";
    EXPECT_EQ(row_text(s, 10).find("SETTING UP"), std::string::npos) << "the set-up notice is gone under line 7";
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey) << "the lesson frame stays";
    EXPECT_GOLDEN(s, "logic/number_table_page1");
}

// The number of keys before the script ends decides the page: one key gives page 2, two give page
// 3 and three come round to page 1.
TEST(NumberTables, AnyKeyButMTurnsThePageRoundThree) {
    expect_page(*run_logic(4, "Space").screen, 2);
    expect_page(*run_logic(4, "x Enter").screen, 3);
    expect_page(*run_logic(4, "1 Down Space").screen, 1);
    const CourseRun third = run_logic(4, "a b");
    // The fourth group starts at column 5 + 3 * 17 = 56, and its first value on page 3 is 176 + 66
    // = 242. Row 16 is 13 lines further down, which gives 255, and row 17 would be 256 and must be
    // blank.
    EXPECT_EQ(text_at(*third.screen, 3, 56, 17), "242 11110010 F2  ");
    EXPECT_EQ(text_at(*third.screen, 16, 56, 17), "255 11111111 FF  ");
    EXPECT_EQ(text_at(*third.screen, 17, 56, 21), blanks(21));
    for (const char* keys : {"m", "M", "Space M", "Space Space m"}) EXPECT_EQ(run_logic(4, keys).started, "VLABMENU") << keys;
}

// The lesson on topic 4 in a course whose number tables were damaged.
class DamagedTables : public ::testing::Test {
protected:
    // The hand-over line is the topic less one, so "3" selects topic 4. The fixture is built anew
    // for each test, so damage done in one test does not reach the next.
    TemporaryCourse course{course_directory(), std::string("3")};
    fs::path file(const char* name) const { return course.path() / name; }

    // Only the line feed is dropped. A carriage return, if the file has one, stays at the end of
    // its string.
    std::vector<std::string> lines(const char* name) const {
        std::ifstream in(file(name));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The file is replaced whole and each line ends in a bare line feed, so a test that wants CR
    // LF adds the carriage return to the string itself.
    void write(const char* name, const std::vector<std::string>& content) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        for (const auto& line : content) out << line << "\n";
    }
    HeadlessResult run(const std::vector<std::string>& keys = {}) const {
        return run_headless(run_vlabc001, keys, 1, {}, course.path());
    }
    // The message as the screen shows it, its rows joined.
    static std::string shown(const Screen& s) {
        // Joining the trimmed rows with one blank lets the tests compare whole sentences without
        // knowing where the screen wraps them. Empty rows add nothing.
        std::string text;
        for (int row = 1; row <= 24; ++row) {
            const std::string r = trimmed_text(row_text(s, row));
            if (!r.empty()) text += (text.empty() ? "" : " ") + r;
        }
        return text;
    }
};

TEST_F(DamagedTables, MissingOrDamagedFilesStopWithAPlainMessage) {
    enum class Damage { Remove, Cut, Line };
    struct Case {
        const char* file;
        Damage damage;
        int line;  // the line replaced (from 0), or the number of lines kept
        std::string text;
        std::string message_start;
    };
    const Case cases[] = {
        {"VLABBIN2", Damage::Remove, 0, "", "VLABBIN2 is missing or cannot be opened"},
        {"VLABDEC1", Damage::Remove, 0, "", "VLABDEC1 is missing or cannot be opened"},
        {"VLABHEX1", Damage::Cut, 200, "", "VLABHEX1 line 201: expected the hex digits of 200, found the end of the file after 200 lines"},
        {"VLABBIN2", Damage::Cut, 0, "", "VLABBIN2 line 1: expected the binary digits of 0"},
        {"VLABBIN2", Damage::Line, 17, "00010010", "VLABBIN2 line 18: expected the binary digits of 17 in 8 characters like line 1, found \"00010010\""},
        {"VLABBIN2", Damage::Line, 5, "101", "VLABBIN2 line 6: expected the binary digits of 5 in 8"},
        {"VLABHEX1", Damage::Line, 9, "0G", "VLABHEX1 line 10: expected the hex digits of 9"},
        {"VLABDEC1", Damage::Line, 100, "0100", "VLABDEC1 line 101: expected the decimal digits (at most 3) of 100"},
        {"VLABDEC1", Damage::Line, 7, "", "VLABDEC1 line 8: expected the decimal digits (at most 3) of 7, found \"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        // Each case damages a directory of its own, so that a file removed or cut by an earlier
        // case cannot cause the message under test.
        TemporaryCourse fresh(course_directory(), std::string("3"));
        const fs::path path = fresh.path() / c.file;
        if (c.damage == Damage::Remove) {
            fs::remove(path);
        } else {
            std::vector<std::string> content;
            {
                // The inner block closes the reader before the same path is opened again and
                // truncated.
                std::ifstream in(path);
                for (std::string line; std::getline(in, line);) content.push_back(line);
            }
            if (c.damage == Damage::Cut) content.resize(static_cast<std::size_t>(c.line));
            else content[static_cast<std::size_t>(c.line)] = c.text;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const auto& line : content) out << line << "\n";
        }
        // The key script is empty, so the message must be on the screen without any key being
        // pressed.
        const HeadlessResult stopped = run_headless(run_vlabc001, {}, 1, {}, fresh.path());
        EXPECT_EQ(stopped.exit_status, 1);
        const std::string message = shown(*stopped.screen);
        EXPECT_EQ(message.substr(0, c.message_start.size()), c.message_start) << message;
        EXPECT_NE(message.find("Reinstall the course's data files."), std::string::npos) << message;
    }
}

TEST_F(DamagedTables, InTheLaunchersPerUserDirectoryTheMessageNamesItsReset) {
    // The stream is a temporary, closed at the end of the statement, so the marker is on disk
    // before the lesson runs.
    std::ofstream(file(UserCourseMarkerFile)) << "made by vlab-course\n";
    fs::remove(file("VLABHEX1"));
    const HeadlessResult stopped = run();
    EXPECT_EQ(stopped.exit_status, 1);
    const std::string message = shown(*stopped.screen);
    EXPECT_EQ(message.rfind("VLABHEX1 is missing or cannot be opened", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(". Run vlab-course --reset to put back the course's own copies of the data files. "
                                  "PRESS ANY KEY TO CLOSE."))
        << message;
    EXPECT_EQ(message.find("Reinstall"), std::string::npos) << message;
}

TEST_F(DamagedTables, OtherFormsOfTheLinesStillShow) {
    // Blanks between the nibbles, lower-case hex, CR LF line ends, lines
    // after the 256th: all read, as long as the groups fit the page.
    auto binary = lines("VLABBIN2"), hex = lines("VLABHEX1");
    // The inserted blank makes a binary text of nine characters, such as "0000 0000", on all lines
    // alike. The lines need at least four characters, or insert would throw.
    for (auto& line : binary) line.insert(4, " ");
    for (auto& line : hex) {
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        line += "\r";
    }
    hex.push_back("junk");
    write("VLABBIN2", binary);
    write("VLABHEX1", hex);
    const HeadlessResult r = run();
    EXPECT_EQ(r.exit_status, 0);
    // With nine characters of binary a group is 18 wide instead of 17. The fourth group therefore
    // starts at column 5 + 3 * 18 = 59, and the two digits of 76 (10 + 66, hex 4c) stand at
    // columns 60 and 61.
    EXPECT_EQ(text_at(*r.screen, 3, 5, 18), "  0 0000 0000 00  ");
    EXPECT_EQ(text_at(*r.screen, 13, 60, 15), "76 0100 1100 4c");
}

TEST_F(DamagedTables, TopicsOneToThreeNeedNoNumberTables) {
    for (const char* name : {"VLABBIN2", "VLABHEX1", "VLABDEC1"}) fs::remove(file(name));
    for (int topic = 1; topic <= 3; ++topic) {
        SCOPED_TRACE(topic);
        // The hand-over file is rewritten for each topic, since the fixture set it to topic 4. All
        // three runs share one course whose number tables are gone.
        std::ofstream(course.path() / "VLABPATH.TXT", std::ios::trunc) << topic - 1 << "\n";
        const HeadlessResult r = run({"Right"});
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_TRUE(r.started.empty());
    }
}

}  // namespace
}  // namespace vlab::test
