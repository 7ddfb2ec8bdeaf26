// Line-by-line reading of the small text files beside the programs.
#pragma once

#include <fstream>
#include <string>

namespace vlab {

struct TextFile {
    std::ifstream stream;
    std::string name;
};

// False when the file cannot be opened.
bool open_text_file(TextFile& file, const std::string& name);
// The next line without its line end (CR LF or LF); false at the end.
bool read_line(TextFile& file, std::string& line);
bool at_end_of_file(TextFile& file);
void close_files(TextFile& file);

}  // namespace vlab
