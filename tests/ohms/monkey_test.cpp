// A monkey run: seeded random keys through the Ohm's-law screen. It must
// end normally (no crash, no hang; the sanitizer build runs it too) with a
// screen still in one of its two consistent states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/ohms/ohms.h"
#include "ohms_screen.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"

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

// Whether most of a rectangle shows white: a highlight over the panel's
// black background (its letters take far less than half of each cell).
bool mostly_white(const Screen& s, int x1, int y1, int x2, int y2) {
    int white = 0, all = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x, ++all) white += pixel_at(s, x, y) == White ? 1 : 0;
    return 2 * white > all;
}

struct HighlightCounts {
    int formulas = 0;
    int quantities = 0;
};

HighlightCounts count_highlights(const Screen& s) {
    HighlightCounts n;
    for (int g = 0; g < 12; ++g) {
        const int x = 8 * (27 + 12 * (g / 3)), y = 14 * (16 + g % 3);
        n.formulas += mostly_white(s, x, y, x + 87, y + 13) ? 1 : 0;
    }
    for (int q = 0; q < 4; ++q) n.quantities += mostly_white(s, 48, 14 * (q + 2), 55, 14 * (q + 2) + 13) ? 1 : 0;
    return n;
}

// Looks at the screen each time the lesson asks for a key.
class HighlightWatch : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    int polls = 0, faults = 0;
    std::string first_fault;

    KeyPress poll_key(const Screen& s) override {
        ++polls;
        const HighlightCounts n = count_highlights(s);
        // In a self-test question the formula panel is hidden, and with it
        // the formula highlight.
        const bool question = reads(s, 13, 29, "USING THE PRESET VALUES SHOWN");
        if (n.quantities != 1 || n.formulas != (question ? 0 : 1)) {
            if (faults++ == 0)
                first_fault = "poll " + std::to_string(polls) + ": " + std::to_string(n.formulas) + " formula and " +
                              std::to_string(n.quantities) + " quantity highlights";
        }
        return HeadlessBackend::poll_key(s);
    }
};

TEST(OhmsMonkey, OneFormulaAndOneQuantityHighlightAfterEveryKey) {
    std::vector<std::string> script;
    ASSERT_FALSE(parse_key_script(random_keys(99, 3000, MonkeyKeys), script).has_value());
    TemporaryCourse course(course_directory(), std::string("0"));
    HighlightWatch watch(script, 3);
    watch.course_dir = course.path();
    Screen s;
    s.backend = &watch;
    EXPECT_THROW(run_vlabb001(s), ScriptFinished);
    EXPECT_GT(watch.polls, 3000);
    EXPECT_EQ(watch.faults, 0) << watch.first_fault;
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
    for (int row : {4, 7, 10, 13, 16, 19, 22}) green += ink_colour(s, row, 48) == LightGreen;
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
