// Headless backend: keys from a script, a virtual clock that moves one
// millisecond per idle step, seedable random numbers, screenshots as PNG.
// The same script and seed give the same pixels on every run.
//
// Script tokens, separated by blanks: a single character types itself; Up
// Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space
// F1 name keys; type:TEXT types each character; wait:S lets S seconds pass
// with no key; shot:FILE writes the screen as it is then. Characters may be
// given in UTF-8: those of code page 437 type as their code page byte.
// When the script is used up, the next poll that finds no key ends the run
// (ScriptFinished is thrown); starting a program ends it too
// (ProgramStarted), and so does stop_program (ProgramEnded). None of them
// derives from std::exception, so lesson code cannot swallow them by accident.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../../common/screen/backend.h"
#include "png.h"

namespace vlab {

struct ScriptFinished {};
struct ProgramStarted {
    std::string name;
};
struct ProgramEnded {
    int status;
};

// Splits a blank-separated token list (blanks, tabs or line ends) and
// appends the tokens to `out`, with UTF-8 characters already turned into
// code page 437 bytes; returns an error text for a bad token.
std::optional<std::string> parse_key_script(const std::string& tokens, std::vector<std::string>& out);
// The key a token of code page 437 bytes stands for ("Up", "Enter", "x",
// ...), or empty.
KeyPress key_of_token(const std::string& token);

// The status of `name` in `dir` when it is one of the course's data files,
// as a fresh copy of them holds them: a plain file that is not a program,
// and not the directory's own hand-over file or self-test results. Nothing
// for any other name.
std::optional<std::filesystem::file_status> course_data_file_status(const std::filesystem::path& dir,
                                                                    const std::string& name);

// Course files a run holds in memory in front of its course directory, by
// plain name ("VLABPATH.TXT").
struct CourseOverlay {
    std::map<std::string, std::string, std::less<>> files;
};

class HeadlessBackend : public Backend {
public:
    // start_clock: seconds since midnight when the run starts.
    explicit HeadlessBackend(std::vector<std::string> script, std::optional<std::uint64_t> seed = {},
                             double start_clock = 12 * 3600.0);
    void present(const Screen&) override {}
    KeyPress poll_key(const Screen& s) override;
    void idle(const Screen&) override;
    double clock_seconds() override;
    std::uint64_t random_seed(double clock) override;
    [[noreturn]] void start_program(const Screen& s, const std::string& name) override;
    [[noreturn]] void end_program(const Screen& s, int status) override;
    bool program_exists(const std::string& name) override { return !exists || exists(name); }

    // Which programs count as installed (all of them when not set).
    std::function<bool(const std::string&)> exists;
    // The course directory: where the course files are read and written.
    std::filesystem::path course_dir = ".";
    // When set, the course directory is read in place and never written, as
    // a fresh copy of its data files would be: only its plain files that are
    // not programs are read, its own VLABPATH.TXT is never seen, and the
    // overlay's files, with every file the run writes, are kept in memory in
    // front of them.
    std::optional<CourseOverlay> overlay;

    std::optional<std::string> read_file(const std::string& name) override;
    std::optional<FileWriteFailure> write_file(const std::string& name, std::string_view contents) override;
    std::optional<FileWriteFailure> append_file(const std::string& name, std::string_view text,
                                                std::string_view heading) override;

    // How shot: tokens picture the screen.
    PictureStyle picture;
    // Errors of shot: tokens that could not be written.
    std::vector<std::string> errors;
    // How many polls found no key; a guard for tests against busy loops.
    std::uint64_t empty_polls = 0;

protected:
    std::filesystem::path files_directory() override { return course_dir; }

private:
    void advance_script(const Screen& s);

    std::vector<std::string> script_;
    std::size_t next_ = 0;
    std::string typing_;  // characters of a type: token still to deliver
    // The clock counts whole idle steps, so it never drifts however long a run.
    double start_clock_;
    std::uint64_t steps_ = 0;
    std::optional<std::uint64_t> wait_until_;  // in steps
    std::optional<std::uint64_t> seed_;
};

}  // namespace vlab
