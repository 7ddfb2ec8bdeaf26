// Topic 3 of VLABC001, the binary, hex and decimal converter, and its
// conversion self-test, as the student sees them.
#include <gtest/gtest.h>

#include <string>

#include "lessons/logic/converter.h"
#include "logic_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// The five value rows as read back: binary 23..57, nibbles 25..57, bytes
// 26..57, hex 50..57 with the bit width, decimal 42..57 with "MAX".
struct Rows {
    // Each text is the full width of its field, blanks included, so a digit left over from a
    // longer value makes a comparison fail.
    std::string binary, nibbles, bytes, hex, width, decimal, max;
};
Rows rows_of(const Screen& s) {
    // The values fill `Rows` in the order of its members. All seven are strings, so a swapped pair
    // would still compile and compare the wrong rows.
    return {text_at(s, 8, 23, 35),  text_at(s, 10, 25, 33), text_at(s, 12, 26, 32), text_at(s, 14, 50, 8),
            text_at(s, 14, 64, 7),  text_at(s, 16, 42, 16), text_at(s, 16, 69, 3)};
}

// Pads on the left: "256" in 16 cells is 13 blanks and the digits, as the decimal row shows it.
// The text must not be longer than `width`, or the count of blanks turns negative.
std::string right(const std::string& text, int width) { return blanks(width - static_cast<int>(text.size())) + text; }

// The highlights reach one pixel left of their first cell, a pixel no
// character lights: it shows white only under a highlight.
bool cursor_at(const Screen& s, int row, int column) {
    // For row 8, column 57, with cells 8 pixels wide and 14 high, this is the pixel at x 447, y
    // 104. The column has to be at least 2, as column 1 would give x -1.
    return pixel_at(s, (column - 1) * CellWidth - 1, (row - 1) * CellHeight + 6) == White;
}
// The label texts start at column 61, which is x 480, so x 477 lies in the blank cell before them
// and turns white through the highlight, not through a letter.
bool label_highlighted(const Screen& s, int row) { return pixel_at(s, 477, (row - 1) * CellHeight + 6) == White; }

TEST(Converter, OpensOnC7101D84WithTheCursorOnBitZero) {
    const CourseRun run = run_logic(3, "");
    const Screen& s = *run.screen;
    const Rows r = rows_of(s);
    EXPECT_EQ(r.binary, "11000111 00010000 00011101 10000100");
    EXPECT_EQ(r.nibbles, "C   7    1   0    1   D    8   4 ");
    EXPECT_EQ(r.bytes, "C7       10       1D       84   ");
    EXPECT_EQ(r.hex, "C7101D84");
    EXPECT_EQ(r.width, " 32-BIT");
    EXPECT_EQ(r.decimal, "   3,339,722,116");
    EXPECT_EQ(r.max, "   ");
    // The field is 24 cells because the longest entry, "2 ^ 31= 2,147,483,648", needs 21.
    // Comparing all of it catches the remains of a longer power.
    EXPECT_EQ(text_at(s, 4, 24, 24), "2 ^ 0= 1" + blanks(16));
    EXPECT_EQ(text_at(s, 1, 29, 23), "BINARY, HEX AND DECIMAL");
    EXPECT_EQ(ink_colour(s, 1, 29), Yellow);
    EXPECT_EQ(text_at(s, 6, 6, 6), "M MENU");
    EXPECT_EQ(text_at(s, 16, 6, 7), "<ENTER>");
    EXPECT_EQ(text_at(s, 6, 24, 7), "31 - 24");
    EXPECT_EQ(text_at(s, 16, 61, 7), "DECIMAL");
    EXPECT_TRUE(label_highlighted(s, 8));
    EXPECT_FALSE(label_highlighted(s, 10));
    EXPECT_TRUE(cursor_at(s, 8, 57));
    EXPECT_GOLDEN(s, "logic/converter");
}

// The row the cursor stands in when Enter is pressed decides how the typed value is read: binary
// in the top row, hex in the nibble and byte rows, decimal after PgDn.
TEST(Converter, RowsForTheValuesAtTheEdges) {
    struct Case {
        const char* keys;
        Rows rows;
    };
    // Leading zeros go by whole bytes, and one byte stays even for 0. Binary 100000000 is 256 and
    // needs two bytes, so the hex row shows 0100 and the width 16-BIT, while 123 fits in one byte
    // and shows 7B. "MAX" appears at 4,294,967,295 and not at 7FFFFFFF. A hex value may be typed
    // with "&h" before it.
    const Case cases[] = {
        {"PgDn Enter type:0 Enter",
         {blanks(27) + "00000000", blanks(27) + "0   0 ", blanks(27) + "00   ", "      00", " 8-BIT ", right("0", 16),
          "   "}},
        {"PgDn Enter type:4294967295 Enter",
         {"11111111 11111111 11111111 11111111", "F   F    F   F    F   F    F   F ", "FF       FF       FF       FF   ",
          "FFFFFFFF", " 32-BIT", "   4,294,967,295", "MAX"}},
        {"Down Enter type:7fffffff Enter",
         {"01111111 11111111 11111111 11111111", "7   F    F   F    F   F    F   F ", "7F       FF       FF       FF   ",
          "7FFFFFFF", " 32-BIT", "   2,147,483,647", "   "}},
        {"Enter type:100000000 Enter",
         {blanks(18) + "00000001 00000000", blanks(18) + "0   1    0   0 ", blanks(18) + "01       00   ", "    0100",
          " 16-BIT", right("256", 16), "   "}},
        {"Down Down Enter type:&hff Enter",
         {blanks(27) + "11111111", blanks(27) + "F   F ", blanks(27) + "FF   ", "      FF", " 8-BIT ", right("255", 16), "   "}},
        {"PgDn Enter type:00123 Enter",
         {blanks(27) + "01111011", blanks(27) + "7   B ", blanks(27) + "7B   ", "      7B", " 8-BIT ", right("123", 16), "   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_logic(3, c.keys);
        const Rows r = rows_of(*run.screen);
        EXPECT_EQ(r.binary, c.rows.binary);
        EXPECT_EQ(r.nibbles, c.rows.nibbles);
        EXPECT_EQ(r.bytes, c.rows.bytes);
        EXPECT_EQ(r.hex, c.rows.hex);
        EXPECT_EQ(r.width, c.rows.width);
        EXPECT_EQ(r.decimal, c.rows.decimal);
        EXPECT_EQ(r.max, c.rows.max);
        EXPECT_EQ(text_at(*run.screen, 18, 32, 16), blanks(16)) << "the entry banner is gone";
        EXPECT_EQ(text_at(*run.screen, 20, 22, 38), blanks(38));
    }
}

TEST(Converter, TypedValuesThatAreRefusedSaySoAndAreAskedAgain) {
    struct Case {
        const char* keys;
        const char* prompt;
        std::string message;
    };
    // The checks differ by base. Nine hex digits are refused for their length, and a shorter entry
    // is filled up to eight with zeros before its digits are checked, so "12G" is reported as
    // "0000012G". A decimal value is refused for its size, 5,000,000,000 being above
    // 4,294,967,295, or for a sign or a fraction.
    const Case cases[] = {
        {"Down Enter type:123456789 Enter", "ENTER HEX VALUE THEN PRESS <ENTER>", "123456789 IS TOO LONG"},
        {"Down Enter type:12G Enter", "ENTER HEX VALUE THEN PRESS <ENTER>", "0000012G NOT A VALID HEX VALUE"},
        {"PgDn Enter type:5000000000 Enter", "ENTER DECIMAL VALUE THEN PRESS <ENTER>", " 5000000000 IS TOO GREAT"},
        {"PgDn Enter type:-5 Enter", "ENTER DECIMAL VALUE THEN PRESS <ENTER>", "-5 IS NOT A WHOLE NUMBER"},
        {"PgDn Enter type:2.5 Enter", "ENTER DECIMAL VALUE THEN PRESS <ENTER>", "2.5 IS NOT A WHOLE NUMBER"},
        {"Enter type:102 Enter", "ENTER BINARY VALUE THEN PRESS <ENTER>", "102 NOT A VALID BINARY VALUE"},
        {"Enter type:1111111111111111111111111111111111111111 Enter", "ENTER BINARY VALUE THEN PRESS <ENTER>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_logic(3, c.keys);
        const Screen& s = *run.screen;
        // An empty message marks the case that is accepted, so the checks for a refusal are
        // skipped for it.
        if (c.message.empty()) {
            // 36 digits typed at most, the first 32 of them taken.
            EXPECT_EQ(rows_of(s).hex, "FFFFFFFF");
            continue;
        }
        EXPECT_EQ(text_at(s, 18, 32, 16), "VALUE CONVERSION");
        EXPECT_EQ(text_at(s, 20, 22, static_cast<int>(std::string(c.prompt).size())), c.prompt);
        EXPECT_EQ(text_at(s, 21, 22, 4), "?   ");
        // Column 22 and 59 cells reach column 80, the end of the row, so any remains of an earlier
        // message would be seen.
        EXPECT_EQ(text_at(s, 22, 22, 59), c.message + blanks(59 - static_cast<int>(c.message.size())));
        EXPECT_EQ(rows_of(s).hex, "C7101D84");
        // An empty line leaves the value as it was and clears the entry.
        const CourseRun after = run_logic(3, std::string(c.keys) + " Enter");
        EXPECT_EQ(rows_of(*after.screen).hex, "C7101D84");
        EXPECT_EQ(text_at(*after.screen, 22, 22, 59), blanks(59));
        EXPECT_EQ(text_at(*after.screen, 18, 32, 16), blanks(16));
    }
}

// A digit key replaces the digit under the cursor and moves one place right, except at the last
// place, where the cursor stays. Backspace in the hex row puts 0 there and moves left. "+" and "-"
// leave the cursor where it is.
TEST(Converter, DigitKeysEditTheDigitUnderTheCursor) {
    struct Case {
        const char* keys;
        const char* hex;  // the hex row afterwards
        int row, column;  // where the cursor stands
    };
    // In the nibble row "+" and "-" turn one digit round without carry or borrow: four "+" on the
    // leading C go D, E, F, 0 and the 7 beside it stays. In the decimal row Home and "+" make the
    // leading 3 a 4, and the result, too large for 32 bits, is cut to FFFFFFFF. A character that
    // is no digit of the row leaves the value alone.
    const Case cases[] = {
        {"1", "C7101D85", 8, 57},             // bit 0 set; the cursor stays at place 0
        {"Home 0", "47101D84", 8, 24},         // bit 31 cleared, the cursor to bit 30
        {"Home 2", "C7101D84", 8, 24},         // not a binary digit: only the cursor moves
        {"Left + +", "C7101D84", 8, 56},       // "+" twice inverts bit 1 twice
        {"Left -", "C7101D86", 8, 56},
        {"Down Down Down -", "C7101D83", 14, 57},
        {"Down Left Left Left Left -", "C71F1D84", 10, 38},  // "-" on 0 gives F
        {"Down Home + + + +", "07101D84", 10, 25},           // "+" on F gives 0
        {"Down Down a", "C7101D8A", 12, 54},
        {"Down Down Down Backspace", "C7101D80", 14, 56},
        {"PgDn Space", "C7101D7E", 16, 57},  // decimal ...116 becomes ...110
        {"PgDn Home +", "FFFFFFFF", 16, 45},  // 4,339,722,116 is held at the largest value
        {"PgDn F", "C7101D84", 16, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_logic(3, c.keys);
        EXPECT_EQ(rows_of(*run.screen).hex, c.hex);
        EXPECT_TRUE(cursor_at(*run.screen, c.row, c.column));
        EXPECT_TRUE(label_highlighted(*run.screen, c.row));
    }
    EXPECT_EQ(rows_of(*run_logic(3, "PgDn Home +").screen).max, "MAX");
}

TEST(Converter, CursorKeysKeepEachRowsPlaceAndStopAtTheEnds) {
    {
        const CourseRun run = run_logic(3, "Home");
        EXPECT_TRUE(cursor_at(*run.screen, 8, 23));
        EXPECT_EQ(text_at(*run.screen, 4, 24, 24), "2 ^ 31= 2,147,483,648   ");
    }
    {
        // Up in the top row stays there as well: the cursor does not come round to the decimal
        // row.
        const CourseRun run = run_logic(3, "Home Left End Up");  // Left at bit 31 stays there
        EXPECT_TRUE(cursor_at(*run.screen, 8, 57));
        EXPECT_TRUE(label_highlighted(*run.screen, 8));
    }
    {
        // The nibble row starts at its own last place, not at the Home of the binary row, and two
        // Lefts lead to column 47. Of the four Downs the last has no effect, so three Ups end in
        // the nibble row again; if Down wrapped round, they would end in the byte row.
        const CourseRun run = run_logic(3, "Home Down Left Left Down Down Down Down Up Up Up");
        EXPECT_TRUE(label_highlighted(*run.screen, 10));
        EXPECT_TRUE(cursor_at(*run.screen, 10, 47));
        EXPECT_EQ(text_at(*run.screen, 4, 24, 24), blanks(24)) << "the bit value shows only in the binary row";
    }
    {
        // Home is pressed in the decimal row, so the binary row must still have its cursor at
        // column 57. The run after it checks the other direction: the decimal row is left at
        // column 45 and found there again.
        const CourseRun run = run_logic(3, "PgDn Right Home PgUp");
        EXPECT_TRUE(label_highlighted(*run.screen, 8));
        EXPECT_TRUE(cursor_at(*run.screen, 8, 57));
        const CourseRun back = run_logic(3, "PgDn Home PgUp PgDn");
        EXPECT_TRUE(cursor_at(*back.screen, 16, 45));
    }
    EXPECT_EQ(run_logic(3, "m").started, "VLABMENU");
}

TEST(ConversionTexts, ExpectedAnswersLeaveOutLeadingZeroBytes) {
    struct Case {
        double value;
        const char* hex;
        const char* nibbles;
    };
    // Answers are made of whole bytes: 5 gives two hex digits and two nibbles, 0x1A2B gives four
    // of each, and 0 still gives one byte.
    const Case cases[] = {
        {5, "05", "0000 0101"},
        {10, "0A", "0000 1010"},
        {0x1A2B, "1A2B", "0001 1010 0010 1011"},
        {0, "00", "0000 0000"},
        {65535, "FFFF", "1111 1111 1111 1111"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expected_hex_text(c.value), c.hex);
        EXPECT_EQ(expected_nibble_text(c.value), c.nibbles);
    }
    EXPECT_EQ(grouped_digits(4294967295.0), "4,294,967,295");
    EXPECT_EQ(grouped_digits(999), "999");
}

// The hidden value of the first question, read off the shown hex row.
int hex_row_value(const Screen& s) { return std::stoi(trimmed_text(text_at(s, 14, 50, 8)), nullptr, 16); }

std::string nibbles_of(int n) {
    std::string t = expected_nibble_text(n);
    return t;
}

// Spells a text out as single keys, with a blank written as "Space" because blanks separate the
// keys of a script: "1 0" becomes "1 Space 0 Enter ". The blank at the end lets several answers be
// joined directly.
std::string typed(const std::string& text) {
    std::string keys;
    for (char c : text) keys += c == ' ' ? std::string("Space ") : std::string(1, c) + " ";
    return keys + "Enter ";
}

TEST(ConversionSelfTest, FirstAsksBinaryFromHexThenTheDecimalValue) {
    // Every run of this test passes the same 6, since the value read from the first run has to be
    // the one asked for in the others.
    const CourseRun start = run_logic(3, "S", 6);
    const Screen& s = *start.screen;
    const int n = hex_row_value(s);
    // At most two bytes, so the nibble text has two or four groups. The cutting of the binary row
    // further down relies on this.
    EXPECT_LT(n, 65536);
    EXPECT_EQ(text_at(s, 8, 23, 35), blanks(35)) << "the binary row is hidden";
    EXPECT_EQ(text_at(s, 16, 42, 16), blanks(16)) << "so is the decimal row";
    EXPECT_EQ(text_at(s, 18, 30, 18), "      SELFTEST    ");
    EXPECT_EQ(text_at(s, 23, 30, 20), "A <ENTER> FOR ANSWER");
    EXPECT_EQ(text_at(s, 20, 22, 50), "ENTER BINARY VALUE (IN NIBBLES) THEN PRESS <ENTER>");
    EXPECT_FALSE(label_highlighted(s, 8));

    std::string unspaced = nibbles_of(n);
    std::erase(unspaced, ' ');
    {
        // The bare Enter is an empty line and not an answer; the question goes on. The digits that
        // follow are right but lack the blanks between the nibbles, and that is enough to be
        // refused.
        const CourseRun run = run_logic(3, "S Enter " + typed(unspaced), 6);
        EXPECT_EQ(text_at(*run.screen, 22, 22, 4 + static_cast<int>(unspaced.size()) + 10),
                  "NOT " + unspaced + " TRY AGAIN");
        EXPECT_EQ(text_at(*run.screen, 8, 23, 35), blanks(35));
    }
    {
        const CourseRun run = run_logic(3, "S " + typed(nibbles_of(n)), 6);
        EXPECT_EQ(text_at(*run.screen, 20, 22, 38), "ENTER DECIMAL VALUE THEN PRESS <ENTER>");
        // The binary row groups by bytes and the answer by nibbles, so pairs of nibbles are
        // joined: "0001 1010 0010 1011" has to appear as "00011010 00101011". The groups start at
        // 0, 5, 10 and 15, and the last two exist only above 255.
        EXPECT_EQ(trimmed_text(text_at(*run.screen, 8, 23, 35)), nibbles_of(n).substr(0, 4) + nibbles_of(n).substr(5, 4) +
                                                                     (n > 255 ? " " + nibbles_of(n).substr(10, 4) + nibbles_of(n).substr(15) : ""));
        EXPECT_TRUE(label_highlighted(*run.screen, 16) == false);
    }
    {
        // The decimal answer is compared as a number, leading zeros and all.
        const CourseRun asked = run_logic(3, "S a Enter " + typed("S"), 6);
        // "a" has shown the binary answer, so this is the decimal question. An "S" typed into it
        // is a wrong answer and does not start another self-test.
        EXPECT_EQ(text_at(*asked.screen, 22, 22, 15), "NOT S TRY AGAIN");
        const CourseRun run = run_logic(3, "S a Enter " + typed("S") + typed("00" + std::to_string(n)), 6);
        const Screen& done = *run.screen;
        EXPECT_EQ(trimmed_text(text_at(done, 16, 42, 16)), grouped_digits(n));
        EXPECT_EQ(std::stoi(trimmed_text(text_at(done, 14, 50, 8)), nullptr, 16), n);
        EXPECT_EQ(text_at(done, 18, 30, 18), blanks(18));
        EXPECT_EQ(text_at(done, 23, 22, 50), blanks(50));
        EXPECT_TRUE(label_highlighted(done, 16)) << "the converter goes on in the decimal row";
    }
}

TEST(ConversionSelfTest, TheConverterGoesOnWithOneWholeLabelAndOneCursor) {
    // After the question the converter stands in the decimal row, its label
    // highlighted from x 476 to 572 (over the "MAX" field too) and the cursor
    // on the digit at column 57; a value typed next shows neither.
    struct Case {
        const char* keys;
        bool typing;
    };
    // Each "A Enter" has one of the question's two parts shown, so two of them finish it. One
    // further Enter opens the entry of a value, and another leaves it with an empty line, after
    // which both highlights must be back. The last case runs two questions in a row, where a
    // highlight drawn twice would cancel itself or leave a second one.
    const Case cases[] = {
        {"PgDn S A Enter A Enter", false},
        {"PgDn S A Enter A Enter Enter", true},
        {"PgDn S A Enter A Enter Enter Enter", false},
        {"S A Enter A Enter S A Enter A Enter", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_logic(3, c.keys, 31);
        const Screen& s = *run.screen;
        const ConverterHighlights h = converter_highlights(s);
        if (c.typing) {
            EXPECT_EQ(text_at(s, 18, 32, 16), "VALUE CONVERSION");
            EXPECT_EQ(h.labels, 0);
            EXPECT_EQ(h.cursors, 0);
            continue;
        }
        EXPECT_EQ(h.labels, 1);
        EXPECT_TRUE(h.labels_whole);
        EXPECT_EQ(h.label_row, 16);
        EXPECT_EQ(h.cursors, 1);
        EXPECT_EQ(h.cursor_row, 16);
        EXPECT_EQ(h.cursor_column, 57);
    }
}

TEST(ConversionSelfTest, SecondAsksHexFromBinaryComparingValues) {
    // The second question of the run; its value, read after "A" for it.
    const std::string first = "S A Enter A Enter S ";
    // Having the hex part shown reveals the hex row, which gives the expected answer for the runs
    // below. They pass the same keys up to this question and the same 6.
    const CourseRun shown = run_logic(3, first + "A Enter", 6);
    const std::string hex = trimmed_text(text_at(*shown.screen, 14, 50, 8));
    {
        const CourseRun run = run_logic(3, first, 6);
        EXPECT_EQ(text_at(*run.screen, 20, 22, 34), "ENTER HEX VALUE THEN PRESS <ENTER>");
        EXPECT_NE(trimmed_text(text_at(*run.screen, 8, 23, 35)), "");
        EXPECT_EQ(text_at(*run.screen, 14, 50, 8), blanks(8));
    }
    struct Case {
        std::string answer;
        bool right;
    };
    // One leading zero is accepted and two are refused, although the value is the same. An "M"
    // here is a wrong answer and does not lead to the menu.
    const Case cases[] = {
        {hex, true},
        {"0" + hex, true},
        {"00" + hex, false},
        {"F" + hex, false},
        {"M", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const CourseRun run = run_logic(3, first + typed(c.answer), 6);
        if (c.right) {
            EXPECT_EQ(text_at(*run.screen, 20, 22, 38), "ENTER DECIMAL VALUE THEN PRESS <ENTER>");
            EXPECT_EQ(trimmed_text(text_at(*run.screen, 14, 50, 8)), hex);
        } else {
            // The 14 cells beside the answer are "NOT " with 4 and " TRY AGAIN" with 10.
            EXPECT_EQ(text_at(*run.screen, 22, 22, static_cast<int>(c.answer.size()) + 14),
                      "NOT " + c.answer + " TRY AGAIN");
        }
    }
    // The third question is again binary from hex.
    const CourseRun third = run_logic(3, first + "A Enter A Enter S", 6);
    EXPECT_EQ(text_at(*third.screen, 20, 22, 31), "ENTER BINARY VALUE (IN NIBBLES)");
}

}  // namespace
}  // namespace vlab::test
