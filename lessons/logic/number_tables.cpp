/*
 * Reads three text files of 256 lines into the decimal, binary and hex tables, checks them as it
 * goes, and shows them as pages the student leafs through. Loading comes first, because the pages
 * print the stored strings as they are and rely on the widths checked and the padding added there.
 * A fault travels back as a message, an empty optional meaning success, and the run stops on it
 * before the header or a page is drawn.
 */
#include "number_tables.h"

#include <array>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/textfile.h"
#include "../../common/valuelists/datafile_advice.h"

namespace vlab {

namespace {

constexpr int TableValues = 256;
// Four columns of 22 lines. Three pages give 264 places for 256 values, so the tables need 264
// entries and the last eight are padding.
constexpr int ValuesPerPage = 88;
constexpr int LinesPerPage = 22;
constexpr int Pages = 3;
// Four column groups from column 5 must end before the frame's column 80:
// one group (the decimal entry, binary text, a blank, hex text, two
// blanks) at most 18.
constexpr int WidestGroup = 18;

struct TableFile {
    const char* name;
    const char* kind;  // what line k holds, for messages
    // Also selects the decimal file's own check: base 10 limits a line to three characters.
    int base;
};
constexpr TableFile BinaryFile{"VLABBIN2", "the binary digits of", 2};
constexpr TableFile HexFile{"VLABHEX1", "the hex digits of", 16};
constexpr TableFile DecimalFile{"VLABDEC1", "the decimal digits (at most 3) of", 10};

int digit_in_base(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    // A digit too large for the base counts as no digit: 'A' gives 10, valid in base 16 but -1 in
    // base 10.
    return d < base ? d : -1;
}

// The value a table line names; blanks between the digits are allowed
// (nibble groups), any other character breaks the line.
std::optional<int> line_value(const std::string& line, int base) {
    int value = 0, digits = 0;
    for (char c : line) {
        if (c == ' ') continue;
        const int d = digit_in_base(c, base);
        // Testing the value before it grows keeps it from overflowing on a long line: it is at
        // most 256 here, so at most 256 * 16 + 15 = 4111 after the step.
        if (d < 0 || value > TableValues) return std::nullopt;
        value = value * base + d;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

std::string quoted_line(const std::string& line) {
    constexpr std::size_t Longest = 24;
    return "\"" + (line.size() <= Longest ? line : line.substr(0, Longest) + "...") + "\"";
}

std::string line_fault(Screen& s, const TableFile& file, int k, const std::string& expected,
                       const std::string& found) {
    return std::string(file.name) + " line " + std::to_string(k + 1) + ": expected " + expected + ", found " + found +
           "." + data_file_advice(s);
}

// Lines 0..255 of one file into `entries`; each must name its own value
// and, where `same_length`, be as long as the first line.
std::optional<std::string> read_table_file(Screen& s, const TableFile& file, bool same_length,
                                           std::array<std::string, NumberTableEntries>& entries) {
    TextFile text;
    if (!open_text_file(s, text, file.name))
        return std::string(file.name) + " is missing or cannot be opened: expected " + std::to_string(TableValues) +
               " lines beside the program, line k holding " + file.kind + " k." + data_file_advice(s);
    std::string line;
    for (int k = 0; k < TableValues; ++k) {
        const std::string expected = std::string(file.kind) + " " + std::to_string(k);
        if (!read_line(text, line)) {
            close_files(text);
            return line_fault(s, file, k, expected,
                              "the end of the file after " + std::to_string(k) + " lines");
        }
        const std::optional<int> value = line_value(line, file.base);
        const bool length_ok = !same_length || k == 0 || line.size() == entries[0].size();
        // An unreadable line gives an empty optional, which differs from every k, so it takes the
        // same path as a wrong value.
        if (value != k || !length_ok || (file.base == 10 && line.size() > 3)) {
            close_files(text);
            const std::string form = same_length && k > 0 ? " in " + std::to_string(entries[0].size()) +
                                                                 " characters like line 1"
                                                          : "";
            return line_fault(s, file, k, expected + form, quoted_line(line));
        }
        // The text is kept with its blanks, as these count towards the printed width. A later
        // fault leaves the entries up to here overwritten.
        entries[static_cast<std::size_t>(k)] = line;
    }
    close_files(text);
    return std::nullopt;
}

void draw_header(Screen& s) {
    print_runs(s, 2, 11, {{"DECIMAL, BINARY, HEXADECIMAL TABLE PAGE ", LightGreen}, {"  NEXT ", LightGreen},
                          {"<BAR>", Yellow}});
    print_runs(s, 2, 67, {{"MENU ", LightCyan}, {"<M>", Yellow}});
}

void show_page(Screen& s, const NumberTables& t, int page) {
    // The header's first text ends at column 50, so the page number falls on the first of the two
    // blanks before NEXT.
    print_at(s, 2, 51, std::to_string(page), Yellow);
    const int first = ValuesPerPage * (page - 1);
    for (int i = 0; i < LinesPerPage; ++i) {
        move_text_cursor(s, i + 3, 5);
        for (int column = 0; column < 4; ++column) {
            // Values run down a column, then on to the next. Page 3 starts at 176, and its last
            // place is 176 + 21 + 66 = 263.
            const auto k = static_cast<std::size_t>(first + i + LinesPerPage * column);
            print_runs_inline(s, {{t.decimal[k], White}, {t.binary[k] + " ", Yellow}, {t.hex[k] + "  ", LightCyan}});
        }
    }
}

}  // namespace

std::optional<std::string> load_number_tables(Screen& s, NumberTables& tables) {
    if (auto fault = read_table_file(s, BinaryFile, true, tables.binary)) return fault;
    if (auto fault = read_table_file(s, HexFile, true, tables.hex)) return fault;
    if (auto fault = read_table_file(s, DecimalFile, false, tables.decimal)) return fault;
    // The 4 is the decimal entry after padding. Nibble-grouped binary of 9 characters with 2 of
    // hex gives 4 + 9 + 1 + 2 + 2 = 18, just within the limit.
    const auto group = 4 + tables.binary[0].size() + 1 + tables.hex[0].size() + 2;
    if (group > WidestGroup)
        return std::string(BinaryFile.name) + " and " + HexFile.name + ": expected a binary and a hex text of at most " +
               std::to_string(WidestGroup - 7) + " characters together, found " +
               std::to_string(group - 7) + "." + data_file_advice(s);
    for (int k = 0; k < TableValues; ++k) {
        auto& d = tables.decimal[static_cast<std::size_t>(k)];
        // Gives each decimal the same four cells, "7" becoming "  7 ", so the columns line up.
        d = fit_right("   " + d, 3) + " ";
    }
    for (int k = TableValues; k < NumberTableEntries; ++k) {
        // Blanks wipe what page 2 left in the last column, since a page is drawn without clearing.
        tables.decimal[static_cast<std::size_t>(k)] = std::string(18, ' ');
        tables.binary[static_cast<std::size_t>(k)].clear();
        tables.hex[static_cast<std::size_t>(k)].clear();
    }
    return std::nullopt;
}

void run_number_tables(Screen& s, LogicLesson& lesson) {
    set_colour(s, White);
    show_setup_notice(s);
    if (auto fault = load_number_tables(s, lesson.tables)) stop_program(s, *fault);
    draw_header(s);
    // Goes 1, 2, 3 and back to 1; a key other than M turns the page, not just the bar.
    for (int page = 1;; page = page % Pages + 1) {
        show_page(s, lesson.tables, page);
        if (wait_key(s).upper() == 'M') exit_to_main_menu(s);
    }
}

}  // namespace vlab
