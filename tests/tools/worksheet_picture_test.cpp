// Worksheet pictures: vlab-run --scale N and --palette print, and the pixel
// aspect every picture records. Pictures are read back from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/screen/cp437.h"
#include "common/screen/textread.h"
#include "platform/headless/png.h"
#include "tests/support/course_run.h"
#include "tests/tools/cli_run.h"

namespace vlab::test {
namespace {

namespace fs = std::filesystem;

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The colour number (0 to 15) whose entry in `table` is `c`, or -1.
int colour_number_in(const Rgb (&table)[16], Rgb c) {
    for (int i = 0; i < 16; ++i)
        if (table[i] == c) return i;
    return -1;
}

PalettePicture read_picture(const fs::path& path) {
    auto picture = read_palette_png(path.string());
    if (!picture) throw std::runtime_error("cannot read " + path.string());
    return *picture;
}

// A screen of the op-amp lesson: lines, traces, filled shapes and text.
const std::vector<std::string> OpampScreen = {"VLABG001", "--seed", "1", "--keys", "Enter"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(WorksheetPicture, ScaledPicturesShowEachScreenPixelWhereItsRowsAndColumnsFall) {
    const ScratchDir cwd;
    ASSERT_EQ(run_vlab_run(with(OpampScreen, {"--png", "screen.png"}), cwd.path()).status, 0);
    const PalettePicture screen = read_picture(cwd.path() / "screen.png");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 350);
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE("--scale " + std::to_string(scale));
        const CliRun run = run_vlab_run(with(OpampScreen, {"--scale", std::to_string(scale), "--png", "big.png"}), cwd.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const PalettePicture big = read_picture(cwd.path() / "big.png");
        ASSERT_EQ(big.width, 640 * scale);
        ASSERT_EQ(big.height, 480 * scale);  // 4:3
        EXPECT_EQ(big.palette.size(), 16u);
        // Each picture pixel: the screen pixel under its centre.
        int wrong = 0;
        std::vector<int> rows_shown(350);
        for (int y = 0; y < big.height; ++y) {
            const int row = static_cast<int>(std::floor((y + 0.5) * 350.0 / big.height));
            ++rows_shown[static_cast<std::size_t>(row)];
            for (int x = 0; x < big.width; ++x)
                if (!(big.colour_at(x, y) == screen.colour_at(x / scale, row))) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        // Every screen row is 1.371N picture rows high, to the nearest pixel.
        for (int row = 0; row < 350; ++row) {
            EXPECT_GE(rows_shown[static_cast<std::size_t>(row)], static_cast<int>(std::floor(480.0 * scale / 350))) << row;
            EXPECT_LE(rows_shown[static_cast<std::size_t>(row)], static_cast<int>(std::ceil(480.0 * scale / 350))) << row;
        }
    }
}

// The bounding box of the pixels of a colour.
struct Extent {
    int width = 0, height = 0;
};
Extent extent_of(const PalettePicture& picture, Rgb colour) {
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.colour_at(x, y) == colour) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {right - left + 1, bottom - top + 1};
}

// A circle drawn with the screen's own aspect is round in an enlarged
// picture, and in the 640 x 350 one once shown at its recorded aspect.
TEST(WorksheetPicture, CirclesAreRoundInEnlargedPicturesAndAtTheRecordedAspect) {
    const ScratchDir cwd;
    Screen s;
    set_colour(s, White, Blue);
    draw_circle(s, 320, 175, 150, Yellow);
    const Rgb yellow = StandardColours[colour_number(Yellow)];
    ASSERT_TRUE(write_screen_png(s, (cwd.path() / "plain.png").string()));
    const PalettePicture plain = read_picture(cwd.path() / "plain.png");
    const Extent on_screen = extent_of(plain, yellow);
    EXPECT_GT(on_screen.width - on_screen.height, 80);  // 301 x 219 screen pixels
    ASSERT_TRUE(plain.density);
    const double shown_width = on_screen.width / static_cast<double>(plain.density->x);
    const double shown_height = on_screen.height / static_cast<double>(plain.density->y);
    EXPECT_NEAR(shown_width / shown_height, 1.0, 0.01);
    for (const int scale : {2, 4}) {
        ASSERT_TRUE(write_screen_png(s, (cwd.path() / "big.png").string(), {scale, PicturePalette::Screen}));
        const Extent printed = extent_of(read_picture(cwd.path() / "big.png"), yellow);
        EXPECT_EQ(printed.width, 301 * scale);
        EXPECT_NEAR(printed.height, printed.width, scale * 1.4) << "scale " << scale;  // within a screen row
    }
}

// pHYs: 48 : 35 for 640 x 350 (4:3 once shown), 1 : 1 when enlarged; an
// aspect only (no unit), in --png and shot: pictures alike.
TEST(WorksheetPicture, EveryPictureRecordsItsPixelAspect) {
    const ScratchDir cwd;
    const struct {
        std::vector<std::string> options;
        std::uint32_t x, y;
    } cases[] = {
        {{}, 48, 35},
        {{"--palette", "print"}, 48, 35},
        {{"--scale", "1"}, 1, 1},
        {{"--scale", "3", "--palette", "print"}, 1, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = with({"VLABB001", "--topic-line", "0", "--keys", "shot:shot.png", "--png", "final.png"},
                                             c.options);
        const CliRun run = run_vlab_run(args, cwd.path());
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* name : {"shot.png", "final.png"}) {
            SCOPED_TRACE(std::string(name) + " with " + std::to_string(c.options.size()) + " option words");
            const PalettePicture picture = read_picture(cwd.path() / name);
            ASSERT_TRUE(picture.density);
            EXPECT_EQ(picture.density->x, c.x);
            EXPECT_EQ(picture.density->y, c.y);
            EXPECT_FALSE(picture.density->metres);
            // Shown at that aspect, the picture is 4:3.
            EXPECT_EQ(3ull * picture.width * picture.density->y, 4ull * picture.height * picture.density->x);
        }
    }
}

TEST(WorksheetPicture, ShotsUseTheScaleAndPaletteOfThePng) {
    const ScratchDir cwd;
    const CliRun run = run_vlab_run(
        with(OpampScreen, {"--keys", "shot:moment.png", "--scale", "2", "--palette", "print", "--png", "final.png"}),
        cwd.path());
    // The shot token follows the Enter of the first --keys: the same moment as the end.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_text(cwd.path() / "moment.png"), file_text(cwd.path() / "final.png"));
    EXPECT_EQ(read_picture(cwd.path() / "moment.png").width, 1280);
}

// The first screen of every program and topic.
struct ProgramScreen {
    const char* program;
    std::vector<std::string> options;
};
std::vector<ProgramScreen> every_first_screen() {
    std::vector<ProgramScreen> screens{{"VLABMENU", {}}};
    for (const auto& [program, topics] :
         {std::pair{"VLABB001", 3}, {"VLABA001", 6}, {"VLABC001", 4}, {"VLABK001", 2}})
        for (int topic = 0; topic < topics; ++topic) screens.push_back({program, {"--topic-line", std::to_string(topic)}});
    for (const char* program : {"VLABD001", "VLABH001", "VLABG001"}) {
        screens.push_back({program, {}});
        screens.push_back({program, {"--keys", "Enter"}});
    }
    return screens;
}

// The code points of a row of text, blanks to 80 columns.
std::vector<char32_t> code_points(const std::string& utf8) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < utf8.size();) points.push_back(cp437::next_utf8_character(utf8, i));
    points.resize(std::max<std::size_t>(points.size(), TextColumns), U' ');
    return points;
}

// Printed, each of the 16 colours becomes a colour of its own: every pixel
// maps back to the colour the screen shows there, so every character that
// --text reads from the screen reads back from the printed picture. (A
// drawing may read differently: blue drawn on the blue ground is no drawing
// to the eye.) The ground, the colour most of the screen shows, is white.
TEST(WorksheetPicture, PrintPaletteIsMostlyWhiteAndEveryTextReadsBackFromIt) {
    const ScratchDir cwd;
    for (const auto& [program, options] : every_first_screen()) {
        std::string name = program;
        for (const auto& option : options) name += " " + option;
        SCOPED_TRACE(name);
        const std::vector<std::string> base = with({program, "--seed", "5", "--text"}, options);
        const CliRun on_screen = run_vlab_run(with(base, {"--png", "screen.png"}), cwd.path());
        const CliRun print_run = run_vlab_run(with(base, {"--palette", "print", "--png", "print.png"}), cwd.path());
        ASSERT_EQ(on_screen.status, 0) << on_screen.err;
        ASSERT_EQ(print_run.status, 0) << print_run.err;
        EXPECT_EQ(print_run.out, on_screen.out);
        const PalettePicture screen = read_picture(cwd.path() / "screen.png");
        const PalettePicture print = read_picture(cwd.path() / "print.png");
        ASSERT_EQ(print.width, 640);
        ASSERT_EQ(print.height, 350);
        // The ground: the colour most of the screen shows.
        std::vector<int> shown_count(16);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                const int shown = colour_number_in(StandardColours, screen.colour_at(x, y));
                ASSERT_GE(shown, 0);
                ++shown_count[static_cast<std::size_t>(shown)];
            }
        const int ground_number = static_cast<int>(std::max_element(shown_count.begin(), shown_count.end()) - shown_count.begin());
        const Colour ground = colour_of_index(ground_number);
        Rgb printed[16];
        for (int i = 0; i < 16; ++i) printed[i] = printed_colour(i, ground);
        // Text is lit on the colour index 0 shows, the screen's background.
        const int unlit = colour_number_in(StandardColours, screen.palette[0]);
        auto read_back = std::make_unique<Screen>();
        int white = 0, unmatched = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) {
                const Rgb c = print.colour_at(x, y);
                const int shown = colour_number_in(printed, c);
                if (shown < 0 || shown != colour_number_in(StandardColours, screen.colour_at(x, y))) ++unmatched;
                if (c == Rgb{255, 255, 255}) ++white;
                read_back->pixels[static_cast<std::size_t>(y * 640 + x)] =
                    static_cast<std::uint8_t>(shown == unlit ? 0 : shown & 15);
            }
        EXPECT_EQ(unmatched, 0);
        EXPECT_GT(white, 640 * 350 / 2);
        const auto rows = lines_of(on_screen.out);
        ASSERT_GE(rows.size(), 25u);
        for (int row = 1; row <= TextRows; ++row) {
            const auto expected = code_points(rows[static_cast<std::size_t>(row - 1)]);
            const auto actual = code_points(read_row_utf8(*read_back, row));
            int differing = 0;
            for (std::size_t column = 0; column < expected.size(); ++column)
                if (expected[column] != U'\uFFFD' && actual[column] != expected[column]) ++differing;
            EXPECT_EQ(differing, 0) << "row " << row << ": " << rows[static_cast<std::size_t>(row - 1)] << "\n"
                                    << read_row_utf8(*read_back, row);
        }
    }
}

// White and yellow text print dark: far from the white ground.
TEST(WorksheetPicture, LightTextsPrintDark) {
    for (const Colour c : {White, Yellow, LightCyan, LightGreen, LightRed, LightMagenta, LightBlue}) {
        const Rgb p = PrintColours[colour_number(c)];
        EXPECT_LT(p.r * 299 + p.g * 587 + p.b * 114, 128 * 1000) << c;  // luma below the middle
    }
    EXPECT_TRUE(PrintColours[colour_number(Blue)] == (Rgb{255, 255, 255}));
    // On any ground the 16 colours print 16 ways, the ground itself white.
    for (int ground = 0; ground < 16; ++ground) {
        SCOPED_TRACE(colour_name(colour_of_index(ground)));
        EXPECT_TRUE(printed_colour(ground, colour_of_index(ground)) == (Rgb{255, 255, 255}));
        for (int a = 0; a < 16; ++a)
            for (int b = a + 1; b < 16; ++b)
                EXPECT_FALSE(printed_colour(a, colour_of_index(ground)) == printed_colour(b, colour_of_index(ground)))
                    << a << " and " << b;
    }
}

TEST(WorksheetPicture, BadScalesAndPalettesExitTwoWithAMessage) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--scale", "0"}, "--scale"},  {{"--scale", "11"}, "--scale"},  {{"--scale", "-2"}, "--scale"},
        {{"--scale", "2.5"}, "--scale"}, {{"--scale", "x"}, "--scale"},  {{"--scale", ""}, "--scale"},
        {{"--scale", "99999999999999999999"}, "--scale"}, {{"--scale"}, "--scale"},       {{"--palette", "paper"}, "paper"},
        {{"--palette", "Print"}, "Print"}, {{"--palette"}, "--palette"},
    };
    const ScratchDir cwd;
    for (const auto& c : cases) {
        const CliRun run = run_vlab_run(with({"VLABB001", "--topic-line", "0", "--png", "x.png"}, c.args), cwd.path());
        std::string shown;
        for (const auto& arg : c.args) shown += arg + " ";
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << "\nstderr: " << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_FALSE(fs::exists(cwd.path() / "x.png")) << shown;
    }
    // The largest scale and both palette names are taken.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--scale", "10"}, {"--scale", "07"}, {"--palette", "screen"}, {"--palette", "print"}}) {
        const CliRun run = run_vlab_run(with({"VLABB001", "--topic-line", "5"}, args), cwd.path());
        EXPECT_EQ(run.status, 0) << args[0] << " " << args[1] << ": " << run.err;
    }
    const CliRun help = run_vlab_run({"--help"}, cwd.path());
    EXPECT_NE(help.out.find("--scale N"), std::string::npos);
    EXPECT_NE(help.out.find("--palette print"), std::string::npos);
}

}  // namespace
}  // namespace vlab::test
