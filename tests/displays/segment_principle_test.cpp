// Topic 1: each key on the large digit, with its turn-on bits, read back
// from the screen.
#include <gtest/gtest.h>

#include <string>

#include "display_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

struct Box {
    int x1, y1, x2, y2;
};
// Segments A to G of the large digit and their letters.
constexpr Box LargeSegments[7] = {{272, 98, 356, 104}, {360, 108, 368, 164}, {360, 178, 368, 234},
                                  {272, 238, 356, 244}, {260, 178, 268, 234}, {260, 108, 268, 164},
                                  {272, 168, 356, 174}};
constexpr int LetterPlaces[7][2] = {{7, 40}, {10, 48}, {15, 48}, {17, 40}, {15, 32}, {10, 32}, {12, 40}};

// The segments lit on screen as a text of seven 0/1, checking that each
// segment is wholly lit or wholly dark and its letter shows or hides with it.
std::string lit_segments(const Screen& s) {
    std::string lit;
    for (int i = 0; i < 7; ++i) {
        const Box& b = LargeSegments[i];
        const bool on = box_all(s, b.x1, b.y1, b.x2, b.y2, Yellow);
        EXPECT_TRUE(on || box_all(s, b.x1, b.y1, b.x2, b.y2, Black)) << "segment " << i << " half lit";
        const std::string letter(1, static_cast<char>('A' + i));
        if (on) EXPECT_TRUE(shows_text(s, LetterPlaces[i][0], LetterPlaces[i][1], letter, LightGreen));
        else EXPECT_TRUE(blank_cell(s, LetterPlaces[i][0], LetterPlaces[i][1]));
        lit += on ? '1' : '0';
    }
    return lit;
}

// The bit row under "A B C D E F G".
std::string bit_row(const Screen& s) {
    std::string bits;
    for (int i = 0; i < 7; ++i) bits += text_at(s, 22, 34 + 2 * i, 1);
    return bits;
}

struct Shown {
    const char* key;  // as typed
    char shown;       // as the display shows it
    const char* segments;
};

// Every character of the table (the key with the other case shows it),
// from an independent copy of the table.
const Shown Feasible[] = {
    {"0", '0', "1111110"}, {"1", '1', "0110000"}, {"2", '2', "1101101"}, {"3", '3', "1111001"},
    {"4", '4', "0110011"}, {"5", '5', "1011011"}, {"6", '6', "0011111"}, {"7", '7', "1110000"},
    {"8", '8', "1111111"}, {"9", '9', "1110011"}, {"a", 'A', "1110111"}, {"B", 'b', "0011111"},
    {"c", 'C', "1001110"}, {"C", 'c', "0001101"}, {"D", 'd', "0111101"}, {"e", 'E', "1001111"},
    {"f", 'F', "1000111"}, {"g", 'G', "1011111"}, {"h", 'H', "0110111"}, {"H", 'h', "0010111"},
    {"i", 'I', "0110000"}, {"I", 'i', "0010000"}, {"j", 'J', "0111100"}, {"l", 'L', "0001110"},
    {"L", 'l', "0000110"}, {"N", 'n', "0010101"}, {"o", 'O', "1111110"}, {"O", 'o', "0011101"},
    {"p", 'P', "1100111"}, {"R", 'r', "0000101"}, {"s", 'S', "1011011"}, {"u", 'U', "0111110"},
    {"U", 'u', "0011100"}, {"Y", 'y', "0111011"},
};

const Shown NotFeasible[] = {
    {"A", 'a', ""}, {"b", 'B', ""}, {"d", 'D', ""}, {"E", 'e', ""}, {"F", 'f', ""}, {"G", 'g', ""},
    {"J", 'j', ""}, {"k", 'K', ""}, {"K", 'k', ""}, {"m", 'M', ""}, {"M", 'm', ""}, {"n", 'N', ""},
    {"P", 'p', ""}, {"q", 'Q', ""}, {"Q", 'q', ""}, {"r", 'R', ""}, {"S", 's', ""}, {"t", 'T', ""},
    {"T", 't', ""}, {"v", 'V', ""}, {"V", 'v', ""}, {"w", 'W', ""}, {"W", 'w', ""}, {"x", 'X', ""},
    {"X", 'x', ""}, {"y", 'Y', ""}, {"z", 'Z', ""}, {"Z", 'z', ""}, {"?", '?', ""}, {"-", '-', ""},
    {"Space", ' ', ""}, {"Esc", '\x1b', ""},
};

const std::string NotFeasibleMessage = " NOT FEASIBLE WITH 7-SEGMENT DISPLAY";

TEST(Vlabh001SegmentPrinciple, OpensOnEightWithEverySegmentLit) {
    const CourseRun run = run_topic(1, "");
    const Screen& s = *run.screen;
    EXPECT_TRUE(shows_text(s, 2, 23, "7-SEGMENT DISPLAY - BASIC PRINCIPLE", Yellow));
    EXPECT_TRUE(shows_text(s, 4, 12, "MENU - PRESS <ENTER> ", Yellow));
    EXPECT_TRUE(shows_text(s, 4, 33, "(ALL OTHER KEYS ARE FOR THE DISPLAY)", LightCyan));
    EXPECT_TRUE(shows_text(s, 21, 34, "A B C D E F G", LightGreen));
    EXPECT_TRUE(shows_text(s, 20, 31, "TURN-ON LOGIC FOR ", LightCyan));
    EXPECT_TRUE(shows_text(s, 20, 49, "8", White));
    EXPECT_EQ(lit_segments(s), "1111111");
    EXPECT_TRUE(shows_text(s, 22, 34, "1 1 1 1 1 1 1", Yellow));
    EXPECT_EQ(text_at(s, 23, 22, 38), std::string(38, ' '));
    EXPECT_GOLDEN(s, "displays/segment_principle");
}

TEST(Vlabh001SegmentPrinciple, EveryFeasibleCharacterLightsItsSegmentsAndBits) {
    for (const Shown& c : Feasible) {
        SCOPED_TRACE(c.key);
        // After a character the display cannot form, so the bits and the
        // message must come back and go.
        const CourseRun run = run_topic(1, std::string("b ") + c.key);
        const Screen& s = *run.screen;
        EXPECT_EQ(lit_segments(s), c.segments);
        EXPECT_EQ(bit_row(s), c.segments);
        EXPECT_EQ(text_at(s, 20, 49, 2), std::string(1, c.shown) + " ");
        EXPECT_EQ(text_at(s, 23, 22, 38), std::string(38, ' '));
    }
}

TEST(Vlabh001SegmentPrinciple, CharactersItCannotFormSaySo) {
    for (const Shown& c : NotFeasible) {
        SCOPED_TRACE(c.key);
        const CourseRun run = run_topic(1, std::string("8 ") + c.key);
        const Screen& s = *run.screen;
        EXPECT_EQ(lit_segments(s), "0000000");
        EXPECT_EQ(text_at(s, 22, 32, 16), std::string(16, ' '));
        EXPECT_TRUE(shows_text(s, 23, 22, NotFeasibleMessage, Yellow));
        EXPECT_EQ(text_at(s, 20, 49, 1), std::string(1, c.shown));
    }
}

TEST(Vlabh001SegmentPrinciple, ExtendedKeysAndHighCodesShowNoSegmentsAndNoStaleLetter) {
    struct Case {
        const char* keys;
        std::string field;
    };
    const Case cases[] = {
        {"Up", std::string(1, '\x18') + " "},
        {"Left", std::string(1, '\x1b') + " "},
        {"Del", "  "},
        {"Home 5", "5 "},  // a plain key after an extended one leaves no scan letter
        {"PgDn 5", "5 "},
        {"type:\xc3\xa9", std::string(1, static_cast<char>(130)) + " "},  // code 130 has no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(1, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(text_at(s, 20, 49, 2), c.field);
        const bool five = c.field == "5 ";
        EXPECT_EQ(lit_segments(s), five ? "1011011" : "0000000");
        EXPECT_EQ(text_at(s, 23, 23, 12), five ? std::string(12, ' ') : "NOT FEASIBLE");
    }
}

TEST(Vlabh001SegmentPrinciple, EnterGoesBackToTheMenuAndMIsADisplayKey) {
    const CourseRun run = run_topic(1, "M");
    EXPECT_EQ(run.started, "");
    EXPECT_EQ(text_at(*run.screen, 20, 49, 1), "m");
    const CourseRun back = run_topic(1, "3 Enter");
    EXPECT_EQ(text_at(*back.screen, 2, 24, 32), "BENCHLAB PLUS DISPLAYS MENU V1.1");
    EXPECT_TRUE(menu_item_highlighted(*back.screen, 0));
}

}  // namespace
}  // namespace vlab::test
