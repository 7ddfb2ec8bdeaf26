// Running a course program in-process on the headless backend, in a course
// directory of its own or over one read in place. Used by vlab-run and by
// the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../common/screen/screen.h"
#include "headless.h"
#include "png.h"

namespace vlab {

struct HeadlessResult {
    std::unique_ptr<Screen> screen;
    std::string started;              // the program it started, if any
    int exit_status = 0;              // non-zero when it stopped over a fault
    std::vector<std::string> errors;  // screenshots that could not be written
    std::uint64_t empty_polls = 0;
};

// Runs `entry` with the script's keys until the script is used up (and a
// poll finds no key) or it starts a program, with the course files of
// `course_dir` (default: the current directory). `installed` tells which
// programs count as installed (default: all). `picture`: how the script's
// shot: tokens picture the screen. With an `overlay` the course directory
// is read in place and never written (see HeadlessBackend::overlay).
// `program`: the name of the program `entry` runs, which its self-tests'
// answers in RESULTS.CSV of `course_dir` are kept under; none are kept when
// it is empty.
HeadlessResult run_headless(void (*entry)(Screen&), const std::vector<std::string>& script,
                            std::optional<std::uint64_t> seed = {},
                            std::function<bool(const std::string&)> installed = {},
                            const std::filesystem::path& course_dir = ".", const PictureStyle& picture = {},
                            std::optional<CourseOverlay> overlay = {}, const std::string& program = {});

// What a run sees over a course directory as it would see a fresh copy of
// its data files (a TemporaryCourse) without making one: a VLABPATH.TXT in
// memory whose first line is `topic_line` (none when `topic_line` is empty).
CourseOverlay topic_line_overlay(const std::optional<std::string>& topic_line);

// A fresh temporary directory holding the course's data files (every plain,
// non-executable file of `course_dir` but VLABPATH.TXT and the results,
// RESULTS.CSV) and a VLABPATH.TXT whose first line is `topic_line` (none
// when `topic_line` is empty). Removed when destroyed.
class TemporaryCourse {
public:
    TemporaryCourse(const std::filesystem::path& course_dir, const std::optional<std::string>& topic_line);
    ~TemporaryCourse();
    TemporaryCourse(const TemporaryCourse&) = delete;
    TemporaryCourse& operator=(const TemporaryCourse&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Changes the current directory for its lifetime.
class DirectoryChange {
public:
    explicit DirectoryChange(const std::filesystem::path& dir);
    ~DirectoryChange();
    DirectoryChange(const DirectoryChange&) = delete;
    DirectoryChange& operator=(const DirectoryChange&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace vlab
