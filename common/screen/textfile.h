// The course's files: the hand-over file and the data files beside the
// programs, reached by name through the screen's backend, which knows where
// they are (the current directory of a window program, a test's own course
// directory, a browser page's store). Lessons read them line by line.
#pragma once

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace vlab {

struct Screen;

// Why a file could not be written.
struct FileWriteFailure {
    bool read_only = false;  // the file exists and may not be written
    std::string reason;      // for standard error
};

// A course file's whole contents, or nothing when it cannot be read. Only
// plain names are course files ("VLABRES1", "VLABPATH.TXT"): a name with a
// directory part or a leading dot never reaches the file system.
std::optional<std::string> read_course_file(Screen& s, const std::string& name);
// Replaces a course file as a whole: the old contents stay until the new
// ones are complete (written to a temporary file and renamed over it).
std::optional<FileWriteFailure> write_course_file(Screen& s, const std::string& name, std::string_view contents);
// Adds whole lines at the end of a course file, so that a file read line by
// line never holds part of one; a new or empty file gets `heading` first.
std::optional<FileWriteFailure> append_course_file(Screen& s, const std::string& name, std::string_view text,
                                                   std::string_view heading = {});
// Where the course files are, for messages; empty when that is unknown.
std::string course_files_location(Screen& s);

// The same on a directory of the file system: what the desktop backends do.
bool is_course_file_name(std::string_view name);
std::optional<std::string> read_file_in(const std::filesystem::path& dir, const std::string& name);
std::optional<FileWriteFailure> write_file_in(const std::filesystem::path& dir, const std::string& name,
                                              std::string_view contents);
// Opened for appending (made when missing) and given `text` in one write,
// then forced to the disk: with O_APPEND a single write of a short text to a
// regular file lands whole. An empty file gets `heading` in the same write.
// When the file does not end in a line end (a line cut short by a crash),
// "\r\n" goes first, so the broken line stays a line of its own. A write
// that takes only part of the text is undone (the file is cut back to its
// old length).
std::optional<FileWriteFailure> append_file_in(const std::filesystem::path& dir, const std::string& name,
                                               std::string_view text, std::string_view heading = {});

struct TextFile {
    std::istringstream stream;
    std::string name;
    bool open = false;
};

// False when the file cannot be read.
bool open_text_file(Screen& s, TextFile& file, const std::string& name);
// The next line without its line end (CR LF or LF); false at the end.
bool read_line(TextFile& file, std::string& line);
bool at_end_of_file(TextFile& file);
void close_files(TextFile& file);

}  // namespace vlab
