// Writes the preferred-value lists into the course directory given as the
// only argument:
//   VLABRES1 / VLABRES2  217 resistor labels / values in ohms: the E24 series
//                        from 1 ohm, 24 entries a decade, and 1 gigohm last;
//   VLABCAP1 / VLABCAP2  55 capacitor labels / values in picofarads: the E6
//                        series from 1 pF, 6 entries a decade (entry 37 is
//                        1 microfarad, entry 55 is 1000 microfarads).
// Labels: the number in its display unit from column 1 (padded), the unit
// from column 6. Values: plain decimal numbers. One entry per line, LF ends.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/valuelists/preferred.h"

namespace {

using vlab::E24Tenths;
using vlab::E6Tenths;

constexpr int ResistorEntries = 217;
constexpr int CapacitorEntries = 55;
constexpr char MicroSign = static_cast<char>(230);

// A value of `tenths` x 10^decades / 10 as a plain decimal number.
std::string decimal_text(int tenths, int decades) {
    std::int64_t value = tenths;
    for (int d = 0; d < decades; ++d) value *= 10;
    std::string text = std::to_string(value / 10);
    if (value % 10 != 0) text += "." + std::to_string(value % 10);
    return text;
}

// The number shown in the display unit: "4.7", "47" or "470" by the decade
// within its unit; every third decade starts a new unit.
std::string shown_number(int tenths, int decades) {
    switch (decades % 3) {
    case 0: return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    case 1: return std::to_string(tenths);
    default: return std::to_string(tenths * 10);
    }
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string resistor_label(int tenths, int decades) {
    static const char* const units[] = {"ohms", "kilohms", "Megohms", "Gigohms"};
    return padded(shown_number(tenths, decades), 5) + units[decades / 3];
}

std::string capacitor_label(int tenths, int decades) {
    static const std::string units[] = {"p", "n", std::string(1, MicroSign)};
    // Beyond 680 microfarads the unit stays micro: "1000 uF" (10^9 pF).
    const std::string number = decades < 9 ? shown_number(tenths, decades) : decimal_text(tenths, decades - 6);
    return padded(number, 4) + " " + units[decades < 9 ? decades / 3 : 2] + "F";
}

bool write_lines(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "make_value_lists: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_value_lists COURSE_DIRECTORY\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";

    std::string res_labels, res_values;
    for (int k = 1; k < ResistorEntries; ++k) {
        const int tenths = E24Tenths[(k - 1) % 24], decades = (k - 1) / 24;
        res_labels += resistor_label(tenths, decades) + "\n";
        res_values += decimal_text(tenths, decades) + "\n";
    }
    res_labels += resistor_label(10, 9) + "\n";  // 1 gigohm
    res_values += decimal_text(10, 9) + "\n";

    std::string cap_labels, cap_values;
    for (int k = 1; k <= CapacitorEntries; ++k) {
        const int tenths = E6Tenths[(k - 1) % 6], decades = (k - 1) / 6;
        cap_labels += capacitor_label(tenths, decades) + "\n";
        cap_values += decimal_text(tenths, decades) + "\n";
    }

    const bool ok = write_lines(dir + "VLABRES1", res_labels) && write_lines(dir + "VLABRES2", res_values) &&
                    write_lines(dir + "VLABCAP1", cap_labels) && write_lines(dir + "VLABCAP2", cap_values);
    return ok ? 0 : 1;
}
