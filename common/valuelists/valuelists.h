// The preferred-value lists of resistors and capacitors, read at start-up
// from VLABRES1 / VLABRES2 (labels / ohms) and VLABCAP1 / VLABCAP2 (labels /
// picofarads) among the course files, and the stepping of a list index.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "../screen/screen.h"

namespace vlab {

constexpr int ResistorEntries = 217;
constexpr int CapacitorEntries = 55;

struct ValueEntry {
    float value = 0;
    std::string label;
};

// Entries 1..217; entry 0 is value 0 with an empty label and is never loaded.
struct ResistorList {
    std::array<ValueEntry, ResistorEntries + 1> entries{};
};
// Entries 1..55; entry 0 likewise.
struct CapacitorList {
    std::array<ValueEntry, CapacitorEntries + 1> entries{};
};

// Full labels: VLABA001, VLABK001. Short labels: VLABD001, VLABG001.
enum class LabelForm { Full, Short };

// Reads the resistor files and, when `capacitors` is given, the capacitor
// files (in the order VLABCAP1, VLABCAP2, VLABRES1, VLABRES2). On a missing,
// short or damaged file the result is a plain message naming the file, the
// line and what was expected; the lists are then not to be used.
std::optional<std::string> load_value_lists(Screen& s, ResistorList& resistors, LabelForm resistor_labels,
                                            CapacitorList* capacitors = nullptr,
                                            LabelForm capacitor_labels = LabelForm::Full);
// load_value_lists for a lesson's start-up: on failure the program stops
// with the message (stop_program), so no lesson ever draws from a bad list.
void load_value_lists_or_stop(Screen& s, ResistorList& resistors, LabelForm resistor_labels,
                              CapacitorList* capacitors = nullptr, LabelForm capacitor_labels = LabelForm::Full);

enum class ListKind { Resistor, Capacitor };
// "+" +1, "-" -1, "*" ten times (+24 resistors, +6 capacitors), "/" a tenth;
// the result held within 1..217 or 1..55. Other keys leave the index.
int step_list_index(int index, const KeyPress& key, ListKind list);

}  // namespace vlab
