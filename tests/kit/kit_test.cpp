// The lesson kit as a topic uses it: the self-test pieces and the topic
// tables of the lesson skeleton.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kit/lesson.h"
#include "common/kit/selftest.h"
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

using test::ink_colour;
using test::ScriptedScreen;
using test::text_at;

TEST(SelfTest, ScoreTextsAndReplies) {
    Screen s;
    const SelfTestScore score{4, 3};
    EXPECT_EQ(right_text(score), "RIGHT = 3");
    EXPECT_EQ(out_of_text(score), "OUT OF  4");
    show_score(s, score, 13, 59, LightCyan);
    EXPECT_EQ(text_at(s, 13, 59, 9), "RIGHT = 3");
    EXPECT_EQ(text_at(s, 14, 59, 9), "OUT OF  4");
    EXPECT_EQ(ink_colour(s, 14, 59), LightCyan);
    show_try_again(s, 16, 59, Yellow);
    EXPECT_EQ(text_at(s, 16, 59, 9), "TRY AGAIN");

    const struct {
        char key;
        Reply reply;
    } replies[] = {{'n', Reply::No},          {'N', Reply::No},   {'s', Reply::SelfTestOff},
                   {'M', Reply::Menu},        {'y', Reply::Another}, {' ', Reply::Another}};
    for (const auto& r : replies) EXPECT_EQ(reply_of(KeyPress::of_character(r.key)), r.reply) << r.key;
    EXPECT_EQ(reply_of(KeyDown), Reply::Another);  // Down ("\0P") is no "N"

    ScriptedScreen run({"n"}, 1);
    EXPECT_EQ(ask_another(*run.screen, 16, 59), Reply::No);
    EXPECT_EQ(text_at(*run.screen, 16, 59, 12), "ANOTHER Y/N?");
    EXPECT_EQ(ink_colour(*run.screen, 16, 59), Yellow);
}

TEST(SelfTest, TypedAnswersAreAskedAgainWhenEmptyAndComeUpperCased) {
    ScriptedScreen run({"Enter", "type:   ", "Enter", "type:  and x", "Enter"}, 1);
    Screen& s = *run.screen;
    print_at(s, 21, 22, std::string(20, '#'));
    EXPECT_EQ(read_answer(s, 21, 22, 20), "AND X");
    // The field was blanked before each reading: no "#" is left behind.
    EXPECT_EQ(text_at(s, 21, 22, 20), "?   and x           ");

    // Typing stops at the field's end: nothing runs over what stands beside it.
    ScriptedScreen longer({"type:abcdefghij", "Enter"}, 1);
    print_at(*longer.screen, 5, 18, "|");
    EXPECT_EQ(read_answer(*longer.screen, 5, 10, 8), "ABCDEF");
    EXPECT_EQ(text_at(*longer.screen, 5, 10, 9), "? abcdef|");
}

TEST(SelfTest, RandomQuestionNumbersNeverRepeatTheOneBefore) {
    ScriptedScreen run({}, 1);
    seed_random(*run.screen);
    int previous = -1;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = random_whole_except(*run.screen, 9, 2, previous);
        ASSERT_NE(n, previous);
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 11);
        seen.insert(n);
        previous = n;
    }
    EXPECT_EQ(seen.size(), 10u);
    // A range of one number cannot avoid it: it is given, not looped on.
    EXPECT_EQ(random_whole_except(*run.screen, 0, 3, 3), 3);
}

struct Counter {
    std::vector<int> entered;
};
void topic_one(Screen&, Counter& c) { c.entered.push_back(1); }
void topic_three(Screen&, Counter& c) { c.entered.push_back(3); }

TEST(LessonSkeleton, TopicTablesNameTheirTopicsFromOne) {
    constexpr TopicRoutine<Counter> topics[] = {topic_one, nullptr, topic_three};
    const std::span<const TopicRoutine<Counter>> table(topics);
    EXPECT_EQ(topic_routine(table, 1), topic_one);
    EXPECT_EQ(topic_routine(table, 2), nullptr);
    EXPECT_EQ(topic_routine(table, 3), topic_three);
    for (int outside : {0, -1, 4, 1000}) EXPECT_EQ(topic_routine(table, outside), nullptr) << outside;
}

}  // namespace
}  // namespace vlab
