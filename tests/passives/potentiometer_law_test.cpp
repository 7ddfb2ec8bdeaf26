// Topic 6 of VLABA001: the potentiometer law. Readings worked by hand:
// linear V = Vs x angle / 270 and R_low = VR1 x angle / 270 (to 3 places);
// logarithmic with e^(angle ln10 / 270) - 1 in place of 9 x angle / 270 (V
// to 3 places, R_low to 2); R_high = VR1 - R_low.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "passives_screen.h"
#include "tests/support/golden.h"

namespace vlab::test {
namespace {

// Sets the angle, VR1 and the supply by key strings, then compares the texts, pointers and graph
// markers with values worked out from the two laws. Every run begins at 0 degrees, 100k and 10 V
// with the angle row highlighted, so a key string fully fixes the state it leads to. "Down" leads
// from there to VR1 and "Up" wraps to the volts; keys for another row must come back before
// angle_keys is used, because the value keys act on the highlighted row.
constexpr int PotTopic = 6;

// Trimming lets a reading stand anywhere in its field, but the length must cover the longest text
// expected: "75974.7 ohms" just fills the twelve cells of the logarithmic fields.
std::string field(const Screen& s, int row, int column, int length) { return trimmed_text(text_at(s, row, column, length)); }

// On the angle row "*" adds ten degrees and "+" adds one, so 135 becomes thirteen "*" and five
// "+". The result is the angle itself only when the run starts from 0.
std::string angle_keys(int angle) { return repeated("*", angle / 10) + repeated("+", angle % 10); }

struct Reading {
    std::string keys;
    const char* lin_v;
    const char* lin_high;
    const char* lin_low;
    const char* log_v;
    const char* log_high;
    const char* log_low;
};

TEST(PotentiometerLaw, ReadingsOfBothLaws) {
    const Reading cases[] = {
        {"", "0V", "100000 ohms", "0 ohms", "0V", "100000 ohms", "0 ohms"},
        {angle_keys(135), "5V", "50000 ohms", "50000 ohms", "2.402V", "75974.7 ohms", "24025.3 ohms"},
        {angle_keys(270), "10V", "0 ohms", "100000 ohms", "10V", "0 ohms", "100000 ohms"},
        {angle_keys(1), ".037V", "99629.63 ohms", "370.37 ohms", ".009V", "99904.8 ohms", "95.16 ohms"},
        // The log R_low, 14958.09 rounded down, loses its decimals downward
        // in its 8 places: 14958, not 14958.1.
        {angle_keys(100), "3.703V", "62962.96 ohms", "37037.04 ohms", "1.495V", "85041.9 ohms", "14958 ohms"},
        // 5 V on the volts row (Up from the angle row).
        {angle_keys(135) + "Up / / / / /", "2.5V", "50000 ohms", "50000 ohms", "1.201V", "75974.7 ohms",
         "24025.3 ohms"},
        // 10 megohms at the end of the track: the wiper is at the top of
        // both, not a fraction of an ohm short of it.
        {"Down * * * Up " + angle_keys(270), "10V", "0 ohms", "1E+07 ohms", "10V", "0 ohms", "1E+07 ohms"},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(PotTopic, c.keys);
        const Screen& s = *run.screen;
        EXPECT_EQ(field(s, 10, 13, 7), c.lin_v);
        EXPECT_EQ(field(s, 17, 13, 7), c.lin_v);
        EXPECT_EQ(field(s, 15, 11, 14), c.lin_high);
        EXPECT_EQ(field(s, 19, 11, 14), c.lin_low);
        EXPECT_EQ(field(s, 10, 31, 7), c.log_v);
        EXPECT_EQ(field(s, 17, 31, 7), c.log_v);
        EXPECT_EQ(field(s, 15, 29, 12), c.log_high);
        EXPECT_EQ(field(s, 19, 29, 12), c.log_low);
        EXPECT_EQ(ink_colour(s, 15, 29), Yellow);
    }
}

// The two resistances of each circuit add up to VR1, at any angle.
TEST(PotentiometerLaw, ResistancesAddUpToVr1) {
    for (int angle : {3, 47, 100, 199, 268}) {
        for (const char* vr1 : {"", "Down + + Up "}) {
            SCOPED_TRACE(angle);
            const CourseRun run = run_topic(PotTopic, std::string(vr1) + angle_keys(angle));
            const Screen& s = *run.screen;
            const double total = std::string(vr1).empty() ? 1e5 : 4.7e5;
            const double lin = std::stod(field(s, 15, 11, 14)) + std::stod(field(s, 19, 11, 14));
            const double log = std::stod(field(s, 15, 29, 12)) + std::stod(field(s, 19, 29, 12));
            // Each is shown to at most 7 figures; the log fields hold 6, the
            // upper resistance to the nearest, the lower rounded down: within
            // one and a half units of the 6th figure.
            EXPECT_NEAR(lin, total, total * 1e-6);
            EXPECT_NEAR(log, total, total * 1.5e-5);
        }
    }
}

TEST(PotentiometerLaw, ValueKeysStepEachRowWithinItsRange) {
    struct Case {
        std::string keys;
        int row;
        const char* text;
    };
    // A step past an end stops at the end and the excess is forgotten: 265 plus ten degrees gives
    // 270, twelve times "-" stops VR1 at 100 and one "+" then gives 220. On the volts row "*" at
    // 10 changes nothing, so "/" leads to 9; the lowest supply is 1 V, not 0.
    const Case cases[] = {
        {angle_keys(265) + "*", 4, "270"}, {"+ + + + + /", 4, "0"}, {angle_keys(300), 4, "270"}, {"-", 4, "0"},
        {"Down +", 7, "220k"},             {"Down + +", 7, "470k"}, {"Down + + +", 7, "1M"},
        {"Down * /", 7, "100k"},           {"Down * * *", 7, "10M"}, {"Down " + repeated("-", 12), 7, "100"},
        {"Down " + repeated("-", 12) + "+", 7, "220"},
        {"Up +", 10, "10"},                {"Up * /", 10, "9"},     {"Up " + repeated("/", 12), 10, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const CourseRun run = run_topic(PotTopic, c.keys);
        EXPECT_EQ(field(*run.screen, c.row, 73, 6), c.text);
        // VR1 is also written beside the circuit, and that copy must change with the value in the
        // controls.
        if (c.row == 7) {
            EXPECT_EQ(field(*run.screen, 3, 3, 6), c.text);
        }
    }
    const CourseRun angle = run_topic(PotTopic, angle_keys(42));
    EXPECT_EQ(text_at(*angle.screen, 11, 11, 24), "WIPER ANGLE = 42 DEGREES");
}

int highlighted_row(const Screen& s) {
    int found = 0;
    for (int r = 1; r <= 3; ++r)
        if (pixel_at(s, 572, 14 * (3 * r - 1) + 7) == White && pixel_at(s, 619, 14 * (3 * r - 1) + 7) == White)
            found = found ? -1 : r;
    return found;
}

TEST(PotentiometerLaw, HighlightWraps) {
    EXPECT_EQ(highlighted_row(*run_topic(PotTopic, "").screen), 1);
    EXPECT_EQ(highlighted_row(*run_topic(PotTopic, "Up").screen), 3);
    EXPECT_EQ(highlighted_row(*run_topic(PotTopic, "Up Down").screen), 1);
    EXPECT_EQ(highlighted_row(*run_topic(PotTopic, "Down Down Down").screen), 1);
    // "Home" and "End" don't jump to the first or last row, so the highlight stays on row 2.
    EXPECT_EQ(highlighted_row(*run_topic(PotTopic, "Down Home End").screen), 2);
}

// Pointers from the dial centres: 0 degrees down-left, 135 up, 270 down-right.
TEST(PotentiometerLaw, PointersAndMarkersMoveWithoutTrace) {
    struct Case {
        int angle;
        int dx, dy;  // a point on the pointer, from the centre
    };
    for (const Case& c : {Case{0, -14, 14}, Case{135, 0, -20}, Case{270, 14, 14}}) {
        SCOPED_TRACE(c.angle);
        const CourseRun run = run_topic(PotTopic, angle_keys(c.angle));
        const Screen& s = *run.screen;
        for (int cx : {104, 248}) EXPECT_EQ(pixel_at(s, cx + c.dx, 70 + c.dy), White);
        // The markers: the wiper line at 0.74 x angle + 358, the levels.
        const int x = static_cast<int>(std::lround(0.74 * c.angle + 358));
        EXPECT_EQ(pixel_at(s, x, 200), White);
        EXPECT_EQ(pixel_at(s, 560, 301 - static_cast<int>(std::lround(1.037 * c.angle))), c.angle == 135 ? LightGreen : Yellow)
            << "the log level lies over the linear one at both ends";
    }
    const CourseRun entry = run_topic(PotTopic, "");
    EXPECT_EQ(pixel_at(*entry.screen, 400, 301), Yellow) << "both level markers on the graph's foot";
    EXPECT_EQ(pixel_at(*entry.screen, 358, 200), White);
    for (const std::string& keys : {std::string("+ -"), angle_keys(135) + repeated("/", 14), angle_keys(270) + repeated("/", 27),
                                   std::string("Down + - Up Up - + Down")}) {
        SCOPED_TRACE(keys);
        EXPECT_TRUE(same_pixels(*entry.screen, *run_topic(PotTopic, keys).screen));
    }
}

TEST(PotentiometerLaw, EntryScreen) {
    const CourseRun run = run_topic(PotTopic, "");
    const Screen& s = *run.screen;
    EXPECT_EQ(text_at(s, 2, 3, 6), "VR1 = ");
    EXPECT_EQ(text_at(s, 3, 3, 6), "100k  ");
    EXPECT_EQ(text_at(s, 2, 11, 6), "LINEAR");
    EXPECT_EQ(text_at(s, 2, 27, 11), "LOGARITHMIC");
    EXPECT_EQ(text_at(s, 2, 39, 4), "100%");
    EXPECT_EQ(text_at(s, 22, 40, 2), "0%");
    EXPECT_EQ(text_at(s, 12, 40, 3), "50%");
    EXPECT_EQ(text_at(s, 24, 4, 23), "CONTROLS: \x18 \x19 + - * / M");
    EXPECT_EQ(ink_colour(s, 24, 14), Yellow);
    EXPECT_EQ(text_at(s, 24, 35, 37), "ROTATION: MIN         MID         MAX");
    EXPECT_EQ(text_at(s, 13, 8, 4), " 10V");
    EXPECT_EQ(text_at(s, 9, 17, 4), " 10V");
    EXPECT_EQ(text_at(s, 22, 9, 10), "EQUIVALENT");
    EXPECT_EQ(text_at(s, 11, 11, 23), "WIPER ANGLE = 0 DEGREES");
    EXPECT_EQ(text_at(s, 19, 60, 3), "LIN");
    EXPECT_EQ(pixel_at(s, 520, 259), LightGreen);
    EXPECT_EQ(pixel_at(s, 520, 273), Yellow);
    EXPECT_EQ(pixel_at(s, 458, 234), Yellow) << "the log law at 135 degrees";
    EXPECT_EQ(pixel_at(s, 458, 161), LightGreen) << "the linear law at 135 degrees";
    EXPECT_GOLDEN(s, "passives/potentiometer_law");
    const CourseRun turned = run_topic(PotTopic, angle_keys(135));
    EXPECT_GOLDEN(*turned.screen, "passives/potentiometer_law_135");
    EXPECT_EQ(run_topic(PotTopic, "+ m").started, "VLABMENU");
}

}  // namespace
}  // namespace vlab::test
