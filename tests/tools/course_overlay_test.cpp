// The course files of a run over a course directory read in place (what
// vlab-run --topic-line runs with), through the services the lessons use:
// every read gives what a fresh copy of the directory's data files with a
// hand-over file of the topic line would give, and no write reaches the
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "common/screen/textfile.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/tools/cli_run.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;

using TempDir = test::ScratchDir;

void write_file(const fs::path& path, const std::string& text, fs::perms perms) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
}

std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::directory_iterator(dir)) files[item.path().filename().string()] = test::file_text(item.path());
    return files;
}

constexpr fs::perms ReadWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
constexpr fs::perms ReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms Program = ReadWrite | fs::perms::owner_exec;

// A course directory with a data file, a read-only one, a program and a
// hand-over file of its own.
void make_course(const fs::path& dir) {
    write_file(dir / "VLABRES1", "1.0  ohms\n1.2  ohms\n", ReadWrite);
    write_file(dir / "VLABCAP1", "1.0  pF\n", ReadOnly);
    write_file(dir / "VLABB001", "a program\n", Program);
    write_file(dir / "VLABPATH.TXT", "5\nVLABB001\n", ReadWrite);
}

struct OverlaidScreen {
    Screen screen;
    HeadlessBackend backend{{}};
};

// A screen on the headless backend over `dir`: in place with the overlay
// of `topic_line`, or (no overlay) on the directory itself.
void attach(OverlaidScreen& run, const fs::path& dir, std::optional<std::optional<std::string>> topic_line) {
    run.backend.course_dir = dir;
    if (topic_line) run.backend.overlay = topic_line_overlay(*topic_line);
    run.screen.backend = &run.backend;
}

TEST(CourseOverlay, ReadsWhatAFreshCopyOfTheDataFilesGives) {
    const TempDir course;
    make_course(course.path());
    for (const std::optional<std::string>& topic_line : {std::optional<std::string>("0"), std::optional<std::string>()}) {
        SCOPED_TRACE(topic_line ? "topic line " + *topic_line : "no topic line");
        const TemporaryCourse copy(course.path(), topic_line);
        OverlaidScreen in_place, copied;
        attach(in_place, course.path(), topic_line);
        attach(copied, copy.path(), std::nullopt);
        for (const char* name : {"VLABRES1", "VLABCAP1", "VLABB001", "VLABPATH.TXT", "VLABRES2", "../VLABRES1", ""}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(read_course_file(in_place.screen, name), read_course_file(copied.screen, name));
            const auto in_place_failure = write_course_file(in_place.screen, name, "written\n");
            const auto copied_failure = write_course_file(copied.screen, name, "written\n");
            ASSERT_EQ(in_place_failure.has_value(), copied_failure.has_value());
            if (in_place_failure) {
                EXPECT_EQ(in_place_failure->read_only, copied_failure->read_only);
            }
            // What was written reads back, and so does what was refused.
            EXPECT_EQ(read_course_file(in_place.screen, name), read_course_file(copied.screen, name));
        }
        EXPECT_EQ(course_files_location(in_place.screen), course.path().string());
    }
    // The directory is as it was made.
    const TempDir fresh;
    make_course(fresh.path());
    EXPECT_EQ(files_in(course.path()), files_in(fresh.path()));
}

// What a lesson reads line by line: the topic line, and a data file as the
// directory holds it at the time it is opened.
TEST(CourseOverlay, TextFilesReadTheTopicLineAndTheDataFilesAsTheyAreNow) {
    const TempDir course;
    make_course(course.path());
    OverlaidScreen run;
    attach(run, course.path(), std::string("2 x"));
    TextFile file;
    std::string line;
    ASSERT_TRUE(open_text_file(run.screen, file, "VLABPATH.TXT"));
    EXPECT_TRUE(read_line(file, line));
    EXPECT_EQ(line, "2 x");
    EXPECT_TRUE(at_end_of_file(file));

    write_file(course.path() / "VLABRES1", "4.7  kilohms\r\n", ReadWrite);
    ASSERT_TRUE(open_text_file(run.screen, file, "VLABRES1"));
    EXPECT_TRUE(read_line(file, line));
    EXPECT_EQ(line, "4.7  kilohms");
    EXPECT_FALSE(read_line(file, line));
    EXPECT_FALSE(open_text_file(run.screen, file, "VLABB001"));
}

}  // namespace
}  // namespace vlab
