// A key list as a screen prints it: each key and its word on its own row.
#include <gtest/gtest.h>

#include "common/kitscreen/keylist.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

using test::shows_text;

TEST(KeyList, EachKeyAndItsWordOnTheNextRowDown) {
    Screen s;
    constexpr KeyListEntry keys[] = {{"C", " CURRENT"}, {"E", " ELECTRONS"}, {"M", " MENU"}};
    print_key_list(s, 2, 64, keys, {LightCyan, White});
    EXPECT_TRUE(shows_text(s, 2, 64, "C", LightCyan));
    EXPECT_TRUE(shows_text(s, 2, 65, " CURRENT", White));
    EXPECT_TRUE(shows_text(s, 3, 64, "E", LightCyan));
    EXPECT_TRUE(shows_text(s, 3, 65, " ELECTRONS", White));
    EXPECT_TRUE(shows_text(s, 4, 64, "M", LightCyan));
    EXPECT_TRUE(shows_text(s, 4, 65, " MENU", White));
    EXPECT_TRUE(test::blank_cell(s, 5, 64));  // three entries, three rows
    EXPECT_EQ(s.foreground, White);           // the word colour stays in force
}

}  // namespace
}  // namespace vlab
