// The self-tests' answers in RESULTS.CSV as a student's runs leave them: a
// lesson answered headless and in vlab-run, a topic of a lesson's own menu,
// a course directory that cannot be written (the one notice, the lesson
// going on), and vlab-run's --results, --results-csv and --reset-results.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/kit/lesson.h"
#include "common/kit/selftest.h"
#include "common/numtext/numtext.h"
#include "common/results/results.h"
#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"
#include "tests/tools/cli_run.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;
using test::file_text;
using test::row_text;
using test::text_at;

constexpr const char* Bands = "RESISTOR VALUES & COLOUR BANDS";

// Passed to run_headless as its predicate. It says yes to any name, so the outcome of a run does
// not hang on which programs are present.
bool all_installed(const std::string&) { return true; }

// A course directory of the data files whose VLABPATH.TXT opens `topic_line`.
struct Course {
    // The default topic line "1" is what makes the recorded topic come out as Bands, so a test
    // that passes another line must expect another topic.
    explicit Course(const std::string& topic_line = "1") : course(test::course_directory(), topic_line) {}
    TemporaryCourse course;
    fs::path dir() const { return course.path(); }
    fs::path results() const { return course.path() / ResultsFile; }
    // Reads and parses the file afresh at each call, so a vector taken before a run lacks the rows
    // that run adds. The parser's count of skipped lines is dropped here; a test that cares about
    // it calls parse_results itself.
    std::vector<ResultRecord> records() const { return parse_results(file_text(results())).records; }
};

// Runs `program` in `dir` as vlab-run does, naming the program.
HeadlessResult run_program(const fs::path& dir, const std::string& program, const std::string& keys,
                           bool named = true) {
    std::vector<std::string> script;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a result.
    EXPECT_FALSE(parse_key_script(keys, script).has_value());
    // The lookup is dereferenced unchecked, so `program` must be one the registry knows. The fixed
    // seed 1 brings up the same question in each run, which lets a test read the answer in one run
    // and type it in the next. An empty name makes the run keep no results.
    return run_headless(find_program(program)->entry, script, 1, all_installed, dir, {}, {}, named ? program : "");
}

// "ANSWER = 9100" on the screen: the value after the sign.
std::string shown_answer(const Screen& s) {
    for (int row = 1; row <= TextRows; ++row) {
        const std::string text = row_text(s, row);
        const auto at = text.find("ANSWER =");
        // "ANSWER =" is 8 characters long, so the text starts just after the sign; at most 8 more
        // are taken and the blanks trimmed. "ANSWER = 9100" gives " 9100", then "9100". The first
        // row that matches wins.
        if (at != std::string::npos) return trimmed(text.substr(at + 8, 8));
    }
    // No row showed an answer. The caller has to check for this before typing the value back as a
    // key script.
    return "";
}

TEST(ResultsKept, EachAnswerOfALessonsSelfTestIsALineInItsTopic) {
    Course course;
    // A wrong answer, then Enter alone, which shows the answer.
    HeadlessResult run = run_program(course.dir(), "VLABA001", "S type:5 Enter Enter");
    const std::string right_answer = shown_answer(*run.screen);
    ASSERT_FALSE(right_answer.empty());
    std::vector<ResultRecord> records = course.records();
    // ASSERT, since the indexing below would read past the end of a shorter vector.
    ASSERT_EQ(records.size(), 2u);
    for (const ResultRecord& r : records) {
        EXPECT_EQ(r.program, "VLABA001");
        EXPECT_EQ(r.topic_line, "1");
        EXPECT_EQ(r.topic, Bands);
        EXPECT_EQ(r.question, "value from bands");
    }
    EXPECT_EQ(records[0].answer, "5");
    EXPECT_FALSE(records[0].right);
    EXPECT_FALSE(records[0].shown);
    // Enter alone is kept as a row of its own: an empty answer, not right, but marked as shown.
    // This is what tells it apart from the wrong answer before it.
    EXPECT_EQ(records[1].answer, "");
    EXPECT_FALSE(records[1].right);
    EXPECT_TRUE(records[1].shown);
    // With position 0, rfind can match only at the very start, so this is a "starts with" test
    // that does not search the rest of the file.
    EXPECT_EQ(file_text(course.results()).rfind(std::string(ResultsHeading), 0), 0u) << "the heading comes first";

    // The same question again (the same seed): right; a question switched
    // off unanswered ("s") adds nothing; "4µ" is kept as UTF-8.
    run_program(course.dir(), "VLABA001", "S type:" + right_answer + " Enter");
    run_program(course.dir(), "VLABA001", "S type:s Enter");
    run_program(course.dir(), "VLABA001", "S type:4\xc2\xb5 Enter");
    records = course.records();
    // Two rows from the first run, one for the right answer, none for "s" and one for "4µ". The
    // later runs append to the file rather than replace it.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].answer, right_answer);
    EXPECT_TRUE(records[2].right);
    EXPECT_EQ(records[3].answer, "4\xc2\xb5");
    EXPECT_FALSE(records[3].right);
    const std::string text = file_text(course.results());
    // Searching from position 1 passes over the heading at 0, so a hit would be a second heading
    // written by one of the later runs.
    EXPECT_EQ(text.find(std::string(ResultsHeading), 1), std::string::npos) << "one heading";
    EXPECT_EQ(parse_results(text).skipped, 0);

    // The main menu's RESULTS screen shows them: 3 answered, 1 right, 1 shown.
    run = run_program(course.dir(), "VLABMENU", "R");
    // Of the four rows, "5", the right answer and "4µ" count as answered, while the empty one
    // counts under shown alone. The 75 columns are 65 of text and numbers and the 10 of the date,
    // taken from the last row.
    EXPECT_EQ(text_at(*run.screen, 5, 3, 75),
              "VLABA001 RESISTOR VALUES & COLOUR BANDS           3     1     1  " + records[3].date);
}

TEST(ResultsKept, NothingIsKeptByARunThatNamesNoProgram) {
    Course course;
    // The same keys gave two rows in the test above; the missing program name is the one
    // difference.
    run_program(course.dir(), "VLABA001", "S type:5 Enter Enter", false);
    EXPECT_FALSE(fs::exists(course.results()));
}

TEST(ResultsKept, AnAnswerIsCutToFortyCharactersAndConvertedToUtf8) {
    Course course;
    // No lesson runs here. The backend gets its directory and program name by hand, and the calls
    // below go straight to the self-test functions, so the answer can hold characters a key script
    // would make awkward.
    HeadlessBackend backend({});
    backend.course_dir = course.dir();
    backend.results.program = "VLABA001";
    Screen s;
    s.backend = &backend;
    set_results_topic(s, 2);
    constexpr std::string_view Kinds[] = {"series total"};
    SelfTest test{.kinds = Kinds};
    question_asked(test);
    // 45 characters: a comma, a double quote and code page 437's micro and
    // root signs among them.
    const std::string typed = "  1,\"2\" \xe6\xfb" + std::string(35, 'x') + "TAIL  ";
    question_answered(s, test, {0, typed, Outcome::Wrong});
    // A skipped question must add no row. The comparison below covers the whole rest of the file,
    // so an extra line would fail it.
    question_answered(s, test, {0, "", Outcome::Skipped});
    s.backend = nullptr;
    // Drops the heading and leaves the rows. substr throws if the file is shorter than the
    // heading, so a file that was not written fails the test here.
    std::string line = file_text(course.results()).substr(ResultsHeading.size());
    // The date and time change from run to run. "2025-03-14,10:23:05," is 10 + 1 + 8 + 1 = 20
    // characters, replaced by fixed words so the rest can be compared exactly.
    line.replace(0, std::min<std::size_t>(line.size(), 20), "DATE,TIME,");
    // With the outer blanks trimmed, 1,"2" then a blank and the two signs make 8 characters,
    // leaving room for 32 of the x's within forty. The limit counts characters of the answer: the
    // added quotes and the extra bytes of UTF-8 (two for µ, three for √) do not use it up.
    EXPECT_EQ(line, "DATE,TIME,VLABA001,2,RESISTORS IN SERIES & PARALLEL,series total,\"1,\"\"2\"\" \xc2\xb5\xe2\x88\x9a" +
                        std::string(32, 'x') + "\",0,0\r\n")
        << "the date and time aside";
}

// ---- A topic of a lesson's own menu --------------------------------------------

struct MenuLesson {};

// Answers its one question at once without reading a key, so the script of the menu test needs
// keys for the menu alone.
void answer_right(Screen& s, MenuLesson&) {
    constexpr std::string_view Kinds[] = {"gain"};
    SelfTest test{.kinds = Kinds};
    question_asked(test);
    question_answered(s, test, {0, "42", Outcome::Right});
}

// The order matters: the first two rows pair with the two routines in MenuLessonTopics. The
// recorded topic is the row's title without its padding, number and program name.
const char* const MenuRows[] = {
    "FIRST TOPIC                       0 VLABX001",
    "SECOND TOPIC                      1 VLABX001",
    "MAIN MENU                         2 VLABMENU",
    "*",
};
const MenuStyle Style{"BENCHLAB PLUS TEST MENU ", 24, 458, 23, 24};
// Both items run the same routine, so a difference between the two recorded topics can come only
// from the menu item chosen.
constexpr TopicRoutine<MenuLesson> MenuLessonTopics[] = {answer_right, answer_right};

void run_menu_lesson(Screen& s) {
    MenuLesson lesson;
    run_lesson(s, lesson, {}, MenuTopics<MenuLesson>{MenuRows, Style, MenuLessonTopics});
}

TEST(ResultsKept, ATopicOfALessonsOwnMenuIsNamedByItsMenuItem) {
    Course course;
    std::vector<std::string> script;
    // The first Enter opens the first item; its routine returns to the menu, where Down and Enter
    // open the second.
    ASSERT_FALSE(parse_key_script("Enter Down Enter", script));
    run_headless(run_menu_lesson, script, 1, all_installed, course.dir(), {}, {}, "VLABX001");
    const std::vector<ResultRecord> records = course.records();
    ASSERT_EQ(records.size(), 2u);
    // A lesson with its own menu has no line number from the course's topic file, so the field
    // holds "-" and the title comes from the menu row.
    EXPECT_EQ(records[0].topic_line, "-");
    EXPECT_EQ(records[0].topic, "FIRST TOPIC");
    EXPECT_EQ(records[1].topic, "SECOND TOPIC");
    EXPECT_EQ(records[1].program, "VLABX001");
    EXPECT_EQ(records[1].answer, "42");
    EXPECT_TRUE(records[1].right);
}

// ---- A course directory that cannot be written -----------------------------------

struct SeenInChild {
    // When the child cannot be run or fails, this holds the reason instead, and the row checks in
    // the test then fail and print it.
    std::string rows;    // rows 16 and 25 as read back, one a line
    std::string errors;  // standard error
    // Judged by the ink at the first column of the notice, not by the whole text.
    bool notice_red = false;
};

// Runs VLABA001 in `dir` in a child process without write permission for
// the directory (as user nobody when the test runs as root).
SeenInChild run_without_write_permission(const fs::path& dir, const std::string& keys) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {"pipe failed", "", false};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        close(err[0]);
        dup2(err[1], 2);
        // Root is not held back by permission bits, so the child must give up that identity for
        // the directory to refuse it. The groups go first: once setuid has dropped root, the
        // process may no longer change them.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const HeadlessResult run = run_program(dir, "VLABA001", keys);
        const bool red = test::ink_colour(*run.screen, NotKeptRow, 12) == LightRed;
        // The format sent to the parent: one character, "1" or "0", for the red ink, then row 16,
        // a newline, the text at the notice's place and a newline. The parent takes it apart in
        // the same order.
        const std::string seen = std::string(red ? "1" : "0") + row_text(*run.screen, 16) + "\n" +
                                 text_at(*run.screen, NotKeptRow, 12, static_cast<int>(NotKeptText.size())) + "\n";
        // _exit skips the exit handlers and stdio buffers copied from the parent by fork, which
        // would otherwise run or be flushed twice. Status 0 also vouches that the whole text was
        // written.
        _exit(write(out[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1);
    }
    // The parent has to close its copies of the write ends. A pipe reports end of file only when
    // no writer is left, so drain would otherwise wait for ever.
    close(out[1]);
    close(err[1]);
    const auto drain = [](int fd) {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return text;
    };
    SeenInChild seen;
    seen.rows = drain(out[0]);
    seen.errors = drain(err[0]);
    int status = 0;
    // Reaped after both pipes are read to their end; waiting first could leave the child stuck on
    // a full pipe.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || seen.rows.empty()) return {"the child failed", "", false};
    seen.notice_red = seen.rows[0] == '1';
    seen.rows.erase(0, 1);
    return seen;
}

TEST(ResultsNotKept, AReadOnlyDirectoryGivesOneNoticeAndTheLessonGoesOn) {
    Course course;
    constexpr fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Read and search rights stay for everyone, so the lesson can still load its data files as
    // another user; creating RESULTS.CSV is what fails.
    fs::permissions(course.dir(), read_only);
    // Two wrong answers: the second is answered like the first ("TRY AGAIN"
    // on row 16), and the notice is said once.
    const SeenInChild seen = run_without_write_permission(course.dir(), "S type:5 Enter type:6 Enter");
    // Given back before the first expectation, so the directory is writable again when Course goes
    // out of scope.
    fs::permissions(course.dir(), fs::perms::owner_all);
    std::istringstream rows(seen.rows);
    std::string row16, row25;
    std::getline(rows, row16);
    std::getline(rows, row25);
    EXPECT_NE(row16.find("TRY AGAIN"), std::string::npos) << row16;
    EXPECT_EQ(row25, NotKeptText);
    EXPECT_TRUE(seen.notice_red);
    // An exact comparison, so a second message for the second answer would fail it.
    EXPECT_EQ(seen.errors, "VLABA001: results are not being kept: cannot write RESULTS.CSV in " +
                               course.dir().string() + ": cannot open RESULTS.CSV: Permission denied\n");
    EXPECT_FALSE(fs::exists(course.results()));
}

TEST(ResultsNotKept, WithTheFileKeptTheBottomRowStaysTheLessons) {
    Course course;
    const HeadlessResult kept = run_program(course.dir(), "VLABA001", "S type:5 Enter type:6 Enter");
    const HeadlessResult unnamed = run_program(course.dir(), "VLABA001", "S type:5 Enter type:6 Enter", false);
    // The unnamed run keeps nothing and so serves as the reference picture; the seed and keys are
    // the same.
    EXPECT_TRUE(test::same_pixels(*kept.screen, *unnamed.screen)) << "keeping results draws nothing";
    // Both rows come from the named run, so the second run added none.
    EXPECT_EQ(course.records().size(), 2u);
}

// ---- vlab-run ----------------------------------------------------------------------

// vlab-run with `input` on its standard input.
test::CliRun run_vlab_run_with_input(const std::vector<std::string>& args, const std::string& input) {
    const test::ScratchDir streams;
    // The temporary stream is closed at the end of this statement, so the input is on disk before
    // the shell opens it.
    std::ofstream(streams.path() / "in", std::ios::binary) << input;
    std::string command = test::shell_quoted(test::course_directory() + "/vlab-run");
    for (const auto& arg : args) command += " " + test::shell_quoted(arg);
    command += " <" + test::shell_quoted((streams.path() / "in").string()) + " >" +
               test::shell_quoted((streams.path() / "out").string()) + " 2>" +
               test::shell_quoted((streams.path() / "err").string());
    const int raw = std::system(command.c_str());
    // The output files are read while `streams` still exists. A status of -1 means the shell did
    // not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, file_text(streams.path() / "out"),
            file_text(streams.path() / "err")};
}

TEST(ResultsVlabRun, ARunInTheDirectoryKeepsItsAnswersAndATopicLineRunKeepsNone) {
    Course course;
    const std::string dir = course.dir().string();
    test::CliRun run = test::run_vlab_run({"VLABA001", "--dir", dir, "--topic-line", "1", "--keys", "S type:5 Enter"},
                                          course.dir());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(course.results())) << "a --topic-line run keeps its answers in its scratch copy";

    run = test::run_vlab_run({"VLABA001", "--dir", dir, "--keys", "S type:5 Enter Enter"}, course.dir());
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<ResultRecord> records = course.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].program, "VLABA001");
    EXPECT_EQ(records[0].topic, Bands);

    // A scratch copy starts with no answers: its RESULTS screen is empty.
    run = test::run_vlab_run({"VLABMENU", "--dir", dir, "--topic-line", "0", "--keys", "R", "--text"}, course.dir());
    EXPECT_NE(run.out.find(std::string(NoResultsText)), std::string::npos) << run.out;

    run = test::run_vlab_run({"--results", "--dir", dir}, course.dir());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, results_table_text(file_text(course.results())));
    // The comparison above uses the program's own table function; this literal row checks the
    // counts independently: 1 answered, 0 right, 1 shown.
    EXPECT_NE(run.out.find("VLABA001 RESISTOR VALUES & COLOUR BANDS           1     0     1  " + records[0].date),
              std::string::npos)
        << run.out;

    run = test::run_vlab_run({"--results-csv", "--dir", dir}, course.dir());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, file_text(course.results()));
}

TEST(ResultsVlabRun, ResetAsksFirstAndClearsOnlyOnYes) {
    Course course;
    const std::string dir = course.dir().string();
    const std::string kept = std::string(ResultsHeading) +
                             csv_line({"2025-03-14", "10:23:05", "VLABA001", "1", Bands, "value from bands", "5", false,
                                       false});
    std::ofstream(course.results(), std::ios::binary) << kept;
    // An empty input, two forms of no, and "yess", which shows that a reply merely beginning with
    // "yes" does not count.
    for (const char* reply : {"", "n\n", "no\n", "yess\n"}) {
        SCOPED_TRACE(reply);
        const test::CliRun run = run_vlab_run_with_input({"--reset-results", "--dir", dir}, reply);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Clear the results kept in " + course.results().string() + " (1 answer)?"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(file_text(course.results()), kept);
    }
    test::CliRun run = run_vlab_run_with_input({"--reset-results", "--dir", dir}, "Y\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(course.results()));
    // The file is already gone, which is a success and not an error.
    run = run_vlab_run_with_input({"--reset-results", "--dir", dir}, "y\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("nothing to clear"), std::string::npos) << run.out;
    run = test::run_vlab_run({"--results-csv", "--dir", dir}, course.dir());
    EXPECT_EQ(run.out, ResultsHeading) << "no file: its heading alone";
}

TEST(ResultsVlabRun, TheResultsOptionsGoWithDirAlone) {
    Course course;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--results", "VLABB001"}, {"--results", "--results-csv"},
          {"--reset-results", "--topic-line", "0"}, {"--results", "--list-topics"},
          {"--results", "--dir", (course.dir() / "missing").string()}}) {
        const test::CliRun run = test::run_vlab_run(args, course.dir());
        // Status 2 marks a refused command line, apart from the 1 of a declined reset. Each list
        // has at least two entries, so args[1] exists.
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_NE(run.err.find("vlab-run: "), std::string::npos);
    }
}

}  // namespace
}  // namespace vlab
