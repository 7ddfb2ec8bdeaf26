// Reading VLABD001's screens back for the tests: texts with their colours,
// the menu highlight, key scripts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/course_run.h"
#include "tests/support/screen_assert.h"

namespace vlab::test {

inline int highlighted_menu_items(const Screen& s) {
    int count = 0;
    for (int item = 0; item < 6; ++item) count += menu_item_highlighted(s, item) ? 1 : 0;
    return count;
}

}  // namespace vlab::test
