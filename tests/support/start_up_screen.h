// The screens of a lesson's start-up: the set-up notice alone on blue
// while the lesson builds, and the lesson frame.
#pragma once

#include <gtest/gtest.h>

#include "common/kit/lesson.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

// Whether pixel (x, y) is in the notice's cells, (row, column) to (row,
// column + 9).
inline bool in_notice(int x, int y, NoticePlace place) {
    return y / CellHeight == place.row - 1 && x / CellWidth >= place.column - 1 && x / CellWidth < place.column + 9;
}

// Whether the screen shows the notice alone, in `colour` on blue.
inline ::testing::AssertionResult shows_notice_only(const Screen& s, NoticePlace place, Colour colour) {
    if (text_at(s, place.row, place.column, 10) != "SETTING UP")
        return ::testing::AssertionFailure() << "no notice, but \"" << text_at(s, place.row, place.column, 10) << '"';
    if (ink_colour(s, place.row, place.column) != colour)
        return ::testing::AssertionFailure() << "the notice is not in " << colour;
    if (s.background != Blue) return ::testing::AssertionFailure() << "colour 0 shows " << s.background;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (!in_notice(x, y, place) && pixel_at(s, x, y) != Black)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << *pixel_at(s, x, y);
    return ::testing::AssertionSuccess();
}

// Whether the lesson frame shows: its outlines and grey band at a corner.
inline bool shows_frame(const Screen& s) {
    return pixel_at(s, 2, 2) == White && pixel_at(s, 3, 3) == LightGrey && pixel_at(s, 5, 5) == White &&
           pixel_at(s, 636, 346) == LightGrey;
}

}  // namespace vlab::test
