// VLABK001's start-up and screens: the texts of each topic at their rows,
// columns and colours, the "W" key's texts, the network drawing, a topic
// number the lesson lacks, and value lists it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "crnet_screen.h"
#include "lessons/crnet/crnet.h"
#include "platform/headless/run.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

namespace fs = std::filesystem;

const std::string Up(1, cp437::UpArrow);
const std::string Down(1, cp437::DownArrow);

struct Piece {
    Colour colour;
    std::string text;
};
struct TextLine {
    int row;
    int column;
    std::vector<Piece> pieces;  // one after the other on the row
};

::testing::AssertionResult shows_line(const Screen& s, const TextLine& line) {
    int column = line.column;
    for (const Piece& piece : line.pieces) {
        if (auto shown = shows_text(s, line.row, column, piece.text, piece.colour); !shown) return shown;
        column += static_cast<int>(piece.text.size());
    }
    return ::testing::AssertionSuccess();
}

// Both topics: the legend, the plot labels, the network labels and the panel.
const std::vector<TextLine> CommonTexts = {
    {14, 60, {{LightCyan, "CONTROLS: "}, {Yellow, "M"}, {LightGreen, " MENU"}}},
    {15, 61, {{Yellow, "  " + Up + " " + Down + " + - * /"}}},
    {16, 63, {{Yellow, "W "}, {LightGreen, "WAVEFORM"}}},
    {7, 2, {{LightGreen, "Vin"}}},
    {16, 2, {{Yellow, " Vc"}}},
    {18, 67, {{Yellow, "V"}}},
    {21, 70, {{Yellow, "Vc"}}},
    {3, 60, {{LightCyan, "C =   "}, {Yellow, "10   nF"}}},
    {4, 60, {{LightCyan, "R =   "}, {Yellow, "10   kilohms"}}},
    {5, 60, {{LightCyan, "F = "}}},
    {7, 70, {{Yellow, " 9"}}},
    {8, 60, {{LightCyan, "Bias In  ="}, {Yellow, " 0"}}},
    {10, 60, {{LightGreen, "TIME CONSTANT ="}}},
    {11, 60, {{LightGreen, "C * R = CR ="}}},
};

const std::vector<TextLine> DifferentiationTexts = {
    {2, 3, {{LightCyan, "DIFFERENTIATION: "}, {Yellow, "Vc="}, {White, "Pk*(EXP(-t/CR)) "}, {LightCyan, "where "},
            {LightGreen, "Pk=Vc+VinMax "}, {Yellow, "[" + Up + "] "}, {LightCyan, "or "}, {LightGreen, "Vc-VinMax "}, {Yellow, "[" + Down + "]"}}},
    {10, 56, {{LightGreen, "0V"}}},
    {16, 56, {{Yellow, "0V"}}},
    {22, 65, {{Yellow, "R"}}},
    {20, 65, {{Yellow, "C"}}},
    {24, 3, {{LightCyan, "   Vc = Vc + bias on R, but unchanged by DC input bias"}}},
    {9, 60, {{LightCyan, "Bias R   ="}, {Yellow, " 0"}}},
    {24, 67, {{Yellow, "0V"}}},
};

const std::vector<TextLine> IntegrationTexts = {
    {2, 3, {{LightCyan, "INTEGRATION "}, {Yellow, "Vc="}, {White, "VinHi*(1-EXP(-t/CR))+min "}, {LightGreen, "[VinHi] "}, {LightCyan, "or "},
            {White, "VinPk*(EXP(-t/CR)) "}, {LightGreen, "[VinLo]"}}},
    {10, 56, {{LightGreen, "0V"}}},
    {18, 56, {{Yellow, "0V"}}},
    {22, 65, {{Yellow, "C"}}},
    {20, 65, {{Yellow, "R"}}},
    {24, 3, {{LightCyan, "   Vc = Vc + DC input bias, but unchanged by DC bias on C  "}}},
    {9, 60, {{LightCyan, "Bias C   ="}, {Yellow, " 0"}}},
};

TEST(CrNetworksScreen, EachTopicShowsItsTextsAtTheirPlacesInTheirColours) {
    struct Case {
        const char* topic_line;
        const std::vector<TextLine>* texts;
    };
    for (const Case& c : {Case{"0", &DifferentiationTexts}, Case{"1", &IntegrationTexts}}) {
        SCOPED_TRACE(c.topic_line);
        // The selection moved to the scale row, so the other labels show
        // in their own colours.
        const CourseRun run = run_course_program("VLABK001", "Up Up Up", std::string(c.topic_line));
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(text_at(*run.screen, 7, 60, 10), "Scale    =");
        EXPECT_EQ(pixel_at(*run.screen, 3, 3), LightGrey) << "the frame's grey band";
        for (const TextLine& line : CommonTexts) EXPECT_TRUE(shows_line(*run.screen, line));
        for (const TextLine& line : *c.texts) EXPECT_TRUE(shows_line(*run.screen, line));
    }
}

// The network in colour 11: the box, and the capacitor's plates and the
// resistor's zig-zag where each topic puts them.
TEST(CrNetworksScreen, NetworkShowsTheCapacitorAboveOrBelowTheResistor) {
    struct Point {
        int x, y;
    };
    struct Case {
        const char* topic_line;
        std::vector<Point> lit;    // in colour 11
        std::vector<Point> blank;  // colour 0
    };
    const Case cases[] = {
        // Plates (528,265)-(544,270) and (528,274)-(544,280), the gap
        // between; the zig-zag's first stroke ends at (540,296).
        {"0", {{500, 234}, {576, 339}, {528, 265}, {544, 280}, {536, 258}, {540, 296}, {532, 300}, {536, 320}, {546, 287}},
         {{536, 272}, {528, 300}}},
        {"1", {{536, 252}, {540, 264}, {532, 268}, {546, 288}, {528, 295}, {544, 310}, {536, 320}},
         {{536, 302}, {528, 268}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic_line);
        const CourseRun run = run_course_program("VLABK001", "", std::string(c.topic_line));
        for (const Point& p : c.lit) EXPECT_EQ(pixel_at(*run.screen, p.x, p.y), LightCyan) << p.x << "," << p.y;
        for (const Point& p : c.blank) EXPECT_EQ(pixel_at(*run.screen, p.x, p.y), Black) << p.x << "," << p.y;
    }
}

// Row 2 from the formula's "Vc" on, and the zero labels beside the zero
// lines of the waveform, after each "W" (the fourth comes back to square).
TEST(CrNetworksScreen, WaveformKeyStatesTheRuleOfTheTraceAndLabelsItsZeroLines) {
    const std::string DifferentiationSquare = "Vc=Pk*(EXP(-t/CR)) where Pk=Vc+VinMax [" + Up + "] or Vc-VinMax [" +
                                              Down + "] ";
    const std::string DifferentiationWave = "Vc = (Vc+Diff) * EXP(-1/CR) where Diff = Vin - Previous Vin";
    const std::string IntegrationSquare = "Vc=VinHi*(1-EXP(-t/CR))+min [VinHi] or VinHi*(EXP(-t/CR)) [VinLo]";
    const std::string IntegrationWave = "Vc = Vc+Diff*(1-EXP(-1/CR)) where Diff = Vin - Vc                ";
    struct Case {
        const char* topic_line;
        int presses;
        int column;
        std::string text;
        std::vector<int> zero_label_rows;  // of rows 7, 10, 16 and 18
    };
    const Case cases[] = {
        {"0", 1, 20, DifferentiationWave, {7, 16}},  {"0", 2, 20, DifferentiationWave, {7, 16}},
        {"0", 3, 20, DifferentiationSquare, {10, 16}}, {"0", 4, 20, DifferentiationWave, {7, 16}},
        {"1", 1, 15, IntegrationWave, {7, 16}},        {"1", 2, 15, IntegrationWave, {7, 16}},
        {"1", 3, 15, IntegrationSquare, {10, 18}},     {"1", 4, 15, IntegrationWave, {7, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("topic line ") + c.topic_line + ", W x" + std::to_string(c.presses));
        const CourseRun run = run_course_program("VLABK001", repeated("W", c.presses), std::string(c.topic_line));
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 2, c.column, static_cast<int>(c.text.size())), c.text);
        const int end = c.column + static_cast<int>(c.text.size());
        EXPECT_EQ(text_at(s, 2, end, 80 - end), std::string(static_cast<std::size_t>(80 - end), ' '))
            << "nothing left of a longer text";
        EXPECT_EQ(ink_colour(s, 2, c.column), Yellow) << "Vc in yellow";
        for (int row : {7, 10, 16, 18}) {
            const bool labelled = std::find(c.zero_label_rows.begin(), c.zero_label_rows.end(), row) !=
                                  c.zero_label_rows.end();
            EXPECT_EQ(text_at(s, row, 56, 2), labelled ? "0V" : "  ") << "row " << row;
        }
        EXPECT_EQ(ink_colour(s, c.zero_label_rows[0], 56), LightGreen);
        EXPECT_EQ(ink_colour(s, c.zero_label_rows[1], 56), Yellow);
    }
    const CourseRun lower_case = run_course_program("VLABK001", "w", "0");
    EXPECT_EQ(text_at(*lower_case.screen, 2, 20, 5), "Vc = ");
}

TEST(CrNetworksScreen, MenuKeyInEitherCaseStartsTheMainMenu) {
    for (const char* key : {"M", "m"}) {
        const CourseRun run = run_course_program("VLABK001", std::string("+ ") + key + " +", "1");
        EXPECT_EQ(run.started, "VLABMENU") << key;
        EXPECT_EQ(run.exit_status, 0);
    }
}

TEST(CrNetworksScreen, KeysThatMeanNothingChangeNothingAndDoNotLeave) {
    const CourseRun before = run_course_program("VLABK001", "", "0");
    const CourseRun after = run_course_program("VLABK001", "x 7 Space Enter Esc ? a", "0");
    EXPECT_EQ(after.started, "");
    EXPECT_TRUE(same_pixels(*before.screen, *after.screen));
}

// A topic number that names neither topic: the differentiation screen with
// no traces; the panel's keys still work and "M" leaves.
TEST(CrNetworksScreen, OtherTopicNumbersShowTheDifferentiationScreenWithoutAPlot) {
    for (const char* line : {"2", "-1", "7"}) {
        SCOPED_TRACE(line);
        const CourseRun run = run_course_program("VLABK001", "W Down Down *", std::string(line));
        const Screen& s = *run.screen;
        EXPECT_EQ(run.started, "");
        EXPECT_EQ(text_at(s, 2, 3, 17), "DIFFERENTIATION: ");
        EXPECT_EQ(text_at(s, 9, 60, 10), "Bias R   =");
        EXPECT_EQ(text_at(s, 5, 65, 6), " 4kHz ") << "F doubled to 80";
        for (int x = 36; x <= 435; ++x) {
            ASSERT_TRUE(trace_rows(s, x, VinColour).empty()) << x;
            ASSERT_TRUE(trace_rows(s, x, VcColour).empty()) << x;
            ASSERT_TRUE(trace_rows(s, x, LightMagenta).empty()) << "no zero lines at " << x;
        }
        EXPECT_EQ(pixel_at(s, 35 + 40, 49), White) << "the graticule stands";
        EXPECT_EQ(run_course_program("VLABK001", "+ M", std::string(line)).started, "VLABMENU");
    }
}

// Without a hand-over file the lesson says so and goes back to the main
// menu, which writes it.
TEST(CrNetworksStartup, MissingHandOverFileGoesBackToTheMainMenu) {
    const CourseRun run = run_course_program("VLABK001", "Space", std::nullopt);
    EXPECT_EQ(run.started, "VLABMENU");
    EXPECT_EQ(run.exit_status, 0);
    std::string screen_text;
    for (int row = 1; row <= 25; ++row) screen_text += row_text(*run.screen, row) + "\n";
    EXPECT_NE(screen_text.find("VLABPATH.TXT"), std::string::npos) << screen_text;
}

// The graticule: dots every 8 pixels along y 35, every 40 along y 49, the
// left edge and the bottom line in colour 11, repeated every 28 pixels.
TEST(CrNetworksScreen, GraticuleRepeatsDownThePlot) {
    const CourseRun run = run_course_program("VLABK001", "", "9");
    const Screen& s = *run.screen;
    for (int j = 0; j < 10; ++j) {
        const int top = 35 + 28 * j;
        SCOPED_TRACE(top);
        EXPECT_EQ(pixel_at(s, 35 + 8 * 7, top), White);
        EXPECT_EQ(pixel_at(s, 35 + 8 * 7 + 4, top), Black);
        EXPECT_EQ(pixel_at(s, 35 + 40 * 3, top + 14), White);
        EXPECT_EQ(pixel_at(s, 35 + 8, top + 14), Black);
        EXPECT_EQ(pixel_at(s, 35, top + 5), LightCyan);
        EXPECT_EQ(pixel_at(s, 35, top), White) << "the dot over the edge";
    }
    EXPECT_EQ(pixel_at(s, 200, 315), LightCyan);
    EXPECT_EQ(pixel_at(s, 436, 35), Black) << "nothing right of the plot";
}

TEST(CrNetworksScreen, MainScreensMatchTheirImages) {
    const CourseRun differentiation = run_course_program("VLABK001", "", "0");
    EXPECT_TRUE(shows_text(*differentiation.screen, 5, 65, " 2kHz", Yellow));
    EXPECT_GOLDEN(*differentiation.screen, "crnet/differentiation_square");
    const CourseRun integration = run_course_program("VLABK001", "", "1");
    EXPECT_TRUE(shows_text(*integration.screen, 6, 66, "(500" + Micro + "s)", LightGreen));
    EXPECT_GOLDEN(*integration.screen, "crnet/integration_square");
    // Several passes: a triangle, C up a decade, the selection on the input
    // bias raised by 20.
    const CourseRun passes = run_course_program("VLABK001", "W W * Up Up + +", "1");
    EXPECT_TRUE(shows_text(*passes.screen, 3, 66, "100  nF", Yellow));
    EXPECT_TRUE(shows_text(*passes.screen, 8, 70, " 20", Yellow));
    EXPECT_GOLDEN(*passes.screen, "crnet/integration_triangle_passes");
}

// ---- Value lists the lesson cannot use ----------------------------------------

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void write_lines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
}

// A value of 0 or below would give a time constant of 0 and no plot: the
// start-up stops with the file, the line and what it expected instead.
TEST(CrNetworksStartup, ZeroOrNegativeListValuesStopWithAPlainMessage) {
    struct Case {
        const char* file;
        int line;
        const char* text;
    };
    for (const Case& c : {Case{"VLABCAP2", 25, "0"}, Case{"VLABRES2", 97, "-10000"}, Case{"VLABCAP2", 1, "0.0"}}) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + ": " + c.text);
        TemporaryCourse course(course_directory(), std::string("0"));
        DirectoryChange here(course.path());
        auto lines = lines_of(c.file);
        lines.at(static_cast<std::size_t>(c.line - 1)) = c.text;
        write_lines(c.file, lines);
        const HeadlessResult result = run_headless(run_vlabk001, {"+"});
        EXPECT_EQ(result.exit_status, 1);
        std::string screen_text;
        for (int row = 1; row <= 25; ++row) screen_text += row_text(*result.screen, row) + "\n";
        const std::string where = std::string(c.file) + " line " + std::to_string(c.line) + ":";
        EXPECT_NE(screen_text.find(where), std::string::npos) << screen_text;
        EXPECT_NE(screen_text.find("greater than 0"), std::string::npos) << screen_text;
    }
}

}  // namespace
}  // namespace vlab::test
