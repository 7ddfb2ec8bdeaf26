// Monkey runs: 10,000 seeded random keys through each topic of VLABC001. Each
// must end normally (no crash, no hang; the sanitizer build runs them too)
// with the topic's own screen still standing.
#include <gtest/gtest.h>

#include <string>

#include "logic_screen.h"

namespace vlab::test {
namespace {

// Every key kind but "M" (which would end the run); Enter often, so that
// typed answers and values are taken.
const std::string MonkeyKeys =
    "A B C D E F G H I J K L N O P Q R S T U V W X Y Z a b c d e f g h i j k l n o p q r s t u v w x y z "
    "0 1 2 3 4 5 6 7 8 9 + - * / & . , ? # Space Space Enter Enter Enter Enter "
    "Up Down Left Right Up Down Left Right Home End PgUp PgDn Del Ins Esc Backspace Tab F1";

CourseRun monkey_run(int topic, std::uint64_t seed) {
    CourseRun run = run_logic(topic, random_keys(seed, 10000, MonkeyKeys), seed);
    EXPECT_TRUE(run.started.empty()) << run.started;
    EXPECT_EQ(run.exit_status, 0);
    return run;
}

TEST(LogicMonkey, TenThousandRandomKeysInEachTopicEndNormally) {
    {
        const CourseRun run = monkey_run(1, 11);
        EXPECT_EQ(text_at(*run.screen, 13, 66, 6), "M MENU");
        EXPECT_EQ(text_at(*run.screen, 14, 66, 10), "S SELFTEST");
    }
    {
        const CourseRun run = monkey_run(2, 12);
        EXPECT_EQ(text_at(*run.screen, 14, 70, 6), "M MENU");
        EXPECT_EQ(text_at(*run.screen, 2, 7, 8), "8-BIT OR");
    }
    {
        const CourseRun run = monkey_run(3, 13);
        EXPECT_EQ(text_at(*run.screen, 1, 29, 23), "BINARY, HEX AND DECIMAL");
        EXPECT_EQ(text_at(*run.screen, 16, 61, 7), "DECIMAL");
    }
    {
        const CourseRun run = monkey_run(4, 14);
        EXPECT_EQ(text_at(*run.screen, 2, 11, 40), "DECIMAL, BINARY, HEXADECIMAL TABLE PAGE ");
        const std::string page = text_at(*run.screen, 2, 51, 1);
        EXPECT_TRUE(page == "1" || page == "2" || page == "3") << page;
    }
}

}  // namespace
}  // namespace vlab::test
