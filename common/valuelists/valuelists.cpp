/*
 * Loads the value lists from pairs of text files and steps an index through them. For each list
 * the whole label file is read and checked for form first; then the value file is read, and each
 * value must agree with the label on the same line before the entry is stored. A failing step
 * returns its message in an optional, which is passed up unchanged, and an empty optional means
 * success. The two ListForm constants carry the files, sizes and wording that differ between
 * resistors and capacitors, while a label function passed alongside shapes the stored text.
 */
#include "valuelists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <vector>

#include "../numtext/numtext.h"
#include "../screen/cp437.h"
#include "../screen/textfile.h"
#include "datafile_advice.h"

namespace vlab {

namespace {

constexpr std::size_t LabelLength = 12;
// Counted from 1, so the code finds the unit at index UnitColumn - 1, which is 5.
constexpr std::size_t UnitColumn = 6;  // the unit starts at this character of a label

struct UnitWord {
    std::string_view word;
    double factor;  // to ohms or picofarads
};

// Spelled out by character because the micro sign is a code page 437 byte; the closing zero is
// needed, as the string_view made from it in CapacitorUnits takes its length from there.
constexpr char MicroFarad[] = {cp437::MicroSign, 'F', '\0'};
constexpr UnitWord ResistorUnits[] = {{"ohms", 1}, {"kilohms", 1e3}, {"Megohms", 1e6}, {"Gigohms", 1e9}};
constexpr UnitWord CapacitorUnits[] = {{"pF", 1}, {"nF", 1e3}, {MicroFarad, 1e6}};

// The line form of one list: its files, its size and how its labels look.
struct ListForm {
    const char* label_file;
    const char* value_file;
    int entries;
    std::size_t number_field;  // characters 1..number_field hold the number
    std::size_t number_length; // at most this many characters of it
    std::span<const UnitWord> units;
    const char* label_example;
    const char* label_rule;
    const char* label_kind;  // "resistor labels"
    const char* value_kind;  // "resistances in ohms"
    const char* quantity;    // "a resistance in ohms"
    const char* value_unit;  // "ohms"
};

constexpr ListForm ResistorForm{
    "VLABRES1", "VLABRES2", ResistorEntries, 5, 3, ResistorUnits, "4.7  kilohms",
    "a number of at most 3 characters in columns 1 to 5, then ohms, kilohms, Megohms or Gigohms from "
    "column 6, at most 12 characters",
    "resistor labels", "resistances in ohms", "a resistance in ohms", "ohms"};

constexpr ListForm CapacitorForm{
    "VLABCAP1", "VLABCAP2", CapacitorEntries, 4, 4, CapacitorUnits, "4.7  nF",
    "a number of at most 4 characters in columns 1 to 4, a blank, then pF, nF or the micro sign and F "
    "from column 6, at most 12 characters",
    "capacitor labels", "capacitances in picofarads", "a capacitance in picofarads", "picofarads"};

// A damaged line quoted in a message: kept short so the message fits the screen.
std::string quoted_text(const std::string& line) {
    constexpr std::size_t Longest = 40;
    if (line.size() <= Longest) return "\"" + line + "\"";
    return "\"" + line.substr(0, Longest) + "...\"";
}

std::string line_fault(Screen& s, const char* file, int line_number, const std::string& expected,
                       const std::string& found) {
    return std::string(file) + " line " + std::to_string(line_number) + ": expected " + expected + ", found " +
           found + "." + data_file_advice(s);
}

// The largest value the lessons can compute with (single precision), for
// the message about a value beyond it: "3.4e+38".
std::string largest_value_text() {
    // "3.4e+38" takes 7 characters and the closing zero, well within the 16.
    char text[16];
    std::snprintf(text, sizeof text, "%.2g", static_cast<double>(std::numeric_limits<float>::max()));
    return text;
}

// Reads exactly `count` lines, each with its leading blanks dropped.
std::optional<std::string> read_list_lines(Screen& s, const char* file_name, int count, const char* kind,
                                           std::vector<std::string>& lines) {
    TextFile file;
    if (!open_text_file(s, file, file_name))
        return std::string(file_name) + " is missing or cannot be opened: expected the file of " +
               std::to_string(count) + " " + kind + " beside the program." + data_file_advice(s);
    lines.clear();
    std::string line;
    for (int n = 1; n <= count; ++n) {
        // Reading stops after `count` lines, so text beyond them is not looked at; a file that
        // ends early is reported at the first line it lacks.
        if (!read_line(file, line)) {
            close_files(file);
            return line_fault(s, file_name, n, std::to_string(count) + " lines of " + kind,
                              "the end of the file after " + std::to_string(n - 1) + " lines");
        }
        // A line of blanks only makes find_first_not_of return npos; min turns that into the
        // line's length, and the line becomes empty.
        line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
        lines.push_back(line);
    }
    close_files(file);
    return std::nullopt;
}

// Takes digits with at most one point, which may stand first or last: "4.7", "47" and ".5" pass,
// while "", ".", "-1" and "1e3" fail. Signs, exponents and blanks are refused.
bool is_plain_number(std::string_view text) {
    int digits = 0, points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    return digits > 0 && points <= 1;
}

// The number part of a well-formed label (characters 1 .. up to the first blank).
std::string_view label_number(std::string_view line) { return line.substr(0, line.find(' ')); }

// The unit word of a well-formed label, or nullptr when the line breaks the form.
const UnitWord* label_unit(std::string_view line, const ListForm& form) {
    // The lower limit guarantees a character at index 5, which the substr below and the short
    // label forms read without a check of their own.
    if (line.size() > LabelLength || line.size() < UnitColumn) return nullptr;
    const std::string_view number = label_number(line);
    // A line with no blank counts as all number here; being at least 6 characters long, it fails
    // the length limit of 3 or 4.
    if (number.size() > form.number_length || !is_plain_number(number)) return nullptr;
    // The columns between number and unit must be blank. In "4.7  kilohms" the number takes 3
    // characters, so the 2 from index 3 are tested. The subtraction cannot go below zero, because
    // the number has at most 4 characters by now.
    if (line.substr(number.size(), UnitColumn - 1 - number.size()).find_first_not_of(' ') != std::string_view::npos)
        return nullptr;
    std::string_view unit = line.substr(UnitColumn - 1);
    // With nothing but blanks, npos + 1 wraps to 0 and the unit is empty, which matches no word in
    // the tables.
    unit = unit.substr(0, unit.find_last_not_of(' ') + 1);  // trailing blanks are harmless
    for (const UnitWord& u : form.units)
        if (unit == u.word) return &u;
    return nullptr;
}

// Whether a label and a value name the same quantity: the value rounds to the
// label's number in its last place.
bool label_names_value(std::string_view line, const UnitWord& unit, float value) {
    // For "4.7  kilohms" there is 1 decimal place, so `shown` is about 4700 and `half_place` is
    // 0.5 * 0.1 * 1000 = 50: values from 4650 to 4750 ohms agree with the label. A label without a
    // point, such as "47   ohms", has 0 places and allows 0.5 ohm either way. Both limits are
    // widened by a millionth of the half place.
    const std::string_view number = label_number(line);
    const std::size_t point = number.find('.');
    const int places = point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
    const double shown = static_cast<double>(text_value(number)) * unit.factor;
    const double half_place = 0.5 * std::pow(10.0, -places) * unit.factor;
    return std::fabs(static_cast<double>(value) - shown) <= half_place * (1 + 1e-6);
}

std::string trimmed_right(std::string_view text) {
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// The line must have passed label_unit, since index 5 is read unchecked. The short form joins the
// number to the unit's first letter: "4.7  kilohms" gives "4.7k". Plain ohms have no prefix, so
// their 'o' becomes a blank. A number of at most 3 characters plus the prefix fits the 4 places.
std::string resistor_label(const std::string& line, LabelForm form) {
    if (form == LabelForm::Full) return fit_left(line, static_cast<int>(LabelLength));
    const char prefix = line[UnitColumn - 1] == 'o' ? ' ' : line[UnitColumn - 1];
    return fit_left(trimmed_right(std::string_view(line).substr(0, 5)) + prefix, 4);
}

// Needs a line that passed label_unit, as above. The short form keeps the unit's first letter
// without the F, so "4.7  nF" gives "4.7n" fitted to 6 places; the full form is the line as read,
// not fitted to a width.
std::string capacitor_label(const std::string& line, LabelForm form) {
    if (form == LabelForm::Full) return line;
    return fit_left(trimmed_right(std::string_view(line).substr(0, 4)) + line[UnitColumn - 1], 6);
}

// Reads one list's label file and value file into entries 1..form.entries.
std::optional<std::string> load_list(Screen& s, const ListForm& form, std::span<ValueEntry> entries,
                                     std::string (*label_of)(const std::string&, LabelForm), LabelForm labels) {
    std::vector<std::string> label_lines, value_lines;
    if (auto fault = read_list_lines(s, form.label_file, form.entries, form.label_kind, label_lines)) return fault;
    // These point into the constant unit tables, one for each label line in order, so that the
    // value check below need not parse the unit again.
    std::vector<const UnitWord*> units;
    for (int n = 1; n <= form.entries; ++n) {
        const std::string& line = label_lines[static_cast<std::size_t>(n - 1)];
        const UnitWord* unit = label_unit(line, form);
        if (!unit)
            return line_fault(s, form.label_file, n,
                              std::string("a label such as \"") + form.label_example + "\" (" + form.label_rule + ")",
                              quoted_text(line));
        units.push_back(unit);
    }
    // Opened only after every label has passed, so a bad label is reported ahead of a missing
    // value file.
    if (auto fault = read_list_lines(s, form.value_file, form.entries, form.value_kind, value_lines)) return fault;
    for (int n = 1; n <= form.entries; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const float value = text_value(value_lines[i]);
        // A number too large for single precision reads as infinity.
        if (std::isinf(value) && value > 0)
            return line_fault(s, form.value_file, n,
                              std::string(form.quantity) + " no larger than about " + largest_value_text() +
                                  " (the largest number the lessons compute with)",
                              quoted_text(value_lines[i]));
        // Positive infinity was reported above; this catches zero, negative values, negative
        // infinity and not-a-number. Asking for the good case and negating it matters, because a
        // not-a-number fails every ordered comparison.
        if (!(std::isfinite(value) && value > 0))
            return line_fault(s, form.value_file, n, std::string(form.quantity) + " greater than 0",
                              quoted_text(value_lines[i]));
        if (!label_names_value(label_lines[i], *units[i], value))
            return line_fault(s, form.value_file, n,
                              std::string("the ") + form.value_unit + " of the label " + quoted_text(label_lines[i]) +
                                  " on line " + std::to_string(n) + " of " + form.label_file,
                              quoted_text(value_lines[i]));
        entries[static_cast<std::size_t>(n)] = {value, label_of(label_lines[i], labels)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> load_value_lists(Screen& s, ResistorList& resistors, LabelForm resistor_labels,
                                            CapacitorList* capacitors, LabelForm capacitor_labels) {
    // A capacitor fault returns before the resistor files are opened, leaving the resistor list
    // unchanged.
    if (capacitors)
        if (auto fault = load_list(s, CapacitorForm, capacitors->entries, capacitor_label, capacitor_labels))
            return fault;
    return load_list(s, ResistorForm, resistors.entries, resistor_label, resistor_labels);
}

void load_value_lists_or_stop(Screen& s, ResistorList& resistors, LabelForm resistor_labels,
                              CapacitorList* capacitors, LabelForm capacitor_labels) {
    if (auto fault = load_value_lists(s, resistors, resistor_labels, capacitors, capacitor_labels))
        stop_program(s, *fault);
}

int step_list_index(int index, const KeyPress& key, ListKind list) {
    const int top = list == ListKind::Resistor ? ResistorEntries : CapacitorEntries;
    // As many entries as the series has values in a decade, so this many steps on is ten times the
    // value.
    const int decade = list == ListKind::Resistor ? 24 : 6;
    int step = 0;
    if (key.character() == '+') step = 1;
    else if (key.character() == '-') step = -1;
    else if (key.character() == '*') step = decade;
    else if (key.character() == '/') step = -decade;
    else return index;
    // A step past an end stops at that end: resistor 200 with '*' would be 224 and becomes 217,
    // and 5 with '/' becomes 1. The sum is made in long long so that it cannot overflow an int
    // before it is clamped.
    return static_cast<int>(std::clamp(static_cast<long long>(index) + step, 1LL, static_cast<long long>(top)));
}

}  // namespace vlab
