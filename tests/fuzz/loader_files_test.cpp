// The loaders against course files that change or vanish while a program
// loads them, and the faults the fuzz targets found, each kept as a case.
//
// The course-directory service hands a loader each file whole, in one read:
// a change to a file after that read cannot reach what was loaded, and a
// change to a file the loader has still to read is seen as that file's own
// fault, in a plain message on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"

namespace vlab::test {
namespace {

namespace fs = std::filesystem;

// The directory service with a hand in it: after each read `after_read`
// may change the course directory, as another program could.
class ChangingCourse : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::function<void(const std::string& name)> after_read;
    std::map<std::string, int> reads;

    std::optional<std::string> read_file(const std::string& name) override {
        auto contents = HeadlessBackend::read_file(name);
        ++reads[name];
        if (after_read) after_read(name);
        return contents;
    }
};

struct ProgramRun {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    std::string started;
    int exit_status = 0;
    std::map<std::string, int> reads;
};

ProgramRun run_in(const fs::path& course, const std::string& program, const std::string& keys,
                  std::function<void(const std::string&)> after_read) {
    std::vector<std::string> script;
    if (auto error = parse_key_script(keys, script)) throw std::runtime_error(*error);
    ChangingCourse backend(script, 1);
    backend.course_dir = course;
    backend.exists = [](const std::string& name) { return find_program(name) != nullptr; };
    backend.after_read = std::move(after_read);
    ProgramRun run;
    run.screen->backend = &backend;
    try {
        find_program(program)->entry(*run.screen);
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        run.started = started.name;
    } catch (const ProgramEnded& ended) {
        run.exit_status = ended.status;
    }
    run.screen->backend = nullptr;
    run.reads = backend.reads;
    return run;
}

// The screen's words in reading order, one blank between them, so that a
// message reads the same however it was wrapped into rows.
std::string screen_text(const Screen& s) {
    std::string text;
    for (int row = 1; row <= TextRows; ++row)
        for (char c : row_text(s, row) + " ")
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    return text;
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first `count` lines of a text.
std::string first_lines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int n = 0; n < count && end != std::string::npos; ++n) end = text.find('\n', end + 1);
    return text.substr(0, end == std::string::npos ? text.size() : end + 1);
}

enum class Change { Remove, Cut, ScaleValues };

struct ChangeCase {
    const char* program;
    const char* topic_line;
    const char* keys;
    const char* after;    // the change comes right after this file is read
    const char* changed;  // the file that changes
    Change change;
    const char* shown;    // what the screen then says
    int exit_status;
};

void apply(const fs::path& file, Change change) {
    switch (change) {
    case Change::Remove: fs::remove(file); break;
    case Change::Cut: {
        const std::string whole = file_text(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << first_lines(whole, 40);
        break;
    }
    case Change::ScaleValues: {  // every value ten times what its label says
        std::ifstream in(file);
        std::string text, line;
        while (std::getline(in, line)) text += line + "0\n";
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        break;
    }
    }
}

TEST(LoaderFiles, AFileThatChangesOrVanishesDuringTheLoadGivesAPlainMessageOrTheWholeFileRead) {
    const ChangeCase cases[] = {
        // Files still to be read: their own fault, named on the screen.
        {"VLABA001", "0", "", "VLABCAP1", "VLABCAP2", Change::Remove, "VLABCAP2 is missing or cannot be opened", 1},
        {"VLABA001", "0", "", "VLABRES1", "VLABRES2", Change::Cut,
         "VLABRES2 line 41: expected 217 lines of resistances in ohms, found the end of the file", 1},
        {"VLABD001", "0", "", "VLABRES1", "VLABRES2", Change::ScaleValues, "VLABRES2 line 1: expected the ohms of",
         1},
        {"VLABK001", "0", "", "VLABCAP2", "VLABRES1", Change::Remove, "VLABRES1 is missing or cannot be opened", 1},
        {"VLABG001", "0", "", "VLABCAP1", "VLABCAP2", Change::Cut, "VLABCAP2 line 41: expected 55 lines of capacitances in picofarads", 1},
        {"VLABC001", "3", "", "VLABBIN2", "VLABHEX1", Change::Remove, "VLABHEX1 is missing or cannot be opened", 1},
        {"VLABC001", "3", "", "VLABHEX1", "VLABDEC1", Change::Cut, "VLABDEC1 line 41: expected the decimal digits (at most 3) of 40",
         1},
        // Files already read: the lesson goes on with what it read.
        {"VLABA001", "0", "", "VLABRES2", "VLABRES1", Change::Remove, "BASIC COLOUR CODES", 0},
        {"VLABC001", "3", "", "VLABDEC1", "VLABBIN2", Change::Cut, "87 01010111 57", 0},
        {"VLABB001", "1", "", "VLABPATH.TXT", "VLABPATH.TXT", Change::Remove, "SCALE = 10 secs", 0},
        {"VLABH001", "0", "Down Down Down Enter 8", "VLABMTRX.TXT", "VLABMTRX.TXT", Change::Remove,
         "TURN-ON MATRIX FOR 8", 0},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + ": " + c.changed + " changes after " + c.after + " is read");
        TemporaryCourse course(course_directory(), std::string(c.topic_line));
        bool changed = false;
        const ProgramRun run = run_in(course.path(), c.program, c.keys, [&](const std::string& name) {
            if (name != c.after || changed) return;
            apply(course.path() / c.changed, c.change);
            changed = true;
        });
        ASSERT_TRUE(changed) << c.after << " was never read";
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_EQ(run.started, "");
        const std::string text = screen_text(*run.screen);
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        if (c.exit_status != 0) {
            EXPECT_NE(text.find("PRESS ANY KEY TO CLOSE."), std::string::npos) << text;
        }
        // One read a file: no loader can see a file half old and half new.
        for (const auto& [name, count] : run.reads) EXPECT_EQ(count, 1) << name << " read " << count << " times";
    }
}

TEST(LoaderFiles, TheMatrixPatternsStayWhenTheirFileVanishesAfterItWasRead) {
    TemporaryCourse course(course_directory(), std::string("0"));
    const ProgramRun run = run_in(course.path(), "VLABH001", "Down Down Down Enter 8", [&](const std::string& name) {
        if (name == "VLABMTRX.TXT") fs::remove(course.path() / name);
    });
    const Screen& s = *run.screen;
    // The 5 x 7 dots of "8" light as the file had them; no note of a missing file.
    int lit = 0;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 5; ++j) lit += pixel_at(s, 165 + 12 * j, 123 + 10 * i) == White ? 1 : 0;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(row_text(s, 24).find("MISSING"), std::string::npos) << row_text(s, 24);
}

// Found by fuzz_number_tables: a table of the widest texts the loader took
// drew its last column group over the frame's right-hand edge (column 80).
TEST(FuzzRegressions, NumberTablesOfTheWidestTextsStayInsideTheFrameOrAreRefused) {
    struct Case {
        const char* binary_end;  // appended to each binary line
        bool shown;
    };
    for (const Case c : {Case{" ", true}, Case{"  ", false}}) {
        SCOPED_TRACE(std::string("binary lines with ") + std::to_string(std::string(c.binary_end).size()) +
                     " trailing blanks");
        TemporaryCourse course(course_directory(), std::string("3"));
        {
            std::ofstream binary(course.path() / "VLABBIN2", std::ios::binary | std::ios::trunc);
            for (int k = 0; k < 256; ++k) {
                std::string digits;
                for (int bit = 7; bit >= 0; --bit) digits += (k >> bit) & 1 ? '1' : '0';
                binary << digits << c.binary_end << "\n";
            }
        }
        const ProgramRun run = run_in(course.path(), "VLABC001", "", {});
        const Screen& s = *run.screen;
        if (c.shown) {
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(text_at(s, 3, 59, 16), " 66 01000010  42");
            for (int y = 6; y <= 343; ++y) {
                ASSERT_EQ(pixel_at(s, 634, y), White) << "the frame's inner edge at y " << y;
                ASSERT_EQ(pixel_at(s, 637, y), White) << "the frame's outer edge at y " << y;
            }
        } else {
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_NE(screen_text(s).find("VLABBIN2 and VLABHEX1: expected a binary and a hex text of at most 11 "
                                          "characters together, found 12."),
                      std::string::npos)
                << screen_text(s);
        }
    }
}

}  // namespace
}  // namespace vlab::test
