// The lesson kit as a topic uses it: one highlight that moves, coloured text
// runs, the self-test pieces, and the topic tables of the lesson skeleton.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/kit/lesson.h"
#include "common/kit/selftest.h"
#include "common/kitscreen/highlight.h"
#include "common/kitscreen/textruns.h"
#include "platform/headless/headless.h"
#include "tests/support/course_run.h"

namespace vlab {
namespace {

using test::ink_colour;
using test::text_at;

// A screen with scripted keys.
struct Scripted {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    HeadlessBackend backend;
    explicit Scripted(std::vector<std::string> keys, std::uint64_t seed = 1) : backend(std::move(keys), seed) {
        screen->backend = &backend;
        seed_random(*screen);
    }
};

// Whether every pixel inside `area` shows the inverse of the colour drawn there.
bool area_inverted(const Screen& s, const PixelArea& a, Colour drawn) {
    for (int y = a.y1; y <= a.y2; ++y)
        for (int x = a.x1; x <= a.x2; ++x)
            if (pixel_at(s, x, y) != inverse_of(drawn)) return false;
    return true;
}

TEST(Highlight, CellAreasWithTheirOverhang) {
    EXPECT_EQ(cell_area(1, 1, 1), (PixelArea{0, 0, 7, 13}));
    // Row 17, columns 28 to 38, reaching one pixel into the next cells.
    EXPECT_EQ(cell_area(17, 28, 11, OneMoreBelowAndRight), (PixelArea{216, 224, 304, 238}));
    EXPECT_EQ(cell_area(4, 4, 33, {1, -1, 1, -1}), (PixelArea{23, 43, 288, 54}));
    EXPECT_EQ(cell_area(3, 10, 5, {}, 2), (PixelArea{72, 28, 111, 55}));
}

TEST(Highlight, MovingPutsTheOldPlaceBackSoOnlyOneShows) {
    Screen s;
    fill_box(s, 0, 0, 639, 349, Blue);
    const auto before = copy_screen(s);
    Highlight h;
    const PixelArea first = cell_area(5, 10, 8), second = cell_area(7, 10, 8);
    h.move_to(s, first);
    EXPECT_TRUE(h.shown());
    EXPECT_TRUE(area_inverted(s, first, Blue));
    h.move_to(s, second);
    EXPECT_TRUE(area_inverted(s, second, Blue));
    EXPECT_EQ(pixel_at(s, first.x1, first.y1), Blue);  // the first place is restored
    h.move_to(s, second);  // moving onto itself keeps it shown, once
    EXPECT_TRUE(area_inverted(s, second, Blue));
    h.hide(s);
    h.hide(s);  // hiding twice changes nothing more
    EXPECT_EQ(s.pixels, before->pixels);
    // After a redraw under it, a forgotten highlight puts nothing back.
    h.move_to(s, first);
    fill_box(s, 0, 0, 639, 349, Blue);
    h.forget();
    h.move_to(s, second);
    EXPECT_EQ(pixel_at(s, first.x1, first.y1), Blue);
    EXPECT_TRUE(area_inverted(s, second, Blue));
}

TEST(TextRuns, EachRunInItsColourOneAfterTheOther) {
    Screen s;
    print_runs(s, 9, 56, {{"OR ", LightCyan}, {"<A>", Yellow}, {" FOR ANSWER", LightCyan}});
    EXPECT_EQ(text_at(s, 9, 56, 17), "OR <A> FOR ANSWER");
    EXPECT_EQ(ink_colour(s, 9, 56), LightCyan);
    EXPECT_EQ(ink_colour(s, 9, 60), Yellow);
    EXPECT_EQ(ink_colour(s, 9, 64), LightCyan);
    EXPECT_EQ(s.foreground, LightCyan);  // the last run's colour stays
    print_runs_inline(s, {{"!"}});
    EXPECT_EQ(text_at(s, 9, 73, 1), "!");
    EXPECT_EQ(ink_colour(s, 9, 73), LightCyan);
}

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

    Scripted run({"n"});
    EXPECT_EQ(ask_another(*run.screen, 16, 59), Reply::No);
    EXPECT_EQ(text_at(*run.screen, 16, 59, 12), "ANOTHER Y/N?");
    EXPECT_EQ(ink_colour(*run.screen, 16, 59), Yellow);
}

TEST(SelfTest, TypedAnswersAreAskedAgainWhenEmptyAndComeUpperCased) {
    Scripted run({"Enter", "type:   ", "Enter", "type:  and x", "Enter"});
    Screen& s = *run.screen;
    print_at(s, 21, 22, std::string(20, '#'));
    EXPECT_EQ(read_answer(s, 21, 22, 20), "AND X");
    // The field was blanked before each reading: no "#" is left behind.
    EXPECT_EQ(text_at(s, 21, 22, 20), "?   and x           ");

    // Typing stops at the field's end: nothing runs over what stands beside it.
    Scripted longer({"type:abcdefghij", "Enter"});
    print_at(*longer.screen, 5, 18, "|");
    EXPECT_EQ(read_answer(*longer.screen, 5, 10, 8), "ABCDEF");
    EXPECT_EQ(text_at(*longer.screen, 5, 10, 9), "? abcdef|");
}

TEST(SelfTest, RandomQuestionNumbersNeverRepeatTheOneBefore) {
    Scripted run({});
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
