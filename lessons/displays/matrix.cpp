/*
 * Shows a typed character as two dot matrices, one looked up and one read off the screen. The
 * pattern file is loaded beforehand into a table indexed by character code, along with a record of
 * the lines that were skipped. For each key the character is printed, its pixels are read back
 * from that text cell to fill the large matrix, and the table entry fills the small one. Printing
 * must come before reading, as the screen itself is the source of the glyph.
 */
#include "matrix.h"

#include <algorithm>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/screen/textfile.h"
#include "segments.h"

namespace vlab {

namespace {

constexpr int NoteRow = 24;
constexpr int NoteColumn = 4;
// Starting at column 4, 76 characters end at column 79.
constexpr std::size_t NoteWidth = 76;
constexpr int ReadRow = 20;
// The character lands here because its line starts at column 31 with a text of 19 characters; a
// change to that text or its start must change this column too.
constexpr int ReadColumn = 50;
constexpr const char* NoPatternText =
    " 5 x 7 MATRIX NOT YET AVAILABLE - THIS IS YOUR CHALLENGE (SEE ZAM TEXT)!";

std::string without_trailing_blanks(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

void draw_matrix_screen(Screen& s) {
    clear_work_area(s);
    print_at(s, 2, 23, "MATRIXED DISPLAYS - BASIC PRINCIPLE", LightCyan);
    print_runs(s, 4, 12, {{"MENU - PRESS <ENTER> ", Yellow}, {"(ALL OTHER KEYS ARE FOR THE DISPLAY)", LightCyan}});
    print_at(s, 7, 19, "5 x 7 MATRIX", LightGreen);
    print_at(s, 7, 49, "8 x 14 MATRIX", LightGreen);
    print_at(s, 17, 16, "THE 5 x 7 IS TYPICAL FOR ALPHANUMERIC LCD DISPLAYS", LightGreen);
    print_at(s, 18, 15, "THE 8 x 14 IS BEING 'READ' FROM YOUR COMPUTER SCREEN", LightGreen);
}

// Every one of the 8 x 14 dots from the glyph's rows.
void draw_large_matrix(Screen& s, const std::array<std::uint8_t, 14>& rows) {
    for (int i = 0; i < 14; ++i)
        for (int j = 0; j < 8; ++j) {
            // Bit 7 is the leftmost dot, matching the order in which read_cell_rows packs a row.
            const bool lit = (rows[static_cast<std::size_t>(i)] >> (7 - j)) & 1;
            fill_box(s, 410 + 8 * j, 105 + 8 * i, 414 + 8 * j, 109 + 8 * i, lit ? White : Black);
        }
}

// All 35 dots, each lit only by a "1", so a pattern never leaves dots of
// an earlier one standing.
void draw_small_matrix(Screen& s, const std::string& pattern) {
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 5; ++j) {
            const auto k = static_cast<std::size_t>(5 * i + j);
            // The dot in row 2, column 3 is character 13 of the pattern. The length test lets an
            // empty pattern through, which turns the whole matrix dark.
            const bool lit = k < pattern.size() && pattern[k] == '1';
            fill_box(s, 162 + 12 * j, 120 + 10 * i, 168 + 12 * j, 126 + 10 * i, lit ? White : Black);
        }
}

void show_matrix_character(Screen& s, const MatrixPatterns& matrix, char k) {
    // The cast keeps the index within 0 to 255 where char is signed and codes above 127 would be
    // negative.
    const std::string& pattern = matrix.patterns[static_cast<unsigned char>(k)];
    print_runs(s, ReadRow, 31, {{"TURN-ON MATRIX FOR ", LightCyan}, {std::string(1, k), White}});
    draw_large_matrix(s, read_cell_rows(s, ReadRow, ReadColumn));
    draw_small_matrix(s, pattern);
    // Printing the same text in black wipes a notice left by an earlier character.
    print_at(s, 22, 4, NoPatternText, pattern.empty() ? Yellow : Black);
}

}  // namespace

bool is_pattern_line(const std::string& line) {
    // The length is 37: character, separator and 35 dots. Neither of the first two is checked, so
    // a blank can have a pattern as well.
    if (line.size() != 2 + MatrixDots) return false;
    for (std::size_t i = 2; i < line.size(); ++i)
        if (line[i] != '0' && line[i] != '1') return false;
    return true;
}

void load_matrix_patterns(Screen& s, MatrixPatterns& matrix) {
    TextFile file;
    if (!open_text_file(s, file, MatrixFile)) {
        matrix.file_missing = true;
        return;
    }
    std::string line;
    for (int n = 1; read_line(file, line); ++n) {
        // Blanks after the dots would fail the exact length test. An empty line fails it too and
        // counts as skipped.
        line = without_trailing_blanks(line);
        if (!is_pattern_line(line)) {
            // The array holds just the first few numbers, while the count below goes on past its
            // end.
            if (matrix.skipped_lines < NamedSkippedLines)
                matrix.skipped_line_numbers[static_cast<std::size_t>(matrix.skipped_lines)] = n;
            ++matrix.skipped_lines;
            continue;
        }
        matrix.patterns[static_cast<unsigned char>(line[0])] = line.substr(2);
    }
    close_files(file);
}

std::string matrix_file_note(const MatrixPatterns& matrix) {
    const std::string file = MatrixFile;
    if (matrix.file_missing) return file + " IS MISSING: NO 5 x 7 PATTERNS TO SHOW";
    if (matrix.skipped_lines == 0) return {};
    // The first skipped line's number always shows, then as many of the next
    // named ones as fit the row, the rest counted; the reason only when it fits.
    const int named = std::min(matrix.skipped_lines, NamedSkippedLines);
    std::string note;
    for (int shown = named; shown >= 1; --shown) {
        note = file + (shown == 1 ? " LINE " : " LINES ");
        for (int i = 0; i < shown; ++i)
            note += (i > 0 ? "," : "") + std::to_string(matrix.skipped_line_numbers[static_cast<std::size_t>(i)]);
        if (matrix.skipped_lines > shown) note += " +" + std::to_string(matrix.skipped_lines - shown) + " MORE";
        note += " SKIPPED";
        if (note.size() <= NoteWidth) break;
    }
    const std::string reason = ": NEEDS CHARACTER, SEPARATOR, 35 OF 0/1";
    return note.size() + reason.size() <= NoteWidth ? note + reason : note;
}

std::array<std::uint8_t, 14> read_cell_rows(const Screen& s, int row, int column) {
    std::array<std::uint8_t, 14> rows{};
    const int x0 = (column - 1) * CellWidth;
    const int y0 = (row - 1) * CellHeight;
    for (int i = 0; i < CellHeight; ++i) {
        int bits = 0;
        for (int j = 0; j < CellWidth; ++j)
            if (colour_number(pixel_at(s, x0 + j, y0 + i).value_or(Black)) & 1) bits |= 1 << (7 - j);
        rows[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits);
    }
    return rows;
}

void run_matrix_displays(Screen& s, const MatrixPatterns& matrix) {
    draw_matrix_screen(s);
    // Drawing the screen clears the work area, so the note has to follow it; row 24 is then left
    // alone by the character display, which prints in rows 20 and 22.
    if (const std::string note = matrix_file_note(matrix); !note.empty())
        print_at(s, NoteRow, NoteColumn, note, LightRed);
    show_matrix_character(s, matrix, '8');
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.empty() || key == KeyEnter) return;
        // Extended keys carry no character to show, so they leave the display as it is.
        if (key.is_extended()) continue;
        show_matrix_character(s, matrix, shown_character(key.character()));
    }
}

}  // namespace vlab
