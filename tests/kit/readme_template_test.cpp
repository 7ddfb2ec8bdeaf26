// The template lesson of lessons/README.md, compiled from its blocks, as a
// student runs it: the menu, the voltage divider and its keys, the way out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/numtext/numtext.h"
#include "common/valuelists/valuelists.h"
#include "lessons/example/example.h"
#include "platform/headless/run.h"
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

using test::text_at;

// Each call is a new run from the opening menu, so a key list has to hold the whole way to the
// state under test. The course is a local: it lives through the run and is destroyed on return, so
// callers look only at the returned result.
HeadlessResult run_template(const std::vector<std::string>& keys) {
    TemporaryCourse course(test::course_directory(), std::nullopt);
    return run_headless(run_vlabx001, keys, 1, {}, course.path());
}

// The course's resistor list, as the template reads it.
struct Resistors {
    std::unique_ptr<ResistorList> list = std::make_unique<ResistorList>();
    Resistors() {
        Screen s;
        // The loader is given no path, so the course directory has to be the working directory
        // while it runs. The guard needs a name: an unnamed temporary would end before the load.
        DirectoryChange here(test::course_directory());
        EXPECT_FALSE(load_value_lists(s, *list, LabelForm::Full));
    }
    const std::string& label(int i) const { return list->entries[static_cast<std::size_t>(i)].label; }
    float value(int i) const { return list->entries[static_cast<std::size_t>(i)].value; }
};

std::string divider_readout(const Resistors& r, int r1, int r2) {
    // With equal resistors this is 10 * r / (2 * r), so 5 volts. The text is fitted to ten cells,
    // the width the test reads back.
    const float vout = 10.0f * r.value(r2) / (r.value(r1) + r.value(r2));
    return fit_left(number_text(to_places(vout, 3)) + "V", 10);
}

TEST(ReadmeTemplate, TheMenuOpensWithTheTopicAndTheMainMenuRow) {
    const HeadlessResult run = run_template({});
    EXPECT_EQ(run.started, "");
    EXPECT_EQ(text_at(*run.screen, 2, 24, 31), "BENCHLAB PLUS EXAMPLE MENU V1.1");
    EXPECT_EQ(text_at(*run.screen, 4, 4, 19), "THE VOLTAGE DIVIDER");
    EXPECT_TRUE(test::menu_item_highlighted(*run.screen, 0));
    EXPECT_EQ(text_at(*run.screen, 4, 43, 9), "MAIN MENU");  // two items: one row, two columns
}

TEST(ReadmeTemplate, TheDividerStepsTheSelectedResistor) {
    const Resistors resistors;
    // Both resistors start at entry 97 of the list. "+" and "-" move one entry, "*" and "/" move
    // 24: 97 + 24 = 121 and 97 - 24 = 73. In the last case "/" acts on the lower resistor, then Up
    // returns to the upper one for two steps down to 95.
    const struct {
        std::vector<std::string> keys;
        int r1, r2;
    } cases[] = {
        {{"Enter"}, 97, 97},
        {{"Enter", "+"}, 98, 97},
        {{"Enter", "Down", "*"}, 97, 121},
        {{"Enter", "Down", "/", "Up", "-", "-"}, 95, 73},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.back());
        const HeadlessResult run = run_template(c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 2, 30, 19), "THE VOLTAGE DIVIDER");
        EXPECT_EQ(text_at(s, 22, 10, 38), "UP/DOWN SELECT  + - * / CHANGE  M MENU");
        EXPECT_EQ(text_at(s, 8, 10, static_cast<int>(resistors.label(c.r1).size())), resistors.label(c.r1));
        EXPECT_EQ(text_at(s, 12, 10, static_cast<int>(resistors.label(c.r2).size())), resistors.label(c.r2));
        EXPECT_EQ(text_at(s, 10, 40, 10), divider_readout(resistors, c.r1, c.r2));
    }
}

TEST(ReadmeTemplate, MGoesBackToTheMenuWhoseLastRowStartsTheMainMenu) {
    const HeadlessResult back = run_template({"Enter", "M"});
    EXPECT_EQ(back.started, "");
    EXPECT_EQ(text_at(*back.screen, 4, 4, 19), "THE VOLTAGE DIVIDER");
    EXPECT_TRUE(test::menu_item_highlighted(*back.screen, 0));
    // Without the Down, the Enter would open the divider again, since the menu comes back with its
    // first item highlighted.
    EXPECT_EQ(run_template({"Enter", "M", "Down", "Enter"}).started, "VLABMENU");
}

}  // namespace
}  // namespace vlab
