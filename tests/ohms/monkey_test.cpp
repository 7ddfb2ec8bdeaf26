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

// Every key but "M" for the waveform and sine-value screens, which have no
// animations: the self-test keys and the value keys twice as often.
const std::string ScreenKeys =
    "A B C D E F G H I J K L N O P Q R S T U V W X Y Z a b c d e f g h i j k l n o p q r s t u v w x y z "
    "S Y A N F U X s y a n f u x 0 1 2 3 4 5 6 7 8 9 + - * / + - * / . , ? # "
    "Up Down Left Right Up Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1";

TEST(OhmsMonkey, TenThousandRandomKeysEndNormallyOnTheWaveforms) {
    const auto run = run_course_program("VLABB001", random_keys(2025, 10000, ScreenKeys), std::string("1"), 7);
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(reads(s, 1, 18, "SCALE ="));
    EXPECT_TRUE(reads(s, 1, 64, "CONTROLS:"));
    // One name is green, and the panel shows one of its forms.
    int green = 0;
    for (int row : {4, 7, 10, 13, 16, 19, 22}) green += ink_colour(s, row, 48) == 10;
    EXPECT_EQ(green, 1);
    EXPECT_TRUE(reads(s, 11, 65, "SELFTEST") || reads(s, 11, 63, "  f = 1 / t") || reads(s, 11, 63, "  t = 1 / f"));
}

TEST(OhmsMonkey, TenThousandRandomKeysEndNormallyOnTheSineValues) {
    const auto run = run_course_program("VLABB001", random_keys(2026, 10000, ScreenKeys), std::string("2"), 7);
    const Screen& s = *run.screen;
    EXPECT_TRUE(run.started.empty());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(reads(s, 1, 13, "SINE WAVE VALUE RELATIONSHIPS"));
    if (reads(s, 17, 25, "USING THE PRESET VALUES SHOWN, CALCULATE THE")) {
        EXPECT_TRUE(reads(s, 18, 45, "PRESS [A] TO SHOW ANSWER"));
        EXPECT_TRUE(reads(s, 20, 25, std::string(49, ' ')));
    } else {
        EXPECT_TRUE(reads(s, 17, 25, "ANSWER ="));
        EXPECT_TRUE(reads(s, 21, 25, "Pk =   "));
    }
}

}  // namespace
}  // namespace vlab::test
