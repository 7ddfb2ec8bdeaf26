// VLABG001's start-up and its topic menu: the first drawing, where each
// choice leads, how the menu comes back, and a damaged list file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lessons/opamps/opamps.h"
#include "opamps_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Runs the lesson with a script of keys and judges it by the last screen, the exit status and the
// program it asks to start next. expect_menu_screen is the shared check of the menu: it serves
// both the first drawing and the return from a topic, with the expected highlight passed in. The
// Topics table ties each menu row to the title its topic draws. The damaged-list tests go another
// way: they alter a file in a temporary course directory first and then run the lesson inside it.
const char* const MenuItems[6] = {
    "OP.AMP - SIMPLE INVERTING AMP     ", "OP.AMP - 2-INPUT MIXER            ",
    "OP.AMP - SIMPLE NON-INVERTING AMP ", "OP.AMP - COMPARATOR NON-INVERTING ",
    "OP.AMP - COMPARATOR + HYSTERISIS  ", "MAIN MENU                         ",
};

// Counting catches a highlight left behind on an old row, which a look at the expected row alone
// would miss.
int highlighted_items(const Screen& s) {
    int count = 0;
    for (int item = 0; item < 6; ++item) count += menu_item_highlighted(s, item) ? 1 : 0;
    return count;
}

void expect_menu_screen(const Screen& s, int highlighted_item) {
    EXPECT_TRUE(shows_text(s, 2, 25, "BENCHLAB PLUS OP.AMPS MENU V1.1", Yellow));
    for (int item = 0; item < 6; ++item) {
        if (item == highlighted_item)  // inverted: only its text is checked
            EXPECT_EQ(text_at(s, menu_item_row(item), menu_item_column(item), 33),
                      std::string(MenuItems[item]).substr(0, 33));
        else
            EXPECT_TRUE(shows_text(s, menu_item_row(item), menu_item_column(item), MenuItems[item], LightCyan));
    }
    EXPECT_TRUE(menu_item_highlighted(s, highlighted_item));
    EXPECT_EQ(highlighted_items(s), 1);
    EXPECT_TRUE(shows_text(s, 23, 19, "SELECT WITH CURSOR ARROWS THEN PRESS <ENTER>", Yellow));
    EXPECT_EQ(text_at(s, 24, 27, 27), "M AND Q ALSO CALL MAIN MENU");
}

TEST(Vlabg001Menu, FirstDrawingAfterStartUp) {
    const CourseRun run = run_course_program("VLABG001", "");
    ASSERT_EQ(run.exit_status, 0);
    const Screen& s = *run.screen;
    expect_menu_screen(s, 0);
    EXPECT_EQ(s.background, Blue);
    EXPECT_EQ(pixel_at(s, 3, 3), LightGrey);
    // The set-up notice is gone.
    EXPECT_EQ(text_at(s, 10, 35, 10), "          ");
    EXPECT_GOLDEN(s, "opamps/menu");
}

// item counts from 0 as the menu rows do, while run_topic counts topics from 1, hence the item + 1
// in the test. Item 2, for example, is topic 3, reached by two Downs and Enter.
struct TopicCase {
    int item;
    int title_row, title_column;
    const char* title;
};
const TopicCase Topics[] = {
    {0, 23, 18, "OP.AMP SIMPLE INVERTER"},
    {1, 23, 18, "OP.AMP MIXER DEMO"},
    {2, 23, 13, "NON-INVERTING OP.AMP"},
    {3, 23, 29, "NON-INVERTING COMPARATOR"},
    {4, 23, 25, "INVERTING COMPARATOR + HYSTERISIS"},
};

TEST(Vlabg001Menu, EachEntryStartsItsTopicAndMComesBackHighlighted) {
    for (const TopicCase& t : Topics) {
        SCOPED_TRACE(t.title);
        const CourseRun in_topic = run_topic(t.item + 1);
        EXPECT_TRUE(shows_text(*in_topic.screen, t.title_row, t.title_column, t.title, LightGreen));
        EXPECT_TRUE(shows_text(*in_topic.screen, 23, 3, "M ", White));
        EXPECT_TRUE(shows_text(*in_topic.screen, 23, 5, "= MENU", LightCyan));
        for (const char* m : {"M", "m"}) {
            const CourseRun back = run_topic(t.item + 1, m);
            // An empty name means that no other program was asked for: M inside a topic stays
            // within this lesson, whereas M in its menu starts VLABMENU.
            EXPECT_EQ(back.started, "");
            expect_menu_screen(*back.screen, t.item);
        }
    }
}

TEST(Vlabg001Menu, MainMenuRowAndLettersStartTheMainMenu) {
    // The last script leaves topic 1 with M first, so its Q is read by the menu after a return and
    // not by a freshly started one.
    for (const char* keys : {"End Enter", "M", "q", "Enter M Q"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_course_program("VLABG001", keys);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.started, "VLABMENU");
    }
}

// A run in a course directory whose file `name` was changed by `damage`.
CourseRun run_with_damaged_file(const std::string& name, void (*damage)(const std::filesystem::path&)) {
    // The file must be damaged before run_headless, and the directory changed by then too. Locals
    // are destroyed in reverse order, so change ends before course does; keep the two declarations
    // in this order.
    TemporaryCourse course(course_directory(), std::string("0"));
    damage(course.path() / name);
    DirectoryChange change(course.path());
    HeadlessResult result = run_headless(run_vlabg001, {"Enter"}, 1);
    return {std::move(result.screen), result.started, result.exit_status};
}

TEST(Vlabg001StartUp, ADamagedOrMissingListFileStopsWithAPlainMessage) {
    // Two different faults are tried: here the list is absent, below it is present but its third
    // line is not a number.
    const CourseRun missing =
        run_with_damaged_file("VLABCAP1", [](const std::filesystem::path& p) { std::filesystem::remove(p); });
    EXPECT_EQ(missing.exit_status, 1);
    const CourseRun damaged = run_with_damaged_file("VLABRES2", [](const std::filesystem::path& p) {
        // Opening the stream empties the file, so these three lines replace the whole list. The
        // unnamed stream is closed at the end of the statement, before the lesson reads the file.
        std::ofstream(p) << "1\n2\nnot a number\n";
    });
    EXPECT_EQ(damaged.exit_status, 1);
    for (const CourseRun* run : {&missing, &damaged}) {
        std::string all;
        // The rows are joined because the test does not fix where the message stands; the text
        // also serves as the failure output.
        for (int row = 1; row <= 25; ++row) all += row_text(*run->screen, row) + "\n";
        EXPECT_NE(all.find(run == &missing ? "VLABCAP1" : "VLABRES2"), std::string::npos) << all;
        EXPECT_EQ(run->started, "");
    }
}

}  // namespace
}  // namespace vlab::test
