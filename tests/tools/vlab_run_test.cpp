// vlab-run as a program: its arguments, exit codes and output. Written
// against behaviour any course program shows: a hand-over file that is
// missing (the lesson says so and waits for a key) or names no topic.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/screen/textread.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"
#include "tests/tools/cli_run.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;

using test::CliRun;
using test::file_text;
using test::run_vlab_run;
using test::ScratchDir;

// A newline at the very end adds no empty line, but blank rows in between are kept: "a\n\nb\n"
// gives a, an empty line and b.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool any_line_has(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(VlabRun, BadArgumentsExitTwoWithAMessage) {
    const struct {
        std::vector<std::string> args;
        const char* named;  // what the message names
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"VLABB001", "--bogus"}, "--bogus"},
        {{"VLABZZZZ"}, "VLABZZZZ"},
        {{}, "PROGRAM"},
        {{"VLABB001", "VLABA001"}, "PROGRAM"},
        {{"VLABB001", "--keys", "Foo"}, "Foo"},
        {{"VLABB001", "--keys", "Up wait:abc"}, "wait:abc"},
        {{"VLABB001", "--keys", "type:"}, "type:"},
        {{"VLABB001", "--keys", "shot:"}, "shot:"},
        {{"VLABB001", "--keys", "\xE2\x82\xAC"}, "\xE2\x82\xAC"},  // the euro sign is not in code page 437
        {{"VLABB001", "--seed", "abc"}, "--seed"},
        {{"VLABB001", "--seed", "-1"}, "--seed"},
        {{"VLABB001", "--seed", "99999999999999999999999"}, "--seed"},
        {{"VLABB001", "--keys"}, "--keys"},
        {{"VLABB001", "--text", "--dir"}, "--dir"},
        {{"VLABB001", "--dir", "/no/such/directory"}, "/no/such/directory"},
        {{"VLABB001", "--png", ""}, "--png"},
        {{"--with-keys"}, "--with-keys"},
        {{"VLABB001", "--with-keys"}, "--with-keys"},
        {{"VLABZZZZ", "--list-topics"}, "VLABZZZZ"},
        {{"--list-topics", "--seed", "x"}, "--seed"},
    };
    const ScratchDir cwd;
    for (const auto& c : cases) {
        const CliRun run = run_vlab_run(c.args, cwd.path());
        std::string shown;
        for (const auto& arg : c.args) shown += arg + " ";
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << "\nstderr: " << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(VlabRun, HelpPrintsTheUsageAndExitsZero) {
    const ScratchDir cwd;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"VLABB001", "--help"}, {"--text", "--help", "--bogus"}}) {
        const CliRun run = run_vlab_run(args, cwd.path());
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        EXPECT_EQ(run.out.rfind("usage: vlab-run PROGRAM", 0), 0u) << run.out;
        for (const char* option : {"--dir", "--topic-line", "--seed", "--keys", "--keys-file", "--png", "--text",
                                   "--list-topics", "--with-keys", "--help"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        EXPECT_EQ(run.err, "") << args[0];
    }
    // Help is an option like the others: as the value of one it is that value.
    const CliRun keys = run_vlab_run({"VLABB001", "--keys", "--help"}, cwd.path());
    EXPECT_EQ(keys.status, 2);
    EXPECT_NE(keys.err.find("--help"), std::string::npos) << keys.err;
}

// A topic line that names none of the lesson's topics is said on stderr in one
// line; the run goes on with the line as written, as the lesson reads it.
TEST(VlabRun, ATopicLineThatNamesNoTopicIsNamedOnStderr) {
    const struct {
        const char* program;
        const char* line;
        const char* note;       // the stderr line, or "" for none
        const char* same_as;    // a topic line the run shows the same screen for
    } cases[] = {
        {"VLABB001", "9", R"(vlab-run: the topic line "9" names no topic of VLABB001, whose topic lines are 0 to 2)", "5"},
        {"VLABB001", "abc", R"(vlab-run: the topic line "abc" names no topic of VLABB001, whose topic lines are 0 to 2)", "0"},
        {"VLABB001", "", R"(vlab-run: the topic line "" names no topic of VLABB001, whose topic lines are 0 to 2)", "0"},
        {"VLABB001", "-1", R"(vlab-run: the topic line "-1" names no topic of VLABB001, whose topic lines are 0 to 2)", "5"},
        {"VLABA001", "6", R"(vlab-run: the topic line "6" names no topic of VLABA001, whose topic lines are 0 to 5)", "9"},
        {"VLABC001", "x1", R"(vlab-run: the topic line "x1" names no topic of VLABC001, whose topic lines are 0 to 3)", "0"},
        {"VLABK001", "2", R"(vlab-run: the topic line "2" names no topic of VLABK001, whose topic lines are 0 and 1)", "7"},
        // Lines that name a topic as the lesson reads them: no note.
        {"VLABB001", "2", "", "2"},
        {"VLABB001", "  1", "", "1"},
        {"VLABB001", "1.6", "", "2"},
        {"VLABB001", "0 VLABB001", "", "0"},
        {"VLABA001", "5", "", "5"},
        {"VLABK001", "1", "", "1"},
        // Programs that take no topic line from the file: no note whatever the line.
        {"VLABD001", "9", "", "0"},
        {"VLABH001", "abc", "", "0"},
        {"VLABG001", "7", "", "0"},
        {"VLABMENU", "abc", "", "0"},
    };
    const ScratchDir cwd;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " \"" + c.line + "\"");
        const CliRun run = run_vlab_run({c.program, "--topic-line", c.line, "--seed", "3", "--text"}, cwd.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, *c.note ? std::string(c.note) + "\n" : std::string());
        const CliRun reference = run_vlab_run({c.program, "--topic-line", c.same_as, "--seed", "3", "--text"}, cwd.path());
        EXPECT_EQ(run.out, reference.out);
    }
}

std::vector<std::string> fields_of(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(separator, start)) != std::string::npos; start = end + 1)
        fields.push_back(line.substr(start, end - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The course map for people: a line a topic, "PROGRAM  LINE  TITLE", in the
// course's order; for scripts, tab-separated with the name and the keys.
TEST(VlabRun, ListTopicsPrintsTheCourseMapALineATopic) {
    const ScratchDir cwd;
    const CliRun plain = run_vlab_run({"--list-topics"}, cwd.path());
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    const auto lines = lines_of(plain.out);
    const auto topics = course_topics();
    ASSERT_EQ(lines.size(), topics.size());
    EXPECT_EQ(lines.front(), "VLABMENU  -  MAIN MENU");
    EXPECT_TRUE(any_line_has(lines, "VLABB001  2  SINE-WAVE VALUES"));
    EXPECT_TRUE(any_line_has(lines, "VLABA001  4  CAPACITOR CHARGE & DISCHARGE"));
    EXPECT_TRUE(any_line_has(lines, "VLABD001  -  NPN AC VOLTAGE AMPLIFIER"));
    EXPECT_EQ(lines.back(), "VLABK001  1  CR INTEGRATION");

    const CliRun keyed = run_vlab_run({"--list-topics", "--with-keys"}, cwd.path());
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    const auto rows = lines_of(keyed.out);
    ASSERT_EQ(rows.size(), topics.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        const auto fields = fields_of(rows[i], '\t');
        ASSERT_EQ(fields.size(), 6u);
        // The first three are the plain line's.
        EXPECT_EQ(fields[0] + "  " + fields[1] + "  " + fields[2], lines[i]);
        EXPECT_EQ(fields[3], topics[i].name);
        EXPECT_EQ(fields[1], topics[i].line < 0 ? "-" : std::to_string(topics[i].line));
        std::vector<std::string> tokens;
        EXPECT_FALSE(parse_key_script(fields[4], tokens).has_value()) << "the keys in";
        tokens.clear();
        EXPECT_FALSE(parse_key_script(fields[5], tokens).has_value()) << "the keys out";
        EXPECT_FALSE(tokens.empty()) << "every topic can be left";
    }
    EXPECT_EQ(rows.front(), "VLABMENU\t-\tMAIN MENU\tmain_menu\t\tEnter Esc Q q");
    EXPECT_TRUE(any_line_has(rows, "VLABG001\t-\tOP.AMP - 2-INPUT MIXER\tmixer\tHome Down Enter\tM m"));
}

TEST(VlabRun, ListTopicsOfAProgramListsItsTopicsOnly) {
    const ScratchDir cwd;
    const auto all = lines_of(run_vlab_run({"--list-topics", "--with-keys"}, cwd.path()).out);
    for (const auto& program : course_programs()) {
        SCOPED_TRACE(program.name);
        std::vector<std::string> expected;
        for (const auto& line : all)
            if (line.rfind(std::string(program.name) + "\t", 0) == 0) expected.push_back(line);
        EXPECT_FALSE(expected.empty()) << "every program has a topic";
        // Other options may stand beside it; nothing runs.
        const CliRun run = run_vlab_run({"--with-keys", program.name, "--list-topics", "--keys", "Enter"}, cwd.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(lines_of(run.out), expected);
    }
}

TEST(VlabRun, ProgramThatStartsTheMenuEndsTheRunAndSaysSo) {
    const ScratchDir cwd;
    CliRun run = run_vlab_run({"VLABB001", "--topic-line", "5"}, cwd.path());  // no lesson has a sixth topic
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "started VLABMENU\n");
    run = run_vlab_run({"VLABB001", "--topic-line", "5", "--text", "--seed", "7"}, cwd.path());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines.back(), "started VLABMENU");
}

TEST(VlabRun, TextPrintsTheTwentyFiveRowsOfTheScreen) {
    const ScratchDir cwd, course;  // a directory without VLABPATH.TXT
    const CliRun run = run_vlab_run({"VLABB001", "--dir", course.path().string(), "--text"}, cwd.path());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_TRUE(any_line_has(lines, "VLABPATH.TXT"));
    EXPECT_TRUE(any_line_has(lines, "VLABMENU"));
    for (const auto& line : lines) EXPECT_TRUE(line.empty() || line.back() != ' ') << '"' << line << '"';
    EXPECT_EQ(run.out.find("started"), std::string::npos);  // still waiting for a key
}

// Every file of a directory, by name, with its contents.
std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::directory_iterator(dir)) files[item.path().filename().string()] = file_text(item.path());
    return files;
}

// The build's data files (the course directory's plain files that are not
// programs) copied into `dir`.
void copy_data_files(const fs::path& dir) {
    for (const auto& item : fs::directory_iterator(test::course_directory())) {
        const bool program = (item.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (item.is_regular_file() && !program && item.path().filename() != "VLABPATH.TXT")
            fs::copy_file(item.path(), dir / item.path().filename());
    }
}

// A --topic-line run reads the course's data files where they are, as they
// are, sees its topic line in place of the directory's own hand-over file,
// and writes nothing into the directory, not even the main menu's
// hand-over file before it starts a lesson or a self-test's result.
TEST(VlabRun, ATopicLineRunReadsTheCourseInPlaceAndWritesNothingThere) {
    const ScratchDir cwd, course;
    copy_data_files(course.path());
    std::ofstream(course.path() / "VLABPATH.TXT") << "5\nVLABB001\n";  // would send VLABB001 to the menu
    const auto before = files_in(course.path());
    const std::string dir = course.path().string();

    const CliRun ohms = run_vlab_run({"VLABB001", "--dir", dir, "--topic-line", "0", "--seed", "3", "--text"}, cwd.path());
    EXPECT_EQ(ohms.status, 0) << ohms.err;
    EXPECT_EQ(ohms.out, run_vlab_run({"VLABB001", "--topic-line", "0", "--seed", "3", "--text"}, cwd.path()).out);
    EXPECT_TRUE(any_line_has(lines_of(ohms.out), "OHM")) << ohms.out;

    for (const char* line : {"0", "abc"}) {
        const CliRun menu = run_vlab_run({"VLABMENU", "--dir", dir, "--topic-line", line, "--keys", "Down Enter"}, cwd.path());
        EXPECT_EQ(menu.status, 0) << menu.err;
        EXPECT_EQ(menu.out, "started VLABB001\n") << line;
    }
    // A self-test's answer shown: its result stays in memory too.
    const CliRun shown = run_vlab_run({"VLABB001", "--dir", dir, "--topic-line", "0", "--keys", "S A"}, cwd.path());
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(files_in(course.path()), before);

    std::ofstream(course.path() / "VLABRES1") << "1.0  ohms\n";  // damaged after the runs above
    const CliRun damaged = run_vlab_run({"VLABA001", "--dir", dir, "--topic-line", "1", "--text"}, cwd.path());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("VLABRES1 line 2"), std::string::npos) << damaged.err;
    EXPECT_TRUE(any_line_has(lines_of(damaged.out), "VLABRES1 line 2")) << damaged.out;
}

// Nor does it need a scratch directory: it runs where none can be made.
TEST(VlabRun, ATopicLineRunNeedsNoTemporaryDirectory) {
    const ScratchDir cwd;
    const std::string nowhere = "TMPDIR=" + (cwd.path() / "no-such-directory").string();
    const CliRun ohms = run_vlab_run({"VLABB001", "--topic-line", "0", "--seed", "3", "--text"}, cwd.path(), nowhere);
    EXPECT_EQ(ohms.status, 0) << ohms.err;
    EXPECT_EQ(ohms.out, run_vlab_run({"VLABB001", "--topic-line", "0", "--seed", "3", "--text"}, cwd.path()).out);
    const CliRun menu = run_vlab_run({"VLABMENU", "--topic-line", "0", "--keys", "Down Enter"}, cwd.path(), nowhere);
    EXPECT_EQ(menu.status, 0) << menu.err;
    EXPECT_EQ(menu.out, "started VLABB001\n");
}

TEST(VlabRun, DirIsTheCurrentDirectoryOfTheProgram) {
    const ScratchDir cwd, course;
    std::ofstream(course.path() / "VLABPATH.TXT") << "5\n";
    CliRun run = run_vlab_run({"VLABB001", "--dir", course.path().string()}, cwd.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "started VLABMENU\n");
    // The missing file, answered with a key, or with ten seconds of virtual time.
    const ScratchDir empty;
    for (const char* keys : {"Space", "wait:11", "  \tx  "}) {
        run = run_vlab_run({"VLABB001", "--dir", empty.path().string(), "--keys", keys}, cwd.path());
        EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
        EXPECT_EQ(run.out, "started VLABMENU\n") << keys;
    }
}

TEST(VlabRun, ShotAndPngWriteScreensThatReadBack) {
    const ScratchDir cwd, course;
    const CliRun run = run_vlab_run({"VLABB001", "--dir", course.path().string(), "--keys", "shot:first.png wait:1",
                                "--png", "final.png", "--text"},
                               cwd.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 25u);
    for (const char* name : {"first.png", "final.png"}) {
        const fs::path path = cwd.path() / name;  // relative to where vlab-run started, not --dir
        ASSERT_TRUE(fs::exists(path)) << name;
        EXPECT_EQ(file_text(path).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
        auto screen = std::make_unique<Screen>();
        ASSERT_TRUE(read_screen_png(path.string(), *screen)) << name;
        for (int row = 1; row <= TextRows; ++row)
            EXPECT_EQ(read_row_utf8(*screen, row), lines[static_cast<std::size_t>(row - 1)]) << name << " row " << row;
    }
    EXPECT_FALSE(fs::exists(course.path() / "first.png"));
    // A PNG that cannot be written is a failure, not a bad argument.
    const CliRun unwritable = run_vlab_run({"VLABB001", "--topic-line", "5", "--png", "/no/such/dir/x.png"}, cwd.path());
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("/no/such/dir/x.png"), std::string::npos);
}

TEST(VlabRun, KeysFileTokensFollowTheKeysWhateverTheirOrder) {
    const ScratchDir cwd;
    std::ofstream(cwd.path() / "keys.txt") << "I\r\n+\n\n\t+   X\n";
    const CliRun reference =
        run_vlab_run({"VLABB001", "--topic-line", "0", "--text", "--keys", "Down Down I + + X"}, cwd.path());
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--keys", "Down Down", "--keys-file", "keys.txt"}, {"--keys-file", "keys.txt", "--keys", "Down Down"}}) {
        std::vector<std::string> all{"VLABB001", "--topic-line", "0", "--text"};
        all.insert(all.end(), args.begin(), args.end());
        const CliRun run = run_vlab_run(all, cwd.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, reference.out) << args[0];
    }
}

TEST(VlabRun, KeysFileTakesAMillionTokens) {
    const ScratchDir cwd;
    {
        std::ofstream keys(cwd.path() / "million.txt");
        for (int i = 0; i < 999'998; ++i) keys << "wait:0\n";
        keys << "Down Down\n";
    }
    const CliRun run = run_vlab_run({"VLABMENU", "--keys-file", "million.txt", "--text"}, cwd.path());
    const CliRun reference = run_vlab_run({"VLABMENU", "--keys", "Down Down", "--text"}, cwd.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, reference.out);
}

TEST(VlabRun, BadKeysFilesExitTwoNamingTheFile) {
    const ScratchDir cwd;
    std::ofstream(cwd.path() / "bad.txt") << "Down\nFoo\n";
    for (const auto& [file, named] : {std::pair{"missing.txt", "missing.txt"}, {"bad.txt", "Foo"}, {".", "."}}) {
        const CliRun run = run_vlab_run({"VLABB001", "--keys-file", file}, cwd.path());
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    }
}

// A program busy with an animation does not poll; a shot after a wait still
// pictures it at that moment of virtual time.
TEST(VlabRun, ShotsAfterAWaitPictureAnAnimationInProgress) {
    const ScratchDir cwd;
    const CliRun run = run_vlab_run(
        {"VLABB001", "--topic-line", "0", "--keys", "shot:before.png c wait:0.3 shot:during.png", "--png", "after.png"},
        cwd.path());
    ASSERT_EQ(run.status, 0) << run.err;
    auto before = std::make_unique<Screen>(), during = std::make_unique<Screen>(), after = std::make_unique<Screen>();
    ASSERT_TRUE(read_screen_png((cwd.path() / "before.png").string(), *before));
    ASSERT_TRUE(read_screen_png((cwd.path() / "during.png").string(), *during));
    ASSERT_TRUE(read_screen_png((cwd.path() / "after.png").string(), *after));
    // The animation puts everything back when it ends; during it the arrow
    // head is on its way round the loop (yellow where the wire was white).
    EXPECT_EQ(before->pixels, after->pixels);
    EXPECT_NE(during->pixels, before->pixels);
    int arrow_pixels = 0;
    for (int y = 40; y < 170; ++y)
        for (int x = 220; x < 420; ++x)
            if (pixel_at(*during, x, y) == Yellow && pixel_at(*before, x, y) != Yellow) ++arrow_pixels;
    EXPECT_GT(arrow_pixels, 20);
}

TEST(VlabRun, KeysMayBeCodePageCharactersInUtf8) {
    const ScratchDir cwd, course;
    for (const char* keys : {"\xC2\xB5", "type:4.7k\xCE\xA9", "Enter Esc Backspace Tab Del Ins PgUp PgDn Home End F1"}) {
        const CliRun run = run_vlab_run({"VLABB001", "--dir", course.path().string(), "--keys", keys}, cwd.path());
        EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
        EXPECT_EQ(run.out, "started VLABMENU\n") << keys;  // the first key leaves the message
    }
}

}  // namespace
}  // namespace vlab
