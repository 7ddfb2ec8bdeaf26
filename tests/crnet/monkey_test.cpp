// Monkey runs: 10,000 seeded random keys through each topic of VLABK001,
// from the start and from either end of the time base; every run ends
// normally, with one highlight, the panel whole and its read-outs numbers.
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

// A read-out's text: a number above 0 where it starts (no "INF", no "*").
::testing::AssertionResult reads_a_number(const std::string& text) {
    if (text_value(text) > 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\"";
}

TEST(CrNetworksMonkey, TenThousandRandomKeysInEachTopicEndNormally) {
    const CourseRun fresh = run_course_program("VLABK001", "", "0");
    const struct {
        const char* name;
        std::string keys;
    } starts[] = {{"start", ""}, {"scale 39", panel_keys(ToScale39)}, {"scale -44", panel_keys(ToScaleMinus44)}};
    for (const auto& start : starts) {
        for (const char* line : {"0", "1", "5"}) {
            SCOPED_TRACE(std::string(start.name) + ", topic line " + line);
            const CourseRun run =
                run_course_program("VLABK001", start.keys + random_keys(7, 10000, MonkeyKeys) + "m", std::string(line), 7);
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.started, "VLABMENU");
            const Screen& s = *run.screen;
            EXPECT_EQ(highlighted_rows(s), 1);
            EXPECT_EQ(text_at(s, 10, 60, 15), "TIME CONSTANT =");
            const std::string time_constant = text_at(s, 12, 59, 19);
            EXPECT_NE(time_constant.find("secs"), std::string::npos) << time_constant;
            EXPECT_TRUE(reads_a_number(time_constant));
            const std::string frequency = text_at(s, 5, 65, 11);
            EXPECT_NE(frequency.find("Hz"), std::string::npos) << frequency;
            EXPECT_TRUE(reads_a_number(frequency));
            const std::string period = text_at(s, 6, 66, 13);
            EXPECT_EQ(period.front(), '(') << period;
            EXPECT_NE(period.find("s)"), std::string::npos) << period;
            EXPECT_TRUE(period.rfind("(0ps)", 0) == 0 || reads_a_number(period.substr(1)));
            for (int row = 2; row <= 24; ++row)
                EXPECT_EQ(text_at(s, row, 80, 1), text_at(*fresh.screen, row, 80, 1)) << "the frame stands, row " << row;
            EXPECT_EQ(pixel_at(s, 35, 40), LightCyan) << "the graticule stands";
            EXPECT_EQ(pixel_at(s, 3, 3), LightGrey) << "the frame stands";
        }
    }
}

}  // namespace
}  // namespace vlab::test
