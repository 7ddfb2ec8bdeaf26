// The start-up of each of the seven programs (run_lesson with its own
// build step), as the screen is at each file it reads: the notice alone
// while it reads its files, the frame only afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/kit/lesson.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "tests/support/scripted.h"
#include "tests/support/start_up_screen.h"
#include "tests/support/test_programs.h"

namespace vlab {
namespace {

using test::shows_frame;
using test::shows_notice_only;
using test::text_at;

// A headless backend that keeps the screen as it was whenever the program
// read a course file.
class ScreenAtEachRead : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::optional<std::string> read_file(const std::string& name) override {
        reads.push_back({name, copy_screen(*screen)});
        return HeadlessBackend::read_file(name);
    }
    struct Read {
        std::string file;
        std::unique_ptr<Screen> screen;
    };
    const Screen* screen = nullptr;
    std::vector<Read> reads;
};

struct ProgramStart {
    const char* name;
    Colour notice_colour;
    NoticePlace notice;
    bool frame;               // whether the start-up draws the frame
    bool dispatches_topic;    // reads VLABPATH.TXT after its start-up and enters that topic
    int files_while_building;
};

const ProgramStart Programs[] = {
    {"VLABB001", White, {8, 35}, false, true, 0},
    {"VLABA001", White, {10, 35}, true, true, 4},
    {"VLABC001", White, {10, 35}, true, true, 0},
    {"VLABK001", White, {10, 35}, true, false, 5},  // the hand-over file first
    {"VLABD001", Yellow, {10, 35}, true, false, 2},
    {"VLABG001", Yellow, {10, 35}, true, false, 4},
    {"VLABH001", Yellow, {10, 35}, true, false, 1},
};

TEST(LessonStartUps, TheNoticeWhileReadingTheFilesTheFrameOnlyAfterwards) {
    for (const ProgramStart& program : Programs) {
        SCOPED_TRACE(program.name);
        const ProgramInfo* info = test::find_test_program(program.name);
        ASSERT_NE(info, nullptr);
        TemporaryCourse course(test::course_directory(), std::string("0"));
        ScreenAtEachRead backend(std::vector<std::string>{}, 1);
        backend.course_dir = course.path();
        auto s = std::make_unique<Screen>();
        s->backend = &backend;
        backend.screen = s.get();
        EXPECT_THROW(info->entry(*s), ScriptFinished);  // waiting for the first key of topic 1 or the menu

        const std::size_t reads = static_cast<std::size_t>(program.files_while_building) + program.dispatches_topic;
        ASSERT_EQ(backend.reads.size(), reads);
        for (int i = 0; i < program.files_while_building; ++i) {
            const ScreenAtEachRead::Read& read = backend.reads[static_cast<std::size_t>(i)];
            EXPECT_TRUE(shows_notice_only(*read.screen, program.notice, program.notice_colour)) << read.file;
        }
        if (program.dispatches_topic) {
            const ScreenAtEachRead::Read& read = backend.reads.back();
            EXPECT_EQ(read.file, "VLABPATH.TXT");
            EXPECT_EQ(shows_frame(*read.screen), program.frame);
            EXPECT_EQ(text_at(*read.screen, program.notice.row, program.notice.column, 10), std::string(10, ' '));
        }
        if (!program.dispatches_topic) {
            EXPECT_TRUE(shows_frame(*s));  // under the menu or the CR networks screen
        }
        for (int row = 1; row <= TextRows; ++row)
            EXPECT_EQ(test::row_text(*s, row).find("SETTING UP"), std::string::npos) << "row " << row;
    }
}

}  // namespace
}  // namespace vlab
