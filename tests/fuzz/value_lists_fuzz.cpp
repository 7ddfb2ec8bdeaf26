// The value lists: the first byte picks the file (VLABRES1, VLABRES2,
// VLABCAP1, VLABCAP2) and the label forms, the rest is that file's bytes;
// the other files are the shipped ones. The loader either names the file
// in a plain message or gives lists a lesson can draw from; lists that load
// then go through the lesson that uses those label forms, value keys and all.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/valuelists/valuelists.h"
#include "fuzz_course.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {

constexpr const char* ListFiles[] = {"VLABRES1", "VLABRES2", "VLABCAP1", "VLABCAP2"};
constexpr std::size_t LongestLabel = 12;

// The lesson of each pair of label forms, and keys that step its values.
struct ListLesson {
    const char* program;
    std::vector<std::string> keys;
};
ListLesson lesson_of(LabelForm resistors, LabelForm capacitors) {
    const std::vector<std::string> steps = {"+", "*", "+", "/", "-", "*", "*", "-"};
    auto with = [&](std::vector<std::string> way_in) {
        way_in.insert(way_in.end(), steps.begin(), steps.end());
        return way_in;
    };
    if (resistors == LabelForm::Short && capacitors == LabelForm::Short) return {"VLABG001", with({"Enter"})};
    if (resistors == LabelForm::Short) return {"VLABD001", with({"Down", "Enter"})};
    if (capacitors == LabelForm::Short) return {"VLABK001", with({"Up"})};
    return {"VLABA001", with({"Right"})};
}

template <std::size_t N>
void check_entries(const std::array<ValueEntry, N>& entries, const char* list) {
    for (std::size_t n = 1; n < N; ++n) {
        const ValueEntry& e = entries[n];
        if (!(std::isfinite(e.value) && e.value > 0))
            fault(std::string(list) + " entry " + std::to_string(n) + " has value " + std::to_string(e.value));
        if (e.label.empty() || e.label.size() > LongestLabel)
            fault(std::string(list) + " entry " + std::to_string(n) + " has label \"" + e.label + "\"");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const char* file = ListFiles[choice & 3];
    const LabelForm resistor_labels = (choice & 4) ? LabelForm::Short : LabelForm::Full;
    const LabelForm capacitor_labels = (choice & 8) ? LabelForm::Short : LabelForm::Full;
    const bool with_capacitors = (choice & 16) == 0;

    auto files = shipped_files();
    files[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    auto s = std::make_unique<Screen>();
    MemoryCourseBackend backend({}, files);
    s->backend = &backend;
    auto resistors = std::make_unique<ResistorList>();
    auto capacitors = std::make_unique<CapacitorList>();
    const auto message =
        load_value_lists(*s, *resistors, resistor_labels, with_capacitors ? capacitors.get() : nullptr, capacitor_labels);
    if (message) {
        // Only a file that was read can be at fault: the one given here.
        if (message->find(file) == std::string::npos) fault("the message names another file: " + *message);
        return 0;
    }
    check_entries(resistors->entries, "resistor");
    if (with_capacitors) check_entries(capacitors->entries, "capacitor");

    const ListLesson lesson = lesson_of(resistor_labels, capacitor_labels);
    files["VLABPATH.TXT"] = std::to_string((choice >> 5) % 3) + "\r\n";
    auto screen = std::make_unique<Screen>();
    MemoryCourseBackend lesson_backend(lesson.keys, files);
    const RunEnd end = run_program(lesson.program, *screen, lesson_backend);
    // The lesson reads all four files; one only of them was changed.
    if (end.exit_status != 0 && with_capacitors)
        fault(std::string(lesson.program) + " refused lists that loaded");
    check_screen_colours(*screen);
    return 0;
}
