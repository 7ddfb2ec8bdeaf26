// Keys from the headless backend's script, the typed line as the student
// sees it, the clock's ticks and the random sequence.
#include <gtest/gtest.h>

#include <concepts>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/screen/textread.h"
#include "tests/support/keytext.h"
#include "tests/support/scripted.h"
#include "platform/headless/headless.h"
#include "screen_helpers.h"

namespace vlab {
namespace {

using test::fresh_screen;
using test::ScriptedScreen;

TEST(Keys, ComeInScriptOrderThenTheRunEnds) {
    // A "type:" entry gives one key per character, so these five entries make six keys.
    ScriptedScreen run({"a", "Up", "type:xy", "Enter", "Right"});
    Screen& s = *run.screen;
    const std::vector<test::KeyText> expected = {"a", KeyUp, "x", "y", KeyEnter, KeyRight};
    for (const auto& key : expected) EXPECT_EQ(test::KeyText(poll_key(s)), key);
    // The seventh poll finds the script used up and throws instead of returning an empty key.
    EXPECT_THROW(poll_key(s), ScriptFinished);
}

TEST(Keys, LettersAreTestedCaseFreeAndExtendedKeysKeepTheirScanLetter) {
    EXPECT_EQ(KeyPress::of_character('m').upper(), 'M');
    EXPECT_EQ(KeyPress::of_character('Q').upper(), 'Q');
    EXPECT_EQ(KeyPress::of_character('7').digit(), 7);
    // -1 marks a character that is no digit, as 0 is a digit's own value.
    EXPECT_EQ(KeyPress::of_character('x').digit(), -1);
    // An extended key has no character: Right ("\0M") never reads as "M".
    EXPECT_EQ(KeyRight.upper(), '\0');
    EXPECT_EQ(KeyRight.scan_code(), 'M');
    // Both carry the letter M, one as scan code and one as character, and they must still compare
    // unequal.
    EXPECT_NE(KeyRight, KeyPress::of_character('M'));
    EXPECT_TRUE(KeyPageDown.is_extended());
    EXPECT_FALSE(KeyPress::of_character('M').is_extended());
    // The key text of the backend edge, both ways.
    EXPECT_EQ(KeyPress::from_text(std::string("\0H", 2)), KeyUp);
    EXPECT_EQ(KeyPress::from_text("\r"), KeyEnter);
    EXPECT_EQ(KeyUp.text(), std::string("\0H", 2));
    for (const char* no_key : {"", "ab", "\0"}) EXPECT_TRUE(KeyPress::from_text(no_key).empty()) << no_key;
    // A text is no key: comparing one with a key must not compile.
    static_assert(!std::equality_comparable_with<KeyPress, const char*>);
    static_assert(!std::equality_comparable_with<KeyPress, std::string>);
}

TEST(Keys, WithoutABackendNoKeyComes) {
    auto s = fresh_screen();
    // A fresh screen has no backend. Even the waiting call must then return an empty key, not
    // block.
    EXPECT_TRUE(poll_key(*s).empty());
    EXPECT_TRUE(wait_key(*s).empty());
    move_text_cursor(*s, 3, 5);
    EXPECT_EQ(read_typed_line(*s), "");
    // The line ends at once with no text, but its prompt has already been printed at the cursor.
    EXPECT_EQ(read_text(*s, 3, 5, 2), "? ");
}

TEST(TypedLine, EchoesAfterThePromptAndBackspaceRemoves) {
    // The first Backspace meets an empty line and changes nothing; the second removes B, and C
    // takes its place. Up and Esc add nothing, and Enter ends the line.
    ScriptedScreen run({"Backspace", "type:AB", "Backspace", "type:C", "Up", "Esc", "Enter"});
    Screen& s = *run.screen;
    move_text_cursor(s, 5, 10);
    EXPECT_EQ(read_typed_line(s), "AC");
    // Reading starts one column before the prompt, so the blanks on both sides are checked too,
    // the right one being where B's successor would go.
    EXPECT_EQ(read_text(s, 5, 9, 6), " ? AC ");
    EXPECT_EQ(s.cursor_row, 6);
    EXPECT_EQ(s.cursor_column, 1);
}

TEST(TypedLine, TypingStopsWhereTheRowFillsUp) {
    // "? " at columns 70 and 71 leaves columns 72..80 for nine characters.
    ScriptedScreen run({"type:0123456789ABC", "Backspace", "Z", "Enter"});
    Screen& s = *run.screen;
    move_text_cursor(s, 5, 70);
    EXPECT_EQ(read_typed_line(s), "01234567Z");
    EXPECT_EQ(read_text(s, 5, 70, 11), "? 01234567Z");
    EXPECT_EQ(read_row_utf8(s, 6), "");  // nothing ran on into the next row
}

TEST(Clock, TicksEighteenPointTwoTimesASecond) {
    ScriptedScreen run({}, std::nullopt, 0.0);
    Screen& s = *run.screen;
    std::set<float> values;
    int first_change = -1;
    for (int step = 0; step < 1000; ++step) {  // one virtual second, 1 ms a step
        const float now = seconds_since_midnight(s);
        const double ticks = now * 18.2;
        EXPECT_NEAR(ticks, std::round(ticks), 1e-3) << "step " << step;
        if (first_change < 0 && now > 0) first_change = step;
        values.insert(now);
        idle(s);
    }
    EXPECT_EQ(values.size(), 19u);  // ticks 0..18 start within the first second
    EXPECT_EQ(first_change, 55);    // 1 / 18.2 s = 54.9 ms
}

TEST(Clock, TimeOfDayTextChangesEachSecondAndPassesMidnight) {
    ScriptedScreen run({}, std::nullopt, 12 * 3600 + 59.9995);
    EXPECT_EQ(time_of_day_text(*run.screen), "12:00:59");
    idle(*run.screen);
    EXPECT_EQ(time_of_day_text(*run.screen), "12:01:00");

    ScriptedScreen late({}, std::nullopt, 86399.9995);
    EXPECT_EQ(time_of_day_text(*late.screen), "23:59:59");
    idle(*late.screen);
    EXPECT_EQ(time_of_day_text(*late.screen), "00:00:00");
    EXPECT_LT(seconds_since_midnight(*late.screen), 0.06f);
}

TEST(Clock, PauseLetsTheTimeGoBy) {
    ScriptedScreen run({}, std::nullopt, 1000.0);
    const double before = run.backend.clock_seconds();
    pause_seconds(*run.screen, 0.5f);
    const double passed = run.backend.clock_seconds() - before;
    EXPECT_GT(passed, 0.5);
    EXPECT_LT(passed, 0.5 + 2 / 18.2);
}

// The rest of a step: from a start 0.2 s back, a 0.5 s step waits about
// 0.3 s more; one that has run its time, or a start after now (midnight
// passed), waits nothing.
TEST(Clock, PauseRestOfWaitsOutWhatIsLeftOfAStep) {
    ScriptedScreen run({}, std::nullopt, 1000.0);
    Screen& s = *run.screen;
    const float start = seconds_since_midnight(s);
    pause_seconds(s, 0.2f);
    const double before = run.backend.clock_seconds();
    pause_rest_of(s, start, 0.5f);
    const double passed = run.backend.clock_seconds() - before;
    EXPECT_GT(seconds_since_midnight(s) - start, 0.5f);
    EXPECT_LT(passed, 0.3 + 2 / 18.2);
    for (const float from : {start, seconds_since_midnight(s) + 100.0f}) {
        const double at = run.backend.clock_seconds();
        pause_rest_of(s, from, 0.5f);
        EXPECT_EQ(run.backend.clock_seconds(), at) << from;
    }
}

// Each call moves the screen's generator on, so a second call continues the sequence unless the
// screen is seeded again.
std::vector<float> draws(Screen& s, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(random_unit(s));
    return values;
}

TEST(Random, UniformInTheUnitIntervalAndReproducibleBySeed) {
    auto s = fresh_screen();
    seed_random_with(*s, 42);
    const auto values = draws(*s, 20000);
    double sum = 0;
    for (float v : values) {
        ASSERT_GE(v, 0.0f);
        // The upper end is excluded: callers scale the value and cut it to an index, and 1 would
        // give an index one too high.
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    // The mean of 20000 uniform values strays by about 0.002, so 0.01 leaves ample room, and the
    // fixed seed gives the same sum on each run.
    EXPECT_NEAR(sum / static_cast<double>(values.size()), 0.5, 0.01);
    int low = 0;
    for (float v : values) low += v < 0.25f ? 1 : 0;
    EXPECT_NEAR(low / 20000.0, 0.25, 0.01);
    seed_random_with(*s, 42);
    EXPECT_EQ(draws(*s, 20000), values);
    seed_random_with(*s, 43);
    EXPECT_NE(draws(*s, 10), std::vector<float>(values.begin(), values.begin() + 10));

    // seed_random takes a fixed seed from the backend, or else the virtual
    // clock, so a run is the same every time.
    ScriptedScreen fixed({});
    // This backend carries the fixed seed 42, so seed_random must give the sequence that
    // seed_random_with(42) gave above.
    HeadlessBackend seeded({}, 42);
    fixed.screen->backend = &seeded;
    seed_random(*fixed.screen);
    EXPECT_EQ(draws(*fixed.screen, 100), std::vector<float>(values.begin(), values.begin() + 100));
    // Neither has a fixed seed, but both clocks stand at noon, so the seeds taken from them agree.
    ScriptedScreen first({}), second({});
    seed_random(*first.screen);
    seed_random(*second.screen);
    EXPECT_EQ(draws(*first.screen, 100), draws(*second.screen, 100));
}

}  // namespace
}  // namespace vlab
