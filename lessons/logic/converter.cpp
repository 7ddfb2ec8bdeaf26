/*
 * Shows one whole number at once in binary, hex nibbles, hex bytes, hex and decimal, and lets the
 * user edit any digit, type a new value or take a self-test. run_converter waits for a key, takes
 * the highlights off, lets one handler change the shared ConverterState, and redraws every row
 * from its value. The value is kept as a double and goes through whole_value before any bit work.
 * converter_rows builds the row texts for the screen, and the self-test derives its expected hex
 * answer from the same texts.
 */
#include "converter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kit/typedfield.h"
#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

// ---- Rows and digit places ---------------------------------------------------

enum Row : int { BinaryRow, NibbleRow, ByteRow, HexRow, DecimalRow };
constexpr int RowCount = 5;
constexpr int LastColumn = 57;

// Offsets to the left of column 57 of the character that shows each digit
// place, least significant first, per row.
constexpr int BinaryPlaces[] = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16,
                                18, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34};
// Hex digits stand under the binary groups, so the gaps differ: the nibble row starts at column 25
// and puts its digits at 9k and 9k + 4. The last one is in column 56, hence offset 1 for place 0.
constexpr int NibblePlaces[] = {1, 5, 10, 14, 19, 23, 28, 32};
constexpr int BytePlaces[] = {3, 4, 12, 13, 21, 22, 30, 31};
constexpr int HexPlaces[] = {0, 1, 2, 3, 4, 5, 6, 7};
// The offsets 3, 7 and 11 are left out because grouping commas stand there, so the cursor steps
// over them.
constexpr int DecimalPlaces[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
// Indexed by Row, so the entries must keep the order of that enum. Spans allow rows of different
// lengths.
constexpr std::array<std::span<const int>, RowCount> DigitPlaceTable{
    BinaryPlaces, NibblePlaces, BytePlaces, HexPlaces, DecimalPlaces};
// The most significant place the cursor can reach in each row.
constexpr int LastPlace[RowCount] = {31, 7, 7, 7, 9};


constexpr char HexDigits[] = "0123456789ABCDEF";

// The clamp comes before the cast because converting a double outside the range of the integer
// type is undefined. A fraction is cut off.
std::uint32_t whole_value(double value) { return static_cast<std::uint32_t>(std::clamp(value, 0.0, LargestConverterValue)); }

int byte_of(std::uint32_t n, int k) { return static_cast<int>((n >> (8 * (3 - k))) & 0xFF); }  // k = 0 most significant

// Leading bytes that are 0 are left out of every row; the last one stays.
int blank_bytes(std::uint32_t n) {
    // Stopping at 3 leaves one byte even for 0. For 300, which is 0x0000012C, the result is 2, and
    // the rows show 16 bits.
    int k = 0;
    while (k < 3 && byte_of(n, k) == 0) ++k;
    return k;
}

struct RowColours {
    Colour binary, hex, decimal;
};

// ---- Screen ------------------------------------------------------------------

struct ConverterScreen {
    // A reference to the lesson's own state, so the value, the cursor row and the place in each
    // row outlive this screen.
    ConverterState& converter;
    Highlight label;
    Highlight cursor;
};

void draw_converter_screen(Screen& s) {
    clear_screen(s);
    print_at(s, 1, 29, "BINARY, HEX AND DECIMAL", Yellow);
    print_runs(s, 6, 6, {{"M ", Yellow}, {"MENU", White}});
    print_runs(s, 7, 6, {{"S ", Yellow}, {"SELFTEST", White}});
    print_at(s, 8, 6, "CONTROLS:", LightCyan);
    constexpr const char* Controls[] = {"+ -",    "0-9 A-F",   "HOME, END",   "PAGE UP/DOWN",
                                        "ARROWS", "SPACE BAR", "LEFT DELETE", "<ENTER>"};
    for (int i = 0; i < 8; ++i) print_at(s, 9 + i, 6, Controls[i], White);
    print_at(s, 6, 24, "31 - 24");
    print_at(s, 6, 33, "23 - 16");
    print_at(s, 6, 42, "15 - 8");
    print_at(s, 6, 52, "7 - 0");
    constexpr const char* Labels[] = {"BIT VALUE", "BIT NUMBERS", "BINARY", "HEX NIBBLES", "HEX BYTES", "HEX", "DECIMAL"};
    // The labels stand on every second row from 4 to 16; the five value rows are 8, 10, 12, 14 and
    // 16.
    for (int i = 0; i < 7; ++i) print_at(s, 4 + 2 * i, 61, Labels[i]);
    draw_box(s, 32, 63, 142, 231, LightCyan);
    draw_box(s, 168, 35, 462, 231, LightCyan);
    for (int y : {63, 91, 119, 147, 175, 203}) draw_line(s, 168, y, 462, y, LightCyan);
    // Byte limits lie 72 pixels apart, nine text columns of 8 pixels. The one at 243 runs through
    // column 31, the blank between the binary bytes in columns 23 to 30 and 32 to 39.
    for (int x : {243, 315, 387}) {
        draw_line(s, x, 63, x, 91, LightCyan);
        draw_line(s, x, 147, x, 175, LightCyan);
    }
    for (int x : {207, 243, 279, 315, 351, 387, 423}) draw_line(s, x, 119, x, 147, LightCyan);
}

void write_binary_row(Screen& s, const ConverterRows& rows, Colour colour) { print_at(s, 8, 23, rows.binary, colour); }

// Only the nibble text is given `colour`; the byte, hex and width texts after it name none.
void write_hex_rows(Screen& s, const ConverterRows& rows, Colour colour) {
    print_at(s, 10, 25, rows.nibbles, colour);
    print_at(s, 12, 26, rows.bytes);
    print_at(s, 14, 50, rows.hex);
    print_at(s, 14, 64, number_text(static_cast<float>(rows.bit_width)) + "-BIT ");
}

void write_decimal_row(Screen& s, const ConverterRows& rows, double value, Colour colour) {
    print_at(s, 16, 42, rows.decimal, colour);
    // The three blanks remove an earlier MAX once the value drops below the limit.
    print_at(s, 16, 69, value == LargestConverterValue ? "MAX" : "   ");
}

// The value rows in their colours (0 hides a row); colour 15 stays in force.
void refresh_converter(Screen& s, double value, RowColours colours) {
    const ConverterRows rows = converter_rows(value);
    write_decimal_row(s, rows, value, colours.decimal);
    write_binary_row(s, rows, colours.binary);
    write_hex_rows(s, rows, colours.hex);
    set_colour(s, White);
}
constexpr RowColours AllRowsShown{White, White, White};

// "2 ^ n= 2^n" for the binary cursor place, shown only in the binary row.
void write_bit_value(Screen& s, const ConverterState& converter) {
    // The text is printed whichever row the cursor is in; Black removes it outside the binary row.
    // Place 10 gives 1,024, place 31 gives 2,147,483,648.
    const int p = converter.place[BinaryRow];
    const std::string text = "2 ^" + number_text(static_cast<float>(p)) + "= " +
                             fit_left(grouped_digits(std::ldexp(1.0, p)), 16);
    print_at(s, 4, 24, text, converter.row == BinaryRow ? White : Black);
    set_colour(s, White);
}

void highlights_off(Screen& s, ConverterScreen& cs) {
    cs.cursor.hide(s);
    cs.label.hide(s);
}

void highlights_on(Screen& s, ConverterScreen& cs) {
    const int f = cs.converter.row;
    cs.label.move_to(s, {476, 100 + 28 * f, 572, 111 + 28 * f});
    // Offsets count leftwards from column 57, whose left edge is pixel 448. Decimal place 3 has
    // offset 4, so the cell is column 53 and x is 416. Rows are 28 pixels apart, two text rows.
    const int x = 8 * (56 - DigitPlaceTable[f][cs.converter.place[f]]);
    cs.cursor.move_to(s, {x - 1, 100 + 28 * f, x + 7, 111 + 28 * f});
    write_bit_value(s, cs.converter);
}

// The value rows are printed over the highlighted cells, so the highlights
// are put back first and shown again over the new rows: their records then
// hold what the screen shows however often the converter is redrawn.
void redraw_converter(Screen& s, ConverterScreen& cs) {
    highlights_off(s, cs);
    refresh_converter(s, cs.converter.value, AllRowsShown);
    highlights_on(s, cs);
}

// ---- Digit editing ----------------------------------------------------------

int hex_digit_value(char c) {
    // Capitals only: callers upper-case the text first. The -1 marks any other character, and
    // callers test for it before using the digit.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes one bit of the value. As a bit has two states, + and - both flip it: at place 5, either
// key turns 0 into 32 and 32 back into 0.
void edit_binary_digit(ConverterState& converter, char key) {
    std::uint32_t n = whole_value(converter.value);
    const std::uint32_t bit = 1u << converter.place[BinaryRow];
    if (key == ' ' || key == '\b' || key == '0') n &= ~bit;
    else if (key == '1') n |= bit;
    else if (key == '+' || key == '-') n ^= bit;
    converter.value = n;
}

// Serves the nibble, byte and hex rows alike, since a place is four bits in each. Digits wrap
// without a carry: + at place 0 turns 0x2F into 0x20, and - is done by adding 15, so 0 becomes F.
void edit_hex_digit(ConverterState& converter, char key) {
    std::uint32_t n = whole_value(converter.value);
    const int shift = 4 * converter.place[converter.row];
    int nibble = static_cast<int>((n >> shift) & 0xF);
    if (key == ' ' || key == '\b') nibble = 0;
    else if (key == '+') nibble = (nibble + 1) & 0xF;
    else if (key == '-') nibble = (nibble + 15) & 0xF;
    else if (hex_digit_value(key) >= 0) nibble = hex_digit_value(key);
    n = (n & ~(0xFu << shift)) | (static_cast<std::uint32_t>(nibble) << shift);
    converter.value = n;
}

void edit_decimal_digit(ConverterState& converter, char key) {
    std::array<int, 10> digits{};
    double rest = whole_value(converter.value);
    // Splits the value into ten digits, highest first, taking each digit's share off the rest.
    // digits[0] ends up as the units.
    for (int p = 9; p >= 0; --p) {
        const double unit = std::pow(10.0, p);
        digits[p] = static_cast<int>(std::floor(rest / unit));
        rest -= digits[p] * unit;
    }
    // A reference, so the changes below go straight into the array. Digits wrap without a carry: +
    // on the tens of 190 gives 100, and - on a 0 gives 9 by adding 9 modulo 10.
    int& d = digits[converter.place[DecimalRow]];
    if (key == ' ' || key == '\b') d = 0;
    else if (key >= '0' && key <= '9') d = key - '0';
    else if (key == '+') d = (d + 1) % 10;
    else if (key == '-') d = (d + 9) % 10;
    double n = 0;
    for (int p = 0; p < 10; ++p) n += digits[p] * std::pow(10.0, p);
    // Ten free digits can exceed 32 bits, for example with a 9 in the highest place. The result is
    // then cut to the largest value, which can change the other digits too.
    converter.value = std::min(n, LargestConverterValue);
}

void edit_digit(ConverterState& converter, char key) {
    if (converter.row == BinaryRow) edit_binary_digit(converter, key);
    else if (converter.row == DecimalRow) edit_decimal_digit(converter, key);
    else edit_hex_digit(converter, key);
}

// Places count from the right, so a step of +1 moves the cursor left. It stops at either end of
// the row, and each row keeps its own place.
void move_place(ConverterState& converter, int step) {
    int& p = converter.place[converter.row];
    p = std::clamp(p + step, 0, LastPlace[converter.row]);
}

// ---- Typed values -------------------------------------------------------------

constexpr int EntryColumn = 22;
constexpr int TypedLength = 36;  // "? " and 36 characters fill the 38 cells cleared
// Reaches from EntryColumn to the last text column, both included.
constexpr int MessageWidth = TextColumns + 1 - EntryColumn;

void clear_entry_row(Screen& s, int row) { print_at(s, row, EntryColumn, std::string(MessageWidth, ' '), White); }
void show_entry_message(Screen& s, const std::string& text) {
    print_at(s, 22, EntryColumn, fit_left(text, MessageWidth), White);
}
std::string read_entry(Screen& s) {
    // Cleared before each reading, so a rejected entry is gone when the question is asked again.
    clear_entry_row(s, 21);
    return read_typed_field_at(s, 21, EntryColumn, TypedLength);
}

// Whole-number digits of a decimal text, or nothing when it holds any
// other character (a sign, a point, a letter).
std::optional<double> whole_decimal(const std::string& text) {
    // Empty text gives no value rather than 0.
    if (text.empty()) return std::nullopt;
    double n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Builds the digits from the units up, each put in front: 305 yields 5, then 0, then 3. The loop
// body runs once even for 0, which gives "0". Needs a whole number that is not negative. Working
// in double also covers typed values wider than 32 bits.
std::string whole_number_digits(double n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(std::fmod(n, 10.0))));
        n = std::floor(n / 10.0);
    } while (n >= 1);
    return digits;
}

std::optional<double> enter_binary_value(Screen& s) {
    print_at(s, 20, EntryColumn, "ENTER BINARY VALUE THEN PRESS <ENTER>", White);
    for (;;) {
        // The field takes 36 characters, but only the first 32 after trimming count, so the result
        // always fits in 32 bits.
        const std::string text = trimmed(read_entry(s)).substr(0, 32);
        // Removes the message about the previous entry before this one is judged.
        clear_entry_row(s, 22);
        if (text.empty()) return std::nullopt;
        if (text.find_first_not_of("01") != std::string::npos) {
            show_entry_message(s, text + " NOT A VALID BINARY VALUE");
            continue;
        }
        double n = 0;
        // Each digit doubles what came before: "101" goes through 1 and 2 to 5.
        for (char c : text) n = 2 * n + (c - '0');
        return n;
    }
}

std::optional<double> enter_hex_value(Screen& s) {
    print_at(s, 20, EntryColumn, "ENTER HEX VALUE THEN PRESS <ENTER>", White);
    for (;;) {
        const std::string typed = read_entry(s);
        if (trimmed(typed).empty()) return std::nullopt;
        std::string text = upper_cased(typed);
        // The prefix goes before the length check, so it does not count towards the eight digits.
        // Upper-casing has already turned &h into &H. The prefix alone leaves an empty text, which
        // is padded to zeros and gives 0.
        if (text.starts_with("&H")) text.erase(0, 2);
        clear_entry_row(s, 22);
        if (text.size() > 8) {
            show_entry_message(s, text + " IS TOO LONG");
            continue;
        }
        const std::string padded = std::string(8 - text.size(), '0') + text;
        double n = 0;
        bool valid = true;
        for (char c : padded) {
            valid = valid && hex_digit_value(c) >= 0;
            // An invalid character adds 0 here; `valid` then stays false and n is not used. The
            // message shows the padded text, so 1G is reported as 0000001G.
            n = 16 * n + std::max(hex_digit_value(c), 0);
        }
        if (!valid) {
            show_entry_message(s, padded + " NOT A VALID HEX VALUE");
            continue;
        }
        return n;
    }
}

std::optional<double> enter_decimal_value(Screen& s) {
    print_at(s, 20, EntryColumn, "ENTER DECIMAL VALUE THEN PRESS <ENTER>", White);
    for (;;) {
        // The entry is cut to 12 characters before trimming, so leading blanks use up part of
        // them. Twelve digits are still exact in a double.
        const std::string text = trimmed(read_entry(s).substr(0, 12));
        clear_entry_row(s, 22);
        if (text.empty()) return std::nullopt;
        const std::optional<double> n = whole_decimal(text);
        if (!n) {
            show_entry_message(s, text + " IS NOT A WHOLE NUMBER");
            continue;
        }
        // Checked while still a double, so the message can show the number as typed, without
        // leading zeros, even when it needs more than 32 bits.
        if (*n > LargestConverterValue) {
            show_entry_message(s, " " + whole_number_digits(*n) + " IS TOO GREAT");
            continue;
        }
        return n;
    }
}

void value_entry(Screen& s, ConverterState& converter) {
    print_at(s, 18, 32, "VALUE CONVERSION", LightCyan);
    std::optional<double> n;
    if (converter.row == BinaryRow) n = enter_binary_value(s);
    else if (converter.row == DecimalRow) n = enter_decimal_value(s);
    else n = enter_hex_value(s);
    // Tests whether a value was given, not whether it is zero: a typed 0 is stored, while an empty
    // entry keeps the old value.
    if (n) converter.value = *n;
    for (int row : {20, 21, 22}) clear_entry_row(s, row);
    print_at(s, 18, 32, std::string(16, ' '));
    set_colour(s, White);
}

// ---- Self-test ------------------------------------------------------------------

// The three questions, numbered as the self-test record knows them.
enum ConversionKind { HexQuestion = 0, BinaryQuestion = 1, DecimalQuestion = 2 };
// In the order of ConversionKind, so that each number matches its text.
constexpr std::string_view ConversionKinds[] = {"hex from binary", "binary from hex", "decimal value"};

// A test answer fills the 38 cells cleared for it (in colour 15): "? " and 36 characters.
constexpr int TestAnswerWidth = TypedLength + 2;

void clear_question_rows(Screen& s) {
    for (int row : {20, 21, 22}) clear_entry_row(s, row);
}

void tell_wrong(Screen& s, const std::string& answer) {
    clear_entry_row(s, 22);
    show_entry_message(s, "NOT " + answer + " TRY AGAIN       ");
}

// A hex answer is right when its digits give the value and it has at most
// one leading zero more or fewer than the hex row shows.
bool hex_answer_right(const std::string& answer, double value) {
    // The expected text has whole bytes: 300 gives "012C", so "12C", "012C" and "0012C" pass.
    // Adding 1 to the answer's size avoids subtracting from an unsigned size.
    const std::string expected = expected_hex_text(value);
    if (answer.empty() || answer.size() + 1 < expected.size() || answer.size() > expected.size() + 1) return false;
    double n = 0;
    for (char c : answer) {
        if (hex_digit_value(c) < 0) return false;
        n = 16 * n + hex_digit_value(c);
    }
    return n == value;
}

// Compares the text exactly: for 5 only "0000 0101" is right, with its leading zeros and single
// blank.
bool nibble_answer_right(const std::string& answer, double value) { return answer == expected_nibble_text(value); }

// No value compares unequal to every number, so an answer with a comma is wrong. Leading zeros do
// no harm: "01024" counts as 1024.
bool decimal_answer_right(const std::string& answer, double value) { return whole_decimal(answer) == value; }

// Typed answers, asked again while empty and upper-cased, until one is right
// (by `right`, without its outer blanks) or "A" asks for the answer.
void ask_conversion(Screen& s, SelfTest& test, ConversionKind kind, double value,
                    bool (*right)(const std::string& answer, double value)) {
    // Counted once per question, while every answer below is recorded, wrong ones included.
    question_asked(test);
    for (;;) {
        const std::string answer = read_answer(s, 21, EntryColumn, TestAnswerWidth, {.blank_colour = White});
        // "A" is tested before the answer is judged, so it asks for the solution even in the hex
        // question; there the value 10 has to be typed as "0A".
        const Outcome outcome = answer == "A"                   ? Outcome::Shown
                                : right(trimmed(answer), value) ? Outcome::Right
                                                                : Outcome::Wrong;
        question_answered(s, test, {kind, answer, outcome});
        if (outcome != Outcome::Wrong) return;
        tell_wrong(s, answer);
    }
}

void ask_hex(Screen& s, SelfTest& test, double value) {
    clear_question_rows(s);
    print_at(s, 20, EntryColumn, "ENTER HEX VALUE THEN PRESS <ENTER>                ");
    ask_conversion(s, test, HexQuestion, value, hex_answer_right);
}

void ask_binary(Screen& s, SelfTest& test, double value) {
    clear_question_rows(s);
    print_at(s, 20, EntryColumn, "ENTER BINARY VALUE (IN NIBBLES) THEN PRESS <ENTER>");
    ask_conversion(s, test, BinaryQuestion, value, nibble_answer_right);
}

void ask_decimal(Screen& s, SelfTest& test, double value) {
    clear_question_rows(s);
    print_at(s, 20, EntryColumn, "ENTER DECIMAL VALUE THEN PRESS <ENTER>            ");
    ask_conversion(s, test, DecimalQuestion, value, decimal_answer_right);
}

// Asks two questions about one random value: hex from binary or the reverse, then decimal. Each
// row stays hidden until it is given or its question is finished, and the random value remains in
// the converter afterwards.
void conversion_self_test(Screen& s, ConverterScreen& cs) {
    ConverterState& converter = cs.converter;
    SelfTest test{.kinds = ConversionKinds};
    print_at(s, 18, 30, "      SELFTEST    ", Yellow);
    print_runs(s, 23, 30, {{"A", LightCyan}, {" <ENTER>", LightGrey}, {" FOR ANSWER", LightCyan}});
    set_colour(s, White);
    highlights_off(s, cs);
    // A unit value of 0.5 gives 32768. As long as it is below 1, the value fits in two bytes.
    converter.value = std::floor(random_unit(s) * 65536.0f);
    refresh_converter(s, converter.value, {Black, Black, Black});
    const ConverterRows rows = converter_rows(converter.value);
    // Read before it is flipped, so successive self-tests alternate between the two directions.
    const bool hex_from_binary = converter.next_is_hex_from_binary;
    converter.next_is_hex_from_binary = !converter.next_is_hex_from_binary;
    if (hex_from_binary) {
        write_binary_row(s, rows, White);
        ask_hex(s, test, converter.value);
        write_hex_rows(s, rows, White);
    } else {
        write_hex_rows(s, rows, White);
        ask_binary(s, test, converter.value);
        write_binary_row(s, rows, White);
    }
    // Puts the cursor in the decimal row for the redraw at the end.
    converter.row = DecimalRow;
    ask_decimal(s, test, converter.value);
    write_decimal_row(s, rows, converter.value, White);
    clear_question_rows(s);
    print_at(s, 23, EntryColumn, std::string(50, ' '), White);
    redraw_converter(s, cs);
    // The title began in column 30 with blanks, so clearing columns 31 to 47 removes all of it.
    print_at(s, 18, 31, std::string(17, ' '));
}

// ---- Keys ---------------------------------------------------------------------

// A key that edits the digit under the cursor: true when it was one.
bool edit_key(ConverterState& converter, const KeyPress& key) {
    // Upper-casing lets a to f work as hex digits. Extended keys and the null character are left
    // for cursor_key.
    const char c = key.upper();
    if (key.is_extended() || c == '\0') return false;
    if (hex_digit_value(c) >= 0 || c == ' ') {
        // A digit that the row cannot hold is not stored, yet the cursor still moves right: 7 in
        // the binary row skips a bit. A blank writes 0 and moves on.
        const bool accepted = converter.row == BinaryRow ? (c == '0' || c == '1')
                              : converter.row == DecimalRow ? (c >= '0' && c <= '9')
                                                     : true;
        if (accepted || c == ' ') edit_digit(converter, c);
        move_place(converter, -1);
        return true;
    }
    if (c == '\b') {
        edit_digit(converter, c);
        // Clears the digit and moves left, against the typing direction. The + and - keys below
        // leave the cursor where it is.
        move_place(converter, +1);
        return true;
    }
    if (c == '+' || c == '-') {
        edit_digit(converter, c);
        return true;
    }
    return false;
}

// Up and Down stop at the first and last row without wrapping. Home goes to the leftmost place,
// which has the highest number, and End to place 0.
bool cursor_key(ConverterState& converter, const KeyPress& key) {
    if (key == KeyLeft) move_place(converter, +1);
    else if (key == KeyRight) move_place(converter, -1);
    else if (key == KeyUp) converter.row = std::max(converter.row - 1, 0);
    else if (key == KeyDown) converter.row = std::min(converter.row + 1, RowCount - 1);
    else if (key == KeyHome) converter.place[converter.row] = LastPlace[converter.row];
    else if (key == KeyEnd) converter.place[converter.row] = 0;
    else if (key == KeyPageUp) converter.row = BinaryRow;
    else if (key == KeyPageDown) converter.row = DecimalRow;
    else return false;
    return true;
}

}  // namespace

// A comma goes in wherever the digits still to come are a multiple of three: in 1024 that is after
// the 1, with three left. Negative values count as 0 and fractions are dropped.
std::string grouped_digits(double value) {
    const std::string digits = whole_number_digits(std::floor(std::max(value, 0.0)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Every byte takes nine columns in the binary, nibble and byte rows. For 300 the first two bytes
// stay blank, the binary row ends in "00000001 00101100", hex is "    012C" and the width is 16.
ConverterRows converter_rows(double value) {
    const std::uint32_t n = whole_value(value);
    const int blanks = blank_bytes(n);
    ConverterRows rows;
    // The start columns 23, 25 and 26 must match those used when the rows are printed. The strings
    // keep their full width, so blanks overwrite the digits of a longer earlier value.
    rows.binary.assign(LastColumn - 23 + 1, ' ');
    rows.nibbles.assign(LastColumn - 25 + 1, ' ');
    rows.bytes.assign(LastColumn - 26 + 1, ' ');
    rows.hex.assign(8, ' ');
    for (int k = blanks; k < 4; ++k) {
        const int byte = byte_of(n, k);
        for (int i = 0; i < 8; ++i) rows.binary[static_cast<std::size_t>(9 * k + i)] = (byte >> (7 - i)) & 1 ? '1' : '0';
        const char high = HexDigits[byte >> 4], low = HexDigits[byte & 15];
        rows.nibbles[static_cast<std::size_t>(9 * k)] = high;
        rows.nibbles[static_cast<std::size_t>(9 * k + 4)] = low;
        rows.bytes[static_cast<std::size_t>(9 * k)] = high;
        rows.bytes[static_cast<std::size_t>(9 * k + 1)] = low;
        rows.hex[static_cast<std::size_t>(2 * k)] = high;
        rows.hex[static_cast<std::size_t>(2 * k + 1)] = low;
    }
    rows.decimal = fit_right(grouped_digits(n), 16);
    rows.bit_width = 8 * (4 - blanks);
    return rows;
}

std::string expected_hex_text(double value) { return trimmed(converter_rows(value).hex); }

std::string expected_nibble_text(double value) {
    const std::uint32_t n = whole_value(value);
    std::string text;
    for (int k = blank_bytes(n); k < 4; ++k) {
        const int byte = byte_of(n, k);
        for (int i = 0; i < 8; ++i) {
            text += (byte >> (7 - i)) & 1 ? '1' : '0';
            // A blank follows each nibble; trimming removes the one after the last.
            if (i == 3 || i == 7) text += ' ';
        }
    }
    return trimmed(text);
}

void run_converter(Screen& s, LogicLesson& lesson) {
    ConverterScreen cs{lesson.converter, {}, {}};
    ConverterState& converter = cs.converter;
    draw_converter_screen(s);
    redraw_converter(s, cs);
    for (;;) {
        const KeyPress key = wait_key(s);
        // Neither M nor S is a hex digit, so testing them before edit_key takes no digit away. The
        // loop has no break or return; leaving goes through exit_to_main_menu.
        if (key.upper() == 'M') exit_to_main_menu(s);
        highlights_off(s, cs);
        if (key.upper() == 'S') {
            conversion_self_test(s, cs);
        } else if (key == KeyEnter) {
            value_entry(s, converter);
        } else if (!edit_key(converter, key)) {
            // The result is not needed: an unknown key changes nothing, and the redraw below puts
            // the highlights back in any case.
            cursor_key(converter, key);
        }
        redraw_converter(s, cs);
    }
}

}  // namespace vlab
