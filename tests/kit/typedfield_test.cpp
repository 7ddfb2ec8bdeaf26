// The kit's typed-answer field: what it shows and gives back, and that no
// typing runs past its field or the row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/kit/typedfield.h"
#include "platform/headless/headless.h"
#include "tests/support/screen_assert.h"

namespace vlab {
namespace {

using test::text_at;

struct Typed {
    std::string answer;
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
};

Typed type_into_field(const std::string& keys, int row, int column, int length) {
    std::vector<std::string> script;
    EXPECT_EQ(parse_key_script(keys, script), std::nullopt);
    HeadlessBackend backend(script, 1);
    Typed t;
    t.screen->backend = &backend;
    print_at(*t.screen, row, 1, std::string(80, '#'));
    t.answer = read_typed_field_at(*t.screen, row, column, length);
    t.screen->backend = nullptr;
    return t;
}

TEST(TypedField, TypingStopsAtTheFieldsEndAndBackspaceTakesBack) {
    struct Case {
        const char* keys;
        int column, length;
        std::string answer, shown;  // shown from the field's first column, 8 cells
    };
    const Case cases[] = {
        {"type:0110 Enter", 10, 4, "0110", "? 0110##"},
        {"type:0110101 Enter", 10, 4, "0110", "? 0110##"},  // the rest is not taken
        {"type:ab Backspace c Enter", 10, 4, "ac", "? ac####"},
        {"Backspace Up a Tab Enter", 10, 4, "a", "? a#####"},  // nothing to take back; keys ignored
        {"type:XNOR_GATE Enter", 72, 20, "XNOR_GA", "? XNOR_G"},  // the row ends at column 80
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Typed t = type_into_field(c.keys, 5, c.column, c.length);
        EXPECT_EQ(t.answer, c.answer);
        EXPECT_EQ(text_at(*t.screen, 5, c.column, 8), c.shown);
        EXPECT_EQ(t.screen->cursor_row, 6);
        EXPECT_EQ(t.screen->cursor_column, 1);
    }
}

}  // namespace
}  // namespace vlab
