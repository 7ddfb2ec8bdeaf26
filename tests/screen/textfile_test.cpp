// The course files as a lesson reaches them: by plain name, through the
// backend's course directory, never through a path a name could spell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/screen/textfile.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;

// The names are checked as text alone, so no such file needs to exist. The refused ones are empty,
// begin with a dot, or hold a slash, a backslash or a blank.
TEST(CourseFiles, OnlyPlainNamesAreCourseFiles) {
    for (const char* good : {"VLABRES1", "VLABPATH.TXT", "VLABMTRX.TXT", "a_b-c.1"})
        EXPECT_TRUE(is_course_file_name(good)) << good;
    for (const char* bad : {"", ".", "..", ".hidden", "../VLABRES1", "/etc/passwd", "dir/VLABRES1", "a\\b", "a b"})
        EXPECT_FALSE(is_course_file_name(bad)) << bad;
}

TEST(CourseFiles, ReadAndWrittenInTheBackendsDirectoryWithoutChangingTheCurrentOne) {
    // The topic line is given without a line end, yet the file reads back as "3\n".
    TemporaryCourse course(test::course_directory(), std::string("3"));
    const fs::path before = fs::current_path();
    Screen s;
    HeadlessBackend backend({});
    backend.course_dir = course.path();
    s.backend = &backend;

    EXPECT_EQ(read_course_file(s, "VLABPATH.TXT"), "3\n");
    TextFile file;
    ASSERT_TRUE(open_text_file(s, file, "VLABPATH.TXT"));
    std::string line;
    EXPECT_TRUE(read_line(file, line));
    EXPECT_EQ(line, "3");
    EXPECT_TRUE(at_end_of_file(file));
    // After the last line a read returns false, not an empty line, so a caller can loop on the
    // result.
    EXPECT_FALSE(read_line(file, line));

    // No value means the write succeeded; a value means it was refused or failed.
    EXPECT_EQ(write_course_file(s, "VLABPATH.TXT", "1\r\n"), std::nullopt);
    // The same TextFile is opened again after reaching its end, and reading starts afresh from the
    // new contents.
    ASSERT_TRUE(open_text_file(s, file, "VLABPATH.TXT"));
    EXPECT_TRUE(read_line(file, line));
    EXPECT_EQ(line, "1");  // CR LF ends a line like LF
    EXPECT_FALSE(fs::exists(course.path() / "VLABPATH.TMP"));
    EXPECT_EQ(course_files_location(s), course.path().string());
    EXPECT_EQ(fs::current_path(), before);

    EXPECT_FALSE(read_course_file(s, "NOSUCH").has_value());
    EXPECT_FALSE(open_text_file(s, file, "../VLABPATH.TXT"));
    const auto refused = write_course_file(s, "../ESCAPED", "x");
    ASSERT_TRUE(refused.has_value());
    // Looks in the parent directory, where the ".." would have led.
    EXPECT_FALSE(fs::exists(course.path().parent_path() / "ESCAPED"));
}

}  // namespace
}  // namespace vlab
