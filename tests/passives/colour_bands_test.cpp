// Topic 2 of VLABA001: resistor values and colour bands, as the student sees
// them. Expected read-outs are worked out here from the band digits, the
// multiplier and the tolerance, independently of the topic's code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "passives_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

constexpr int BandTopic = 2;

// Band colours on the resistor: digits, multiplier entries, tolerances.
constexpr Colour DigitColour[10] = {Black, Brown, Red, LightRed, Yellow, Green, LightBlue, LightMagenta, LightGrey, White};
constexpr Colour MultiplierColour[9] = {LightGrey, Yellow, Black, Brown, Red, LightRed, Yellow, Green, LightBlue};
constexpr Colour ToleranceColour[5] = {Brown, Red, Yellow, LightGrey, DarkGrey};

// A setting of the four sliders: two digits, the multiplier entry (0 for
// x0.01 .. 8 for x1000000) and the tolerance entry (0 1% .. 4 20%).
struct Setting {
    int digit1, digit2, multiplier, tolerance;
};

// The keys that move the sliders from the entry setting (1, 7, x1000, 2%).
std::string keys_for(const Setting& b) {
    const int start[4] = {1, 7, 5, 1};
    const int want[4] = {b.digit1, b.digit2, b.multiplier, b.tolerance};
    std::string keys;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) keys += "Right ";
        const int steps = want[i] - start[i];
        keys += repeated(steps > 0 ? "Down" : "Up", std::abs(steps));
    }
    return keys;
}

std::string field(const std::string& text) {
    std::string f = text;
    f.resize(7, ' ');
    return f;
}

struct ReadOut {
    Setting bands;
    const char* value;
    const char* minimum;
    const char* maximum;
    const char* spread;
    const char* unit;
    const char* nearest;
    const char* nearest_unit;
};

// Worked by hand: value = (10 d1 + d2) x multiplier in its unit; spread =
// 2 x tolerance x value; the nearest E24 value of the normalised value,
// ties to the lower one.
const ReadOut ReadOuts[] = {
    {{1, 7, 5, 1}, " 17", " 16.66", " 17.34", " .68", "kilohms", " 16", "kilohms"},
    {{0, 0, 2, 2}, " 0", " 0", " 0", " 0", "ohms   ", " 0", "ohms   "},
    {{9, 9, 3, 2}, " 990", " 940.5", " 1039.5", " 99", "ohms   ", " 1", "kilohms"},
    {{9, 9, 8, 4}, " 99", " 79.2", " 118.8", " 39.6", "Megohms", " 100", "Megohms"},
    {{4, 7, 3, 0}, " 470", " 465.3", " 474.7", " 9.4", "ohms   ", " 470", "ohms   "},
    // With a gold band the values of the list come out as the list's own.
    {{1, 3, 1, 2}, " 1.3", " 1.235", " 1.365", " .13", "ohms   ", " 1.3", "ohms   "},
    {{4, 7, 1, 2}, " 4.7", " 4.465", " 4.935", " .47", "ohms   ", " 4.7", "ohms   "},
    {{6, 2, 1, 0}, " 6.2", " 6.138", " 6.262", " .124", "ohms   ", " 6.2", "ohms   "},
    {{1, 8, 1, 2}, " 1.8", " 1.71", " 1.89", " .18", "ohms   ", " 1.8", "ohms   "},
    {{3, 6, 1, 3}, " 3.6", " 3.24", " 3.96", " .72", "ohms   ", " 3.6", "ohms   "},
    // Below one ohm the entry under 1.0 counts as 0.
    {{0, 7, 0, 2}, " .07", " .0665", " .0735", " .007", "ohms   ", " 0", "ohms   "},
    {{0, 8, 1, 2}, " .8", " .76", " .84", " .08", "ohms   ", " 1", "ohms   "},
    {{2, 5, 4, 2}, " 2.5", " 2.375", " 2.625", " .25", "kilohms", " 2.4", "kilohms"},
};

TEST(ColourBands, ReadOutsFollowTheBands) {
    for (const ReadOut& c : ReadOuts) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.unit);
        const CourseRun run = run_topic(BandTopic, keys_for(c.bands));
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 5, 58, 14), field(c.value) + c.unit);
        EXPECT_EQ(text_at(s, 6, 58, 14), field(c.minimum) + c.unit);
        EXPECT_EQ(text_at(s, 7, 58, 14), field(c.maximum) + c.unit);
        EXPECT_EQ(text_at(s, 8, 58, 14), field(c.spread) + c.unit);
        EXPECT_EQ(text_at(s, 9, 58, 14), field(c.nearest) + c.nearest_unit);
        EXPECT_EQ(pixel_at(s, 255, 252), DigitColour[c.bands.digit1]);
        EXPECT_EQ(pixel_at(s, 271, 252), DigitColour[c.bands.digit2]);
        EXPECT_EQ(pixel_at(s, 287, 252), MultiplierColour[c.bands.multiplier]);
        EXPECT_EQ(pixel_at(s, 303, 252), ToleranceColour[c.bands.tolerance]);
    }
}

TEST(ColourBands, EntryScreen) {
    const CourseRun run = run_topic(BandTopic, "");
    const Screen& s = *run.screen;
    EXPECT_EQ(text_at(s, 3, 24, 30), "RESISTOR VALUES & COLOUR BANDS");
    EXPECT_EQ(text_at(s, 5, 39, 19), "RESISTANCE VALUE  =");
    EXPECT_EQ(ink_colour(s, 5, 39), LightCyan);
    EXPECT_EQ(ink_colour(s, 5, 59), Yellow);
    EXPECT_EQ(ink_colour(s, 5, 65), LightCyan);
    EXPECT_EQ(text_at(s, 21, 7, 66), "SLIDER CONTROLS: UP, DOWN, LEFT, RIGHT.   VALUE CONTROLS : + - * /");
    EXPECT_EQ(text_at(s, 22, 10, 59), "CAUTION - NOT ALL RESISTOR VALUES SHOWABLE ARE MANUFACTURED");
    EXPECT_EQ(ink_colour(s, 22, 10), Yellow);
    EXPECT_EQ(text_at(s, 23, 20, 37), "EXIT TO MENU: M   SELF-TEST ON/OFF: S");
    EXPECT_EQ(text_at(s, 16, 44, 11), "20% NO BAND");
    EXPECT_EQ(pixel_at(s, 327, 217), Black) << "the NO BAND swatch shows empty";
    EXPECT_EQ(pixel_at(s, 327, 161), Brown) << "the 1% swatch";
    // Slider marks: band 1 (brown) white, the others grey.
    EXPECT_EQ(text_at(s, 8, 32, 1), "\x11");
    EXPECT_EQ(ink_colour(s, 8, 32), White);
    EXPECT_EQ(text_at(s, 14, 34, 1), "\x11");
    EXPECT_EQ(ink_colour(s, 14, 34), LightGrey);
    EXPECT_EQ(text_at(s, 10, 36, 1), "\x11");
    EXPECT_EQ(text_at(s, 13, 39, 1), "\x10");
    EXPECT_EQ(pixel_at(s, 300, 250), Red) << "the red 2% band";
    EXPECT_EQ(pixel_at(s, 320, 250), DarkGrey) << "the grey body";
    EXPECT_EQ(s.background, Black);
    EXPECT_GOLDEN(s, "passives/colour_bands");
}

// The marks of the four sliders as read back: the row of each band's mark
// in its column, 0 if none, -1 if more than one.
int mark_row(const Screen& s, int column, int first_row, int last_row) {
    int found = 0;
    for (int row = first_row; row <= last_row; ++row)
        if (text_at(s, row, column, 1) != " ") found = found == 0 ? row : -1;
    return found;
}

TEST(ColourBands, SlidersMoveWithinTheirRangesLeavingOneMarkEach) {
    // Left at the first slider and Up at the top of its range change nothing;
    // then the last slider, Right past it, Down past its bottom.
    const CourseRun run = run_topic(BandTopic, "Left Up Up Up Up Right Right Right Right Down Down Down Down Down");
    const Screen& s = *run.screen;
    EXPECT_EQ(mark_row(s, 32, 5, 16), 7) << "band 1 at black, the top of its range";
    EXPECT_EQ(ink_colour(s, 7, 32), LightGrey) << "no longer selected";
    EXPECT_EQ(mark_row(s, 39, 12, 16), 16) << "band 4 at NO BAND";
    EXPECT_EQ(ink_colour(s, 16, 39), White);
    EXPECT_EQ(text_at(s, 5, 58, 14), " 7     kilohms") << "black, violet, x1000";
    EXPECT_EQ(text_at(s, 6, 58, 14), " 5.6   kilohms") << "20% below";
    EXPECT_EQ(pixel_at(s, 303, 252), DarkGrey) << "NO BAND is the body colour";
}

TEST(ColourBands, ValueKeysStepThroughTheList) {
    struct Case {
        const char* keys;
        const char* value;
        Setting bands;
        Setting from = {1, 7, 5, 1};
    };
    const Case cases[] = {
        // 17k steps from the list entry at or just above it, 18k.
        {"+", " 20    kilohms", {2, 0, 5, 1}},
        {"-", " 16    kilohms", {1, 6, 5, 1}},
        {"*", " 180   kilohms", {1, 8, 6, 1}},
        {"/", " 1.8   kilohms", {1, 8, 4, 1}},
        {"* * * * +", " 10    Megohms", {1, 0, 8, 1}},  // held at 10 megohms
        // Gold-band values are list values themselves: they step to their
        // neighbours in the list.
        {"+", " 5.1   ohms   ", {5, 1, 1, 1}, {4, 7, 1, 1}},
        {"-", " 4.3   ohms   ", {4, 3, 1, 1}, {4, 7, 1, 1}},
        {"+", " 1.5   ohms   ", {1, 5, 1, 1}, {1, 3, 1, 1}},
        {"-", " 1.2   ohms   ", {1, 2, 1, 1}, {1, 3, 1, 1}},
        {"+", " 6.8   ohms   ", {6, 8, 1, 1}, {6, 2, 1, 1}},
        {"-", " 3.3   ohms   ", {3, 3, 1, 1}, {3, 6, 1, 1}},
        {"/ / / / / / /", " 1     ohms   ", {1, 0, 1, 1}},  // down to entry 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SCOPED_TRACE(c.value);
        const std::string keys = keys_for(c.from) + c.keys;
        const CourseRun run = run_topic(BandTopic, keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 5, 58, 14), c.value);
        EXPECT_EQ(pixel_at(s, 255, 252), DigitColour[c.bands.digit1]);
        EXPECT_EQ(pixel_at(s, 271, 252), DigitColour[c.bands.digit2]);
        EXPECT_EQ(pixel_at(s, 287, 252), MultiplierColour[c.bands.multiplier]);
        EXPECT_EQ(mark_row(s, 32, 5, 16), 7 + c.bands.digit1);
        EXPECT_EQ(mark_row(s, 34, 5, 16), 7 + c.bands.digit2);
        EXPECT_EQ(mark_row(s, 36, 5, 16), 5 + c.bands.multiplier);
    }
}

// ---- The self-test ---------------------------------------------------------

// The digits of a value text in ohms, such as "470" or "1E+07".
Setting bands_of(double ohms) {
    int exponent = 0;
    double v = ohms;
    while (v >= 99.5) {
        v /= 10;
        ++exponent;
    }
    while (v < 9.95) {
        v *= 10;
        --exponent;
    }
    const int digits = static_cast<int>(std::lround(v));
    return {digits / 10, digits % 10, exponent + 2, 0};
}

std::string answer_after(const Screen& s) { return trimmed_text(text_at(s, 11, 58, 18)); }

TEST(ColourBandsSelfTest, ValueReadingQuestionShowsTheBandsOfItsAnswer) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const CourseRun asked = run_topic(BandTopic, "S Enter", seed);
        const Screen& q = *asked.screen;
        EXPECT_EQ(text_at(q, 6, 44, 29), "WHAT RESISTOR VALUE IS SHOWN?");
        EXPECT_EQ(pixel_at(q, 100, 100), Black) << "the multiplier column is hidden";
        EXPECT_EQ(text_at(q, 5, 39, 19), std::string(19, ' ')) << "the results are hidden";
        const std::string answer = answer_after(q);
        ASSERT_EQ(answer.substr(0, 9), "ANSWER = ");
        const std::string ohms = answer.substr(9);
        const double value = std::stod(ohms);
        EXPECT_GE(value, 10);
        EXPECT_LE(value, 1e7);
        const Setting b = bands_of(value);
        EXPECT_EQ(pixel_at(q, 255, 252), DigitColour[b.digit1]);
        EXPECT_EQ(pixel_at(q, 271, 252), DigitColour[b.digit2]);
        EXPECT_EQ(pixel_at(q, 287, 252), MultiplierColour[b.multiplier]);
        EXPECT_EQ(text_at(q, 13, 58, 9), "RIGHT = 0");
        EXPECT_EQ(text_at(q, 14, 58, 9), "OUT OF  1");
        EXPECT_EQ(text_at(q, 16, 58, 12), "ANOTHER Y/N?");

        // Typed as shown, the answer is right; a wrong one, an upper-case "A"
        // among them, is answered with "TRY AGAIN" and asked again.
        const CourseRun wrong = run_topic(BandTopic, "S type:A Enter", seed);
        EXPECT_EQ(text_at(*wrong.screen, 11, 58, 18), "IT'S NOT A        ");
        EXPECT_EQ(text_at(*wrong.screen, 16, 58, 9), "TRY AGAIN");
        const CourseRun right = run_topic(BandTopic, "S type:A Enter type:" + ohms + " Enter", seed);
        EXPECT_EQ(answer_after(*right.screen), "YES IT'S " + ohms);
        EXPECT_EQ(ink_colour(*right.screen, 11, 58), Yellow);
        EXPECT_EQ(text_at(*right.screen, 13, 58, 9), "RIGHT = 1");
        EXPECT_EQ(text_at(*right.screen, 14, 58, 9), "OUT OF  1");
    }
}

TEST(ColourBandsSelfTest, TypedAnswersStayInTheirField) {
    const CourseRun typing = run_topic(BandTopic, "S type:12345678901234567890");
    EXPECT_EQ(text_at(*typing.screen, 7, 64, 12), "? 123456789 ") << "at most nine characters are typed";
    const CourseRun run = run_topic(BandTopic, "S type:12345678901234567890 Enter");
    EXPECT_EQ(text_at(*run.screen, 11, 58, 19), "IT'S NOT 123456789 ");
    // A shorter answer after a long wrong one leaves nothing of it behind.
    const CourseRun answered = run_topic(BandTopic, "S type:12345678901234567890 Enter Enter");
    const std::string reply = text_at(*answered.screen, 11, 58, 18);
    EXPECT_EQ(reply.substr(0, 9), "ANSWER = ");
    EXPECT_EQ(reply.find("789"), std::string::npos) << reply;
}

TEST(ColourBandsSelfTest, NoAndSelfTestKeysRestartTheTopic) {
    for (const char* keys : {"S Enter n", "S Enter s", "S type:s Enter", "S Enter y Enter y Enter y Enter y S"}) {
        SCOPED_TRACE(keys);
        const CourseRun run = run_topic(BandTopic, std::string("Down ") + keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(text_at(s, 5, 58, 14), " 17    kilohms") << "the bands start again from 17k";
        EXPECT_EQ(text_at(s, 5, 9, 4), "0.01") << "the multiplier column is back";
        EXPECT_EQ(text_at(s, 6, 39, 19), "RESISTANCE MIN    =");
        EXPECT_EQ(text_at(s, 13, 58, 9), std::string(9, ' ')) << "no score is left";
    }
    const CourseRun menu = run_topic(BandTopic, "S Enter m");
    EXPECT_EQ(menu.started, "VLABMENU");
    const CourseRun typed_menu = run_topic(BandTopic, "S type:m Enter");
    EXPECT_EQ(typed_menu.started, "VLABMENU");
}

// Questions 1 to 4 read values; the fifth asks to set the sliders.
const std::string ToSliderQuestion = "S Enter y Enter y Enter y Enter y ";

double ohms_of_value_text(const std::string& text) {
    const double number = std::stod(text);
    if (text.find("kilohms") != std::string::npos) return number * 1e3;
    if (text.find("Megohms") != std::string::npos) return number * 1e6;
    return number;
}

TEST(ColourBandsSelfTest, SliderSettingQuestionIsCheckedOnEnter) {
    for (std::uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        const CourseRun asked = run_topic(BandTopic, ToSliderQuestion, seed);
        const Screen& q = *asked.screen;
        EXPECT_EQ(text_at(q, 6, 44, 29), "SET THE SLIDERS FOR A        ");
        EXPECT_EQ(text_at(q, 7, 44, 17), "RESISTOR VALUE OF");
        EXPECT_EQ(text_at(q, 8, 44, 24), "PRESS <ENTER> WHEN READY");
        const std::string value_text = text_at(q, 7, 61, 12);
        const double ohms = ohms_of_value_text(value_text);
        EXPECT_GE(ohms, 3.0);
        EXPECT_LE(ohms, 3000.0);

        // The answer: the sliders go to the value and the question ends.
        const CourseRun shown = run_topic(BandTopic, ToSliderQuestion + "a", seed);
        const Setting b = bands_of(ohms);
        EXPECT_EQ(text_at(*shown.screen, 11, 58, 12), "THE ANSWER'S");
        EXPECT_EQ(pixel_at(*shown.screen, 255, 252), DigitColour[b.digit1]);
        EXPECT_EQ(pixel_at(*shown.screen, 271, 252), DigitColour[b.digit2]);
        EXPECT_EQ(pixel_at(*shown.screen, 287, 252), MultiplierColour[b.multiplier]);
        EXPECT_EQ(text_at(*shown.screen, 16, 58, 12), "ANOTHER Y/N?");

        // The bands stay as the question before left them: each slider goes
        // to the top of its range first. One digit off is wrong; then right.
        const auto set_keys = [](int d1, int d2, int multiplier) {
            std::string keys;
            for (int want : {d1, d2, multiplier}) keys += repeated("Up", 12) + repeated("Down", want) + "Right ";
            return keys + "Left Left Left ";
        };
        const std::string wrong_keys = set_keys(b.digit1, (b.digit2 + 1) % 10, b.multiplier) + "Enter ";
        const CourseRun wrong = run_topic(BandTopic, ToSliderQuestion + wrong_keys, seed);
        EXPECT_EQ(text_at(*wrong.screen, 11, 58, 11), "NO, THAT'S ");
        EXPECT_EQ(text_at(*wrong.screen, 16, 58, 9), "TRY AGAIN");
        const CourseRun right = run_topic(
            BandTopic, ToSliderQuestion + wrong_keys + set_keys(b.digit1, b.digit2, b.multiplier) + "Enter", seed);
        EXPECT_EQ(text_at(*right.screen, 11, 58, 12), "CORRECT!    ");
        EXPECT_EQ(text_at(*right.screen, 13, 58, 9), "RIGHT = 1");
        EXPECT_EQ(text_at(*right.screen, 14, 58, 9), "OUT OF  5");
    }
}

TEST(ColourBandsSelfTest, GoldenQuestionScreens) {
    EXPECT_GOLDEN(*run_topic(BandTopic, "S").screen, "passives/colour_bands_value_question");
    EXPECT_GOLDEN(*run_topic(BandTopic, ToSliderQuestion).screen, "passives/colour_bands_slider_question");
}

TEST(ColourBandsSelfTest, MDuringASliderQuestionStartsTheMainMenu) {
    EXPECT_EQ(run_topic(BandTopic, ToSliderQuestion + "Down M").started, "VLABMENU");
}

}  // namespace
}  // namespace vlab::test
