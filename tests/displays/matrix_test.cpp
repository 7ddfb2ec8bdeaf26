// Topic 4: the 5 x 7 matrix against the shipped VLABMTRX.TXT, the 8 x 14
// matrix against the screen font, and damaged or missing pattern files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "common/screen/font.h"
#include "display_screen.h"
#include "lessons/displays/displays.h"
#include "lessons/displays/matrix.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

namespace fs = std::filesystem;

// The text begins with a blank, so at column 4 the first visible character falls in column 5. That
// is why the tests below look at cell (22,5) to tell whether the message is there.
const std::string NoPatternMessage =
    " 5 x 7 MATRIX NOT YET AVAILABLE - THIS IS YOUR CHALLENGE (SEE ZAM TEXT)!";

// The 35 dots of the 5 x 7 matrix as shown: "1" lit white, "0" dark.
std::string small_matrix(const Screen& s) {
    // The string is built row by row, left to right, the order of the digits in a pattern line, so
    // the two compare directly: dot row i, column j is digit 5 * i + j.
    std::string dots;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 5; ++j) {
            const int x1 = 162 + 12 * j, y1 = 120 + 10 * i;
            const bool lit = box_all(s, x1, y1, x1 + 6, y1 + 6, White);
            // A dot must be wholly white or wholly black. A mixed one is reported here and then
            // counted as dark, so the string still gets its 35 digits.
            EXPECT_TRUE(lit || box_all(s, x1, y1, x1 + 6, y1 + 6, Black)) << "dot " << i << "," << j;
            dots += lit ? '1' : '0';
        }
    return dots;
}

// Whether the 8 x 14 matrix shows exactly the font's glyph of `c`.
::testing::AssertionResult large_matrix_shows(const Screen& s, unsigned char c) {
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 8; ++j) {
            // The top bit of a font row is its leftmost dot, hence the shift by 7 - j: a row of
            // 0x81 would light columns 0 and 7 only.
            const bool lit = (Font8x14[c][i] >> (7 - j)) & 1;
            const int x1 = 410 + 8 * j, y1 = 105 + 8 * i;
            if (!box_all(s, x1, y1, x1 + 4, y1 + 4, lit ? White : Black))
                return ::testing::AssertionFailure() << "dot row " << i << " column " << j << " should be "
                                                     << (lit ? "lit" : "dark");
        }
    return ::testing::AssertionSuccess();
}

// The shipped file, character by pattern.
std::map<char, std::string> shipped_patterns() {
    std::map<char, std::string> patterns;
    std::ifstream in(fs::path(course_directory()) / "VLABMTRX.TXT");
    // Character first, separator skipped, the rest is the pattern. A line of fewer than two
    // characters would make substr throw, so this reader suits only the well-formed shipped file,
    // whose format the first test below checks.
    for (std::string line; std::getline(in, line);) patterns[line[0]] = line.substr(2);
    return patterns;
}

// VLABH001 into the matrix topic with VLABMTRX.TXT replaced by `contents`
// (removed for std::nullopt).
CourseRun run_with_matrix_file(const std::optional<std::string>& contents, const std::string& keys) {
    TemporaryCourse course(course_directory(), std::string("0"));
    const fs::path file = course.path() / "VLABMTRX.TXT";
    fs::remove(file);
    // The shipped copy is already removed, so an empty string leaves an empty file and
    // std::nullopt leaves none. Binary mode keeps the CR LF ends of a test's text as written, and
    // the temporary stream closes the file before the lesson runs.
    if (contents) std::ofstream(file, std::ios::binary) << *contents;
    std::vector<std::string> script;
    // A script that does not parse throws, so a typing error in a test case cannot pass as a run
    // with fewer keys.
    if (auto error = parse_key_script(open_topic(4) + keys, script)) throw std::runtime_error(*error);
    HeadlessResult result = run_headless(run_vlabh001, script, 1, {}, course.path());
    return {std::move(result.screen), result.started, result.exit_status};
}

TEST(Vlabh001MatrixFile, ShipsOnePatternLineForEveryCharacterFromBangToTildeButCommaAndQuote) {
    // A line is read as whole text items: none may hold a comma or a double
    // quote or begin with a blank, so those characters have no line.
    std::ifstream in(fs::path(course_directory()) / "VLABMTRX.TXT");
    ASSERT_TRUE(in) << "VLABMTRX.TXT is not in the course directory";
    // The 94 characters from '!' to '~' less the two excluded ones give 92 lines. Comparing the
    // whole string also catches a doubled character or one out of order.
    std::string expected;
    for (char c = '!'; c <= '~'; ++c)
        if (c != ',' && c != '"') expected += c;
    std::string defined;
    for (std::string line; std::getline(in, line);) {
        SCOPED_TRACE(line);
        // One character, one separator and 35 dots make 37. This has to be an ASSERT, as the
        // checks after it index into the line.
        ASSERT_EQ(line.size(), 37u);
        EXPECT_EQ(line.find_first_of(",\""), std::string::npos);
        EXPECT_NE(line[0], ' ');
        EXPECT_EQ(line[1], ' ');
        EXPECT_EQ(line.find_first_not_of("01", 2), std::string::npos);
        EXPECT_NE(line.find('1', 2), std::string::npos) << "no dot lit";
        defined += line[0];
    }
    EXPECT_EQ(defined, expected);
}

TEST(Vlabh001Matrix, OpensOnEightWithBothMatrices) {
    const CourseRun run = run_topic(4, "");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 2, 23, "MATRIXED DISPLAYS - BASIC PRINCIPLE", LightCyan));
    EXPECT_TRUE(shows_text(s, 4, 12, "MENU - PRESS <ENTER> ", Yellow));
    EXPECT_TRUE(shows_text(s, 4, 33, "(ALL OTHER KEYS ARE FOR THE DISPLAY)", LightCyan));
    EXPECT_TRUE(shows_text(s, 7, 19, "5 x 7 MATRIX", LightGreen));
    EXPECT_TRUE(shows_text(s, 7, 49, "8 x 14 MATRIX", LightGreen));
    EXPECT_TRUE(shows_text(s, 17, 16, "THE 5 x 7 IS TYPICAL FOR ALPHANUMERIC LCD DISPLAYS", LightGreen));
    EXPECT_TRUE(shows_text(s, 18, 15, "THE 8 x 14 IS BEING 'READ' FROM YOUR COMPUTER SCREEN", LightGreen));
    EXPECT_TRUE(shows_text(s, 20, 31, "TURN-ON MATRIX FOR ", LightCyan));
    EXPECT_TRUE(shows_text(s, 20, 50, "8", White));
    EXPECT_EQ(small_matrix(s), shipped_patterns()['8']);
    EXPECT_TRUE(large_matrix_shows(s, '8'));
    EXPECT_EQ(text_at(s, 22, 4, 73), std::string(73, ' '));
    EXPECT_EQ(text_at(s, 24, 4, 76), std::string(76, ' '));  // the file was read whole
    EXPECT_GOLDEN(s, "displays/matrix");
}

TEST(Vlabh001Matrix, KeysShowTheFilePatternAndTheFontGlyph) {
    const auto patterns = shipped_patterns();
    struct Case {
        const char* key;
        char shown;
    };
    // Letters come out in the other case: "g" shows 'G' and "G" shows 'g'. In "j Up" the arrow
    // must leave the 'J' standing.
    const Case cases[] = {{"g", 'G'}, {"G", 'g'}, {"!", '!'}, {".", '.'}, {"'", '\''},
                          {"~", '~'}, {"0", '0'}, {"@", '@'}, {"q", 'Q'}, {"j Up", 'J'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Space has no pattern and so puts up the message in row 22; the key after it must clear
        // that message as well as show its own character.
        const CourseRun run = run_topic(4, std::string("Space ") + c.key);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 20, 50, 1), std::string(1, c.shown));
        EXPECT_EQ(small_matrix(s), patterns.at(c.shown));
        EXPECT_TRUE(large_matrix_shows(s, static_cast<unsigned char>(c.shown)));
        EXPECT_TRUE(blank_cell(s, 22, 5));  // the message of Space has gone
    }
}

TEST(Vlabh001Matrix, CharactersWithoutAPatternSaySoAndStillShowTheGlyph) {
    struct Case {
        const char* key;
        unsigned char shown;
    };
    // The typed bytes c3 a9 are é in UTF-8, which is 130 in code page 437, the index of its glyph
    // in the font. Codes above 127 are the reason for unsigned char here. Esc and Tab are shown as
    // characters too and do not leave the topic.
    const Case cases[] = {{"Space", ' '}, {"Esc", 27},          {"Tab", 9}, {"type:\xc3\xa9", 130},
                          {",", ','},     {"type:\"", '"'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // "w" lights a pattern first, so the 35 dark dots prove that the next key cleared it.
        const CourseRun run = run_topic(4, std::string("w ") + c.key);
        const Screen& s = *run.screen;
        EXPECT_EQ(small_matrix(s), std::string(35, '0'));
        EXPECT_TRUE(large_matrix_shows(s, c.shown));
        EXPECT_TRUE(shows_text(s, 22, 4, NoPatternMessage, Yellow));
    }
}

TEST(Vlabh001Matrix, AnEmptyOrMissingFileLeavesEveryCharacterWithoutAPattern) {
    // The condition on an optional asks whether it holds a value, so the empty string counts as
    // present and only the second entry as missing.
    for (const std::optional<std::string>& contents : {std::optional<std::string>(""), std::optional<std::string>()}) {
        SCOPED_TRACE(contents ? "empty" : "missing");
        const CourseRun run = run_with_matrix_file(contents, "a");
        const Screen& s = *run.screen;
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(small_matrix(s), std::string(35, '0'));
        EXPECT_TRUE(large_matrix_shows(s, 'A'));
        EXPECT_TRUE(shows_text(s, 22, 4, NoPatternMessage, Yellow));
        const std::string note = contents ? "" : "VLABMTRX.TXT IS MISSING: NO 5 x 7 PATTERNS TO SHOW";
        // The note is padded to the full 76 columns, so anything left beside or instead of it
        // fails: the missing-file text has 50 characters and needs 26 blanks after it.
        EXPECT_EQ(text_at(s, 24, 4, 76), note + std::string(76 - note.size(), ' '));
    }
}

TEST(Vlabh001Matrix, DamagedLinesAreSkippedAndNamedOnceWhileTheOthersServe) {
    // Seven rows of five dots: e draws the letter E, x the letter X.
    const std::string e = "11111100001111010000100001000011111";
    const std::string x = "10001100010101000100010101000110001";
    // Each of the first five lines breaks the format in a different way. D has the right length,
    // 35 digits, so only the check for 0 and 1 can reject it.
    const std::string file = "\n"                                 // line 1: empty
                             "A\n"                                // line 2: one character
                             "B 0101\n"                           // line 3: too short
                             "C " + e + "1\n"                     // line 4: too long
                             "D " + e.substr(0, 34) + "2\n"       // line 5: not 0/1
                             "E " + e + "\r\n"                    // CR LF ends are fine
                             "X " + e + "\n"
                             "X " + x + "  \n"                    // replaces, trailing blanks are fine
                             // Lines for characters the shipped file leaves out, and
                             // a tab as the separator: still read.
                             ",\t" + x + "\n"
                             "\" " + e + "\n"
                             "  " + x + "\n";
    struct Case {
        const char* key;
        std::string dots;  // empty: no pattern
    };
    const Case cases[] = {{"e", e},  {"x", x},  {"a", ""},  {"b", ""},
                          {"c", ""}, {"d", ""}, {",", x}, {"type:\"", e}, {"Space", x}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // After "e", so a skipped character's unlit dots must clear E's.
        const CourseRun run = run_with_matrix_file(file, std::string("e ") + c.key);
        const Screen& s = *run.screen;
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(small_matrix(s), c.dots.empty() ? std::string(35, '0') : c.dots);
        if (c.dots.empty()) EXPECT_EQ(ink_colour(s, 22, 5), Yellow);
        else EXPECT_TRUE(blank_cell(s, 22, 5));
        // Five skipped lines are all named, with no count of further ones, and the note stays up
        // whichever key follows. It takes 75 of the row's 76 columns.
        EXPECT_TRUE(shows_text(s, 24, 4,
                               "VLABMTRX.TXT LINES 1,2,3,4,5 SKIPPED: NEEDS CHARACTER, SEPARATOR, 35 OF 0/1",
                               LightRed));
    }
}

TEST(Vlabh001Matrix, TheFileNoteNamesUpToFiveLinesWithinItsRow) {
    struct Case {
        int skipped;
        std::array<int, NamedSkippedLines> first;
        std::string note;
    };
    // The number after the plus sign is the total less the lines named: 100000 - 5 = 99995. In the
    // last case three numbers give 2000000000 - 3 = 1999999997 and a note of exactly 76
    // characters; a fourth number would need 11 more.
    const Case cases[] = {
        {1, {7}, "VLABMTRX.TXT LINE 7 SKIPPED: NEEDS CHARACTER, SEPARATOR, 35 OF 0/1"},
        {3, {2, 9, 40}, "VLABMTRX.TXT LINES 2,9,40 SKIPPED: NEEDS CHARACTER, SEPARATOR, 35 OF 0/1"},
        {6, {1, 2, 3, 4, 5}, "VLABMTRX.TXT LINES 1,2,3,4,5 +1 MORE SKIPPED"},
        {100000,
         {123456, 123457, 123458, 123459, 123460},
         "VLABMTRX.TXT LINES 123456,123457,123458,123459,123460 +99995 MORE SKIPPED"},
        // Five ten-digit numbers do not fit the 76 columns: three do.
        {2000000000,
         {2147483000, 2147483001, 2147483002, 2147483003, 2147483004},
         "VLABMTRX.TXT LINES 2147483000,2147483001,2147483002 +1999999997 MORE SKIPPED"},
    };
    for (const Case& c : cases) {
        MatrixPatterns matrix;
        matrix.skipped_lines = c.skipped;
        // In the cases with fewer than five skipped lines the unused places of the array are 0,
        // and these must not appear in the note.
        matrix.skipped_line_numbers = c.first;
        EXPECT_EQ(matrix_file_note(matrix), c.note);
        EXPECT_LE(c.note.size(), 76u);
    }
}

TEST(Vlabh001Matrix, EnterGoesBackToTheMenu) {
    // Up before Enter shows that a key without a character does not stop Enter from leaving.
    const CourseRun run = run_topic(4, "a Up Enter");
    EXPECT_EQ(text_at(*run.screen, 2, 24, 32), "BENCHLAB PLUS DISPLAYS MENU V1.1");
    EXPECT_TRUE(menu_item_highlighted(*run.screen, 3));
}

}  // namespace
}  // namespace vlab::test
