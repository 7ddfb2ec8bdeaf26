// Links to a topic: the hand-over file a page's address asks for, and what
// the programs make of it.
#include "platform/web/web_links.h"

#include <gtest/gtest.h>


namespace vlab {
namespace {

int three_topics() { return 3; }

void no_entry(Screen&) {}

// A hand-over lesson, a lesson with a topic menu of its own, and the menu.
const ProgramInfo Programs[] = {
    {"VLABMENU", no_entry, nullptr},
    {"VLABB001", no_entry, three_topics},
    {"VLABG001", no_entry, nullptr},
};

std::optional<std::string> hand_over(std::string program, std::optional<std::string> topic,
                                     std::optional<std::string> lesson, std::optional<std::string> stored = {}) {
    return linked_hand_over({std::move(program), std::move(topic), std::move(lesson)}, Programs, stored);
}

using Text = std::optional<std::string>;

TEST(WebLinks, ATopicLinkWritesTheTopicLineAndTheLessonAsTheMenuWould) {
    // Topic K from 1 is topic line K - 1.
    EXPECT_EQ(hand_over("VLABB001", "2", {}), Text("1\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "1", {}), Text("0\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "03", {}), Text("2\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "2", {}, "0\nVLABA001\n"), Text("1\nVLABB001\n")) << "the link wins";
    // Anything else as written: the lesson reads it as it reads any first line.
    EXPECT_EQ(hand_over("VLABB001", "  1.6", {}), Text("  1.6\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "0", {}), Text("0\nVLABB001\n")) << "no topic 0: the line as it stands";
    EXPECT_EQ(hand_over("VLABB001", "8", {}), Text("7\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "9999999999", {}), Text("9999999999\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "", {}), Text("\nVLABB001\n"));
    // No second line smuggled in.
    EXPECT_EQ(hand_over("VLABB001", "2\nVLABA001", {}), Text("1\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABB001", "2\r\n", {}), Text("1\nVLABB001\n"));
    // A lesson with its own topic menu reads no topic: the stored line stays.
    EXPECT_EQ(hand_over("VLABG001", "2", {}, "4\nVLABA001\n"), Text("4\nVLABG001\n"));
    EXPECT_EQ(hand_over("VLABG001", "2", {}), Text("0\nVLABG001\n"));
}

TEST(WebLinks, ALessonLinkOpensTheMainMenuOnThatLesson) {
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABB001"), Text("0\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABMENU", {}, "vlabb001"), Text("0\nVLABB001\n")) << "either case";
    EXPECT_EQ(hand_over("VLABMENU", "3", "VLABB001"), Text("2\nVLABB001\n"));
    // The student's own topic of that lesson stays; another lesson's does not.
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABB001", "1\nVLABB001\n"), Text("1\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABB001", "4\nVLABA001\n"), Text("0\nVLABB001\n"));
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABG001", "4\nVLABA001\n"), Text("4\nVLABG001\n"));
}

TEST(WebLinks, LinksThatNameNoProgramOrFitNoPageAskForNothing) {
    EXPECT_EQ(hand_over("VLABB001", {}, {}), std::nullopt);
    EXPECT_EQ(hand_over("VLABB001", {}, "VLABG001"), std::nullopt) << "a lesson link on a lesson's page";
    EXPECT_EQ(hand_over("VLABMENU", "2", {}), std::nullopt) << "a topic alone on the menu's page";
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABZ001"), std::nullopt);
    EXPECT_EQ(hand_over("VLABMENU", {}, "VLABMENU"), std::nullopt);
    EXPECT_EQ(hand_over("VLABMENU", {}, ""), std::nullopt);
    EXPECT_EQ(hand_over("VLABZ001", "1", {}), std::nullopt);
}

}  // namespace
}  // namespace vlab
