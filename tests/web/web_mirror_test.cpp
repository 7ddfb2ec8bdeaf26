// The text mirror's reading of the screen (what the web page keeps for
// screen readers): drawings read as blanks, and the highlighted characters
// of each row found from the pixels.
#include "platform/web/web_mirror.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/kitscreen/highlight.h"
#include "common/screen/cp437.h"
#include "tests/support/course_run.h"

namespace vlab {
namespace {

std::unique_ptr<Screen> fresh_screen() { return std::make_unique<Screen>(); }

bool has_replacement_character(const std::string& text) { return text.find("\xEF\xBF\xBD") != std::string::npos; }

// The row's highlighted characters (one a cell; the text is UTF-8).
std::string highlighted(const MirrorRow& row) {
    std::string out;
    std::size_t at = 0;
    for (int column = 1; at < row.text.size() && column <= row.highlight_last; ++column) {
        const std::size_t start = at;
        cp437::next_utf8_character(row.text, at);
        if (column >= row.highlight_first) out += row.text.substr(start, at - start);
    }
    return out;
}

TEST(WebMirror, DrawingsReadAsBlanksAndTrailingOnesAreTrimmed) {
    auto s = fresh_screen();
    print_at(*s, 3, 5, "R1 = 10k", Yellow);
    draw_line(*s, 0, 30, 20, 40, LightRed);         // cells (3, 1) to (3, 3)
    draw_line(*s, 200, 29, 300, 40, LightGreen);    // cells (3, 26) to (3, 38): the end of the row
    fill_box(*s, 120, 28 + 3, 125, 28 + 9, White);  // a white square in (3, 16)
    ASSERT_TRUE(has_replacement_character(read_row_utf8(*s, 3)));
    const MirrorRow row = read_mirror_row(*s, 3);
    EXPECT_EQ(row.text, "    R1 = 10k");
    EXPECT_EQ(row.highlight_first, 0) << "a white drawing is no highlight";
    EXPECT_EQ(read_mirror_row(*s, 4).text, "");
}

TEST(WebMirror, HighlightedCharactersAreFoundFromTheirWhiteGround) {
    auto s = fresh_screen();
    print_at(*s, 10, 6, "V = I x R   P = I x V", LightCyan);
    print_at(*s, 11, 6, "WHITE TEXT", White);
    print_at(*s, 12, 5, "BAC", Yellow);
    Highlight formula, item, blank;
    // As the lessons do: a pixel or two past the cells, or short of them;
    // this one reaches three pixels into the B's cell.
    formula.move_to(*s, cell_area(10, 6, 9, OneMoreBelowAndRight));
    item.move_to(*s, cell_area(12, 6, 1, {3, 1, 0, 0}));
    blank.move_to(*s, cell_area(14, 20, 10));  // over blanks only
    const MirrorRows rows = read_mirror(*s);
    EXPECT_EQ(rows[9].text, "     V = I x R   P = I x V") << "a highlighted cell reads as its character";
    EXPECT_EQ(rows[9].highlight_first, 6);
    EXPECT_EQ(highlighted(rows[9]), "V = I x R");
    EXPECT_EQ(rows[10].highlight_first, 0) << "white text on black is not highlighted";
    EXPECT_EQ(rows[11].text, "    BAC");
    EXPECT_EQ(rows[11].highlight_first, 6);
    EXPECT_EQ(rows[11].highlight_last, 6);
    EXPECT_EQ(rows[13].text, "");
    EXPECT_EQ(rows[13].highlight_first, 0) << "a highlight over blanks marks no character";
    // Only one pixel line of the formula's row below reached: not highlighted.
    EXPECT_EQ(rows[10].highlight_last, 0);
    formula.hide(*s);
    EXPECT_EQ(read_mirror_row(*s, 10).highlight_first, 0);
}

// The main menu and lessons as a student sees them: no drawing reads as
// U+FFFD, and the highlight the keys move is the one marked.
TEST(WebMirror, TheMainMenuMarksTheHighlightedTopicAsTheKeysMoveIt) {
    const auto first = test::run_course_program("VLABMENU", "", std::nullopt);
    const auto moved = test::run_course_program("VLABMENU", "Down Right", std::nullopt);
    const MirrorRows at_first = read_mirror(*first.screen), after = read_mirror(*moved.screen);
    for (std::size_t i = 0; i < at_first.size(); ++i) {
        EXPECT_FALSE(has_replacement_character(at_first[i].text)) << "row " << i + 1;
        const bool marked = at_first[i].highlight_first > 0;
        EXPECT_EQ(marked, i + 1 == 5) << "row " << i + 1;
        EXPECT_EQ(after[i].highlight_first > 0, i + 1 == 6) << "row " << i + 1;
    }
    EXPECT_EQ(highlighted(at_first[4]), "OHM'S LAW AND POWER");
    EXPECT_EQ(highlighted(after[5]), "EIGHT-BIT LOGIC OPERATIONS");
}

// vlab-run --text's reading of a row with its drawings (U+FFFD) as blanks.
std::string text_reading_with_blanks(const Screen& s, int row) {
    std::string text = read_row_utf8(s, row);
    for (std::size_t at; (at = text.find("\xEF\xBF\xBD")) != std::string::npos;) text.replace(at, 3, " ");
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(WebMirror, LessonScreensReadAsTheTextReadingWithDrawingsAsBlanks) {
    const struct {
        const char* program;
        const char* topic_line;
        const char* keys;
    } runs[] = {{"VLABB001", "0", ""}, {"VLABB001", "1", ""}, {"VLABA001", "2", ""}, {"VLABG001", "", "Enter wait:1"}};
    for (const auto& run : runs) {
        const auto result = test::run_course_program(run.program, run.keys, std::string(run.topic_line));
        ASSERT_TRUE(has_replacement_character(read_row_utf8(*result.screen, 1)) ||
                    has_replacement_character(read_row_utf8(*result.screen, 5)))
            << run.program << ": the screen holds drawings";
        const MirrorRows rows = read_mirror(*result.screen);
        for (int row = 1; row <= TextRows; ++row)
            EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)].text, text_reading_with_blanks(*result.screen, row))
                << run.program << " row " << row;
    }
}

TEST(WebMirror, TheOhmsLawFormulaHighlightMovesWithTheArrowKeys) {
    const auto first = test::run_course_program("VLABB001", "", std::string("0"));
    const auto moved = test::run_course_program("VLABB001", "Down", std::string("0"));
    const MirrorRow before = read_mirror_row(*first.screen, 17), after = read_mirror_row(*moved.screen, 18);
    EXPECT_EQ(highlighted(before), "V = I x R");
    EXPECT_EQ(highlighted(after), "I = V / R");
    EXPECT_EQ(read_mirror_row(*moved.screen, 17).highlight_first, 0);
}

}  // namespace
}  // namespace vlab
