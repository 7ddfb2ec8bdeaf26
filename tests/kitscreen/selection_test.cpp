// The wrap-around row selection as a list screen uses it: Up and Down move
// the highlighted row round the list while the screen waits for a
// character key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kitscreen/selection.h"
#include "platform/headless/headless.h"
#include "tests/support/keytext.h"

namespace vlab {
namespace {

TEST(RowSelection, UpAndDownWrapRoundTheEnds) {
    const struct {
        int row, count;
        KeyPress key;
        int moved_to;
    } cases[] = {
        {1, 4, KeyUp, 4},   {2, 4, KeyUp, 1},   {4, 4, KeyDown, 1},  {3, 4, KeyDown, 4},
        {1, 3, KeyDown, 2}, {1, 1, KeyUp, 1},   {1, 1, KeyDown, 1},  {2, 4, KeyLeft, 2},
        {2, 4, KeyPress::of_character('+'), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapped_row(c.row, c.count, c.key), c.moved_to)
            << c.row << " of " << c.count << " with " << test::KeyText(c.key).text;
}

// Rows of a list 20 pixels apart.
PixelArea list_row(int row) { return {100, 20 * row, 140, 20 * row + 12}; }

struct ListScreen {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    HeadlessBackend backend;
    int row = 1;
    Highlight highlight;
    explicit ListScreen(std::vector<std::string> keys) : backend(std::move(keys)) {
        screen->backend = &backend;
        highlight.move_to(*screen, list_row(row));
    }
    bool highlighted(int r) const { return pixel_at(*screen, 120, 20 * r + 6) == inverse_of(Black); }
};

TEST(RowSelection, CursorKeysMoveTheHighlightUntilACharacterKeyComes) {
    ListScreen list({"Up", "Up", "Down", "Down", "Down", "Left", "+"});
    std::vector<int> rows_before_each_key;
    const KeyPress key = wait_for_character_key(*list.screen, {list.row, 4, list.highlight, list_row},
                                                [&] { rows_before_each_key.push_back(list.row); });
    EXPECT_EQ(test::KeyText(key), "+");
    // 1 -> 4 -> 3 -> 4 -> 1 -> 2, Left keeping 2; one reprint before every key.
    EXPECT_EQ(rows_before_each_key, (std::vector<int>{1, 4, 3, 4, 1, 2, 2}));
    EXPECT_EQ(list.row, 2);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(list.highlighted(r), r == 2) << "row " << r;
}

TEST(RowSelection, AnotherExtendedKeyShowsTheHighlightWhereItWas) {
    ListScreen list({"Home", "PgDn", "x"});
    int reprints = 0;
    const KeyPress key =
        wait_for_character_key(*list.screen, {list.row, 3, list.highlight, list_row}, [&] { ++reprints; });
    EXPECT_EQ(test::KeyText(key), "x");
    EXPECT_EQ(reprints, 3);
    EXPECT_EQ(list.row, 1);
    EXPECT_TRUE(list.highlighted(1));  // shown once, not inverted back
    EXPECT_FALSE(list.highlighted(2));
}

TEST(RowSelection, WithoutAKeyboardNoKeyComes) {
    Screen s;  // no backend: no key can ever come
    int row = 3;
    Highlight highlight;
    int reprints = 0;
    EXPECT_TRUE(wait_for_character_key(s, {row, 4, highlight, list_row}, [&] { ++reprints; }).empty());
    EXPECT_EQ(reprints, 1);
    EXPECT_EQ(row, 3);
}

}  // namespace
}  // namespace vlab
