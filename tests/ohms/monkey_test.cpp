// A monkey run: seeded random keys through the Ohm's-law screen. It must
// end normally (no crash, no hang; the sanitizer build runs it too) with a
// screen still in one of its two consistent states.
#include <gtest/gtest.h>

#include <string>

#include "ohms_screen.h"

namespace vlab::test {
namespace {

// Every key kind but "M" (which would end the run); the animations, some
// 12 virtual seconds each, only once each in the alphabet.
const std::string MonkeyKeys =
    "A B D F G H I J K L N O P Q R S T U V W X Y Z a b d f g h i j k l n o p q r s t u v w x y z "
    "C e 0 1 2 3 4 5 6 7 8 9 + - * / + - * / . , ? # "
    "Up Down Left Right Up Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1";

TEST(OhmsMonkey, TenThousandRandomKeysEndNormally) {
    const auto run = run_ohms(random_keys(2024, 10000, MonkeyKeys), 7);
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(reads(s, 1, 28, "OHM'S LAW AND RELATIONSHIPS"));
    EXPECT_TRUE(reads(s, 6, 64, "M MENU"));
    EXPECT_TRUE(reads(s, 3, 28, std::string(30, ' ')));
    if (reads(s, 13, 29, "USING THE PRESET VALUES SHOWN, CALCULATE THE")) {
        EXPECT_TRUE(reads(s, 14, 49, "PRESS [A] TO SHOW ANSWER"));
        EXPECT_TRUE(reads(s, 16, 28, std::string(48, ' ')));
    } else {
        EXPECT_TRUE(reads(s, 13, 29, "ANSWER =") || reads(s, 13, 29, "EXAMPLE="));
        EXPECT_TRUE(reads(s, 16, 29, "OHM'S LAW     POWER         RELATIONSHIPS"));
        EXPECT_TRUE(reads(s, 21, 29, "where :"));
    }
}

}  // namespace
}  // namespace vlab::test
