// Golden images: a screen compared exactly, on colour indices and the
// background colour, with tests/golden/NAME.png. On a mismatch the actual
// image is written to the build's golden-actual/NAME.png. With the
// environment variable VLAB_UPDATE_GOLDEN=1 the golden image is rewritten
// instead (look at every changed image before committing it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/screen/screen.h"

namespace vlab::test {

::testing::AssertionResult matches_golden(const Screen& s, const std::string& name);

}  // namespace vlab::test

#define EXPECT_GOLDEN(screen, name) EXPECT_TRUE(::vlab::test::matches_golden((screen), (name)))
