// The course map (vlab_add_topic beside each vlab_add_program) against the
// programs themselves: the main menu offers every topic of a hand-over
// lesson under its program, topic line and title, and every lesson with a
// menu of its own; those menus offer their topics; and, topic by topic,
// the keys in open it, random keys without its leave keys keep the run in
// it, and each leave key goes back where it should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"

namespace vlab {

void PrintTo(const CourseTopic& topic, std::ostream* out) { *out << topic.program << " " << topic.name; }

namespace {

using test::CourseRun;
using test::highlighted_texts;
using test::tokens_of;

constexpr const char* MainMenu = "VLABMENU";
// The rows the menus' items take (the main menu's two columns reach row 17).
constexpr int FirstMenuRow = 4, LastMenuRow = 17;

std::string joined(const std::vector<std::string>& tokens) {
    std::string keys;
    for (const auto& token : tokens) keys += token + " ";
    return keys;
}

std::string highlighted_one(const Screen& s) {
    const auto texts = highlighted_texts(s, FirstMenuRow, LastMenuRow);
    return texts.size() == 1 ? texts.front() : "(" + std::to_string(texts.size()) + " highlighted rows)";
}

// A main-menu row as the student meets it: its text, and what Enter on it
// does: the program started and the hand-over file's first line.
struct MenuRow {
    std::string title;
    std::string program;
    std::string first_line;
};

MenuRow choose_main_menu_row(int downs) {
    const std::string keys = test::repeated("Down", downs);
    const CourseRun shown = test::run_course_program(MainMenu, keys, std::nullopt);
    std::vector<std::string> script;
    EXPECT_FALSE(parse_key_script(keys + "Enter", script).has_value());
    const TemporaryCourse course(test::course_directory(), std::nullopt);
    const HeadlessResult chosen = run_headless(find_program(MainMenu)->entry, script, 1, {}, course.path());
    std::ifstream file(course.path() / "VLABPATH.TXT");
    std::string first_line;
    std::getline(file, first_line);
    return {highlighted_one(*shown.screen), chosen.started, first_line};
}

// Down from the first row to the last, one row at a time.
std::vector<MenuRow> main_menu_rows() {
    std::vector<MenuRow> rows;
    for (int downs = 0; downs < 100; ++downs) {
        MenuRow row = choose_main_menu_row(downs);
        if (!rows.empty() && row.title == rows.back().title) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool hand_over_program(const std::string& program) { return find_program(program)->handed_over_topics != nullptr; }

TEST(CourseMap, HandOverLessonsHaveATopicForEachLineTheyRead) {
    for (const ProgramInfo& program : course_programs()) {
        SCOPED_TRACE(program.name);
        std::vector<int> lines;
        for (const CourseTopic& topic : course_topics())
            if (std::string(topic.program) == program.name) lines.push_back(topic.line);
        ASSERT_FALSE(lines.empty()) << "every program has a topic in the map";
        if (!program.handed_over_topics) {
            EXPECT_EQ(lines, std::vector<int>(lines.size(), -1)) << "a program that reads no topic line has none";
            continue;
        }
        std::vector<int> expected;
        for (int line = 0; line < program.handed_over_topics(); ++line) expected.push_back(line);
        EXPECT_EQ(lines, expected) << "the lesson's own topic table, in order";
    }
    for (const CourseTopic& topic : course_topics()) EXPECT_NE(find_program(topic.program), nullptr) << topic.program;
}

TEST(CourseMap, TheMainMenuOffersEveryTopicUnderItsProgramAndTopicLine) {
    const std::vector<MenuRow> rows = main_menu_rows();
    // (program, topic line, title) of the rows that start a hand-over lesson,
    // and the programs of the rows that start a lesson with its own menu.
    std::set<std::tuple<std::string, std::string, std::string>> topic_rows, map_topics;
    std::set<std::string> lesson_rows, map_lessons;
    for (const MenuRow& row : rows) {
        SCOPED_TRACE(row.title);
        ASSERT_NE(find_program(row.program), nullptr) << "Enter starts a program of the course: " << row.program;
        if (hand_over_program(row.program))
            EXPECT_TRUE(topic_rows.insert({row.program, row.first_line, row.title}).second) << "twice";
        else
            EXPECT_TRUE(lesson_rows.insert(row.program).second) << "twice";
    }
    for (const CourseTopic& topic : course_topics()) {
        if (topic.line >= 0)
            map_topics.insert({topic.program, std::to_string(topic.line), topic.title});
        else if (std::string(topic.program) != MainMenu)
            map_lessons.insert(topic.program);
    }
    EXPECT_EQ(topic_rows, map_topics);
    EXPECT_EQ(lesson_rows, map_lessons);
}

// The topics of the lessons with a menu of their own, program by program.
std::vector<std::vector<const CourseTopic*>> menu_lessons() {
    std::vector<std::vector<const CourseTopic*>> lessons;
    for (const CourseTopic& topic : course_topics()) {
        if (topic.line >= 0 || std::string(topic.program) == MainMenu) continue;
        if (lessons.empty() || std::string(lessons.back().front()->program) != topic.program) lessons.emplace_back();
        lessons.back().push_back(&topic);
    }
    return lessons;
}

TEST(CourseMap, EachLessonMenuOffersItsTopicsAndTheKeysInChooseThem) {
    const auto lessons = menu_lessons();
    ASSERT_FALSE(lessons.empty());
    for (const auto& topics : lessons) {
        const std::string program = topics.front()->program;
        SCOPED_TRACE(program);
        // The menu's items, down from the first; the last one goes back to
        // the main menu.
        std::vector<std::string> items;
        for (int downs = 0; downs < 20; ++downs) {
            const CourseRun run = test::run_course_program(program, test::repeated("Down", downs));
            const std::string item = highlighted_one(*run.screen);
            if (!items.empty() && item == items.back()) break;
            items.push_back(item);
        }
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(test::run_course_program(program, "End Enter").started, MainMenu) << "the last item, " << items.back();
        items.pop_back();
        std::vector<std::string> titles;
        for (const CourseTopic* topic : topics) titles.push_back(topic->title);
        EXPECT_EQ(titles, items) << "the map lists the menu's topics in the menu's order";
        // The keys in, but Enter, highlight the topic, from any item.
        for (const CourseTopic* topic : topics) {
            std::vector<std::string> keys = tokens_of(topic->enter);
            ASSERT_FALSE(keys.empty()) << topic->name;
            EXPECT_EQ(keys.back(), "Enter") << topic->name;
            keys.pop_back();
            for (const char* from : {"", "End", "Down Right"}) {
                const CourseRun run = test::run_course_program(program, std::string(from) + " " + joined(keys));
                EXPECT_EQ(highlighted_one(*run.screen), topic->title) << topic->name << " from \"" << from << "\"";
            }
        }
    }
}

class TopicRuns : public ::testing::TestWithParam<CourseTopic> {
protected:
    const CourseTopic& topic() const { return GetParam(); }
    // The topic's place in the map, from 1: its own random keys.
    std::uint64_t seed() const {
        std::uint64_t place = 1;
        for (const CourseTopic& t : course_topics()) {
            if (t.program == std::string(topic().program) && t.name == std::string(topic().name)) break;
            ++place;
        }
        return place;
    }

    // A run of the topic that ends with a leave key went where that key
    // goes: a hand-over lesson to the main menu; a lesson with a menu of its
    // own to that menu, the topic's item highlighted; the main menu on to a
    // lesson or to its end (keys after it do nothing).
    ::testing::AssertionResult went_back(const CourseRun& run, const std::string& keys) const {
        if (run.exit_status != 0) return ::testing::AssertionFailure() << "exit status " << run.exit_status;
        if (topic().line >= 0) {
            if (run.started == MainMenu) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "started \"" << run.started << "\", not " << MainMenu;
        }
        if (*topic().enter) {
            if (!run.started.empty()) return ::testing::AssertionFailure() << "started " << run.started;
            const std::string highlighted = highlighted_one(*run.screen);
            if (highlighted == topic().title) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the menu shows \"" << highlighted << "\" highlighted";
        }
        if (!run.started.empty()) return ::testing::AssertionSuccess();
        const CourseRun later = test::run_in_topic(topic(), keys + " Down", seed());
        if (test::same_pixels(*later.screen, *run.screen)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "still running: Down after it moved the highlight";
    }
};

TEST_P(TopicRuns, EveryLeaveKeyGoesBack) {
    const CourseRun entered = test::run_in_topic(topic(), "", seed());
    ASSERT_EQ(entered.exit_status, 0);
    ASSERT_EQ(entered.started, "") << "the keys in stay in the topic";
    for (const std::string& key : tokens_of(topic().leave)) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(went_back(test::run_in_topic(topic(), key, seed()), key));
    }
}

// Leaving early shows as a program started: the main menu from a hand-over
// lesson, or from a lesson's own menu, whose "Q" (never a topic's leave key)
// starts it.
TEST_P(TopicRuns, RandomKeysWithoutTheLeaveKeysStayInTheTopic) {
    const std::string keys = test::random_keys(seed() * 7919, 5000, test::keys_inside(topic()));
    const CourseRun run = test::run_in_topic(topic(), keys, seed());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.started, "");
    if (!*topic().enter && topic().line < 0) {
        EXPECT_EQ(highlighted_texts(*run.screen, FirstMenuRow, LastMenuRow).size(), 1u) << "one row highlighted";
    }
}

INSTANTIATE_TEST_SUITE_P(Course, TopicRuns, ::testing::ValuesIn(course_topics().begin(), course_topics().end()),
                         [](const ::testing::TestParamInfo<CourseTopic>& param) {
                             return std::string(param.param.program) + "_" + param.param.name;
                         });

}  // namespace
}  // namespace vlab
