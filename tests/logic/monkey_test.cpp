// Monkey runs: 10,000 seeded random keys through each topic of VLABC001. Each
// must end normally (no crash, no hang; the sanitizer build runs them too)
// with the topic's own screen still standing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/logic/logic.h"
#include "logic_screen.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"

namespace vlab::test {
namespace {

// Every key kind but "M" (which would end the run); Enter often, so that
// typed answers and values are taken.
const std::string MonkeyKeys =
    "A B C D E F G H I J K L N O P Q R S T U V W X Y Z a b c d e f g h i j k l n o p q r s t u v w x y z "
    "0 1 2 3 4 5 6 7 8 9 + - * / & . , ? # Space Space Enter Enter Enter Enter "
    "Up Down Left Right Up Down Left Right Home End PgUp PgDn Del Ins Esc Backspace Tab F1";

CourseRun monkey_run(int topic, std::uint64_t seed) {
    CourseRun run = run_logic(topic, random_keys(seed, 10000, MonkeyKeys), seed);
    EXPECT_TRUE(run.started.empty()) << run.started;
    EXPECT_EQ(run.exit_status, 0);
    return run;
}

TEST(LogicMonkey, TenThousandRandomKeysInEachTopicEndNormally) {
    {
        const CourseRun run = monkey_run(1, 11);
        EXPECT_EQ(text_at(*run.screen, 13, 66, 6), "M MENU");
        EXPECT_EQ(text_at(*run.screen, 14, 66, 10), "S SELFTEST");
    }
    {
        const CourseRun run = monkey_run(2, 12);
        EXPECT_EQ(text_at(*run.screen, 14, 70, 6), "M MENU");
        EXPECT_EQ(text_at(*run.screen, 2, 7, 8), "8-BIT OR");
    }
    {
        const CourseRun run = monkey_run(3, 13);
        EXPECT_EQ(text_at(*run.screen, 1, 29, 23), "BINARY, HEX AND DECIMAL");
        EXPECT_EQ(text_at(*run.screen, 16, 61, 7), "DECIMAL");
    }
    {
        const CourseRun run = monkey_run(4, 14);
        EXPECT_EQ(text_at(*run.screen, 2, 11, 40), "DECIMAL, BINARY, HEXADECIMAL TABLE PAGE ");
        const std::string page = text_at(*run.screen, 2, 51, 1);
        EXPECT_TRUE(page == "1" || page == "2" || page == "3") << page;
    }
}

// Looks at the converter each time it asks for a key. In its key loop it
// shows one label highlight, whole, and one digit cursor in the same row;
// while a value or a self-test answer is typed, neither.
class ConverterHighlightWatch : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    int polls = 0, faults = 0, typed_polls = 0, self_tests = 0;
    std::string first_fault;

    KeyPress poll_key(const Screen& s) override {
        ++polls;
        const bool self_test = text_at(s, 18, 36, 8) == "SELFTEST";
        const bool typing = self_test || text_at(s, 18, 32, 16) == "VALUE CONVERSION";
        if (in_self_test_ && !self_test) ++self_tests;
        in_self_test_ = self_test;
        typed_polls += typing ? 1 : 0;
        const ConverterHighlights h = converter_highlights(s);
        const bool right = text_at(s, 1, 29, 23) == "BINARY, HEX AND DECIMAL" &&
                           (typing ? h.labels == 0 && h.cursors == 0
                                   : h.labels == 1 && h.labels_whole && h.cursors == 1 && h.cursor_row == h.label_row);
        if (!right && faults++ == 0)
            first_fault = "poll " + std::to_string(polls) + (typing ? " (typing)" : "") + ": " +
                          std::to_string(h.labels) + (h.labels_whole ? " whole" : " cut") + " label highlights, " +
                          std::to_string(h.cursors) + " digit cursors (last at row " + std::to_string(h.cursor_row) +
                          " column " + std::to_string(h.cursor_column) + ")";
        return HeadlessBackend::poll_key(s);
    }

private:
    bool in_self_test_ = false;
};

// The converter's keys, with "S", "A" and Enter often enough that many
// self-test questions are answered in a run.
const std::string ConverterKeys =
    MonkeyKeys + " " + repeated("S", 3) + repeated("A", 20) + repeated("a", 10) + repeated("Enter", 30);

TEST(LogicMonkey, ConverterShowsOneWholeLabelAndOneDigitCursorAtEveryPoll) {
    std::vector<std::string> script;
    ASSERT_FALSE(parse_key_script(random_keys(31, 10000, ConverterKeys), script).has_value());
    TemporaryCourse course(course_directory(), std::string("2"));
    ConverterHighlightWatch watch(script, 31);
    watch.course_dir = course.path();
    Screen s;
    s.backend = &watch;
    EXPECT_THROW(run_vlabc001(s), ScriptFinished);
    EXPECT_GT(watch.polls, 10000);
    EXPECT_GT(watch.polls - watch.typed_polls, 500) << "keys in the converter's key loop";
    EXPECT_GT(watch.typed_polls, 5000) << "values and answers typed";
    EXPECT_GT(watch.self_tests, 20) << "self-tests finished";
    EXPECT_EQ(watch.faults, 0) << watch.first_fault;
}

}  // namespace
}  // namespace vlab::test
