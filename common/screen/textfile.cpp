/*
 * Reads, replaces and appends files by name, and steps through a loaded text line by line. The
 * calls that take a Screen go to its backend, or to the directory functions on "." when it has
 * none. Those directory functions test the name before they touch the disk. Results have opposite
 * senses: an empty optional means failure from a read but success from a write or append.
 * open_text_file loads the whole file into memory, so read_line and at_end_of_file do not see
 * later changes on disk.
 */
#include "textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "backend.h"

namespace vlab {

namespace fs = std::filesystem;

// Since '/' is not in the allowed set, dir / name is always an entry directly inside dir; the
// first-character test also rules out "." and "..".
bool is_course_file_name(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Binary mode keeps CR LF as stored. An empty file gives an empty string, which differs from
// nullopt.
std::optional<std::string> read_file_in(const fs::path& dir, const std::string& name) {
    if (!is_course_file_name(name)) return std::nullopt;
    std::error_code error;
    const fs::path path = dir / name;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return contents;
}

namespace {
// A regular file that no one may write to (a missing file is not).
bool is_read_only_file(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    constexpr fs::perms any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A failed status call gives a type that is not regular, so a missing file comes out as false
    // here and can be created.
    return fs::is_regular_file(status) && (status.permissions() & any_write) == fs::perms::none;
}
}  // namespace

std::optional<FileWriteFailure> write_file_in(const fs::path& dir, const std::string& name,
                                              std::string_view contents) {
    if (!is_course_file_name(name)) return FileWriteFailure{false, "not a course file name: " + name};
    std::error_code error;
    const fs::path target = dir / name;
    // VLABPATH.TXT is written as VLABPATH.TMP, then renamed.
    fs::path temporary_name = fs::path(name).replace_extension(".TMP");
    // For a name such as "A.TMP" the replacement changes nothing, and opening with O_TRUNC would
    // empty the target itself; it becomes "A.TMP.TMP" instead.
    if (temporary_name == name) temporary_name += ".TMP";
    const fs::path temporary = dir / temporary_name;
    // A rename needs write permission on the directory, not on the file it replaces, so without
    // this test a read-only file would be overwritten.
    if (is_read_only_file(target)) return FileWriteFailure{true, "the file is read-only"};

    // Written and forced to the disk before the rename, so that a power cut
    // leaves either the old file or the new one, never an empty one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileWriteFailure{false, "cannot create " + temporary.filename().string() + ": " + std::strerror(errno)};
    bool written = true;
    // write may take only part of the data, so the loop goes on from `done`. A result of 0 counts
    // as failure, which keeps the loop from spinning. Empty contents skip it and produce an empty
    // file.
    for (std::size_t done = 0; written && done < contents.size();) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // Saved before close, which can overwrite errno.
    const int write_errno = errno;
    // close stands first in the expression so that the descriptor is released even after a failed
    // write.
    written = ::close(fd) == 0 && written;
    if (!written) {
        const std::string reason =
            "cannot write " + temporary.filename().string() + ": " + std::strerror(write_errno ? write_errno : errno);
        fs::remove(temporary, error);
        return FileWriteFailure{false, reason};
    }
    // Both names are in the same directory, hence normally on one file system, where rename swaps
    // the file in a single step.
    fs::rename(temporary, target, error);
    if (error) {
        // The message is built first because the remove below reuses `error`.
        const std::string reason = "cannot rename " + temporary.filename().string() + ": " + error.message();
        fs::remove(temporary, error);
        return FileWriteFailure{false, reason};
    }
    return std::nullopt;
}

std::optional<FileWriteFailure> append_file_in(const fs::path& dir, const std::string& name, std::string_view text,
                                               std::string_view heading) {
    if (!is_course_file_name(name)) return FileWriteFailure{false, "not a course file name: " + name};
    const fs::path target = dir / name;
    if (is_read_only_file(target)) return FileWriteFailure{true, "the file is read-only"};
    // Read as well as written, for the file's last byte.
    const int fd = ::open(target.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Saved before the file query below, whose system calls can change errno.
        const int open_errno = errno;
        std::error_code error;
        const bool exists = fs::is_regular_file(target, error);
        // Only a refusal on a file that exists counts as read-only; a missing directory, for
        // example, does not.
        return FileWriteFailure{exists && open_errno == EACCES, "cannot open " + name + ": " + std::strerror(open_errno)};
    }
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Anything but a regular file counts as empty, so it gets the heading on every append and is
    // not cut back after a short write.
    const off_t old_size = regular ? status.st_size : 0;
    std::string whole;
    char last = '\n';
    if (old_size == 0) whole = heading;
    else if (::pread(fd, &last, 1, old_size - 1) == 1 && last != '\n') whole = "\r\n";
    whole += text;

    // Repeated only when interrupted before any byte was taken, so nothing is written twice. A
    // short write is not continued, since another writer's line could land between the two parts.
    ssize_t n = 0;
    do {
        n = ::write(fd, whole.data(), whole.size());
    } while (n < 0 && errno == EINTR);
    const int write_errno = errno;
    std::optional<FileWriteFailure> failure;
    if (n != static_cast<ssize_t>(whole.size())) {
        failure = FileWriteFailure{false, "cannot write " + name + ": " +
                                              (n < 0 ? std::strerror(write_errno) : std::string("the disk is full"))};
        // The part that was written is taken back; should that fail, the
        // broken line is one a reader skips.
        if (n > 0 && regular && ::ftruncate(fd, old_size) != 0) failure->reason += " (a part of a line is left)";
    } else if (::fsync(fd) != 0 && errno != EINVAL) {  // EINVAL: a device that keeps nothing to force
        failure = FileWriteFailure{false, "cannot write " + name + " to the disk: " + std::strerror(errno)};
    }
    ::close(fd);
    return failure;
}

// Without a backend (a bare screen in a test) the files are those of the
// current directory, as for a window program.
std::optional<std::string> read_course_file(Screen& s, const std::string& name) {
    return s.backend ? s.backend->read_file(name) : read_file_in(".", name);
}

std::optional<FileWriteFailure> write_course_file(Screen& s, const std::string& name, std::string_view contents) {
    return s.backend ? s.backend->write_file(name, contents) : write_file_in(".", name, contents);
}

std::optional<FileWriteFailure> append_course_file(Screen& s, const std::string& name, std::string_view text,
                                                   std::string_view heading) {
    return s.backend ? s.backend->append_file(name, text, heading) : append_file_in(".", name, text, heading);
}

namespace {
std::string location_of(const fs::path& dir) {
    std::error_code error;
    const fs::path where = fs::absolute(dir, error);
    if (error || !fs::is_directory(where, error)) return {};
    // "." becomes "/home/x/." and then "/home/x/", whose file name is empty; taking the parent
    // gives "/home/x". The root stays "/", being its own parent.
    fs::path normal = where.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();  // no trailing "/"
    return normal.string();
}
}  // namespace

std::string Backend::files_location() { return location_of(files_directory()); }

std::string course_files_location(Screen& s) { return s.backend ? s.backend->files_location() : location_of("."); }

bool open_text_file(Screen& s, TextFile& file, const std::string& name) {
    file.name = name;
    std::optional<std::string> contents = read_course_file(s, name);
    file.open = contents.has_value();
    // Assigning a new stream also drops the read position and end flag left by an earlier file.
    file.stream = std::istringstream(contents ? std::move(*contents) : std::string());
    return file.open;
}

// A last line without a line end is still returned: "A\r\n\r\nB" gives "A", "", "B", then false.
// On false, `line` is empty.
bool read_line(TextFile& file, std::string& line) {
    line.clear();
    if (!file.open || !std::getline(file.stream, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// peek consumes nothing, so this can be called before each read_line. It is true right after a
// final line end, and for a file that is not open, so reading loops stop.
bool at_end_of_file(TextFile& file) {
    return !file.open || file.stream.peek() == std::char_traits<char>::eof();
}

// The text and name stay in memory until the next open_text_file.
void close_files(TextFile& file) { file.open = false; }

}  // namespace vlab
