#include "textfile.h"

namespace vlab {

bool open_text_file(TextFile& file, const std::string& name) {
    file.stream = std::ifstream(name, std::ios::binary);
    file.name = name;
    return file.stream.is_open();
}

bool read_line(TextFile& file, std::string& line) {
    line.clear();
    if (!file.stream.is_open() || !std::getline(file.stream, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool at_end_of_file(TextFile& file) {
    return !file.stream.is_open() || file.stream.peek() == std::char_traits<char>::eof();
}

void close_files(TextFile& file) {
    if (file.stream.is_open()) file.stream.close();
}

}  // namespace vlab
