// RESULTS.CSV: its lines as written and read back, the damaged lines a
// reader skips, the table per topic, and the one-write append that keeps
// every line whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/results/results.h"
#include "common/screen/textfile.h"
#include "tests/tools/cli_run.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;
using test::file_text;
using test::ScratchDir;

// Builds a sample record in which only the time and the question text are fixed. The topic line is
// text and not a number, because "-" and the empty string are used as topic lines below. Right and
// shown are passed through unchecked, so a caller must not set both: the reader rejects such a
// line.
ResultRecord answer(std::string topic_line, std::string topic, std::string text, bool right, bool shown = false,
                    std::string date = "2025-03-14", std::string program = "VLABA001") {
    return {std::move(date), "10:23:05", std::move(program), std::move(topic_line), std::move(topic),
            "value from bands", std::move(text), right, shown};
}

// A comma, a double quote, a line feed or a carriage return in the text forces quotes; an
// ampersand or outer blanks do not. Quotes inside are doubled, so a text of one quote character
// becomes four: the opening one, the doubled pair and the closing one.
TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"4.7K", "4.7K"},
        {"", ""},
        {"RESISTOR VALUES & COLOUR BANDS", "RESISTOR VALUES & COLOUR BANDS"},
        {"BINARY, HEX & DECIMAL CONVERTER", "\"BINARY, HEX & DECIMAL CONVERTER\""},
        {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
        {"\"", "\"\"\"\""},
        {"TWO\nLINES", "\"TWO\nLINES\""},
        {"CR\rHERE", "\"CR\rHERE\""},
        {" BLANKS KEPT ", " BLANKS KEPT "},
    };
    for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

// The two flags are written as 1 or 0. An empty answer still takes its place, which shows as two
// commas side by side before the flags.
TEST(ResultsCsv, ALineHoldsTheNineColumnsInOrderEndedByCrLf) {
    EXPECT_EQ(ResultsHeading, "date,time,program,topic_line,topic,question,answer,right,shown\r\n");
    EXPECT_EQ(csv_line(answer("1", "RESISTOR VALUES & COLOUR BANDS", "4.7K", true)),
              "2025-03-14,10:23:05,VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,4.7K,1,0\r\n");
    EXPECT_EQ(csv_line(answer("-", "OP.AMP - 2-INPUT MIXER", "", false, true)),
              "2025-03-14,10:23:05,VLABA001,-,OP.AMP - 2-INPUT MIXER,value from bands,,0,1\r\n");
}

// Writes the records out behind the heading and parses them again. The heading must count neither
// as a record nor as a skipped line, and line breaks inside a quoted answer must not end the
// record.
TEST(ResultsCsv, EveryRecordReadsBackAsItWasWritten) {
    const std::vector<ResultRecord> records = {
        answer("1", "RESISTOR VALUES & COLOUR BANDS", "4.7K", true),
        answer("2", "BINARY, HEX & DECIMAL CONVERTER", "1,2,\"3\"", false),
        answer("0", "OHM'S LAW AND POWER", "", false, true),
        answer("3", "TOPIC", "A\r\nB\nC\rD", false),  // line breaks inside an answer
        answer("-", "", "\xc2\xb5" "F \xe2\x88\x9a", false),  // UTF-8 as written
        answer("", "", "  ", true),
    };
    std::string text(ResultsHeading);
    for (const auto& r : records) text += csv_line(r);
    const ParsedResults parsed = parse_results(text);
    EXPECT_EQ(parsed.records, records);
    EXPECT_EQ(parsed.skipped, 0);
}

// The hard case is a line cut inside its quotes with a good line after it. Since quoted fields may
// hold line breaks, a reader that simply looked for the closing quote would run on into the good
// line and lose it. The counts expect one skipped line and the good one kept.
TEST(ResultsCsv, DamagedLinesAreSkippedAndTakeNoGoodLineWithThem) {
    const std::string good1 = csv_line(answer("1", "RESISTOR VALUES & COLOUR BANDS", "4.7K", true));
    // The topic holds a comma and is therefore quoted, which the cuts below rely on. The first 25
    // characters end inside the program name, after "VLABA"; the first 45 end inside the quotes,
    // after "BINARY, HEX &".
    const std::string good2 = csv_line(answer("2", "BINARY, HEX & DECIMAL CONVERTER", "FF", false));
    const std::string heading(ResultsHeading);
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> answers;  // of the records read, in order
        // Lines passed over as damaged. A repeated heading adds nothing, a blank line adds one,
        // and so does a last line that has all nine fields but no line end, since it cannot be
        // told from one cut short.
        int skipped;
    } cases[] = {
        {"empty", "", {}, 0},
        {"the heading alone", heading, {}, 0},
        {"no heading", good1 + good2, {"4.7K", "FF"}, 0},
        {"LF line ends", "2025-03-14,10:23:05,VLABA001,1,T,Q,12,1,0\n", {"12"}, 0},
        {"a last line cut short", heading + good1 + good2.substr(0, 25), {"4.7K"}, 1},
        {"a last line without its line end", heading + good1 + good2.substr(0, good2.size() - 2), {"4.7K"}, 1},
        {"a last line cut inside its quotes", heading + good1 + good2.substr(0, 45), {"4.7K"}, 1},
        // A line cut short inside its quotes, which the next append closed
        // with a line end of its own before a good line.
        {"a broken line between good ones", heading + good1 + good2.substr(0, 45) + "\r\n" + good2, {"4.7K", "FF"}, 1},
        {"headings of files put one after another", heading + good1 + heading + good2, {"4.7K", "FF"}, 0},
        {"a blank line", heading + "\r\n" + good1, {"4.7K"}, 1},
        {"eight fields", "2025-03-14,10:23:05,VLABA001,1,T,Q,12,1\r\n" + good1, {"4.7K"}, 1},
        {"ten fields", "2025-03-14,10:23:05,VLABA001,1,T,Q,12,1,0,0\r\n" + good1, {"4.7K"}, 1},
        {"no date", "yesterday,10:23:05,VLABA001,1,T,Q,12,1,0\r\n" + good1, {"4.7K"}, 1},
        {"no time", "2025-03-14,10.23,VLABA001,1,T,Q,12,1,0\r\n" + good1, {"4.7K"}, 1},
        {"no program", "2025-03-14,10:23:05,,1,T,Q,12,1,0\r\n" + good1, {"4.7K"}, 1},
        {"a topic line that is no number", "2025-03-14,10:23:05,VLABA001,x,T,Q,12,1,0\r\n" + good1, {"4.7K"}, 1},
        {"right neither 0 nor 1", "2025-03-14,10:23:05,VLABA001,1,T,Q,12,yes,0\r\n" + good1, {"4.7K"}, 1},
        {"right and shown", "2025-03-14,10:23:05,VLABA001,1,T,Q,12,1,1\r\n" + good1, {"4.7K"}, 1},
        {"a quote inside a plain field", "2025-03-14,10:23:05,VLABA001,1,T,Q,1\"2,0,0\r\n" + good1, {"4.7K"}, 1},
        {"text after a closing quote", "2025-03-14,10:23:05,VLABA001,1,T,Q,\"12\"3,0,0\r\n" + good1, {"4.7K"}, 1},
        {"bytes that are no text", std::string("\0\xff\xfe,\n", 5) + good1, {"4.7K"}, 1},
        {"a line longer than any of ours",
         "2025-03-14,10:23:05,VLABA001,1,T,Q," + std::string(5000, 'x') + ",0,0\r\n" + good1, {"4.7K"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedResults parsed = parse_results(c.text);
        // The answer is enough to tell which lines survived: "4.7K" comes from the first good
        // line, "FF" from the second and "12" from a line spelled out in the table.
        std::vector<std::string> answers;
        for (const auto& r : parsed.records) answers.push_back(r.answer);
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(parsed.skipped, c.skipped);
    }
}

TEST(ResultsTable, OneEntryATopicInTheCourseOrderWithItsCounts) {
    const std::vector<ResultRecord> records = {
        answer("1", "RESISTOR VALUES & COLOUR BANDS", "5", false, false, "2025-03-14"),
        answer("1", "RESISTOR VALUES & COLOUR BANDS", "", false, true, "2025-03-16"),
        answer("1", "RESISTOR VALUES & COLOUR BANDS", "4.7K", true, false, "2025-03-15"),
        answer("0", "OHM'S LAW AND POWER", "A", false, true, "2025-03-10", "VLABB001"),
        answer("7", "A TOPIC THE COURSE HAS NOT", "1", true, false, "2025-01-01", "VLABZ001"),
        answer("2", "BINARY, HEX & DECIMAL CONVERTER", "FF", true, false, "2025-02-01", "VLABC001"),
        answer("0", "RESISTOR COLOUR CODES", "3", true, false, "2025-03-01"),
        answer("-", "OP.AMP - 2-INPUT MIXER", "1", true, false, "2025-03-02", "VLABG001"),
    };
    // The three records of VLABA001 topic 1 give 2 answered, 1 right and 1 shown: a shown answer
    // is not counted as answered, yet its date counts, here as the latest. Programs follow the
    // course order, with VLABB001 before VLABA001, and one the course does not have goes last.
    const std::vector<TopicResults> expected = {
        {"VLABB001", "0", "OHM'S LAW AND POWER", 0, 0, 1, "2025-03-10"},
        {"VLABA001", "0", "RESISTOR COLOUR CODES", 1, 1, 0, "2025-03-01"},
        {"VLABA001", "1", "RESISTOR VALUES & COLOUR BANDS", 2, 1, 1, "2025-03-16"},
        {"VLABC001", "2", "BINARY, HEX & DECIMAL CONVERTER", 1, 1, 0, "2025-02-01"},
        {"VLABG001", "-", "OP.AMP - 2-INPUT MIXER", 1, 1, 0, "2025-03-02"},
        {"VLABZ001", "7", "A TOPIC THE COURSE HAS NOT", 1, 1, 0, "2025-01-01"},
    };
    EXPECT_EQ(summarise_results(records), expected);
}

TEST(ResultsTable, RowsKeepTheirColumnsWhateverTheirTexts) {
    // The heading ends in a blank because "LAST DATE" is one character shorter than the ten of a
    // date, and heading and rows share one width.
    EXPECT_EQ(results_table_heading(),
              "PROGRAM  TOPIC                             ANSWERED RIGHT SHOWN  LAST DATE ");
    EXPECT_EQ(results_table_row({"VLABA001", "1", "RESISTOR VALUES & COLOUR BANDS", 12, 7, 3, "2025-03-16"}),
              "VLABA001 RESISTOR VALUES & COLOUR BANDS          12     7     3  2025-03-16");
    // A title longer than its column is cut; a character code page 437 has
    // not becomes "?", one it has its byte.
    EXPECT_EQ(results_table_row({"VLABG001", "-", "A TITLE OF FORTY CHARACTERS, MUCH TOO LONG", 123456, 0, 99999,
                                 "2025-03-16"}),
              "VLABG001 A TITLE OF FORTY CHARACTERS, MUCH   123456     0 99999  2025-03-16");
    // The title starts at index 9, after the eight characters of the program name and a blank. The
    // micro sign is two bytes in UTF-8 but one in code page 437, so widths have to be counted
    // after the conversion.
    EXPECT_EQ(results_table_row({"VLABA001", "9", "10\xc2\xb5" "F \xe2\x82\xac", 1, 1, 0, "2025-03-16"}).substr(9, 6),
              "10\xe6" "F ?");
    // Even a record with all its texts empty must fill the whole width.
    for (const TopicResults& t : {TopicResults{"VLABA001", "1", "X", 1, 1, 0, "2025-03-16"},
                                  TopicResults{"", "", "", 0, 0, 0, ""}})
        EXPECT_EQ(results_table_row(t).size(), static_cast<std::size_t>(ResultsTableWidth));
}

TEST(ResultsTable, TheTextForStandardOutputIsUtf8WithTrailingBlanksTrimmed) {
    EXPECT_EQ(results_table_text(""),
              "PROGRAM  TOPIC                             ANSWERED RIGHT SHOWN  LAST DATE\n"
              "NO SELF-TEST ANSWERS KEPT YET\n");
    // The unfinished second line is left out of the table without any message, and the micro sign
    // comes out as UTF-8 again.
    const std::string file = std::string(ResultsHeading) + csv_line(answer("1", "10\xc2\xb5" "F", "4", true)) +
                             "2025-03-14,10:2";  // cut short
    EXPECT_EQ(results_table_text(file),
              "PROGRAM  TOPIC                             ANSWERED RIGHT SHOWN  LAST DATE\n"
              "VLABA001 10\xc2\xb5" "F                                     1     1     0  2025-03-14\n");
}

// ---- Appending ------------------------------------------------------------------

TEST(ResultsAppend, ANewFileGetsTheHeadingAndLaterLinesGoAfterIt) {
    const ScratchDir dir;
    const fs::path file = dir.path() / "RESULTS.CSV";
    // An empty result means success; a failure comes back as a value with its reason.
    EXPECT_EQ(append_file_in(dir.path(), "RESULTS.CSV", "one\r\n", "heading\r\n"), std::nullopt);
    EXPECT_EQ(append_file_in(dir.path(), "RESULTS.CSV", "two\r\n", "heading\r\n"), std::nullopt);
    EXPECT_EQ(file_text(file), "heading\r\none\r\ntwo\r\n");

    // A last line a crash cut short stays a line of its own.
    std::ofstream(file, std::ios::binary | std::ios::app) << "thr";
    // The file now ends in "thr" with no line end, so the append has to put one in first.
    // Otherwise "thr" and "four" would merge into a single damaged line and the new answer would
    // be lost.
    EXPECT_EQ(append_file_in(dir.path(), "RESULTS.CSV", "four\r\n", "heading\r\n"), std::nullopt);
    EXPECT_EQ(file_text(file), "heading\r\none\r\ntwo\r\nthr\r\nfour\r\n");

    // An empty file is a new one.
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    // What decides on the heading is whether the file has any content, not whether it exists.
    EXPECT_EQ(append_file_in(dir.path(), "RESULTS.CSV", "five\r\n", "heading\r\n"), std::nullopt);
    EXPECT_EQ(file_text(file), "heading\r\nfive\r\n");
}

TEST(ResultsAppend, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    {
        const ScratchDir dir;
        std::ofstream(dir.path() / "RESULTS.CSV", std::ios::binary) << "old\r\n";
        // Permission bits alone make the file read-only here, and they do not hold back the
        // superuser.
        fs::permissions(dir.path() / "RESULTS.CSV", fs::perms::owner_read | fs::perms::group_read);
        const auto failure = append_file_in(dir.path(), "RESULTS.CSV", "new\r\n", "heading\r\n");
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->read_only);
        EXPECT_EQ(file_text(dir.path() / "RESULTS.CSV"), "old\r\n");
    }
    {
        const ScratchDir dir;
        // A directory under the file's name makes the append fail for a reason other than write
        // protection, so the read-only flag must stay false.
        fs::create_directory(dir.path() / "RESULTS.CSV");
        const auto failure = append_file_in(dir.path(), "RESULTS.CSV", "new\r\n", "heading\r\n");
        ASSERT_TRUE(failure.has_value());
        EXPECT_FALSE(failure->read_only);
    }
    {
        const ScratchDir dir;
        // On Linux /dev/full can be opened, but writes to it fail for lack of space, so this
        // reaches the failure of the write itself.
        fs::create_symlink("/dev/full", dir.path() / "RESULTS.CSV");
        const auto failure = append_file_in(dir.path(), "RESULTS.CSV", "new\r\n", "heading\r\n");
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->reason.find("No space left"), std::string::npos) << failure->reason;
    }
    {
        const ScratchDir dir;
        // A name that leads out of the given directory is refused, and a directory that does not
        // exist is a failure too.
        EXPECT_TRUE(append_file_in(dir.path(), "../RESULTS.CSV", "new\r\n").has_value());
        EXPECT_TRUE(append_file_in(dir.path() / "gone", "RESULTS.CSV", "new\r\n").has_value());
    }
}

// A disk that fills up in the middle of a line (a file-size limit, in a
// child process so the test keeps its own): the part written is taken back.
TEST(ResultsAppend, ALineTheDiskTakesOnlyPartOfIsTakenBack) {
    const ScratchDir dir;
    const fs::path file = dir.path() / "RESULTS.CSV";
    const std::string old = "heading\r\none\r\n";
    // The temporary stream closes at the end of this statement, so the old content is in the file
    // before the process forks.
    std::ofstream(file, std::ios::binary) << old;
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal ends the process when a write goes past the limit. Ignored, it
        // lets the write return an error that the append can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The old content is 14 bytes, so the limit is 18: the file can take "a li" and no more.
        // Only the soft limit is lowered.
        limit.rlim_cur = old.size() + 4;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        const auto failure = append_file_in(dir.path(), "RESULTS.CSV", "a line longer than four bytes\r\n");
        // The exit status carries the result to the parent: 0 if the append reported a failure, 1
        // if it claimed success, 2 if the limit could not be set. Leaving through _exit skips the
        // exit handlers and stream buffers copied from the parent.
        _exit(failure ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by itself and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
    // Reporting the failure is not enough: the four bytes that did fit must be gone again.
    EXPECT_EQ(file_text(file), old);
}

}  // namespace
}  // namespace vlab
