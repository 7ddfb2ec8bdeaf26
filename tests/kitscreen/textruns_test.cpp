// Key legends and labels in several colours on one line.
#include <gtest/gtest.h>

#include "common/kitscreen/textruns.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

using test::ink_colour;
using test::text_at;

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

}  // namespace
}  // namespace vlab
