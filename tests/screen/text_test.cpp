// Text on the screen as the student sees it: printing into cells, the font,
// and reading cells back from the pixels in any colour, plain or under the
// lessons' highlights.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/screen/cp437.h"
#include "common/screen/font.h"
#include "common/screen/textread.h"
#include "screen_helpers.h"

namespace vlab {
namespace {

using test::fresh_screen;

bool glyph_lit(unsigned char code, int dx, int dy) { return Font8x14[code][dy] & (0x80 >> dx); }

// Inverts the rectangle the way the lessons' highlights do: capture it and
// put it back with Inverse.
void highlight(Screen& s, int x1, int y1, int x2, int y2) {
    put_block(s, x1, y1, capture_block(s, x1, y1, x2, y2), PutAction::Inverse);
}

// Letters, digits, punctuation and the special characters the lessons print.
const std::string Sample = std::string("Ab9 +-.=/()%:'?<> R2 ") + cp437::MicroSign + cp437::RootSign +
                           cp437::SuperscriptTwo + cp437::Omega + cp437::UpArrow + cp437::DownArrow +
                           cp437::RightTriangle + cp437::LeftTriangle;

TEST(Printing, EachCharacterReplacesItsWholeCell) {
    auto s = fresh_screen();
    fill_box(*s, 0, 0, 639, 349, Red);  // a drawing under everything
    print_at(*s, 5, 10, "AB", Yellow);
    for (int i = 0; i < 2; ++i) {
        const unsigned char code = "AB"[i];
        for (int dy = 0; dy < CellHeight; ++dy)
            for (int dx = 0; dx < CellWidth; ++dx)
                ASSERT_EQ(pixel_at(*s, (9 + i) * CellWidth + dx, 4 * CellHeight + dy), glyph_lit(code, dx, dy) ? Yellow : Black)
                    << "cell " << i << " pixel " << dx << "," << dy;
    }
    // The cells around keep the drawing.
    for (auto [x, y] : {test::Point{71, 60}, {88, 60}, {75, 55}, {75, 70}}) EXPECT_EQ(pixel_at(*s, x, y), Red);
    EXPECT_EQ(read_text(*s, 5, 10, 2), "AB");
    EXPECT_EQ(s->foreground, Yellow);  // print_at's colour stays in force
}

TEST(Printing, CursorWrapsAtTheRowEndAndNeverLeavesTheGrid) {
    auto s = fresh_screen();
    print_at(*s, 3, 79, "ABC");
    EXPECT_EQ(read_text(*s, 3, 79, 2), "AB");
    EXPECT_EQ(read_text(*s, 4, 1, 1), "C");
    EXPECT_EQ(s->cursor_row, 4);
    EXPECT_EQ(s->cursor_column, 2);
    move_text_cursor(*s, 7, 3);
    print_line(*s, "X");
    EXPECT_EQ(s->cursor_row, 8);
    EXPECT_EQ(s->cursor_column, 1);
    move_text_cursor(*s, 25, 1);
    print_line(*s, "Y");
    EXPECT_EQ(s->cursor_row, 25);  // no scrolling
    move_text_cursor(*s, -3, 500);
    EXPECT_EQ(s->cursor_row, 1);
    EXPECT_EQ(s->cursor_column, 80);
    // The cursor fields are plain data; printing brings them back onto the grid.
    auto t = fresh_screen();
    t->cursor_row = 1000;
    t->cursor_column = -1000;
    print_inline(*t, "Z");
    EXPECT_EQ(read_text(*t, 25, 1, 1), "Z");
}

TEST(Font, EveryPrintableGlyphIsDistinctAndNotBlank) {
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string rows(reinterpret_cast<const char*>(Font8x14[code]), CellHeight);
        if (code == 0 || code == 32 || code == 255) {
            EXPECT_EQ(rows, std::string(CellHeight, '\0')) << "blank " << code;
            continue;
        }
        EXPECT_NE(rows, std::string(CellHeight, '\0')) << "glyph " << code << " is blank";
        EXPECT_TRUE(seen.insert(rows).second) << "glyph " << code << " repeats another";
    }
}

TEST(ReadingText, EveryGlyphReadsBackInAnyColourPlainAndInverted) {
    // Pairs whose inverted white form is the other's plain form: a highlighted
    // white one reads as its partner (see textread.h). The full block is solid
    // colour and reads as a blank.
    const std::set<int> complements = {7, 8, 9, 10, 220, 221, 222, 223};
    for (Colour colour : {White, Yellow, LightBlue, Blue}) {
        auto s = fresh_screen();
        for (int code = 0; code < 256; ++code) {
            const char c = static_cast<char>(code);
            print_at(*s, 1 + code / 64 * 2, 1 + code % 64, std::string_view(&c, 1), colour);
        }
        for (int code = 0; code < 256; ++code) {
            const int expected = code == 0 || code == 255 || code == 219 ? ' ' : code;
            EXPECT_EQ(read_cell(*s, 1 + code / 64 * 2, 1 + code % 64), expected) << "colour " << colour_name(colour);
        }
        highlight(*s, 0, 0, 639, 349);
        for (int code = 0; code < 256; ++code) {
            if (colour == White && complements.count(code)) continue;
            const int expected = code == 0 || code == 255 || code == 219 ? ' ' : code;
            EXPECT_EQ(read_cell(*s, 1 + code / 64 * 2, 1 + code % 64), expected) << "inverted, colour " << colour_name(colour);
        }
    }
}

// A printed row under a highlight of the shapes the lessons use; each reads
// back as printed, the partly covered neighbours included.
TEST(ReadingText, TextUnderTheLessonsHighlightsReadsAsPrinted) {
    const std::string title = "NPN DC VOLTAGE AMPLIFIER          ";  // 34 characters
    const struct {
        const char* name;
        int x1, y1, x2, y2;
    } highlights[] = {
        // The topic menu's item highlight (8X-1, 14Y+1)-(8X+264, 14Y+13), X = 3, Y = 3:
        // the cells' first pixel line stays, one pixel reaches each neighbour.
        {"menu item", 23, 43, 288, 55},
        // A formula-panel highlight (8c, 14w)-(8c+88, 14w+14), c = 3, w = 3: whole
        // cells and the first pixel line of the row below.
        {"formula", 24, 42, 112, 56},
        // A gate-label highlight: pixel lines 2..11, from half-way into the
        // previous cell to three pixels into the next.
        {"gate label", 28, 44, 42, 53},
        // The quantity highlight (48, 14(j+2))-(56, 14(j+3)), j = 1.
        {"quantity", 48, 42, 56, 56},
    };
    for (Colour colour : {LightCyan, White, Yellow}) {
        for (const auto& h : highlights) {
            auto s = fresh_screen();
            print_at(*s, 4, 4, title, colour);
            print_at(*s, 5, 4, "I = V / R   I = P / V", colour);
            highlight(*s, h.x1, h.y1, h.x2, h.y2);
            EXPECT_EQ(read_text(*s, 4, 1, 40), "   " + title + "   ") << h.name << ", colour " << colour_name(colour);
            EXPECT_EQ(read_text(*s, 5, 4, 21), "I = V / R   I = P / V") << h.name << ", colour " << colour_name(colour);
        }
    }
}

TEST(ReadingText, DrawingsAreNoCharacters) {
    auto s = fresh_screen();
    draw_line(*s, 80, 14, 87, 27, White);     // a diagonal through cell (2, 11)
    draw_circle(*s, 164, 21, 5, Yellow);       // a small circle on cell (2, 21)
    draw_line(*s, 240, 21, 255, 21, White);   // a white line through the middle of cells (2, 31), (2, 32)
    fill_box(*s, 320, 14, 327, 27, Red);     // a painted cell (2, 41): one colour, a blank
    print_at(*s, 2, 50, "OK", White);
    draw_line(*s, 400, 14, 400, 27, LightRed);   // a red line over the K's cell (2, 51)
    EXPECT_EQ(read_cell(*s, 2, 11), NoGlyph);
    EXPECT_EQ(read_cell(*s, 2, 21), NoGlyph);
    EXPECT_EQ(read_cell(*s, 2, 31), NoGlyph);
    EXPECT_EQ(read_cell(*s, 2, 32), NoGlyph);
    EXPECT_EQ(read_cell(*s, 2, 41), ' ');
    EXPECT_EQ(read_cell(*s, 2, 50), 'O');
    EXPECT_EQ(read_cell(*s, 2, 51), NoGlyph);
    EXPECT_EQ(read_text(*s, 2, 10, 3), std::string(" \0 ", 3));
}

TEST(ReadingText, RowsAsUtf8WithTrailingBlanksTrimmed) {
    auto s = fresh_screen();
    print_at(*s, 2, 3, std::string("4.7k") + cp437::Omega, Yellow);
    print_at(*s, 2, 10, std::string(1, cp437::MicroSign) + "A " + cp437::RootSign + "2" + cp437::SuperscriptTwo, LightCyan);
    draw_line(*s, 152, 14, 159, 27, White);  // cell (2, 20)
    highlight(*s, 0, 14 * 3 + 1, 639, 14 * 3 + 13);  // row 4 highlighted, blank
    EXPECT_EQ(read_row_utf8(*s, 2), "  4.7k\u03A9  \u00B5A \u221A2\u00B2    \uFFFD");
    EXPECT_EQ(read_row_utf8(*s, 3), "");
    EXPECT_EQ(read_row_utf8(*s, 4), "");
}

}  // namespace
}  // namespace vlab

TEST(Utf8, BrokenFormsDecodeAsReplacementOneByteAtATime) {
    const struct {
        const char* what;
        std::string bytes;
        std::u32string characters;
    } cases[] = {
        {"plain and two- to four-byte forms", "a\xC2\xB5\xE2\x88\x9A\xF0\x9F\x98\x80", U"a\u00B5\u221A\U0001F600"},
        {"overlong NUL", "\xC0\x80", U"\uFFFD\uFFFD"},
        {"overlong slash in three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong in four bytes", "\xF0\x82\x82\xAC", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short", "x\xE2\x88", U"x\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        std::u32string got;
        for (std::size_t i = 0; i < c.bytes.size();) got += vlab::cp437::next_utf8_character(c.bytes, i);
        EXPECT_EQ(got, c.characters) << c.what;
    }
}
