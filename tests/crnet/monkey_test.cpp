// Monkey runs: 10,000 seeded random keys through each topic of VLABK001;
// every run ends normally, with one highlight and the panel whole.
#include <gtest/gtest.h>

#include <string>

#include "common/numtext/numtext.h"
#include "crnet_screen.h"

namespace vlab::test {
namespace {

// Everything but "M", which would end the run early.
const std::string MonkeyKeys =
    "+ + + - - - * * / / Up Up Down Down Left Right Home End PgUp PgDn Del Ins W w "
    "Enter Esc Tab Space Backspace x 0 9 ? F1";

TEST(CrNetworksMonkey, TenThousandRandomKeysInEachTopicEndNormally) {
    for (const char* line : {"0", "1", "5"}) {
        SCOPED_TRACE(line);
        const CourseRun run = run_course_program("VLABK001", random_keys(7, 10000, MonkeyKeys) + "m", std::string(line), 7);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.started, "VLABMENU");
        const Screen& s = *run.screen;
        EXPECT_EQ(highlighted_rows(s), 1);
        EXPECT_EQ(text_at(s, 10, 60, 15), "TIME CONSTANT =");
        const std::string time_constant = text_at(s, 12, 59, 19);
        EXPECT_NE(time_constant.find("secs"), std::string::npos) << time_constant;
        EXPECT_GT(text_value(time_constant), 0) << time_constant;
        EXPECT_EQ(pixel_at(s, 35, 40), LightCyan) << "the graticule stands";
        EXPECT_EQ(pixel_at(s, 3, 3), LightGrey) << "the frame stands";
    }
}

}  // namespace
}  // namespace vlab::test
