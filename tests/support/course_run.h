// Test helpers: run a course program headless in a temporary course
// directory and look at what the student would see.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/screen/screen.h"
#include "common/screen/textread.h"
#include "programs/registry.h"

namespace vlab {
// Test failures name colours: "Yellow", not a byte.
inline std::ostream& operator<<(std::ostream& os, Colour c) { return os << colour_name(c); }
}  // namespace vlab

namespace vlab::test {

struct CourseRun {
    std::unique_ptr<Screen> screen;
    std::string started;  // the program it started, if any
    int exit_status = 0;  // non-zero when it stopped over a fault
};

// Runs a program by name with a key script (the tokens of vlab-run --keys)
// in a fresh copy of the course's data files, with a VLABPATH.TXT whose
// first line is `topic_line` (no file at all for std::nullopt).
CourseRun run_course_program(const std::string& program, const std::string& keys,
                             const std::optional<std::string>& topic_line = std::string("0"),
                             std::uint64_t seed = 1);

// `length` cells of text from (row, column), code page 437; '\0' marks a
// cell that shows no character.
inline std::string text_at(const Screen& s, int row, int column, int length) {
    return read_text(s, row, column, length);
}
// The one colour a text cell is lit in (its pixels other than Black);
// nothing for a blank cell or one lit in several colours.
inline std::optional<Colour> ink_colour(const Screen& s, int row, int column) {
    std::optional<Colour> ink;
    for (int y = (row - 1) * CellHeight; y < row * CellHeight; ++y)
        for (int x = (column - 1) * CellWidth; x < column * CellWidth; ++x) {
            const Colour p = *pixel_at(s, x, y);
            if (p == Black || p == ink) continue;
            if (ink) return std::nullopt;
            ink = p;
        }
    return ink;
}

// Whether every pixel of a text cell is Black (the background).
inline bool blank_cell(const Screen& s, int row, int column) {
    for (int y = (row - 1) * CellHeight; y < row * CellHeight; ++y)
        for (int x = (column - 1) * CellWidth; x < column * CellWidth; ++x)
            if (pixel_at(s, x, y) != Black) return false;
    return true;
}

// Whether two screens show the same picture: every pixel and the background.
inline bool same_pixels(const Screen& a, const Screen& b) {
    return a.pixels == b.pixels && a.background == b.background;
}

// `token` `times` times over, as a key script.
inline std::string repeated(const std::string& token, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += token + " ";
    return keys;
}

// The six-item topic menus: items 0..2 down the left column from row 4,
// 3..5 down the right column.
inline int menu_item_row(int item) { return 4 + item % 3; }
inline int menu_item_column(int item) { return item < 3 ? 4 : 43; }
// The highlight inverts from one pixel left of the item's first character:
// that pixel, half-way down the row, turns from 0 to 15.
inline bool menu_item_highlighted(const Screen& s, int item) {
    return pixel_at(s, (menu_item_column(item) - 1) * CellWidth - 1, (menu_item_row(item) - 1) * CellHeight + 7) ==
           White;
}

// A whole row as read back, trailing blanks trimmed (code page 437 bytes).
std::string row_text(const Screen& s, int row);

// A seeded stream of `count` random key tokens drawn from `alphabet` tokens
// separated by blanks, for monkey runs.
std::string random_keys(std::uint64_t seed, int count, const std::string& alphabet);

// The course directory of the build (programs and data files).
std::string course_directory();

// Going through the course map's topics (vlab_add_topic).

// Every key the course knows, as key tokens: letters, digits, signs, named
// keys, typed texts and short waits (what scripts/soak.sh draws from too).
extern const char* const CourseKeys;
// CourseKeys without the keys that leave `topic`: random keys from it keep
// a run inside the topic.
std::string keys_inside(const CourseTopic& topic);
// The hand-over file's first line a run of `topic` has: its topic line, or
// "0" for a topic that takes none.
std::string topic_line_of(const CourseTopic& topic);
// Runs `topic`'s program from its start into the topic, then `keys`.
CourseRun run_in_topic(const CourseTopic& topic, const std::string& keys, std::uint64_t seed = 1);

// The texts of the highlighted (inverted) stretches of text cells in rows
// `first_row` to `last_row`, one a stretch, blanks trimmed: the selected row
// of a menu. A cell counts as highlighted when it shows no Black and some
// White between its first and last pixel rows.
std::vector<std::string> highlighted_texts(const Screen& s, int first_row, int last_row);

}  // namespace vlab::test
