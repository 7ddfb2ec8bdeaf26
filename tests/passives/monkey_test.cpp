// Monkey runs: 10,000 seeded random keys through each component topic of
// VLABA001 (every key kind but "M", which would end the run). Each run must
// end normally (no crash, no hang; the sanitizer build runs them too) with
// the topic's screen still whole.
#include <gtest/gtest.h>

#include <string>

#include "passives_screen.h"

namespace vlab::test {
namespace {

const std::string MonkeyKeys =
    "A B C D E F G H I J K L N O P Q R S T U V W X Y Z a b c d e f g h i j k l n o p q r s t u v w x y z "
    "0 1 2 3 4 5 6 7 8 9 + - * / + - * / + - * / . , ? # "
    "Up Down Left Right Up Down Left Right Up Down Home End PgUp PgDn Del Ins Enter Enter Esc Backspace Tab Space F1";

// How many of the rectangles show inverted (15 where 0 was drawn) at both
// edges: a topic's selection highlight must be on exactly one.
int highlights(const Screen& s, int x1, int x2, int first_y, int step, int count) {
    int shown = 0;
    for (int r = 0; r < count; ++r) {
        const int y = first_y + step * r;
        if (pixel_at(s, x1, y) == White && pixel_at(s, x2, y) == White) ++shown;
    }
    return shown;
}

struct MonkeyTopic {
    int topic;
    int title_row, title_column;
    const char* title;
    int x1, x2, first_y, step, rows;  // the highlight rows; rows 0 for none
};

const MonkeyTopic Topics[] = {
    {2, 3, 24, "RESISTOR VALUES & COLOUR BANDS", 0, 0, 0, 0, 0},
    {3, 19, 14, "RESISTORS IN PARALLEL", 464, 511, 21, 14, 4},
    {4, 24, 14, "EXIT TO MENU: M", 504, 551, 49, 14, 3},
    {5, 24, 58, "TIME", 464, 511, 21, 14, 4},
    {6, 24, 35, "ROTATION:", 572, 619, 35, 42, 3},
};

TEST(PassivesMonkey, TenThousandRandomKeysInEachTopicEndNormally) {
    for (const MonkeyTopic& t : Topics) {
        SCOPED_TRACE(t.topic);
        const CourseRun run = run_topic(t.topic, random_keys(700 + static_cast<std::uint64_t>(t.topic), 10000, MonkeyKeys),
                                        static_cast<std::uint64_t>(t.topic));
        const Screen& s = *run.screen;
        EXPECT_TRUE(run.started.empty());
        EXPECT_EQ(pixel_at(s, 3, 3), LightGrey) << "the frame stays";
        // Topic 3's formulas give way to questions; its controls stay.
        if (t.topic == 3) {
            EXPECT_EQ(text_at(s, 7, 60, 9), "CONTROLS:");
        } else {
            EXPECT_EQ(text_at(s, t.title_row, t.title_column, static_cast<int>(std::string(t.title).size())), t.title);
        }
        if (t.rows > 0) {
            EXPECT_EQ(highlights(s, t.x1, t.x2, t.first_y, t.step, t.rows), 1);
        }
    }
}

}  // namespace
}  // namespace vlab::test
