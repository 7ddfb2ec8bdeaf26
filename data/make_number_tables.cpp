// Writes the number tables of the logic lesson into the course directory
// given as the only argument, one line for each value 0..255 (line k for the
// value k, LF ends):
//   VLABBIN2  the eight binary digits, leading zeros kept ("00000111");
//   VLABHEX1  two upper-case hex digits ("07");
//   VLABDEC1  the decimal digits without leading zeros ("7").
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int Values = 256;

std::string binary_text(int value) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
    return text;
}

std::string hex_text(int value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[value >> 4], Digits[value & 15]};
}

bool write_lines(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "make_number_tables: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_number_tables COURSE_DIRECTORY\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    std::string binary, hex, decimal;
    for (int k = 0; k < Values; ++k) {
        binary += binary_text(k) + "\n";
        hex += hex_text(k) + "\n";
        decimal += std::to_string(k) + "\n";
    }
    const bool ok = write_lines(dir + "VLABBIN2", binary) && write_lines(dir + "VLABHEX1", hex) &&
                    write_lines(dir + "VLABDEC1", decimal);
    return ok ? 0 : 1;
}
