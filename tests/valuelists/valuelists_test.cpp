// The preferred-value lists: the shipped files, the label forms the lessons
// see, stepping through a list, and what happens with a damaged file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/screen/textread.h"
#include "common/valuelists/datafile_advice.h"
#include "common/valuelists/valuelists.h"
#include "platform/headless/run.h"
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab {
namespace {

namespace fs = std::filesystem;

// The micro sign as one byte of code page 437, 230 or 0xE6, as the capacitor labels hold it; it is
// not UTF-8, where the sign would take two bytes.
const std::string Micro(1, static_cast<char>(230));

// Reads in binary, so the bytes arrive as they stand in the file. A file that cannot be opened
// gives an empty vector, which the size checks of the callers then report.
std::vector<std::string> raw_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline takes off the LF and leaves the CR of a CR LF end, which would otherwise count
        // as part of a label.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Replaces the whole file and puts `end` after each line, the last one included. An empty vector
// leaves an empty file, which the damage case that keeps 0 lines relies on.
void write_lines(const fs::path& path, const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::ofstream out(path, std::ios::binary);
    for (const auto& line : lines) out << line << end;
}

// Points into the course directory itself and not the current directory, so inside a temporary
// copy it still finds the undamaged originals.
fs::path shipped(const std::string& name) { return fs::path(test::course_directory()) / name; }

// What a label says, worked out independently of the loader: the number up to
// the first blank times the factor of the unit from character 6.
double label_quantity(const std::string& label) {
    const double number = std::stod(label.substr(0, label.find(' ')));
    // Character 6 is index 5. A label of five characters or fewer has no unit and falls through to
    // the failure below.
    const std::string unit = label.size() > 5 ? label.substr(5) : "";
    // Resistances count in ohms and capacitances in picofarads, so "4.7  nF" gives 4.7 * 1e3 =
    // 4700 and a label in microfarads takes the factor 1e6.
    const std::pair<std::string, double> units[] = {{"ohms", 1},    {"kilohms", 1e3}, {"Megohms", 1e6},
                                                    {"Gigohms", 1e9}, {"pF", 1},        {"nF", 1e3},
                                                    {Micro + "F", 1e6}};
    for (const auto& [word, factor] : units)
        if (unit == word) return number * factor;
    // The failure does not stop the test. The -1 returned after it also misses the comparison with
    // the value, since the listed values are positive.
    ADD_FAILURE() << "no unit in label \"" << label << "\"";
    return -1;
}

// ---- The shipped files ------------------------------------------------------

TEST(ShippedLists, ResistorValuesFollowTheE24RuleLineForLine) {
    // The 24 values of one decade; the later decades of the file repeat them ten times larger.
    const double e24[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                          3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
    const auto values = raw_lines(shipped("VLABRES2"));
    // An ASSERT, since the loops below index up to entry 217 and would run past a shorter vector.
    ASSERT_EQ(values.size(), 217u);
    for (int k = 1; k <= 216; ++k) {
        // Entries count from 1. The remainder picks the value in the decade and the whole-number
        // division picks the decade: for k = 98, 97 % 24 = 1 and 97 / 24 = 4, so 1.1 * 10^4 ohms.
        const double expected = e24[(k - 1) % 24] * std::pow(10.0, (k - 1) / 24);
        // The tolerance is relative, because products such as 1.1 * 10^4 need not come out as
        // exactly the double that the text in the file reads as.
        EXPECT_NEAR(std::stod(values[k - 1]), expected, expected * 1e-12) << "entry " << k;
    }
    // Decades start at 24 * n + 1, so entry 97 is 10^4. Entry 217 starts a tenth decade that the
    // loop above leaves out. These round values are compared exactly.
    const std::pair<int, double> landmarks[] = {{1, 1}, {25, 10}, {97, 1e4}, {145, 1e6}, {169, 1e7}, {217, 1e9}};
    for (const auto& [k, ohms] : landmarks) EXPECT_EQ(std::stod(values[k - 1]), ohms) << "entry " << k;
}

TEST(ShippedLists, CapacitorValuesRiseTenfoldEverySixEntries) {
    const auto values = raw_lines(shipped("VLABCAP2"));
    ASSERT_EQ(values.size(), 55u);
    // Six entries make a decade, so index 36 lies six decades above the 1 pF of entry 1: 10^6 pF.
    EXPECT_EQ(std::stod(values[36]), 1e6) << "entry 37 is 1 microfarad";
    // Strictly less, so a value listed twice fails too.
    for (int k = 2; k <= 55; ++k) EXPECT_LT(std::stod(values[k - 2]), std::stod(values[k - 1])) << "entry " << k;
    // values[k + 5] is entry k + 6, and the last pair compared is 49 and 55. Together with the
    // rising order this fixes the shape of the list without a table of its six values.
    for (int k = 1; k + 6 <= 55; ++k)
        EXPECT_NEAR(std::stod(values[k + 5]), 10 * std::stod(values[k - 1]), 1e-9 * std::stod(values[k + 5]))
            << "entry " << k + 6;
}

TEST(ShippedLists, EveryLabelFitsItsFieldsAndNamesItsValue) {
    // One label file with its value file. `number_width` is the most characters the number may
    // take: three for a resistor ("110"), four for a capacitor ("1000").
    struct Pair {
        const char* labels;
        const char* values;
        std::size_t entries, number_width;
    };
    for (const Pair& pair : {Pair{"VLABRES1", "VLABRES2", 217, 3}, Pair{"VLABCAP1", "VLABCAP2", 55, 4}}) {
        const auto labels = raw_lines(shipped(pair.labels));
        const auto values = raw_lines(shipped(pair.values));
        ASSERT_EQ(labels.size(), pair.entries) << pair.labels;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const std::string& label = labels[i];
            SCOPED_TRACE(std::string(pair.labels) + " line " + std::to_string(i + 1) + ": \"" + label + "\"");
            EXPECT_LE(label.size(), 12u);
            // A label without a blank gives npos here, which is larger than either width, so it
            // fails as well.
            EXPECT_LE(label.find(' '), pair.number_width);
            EXPECT_NE(label.front(), ' ');
            // The loader refuses a label with a comma or a quotation mark in it, as the
            // damaged-file cases below show.
            EXPECT_EQ(label.find_first_of(",\""), std::string::npos);
            // The widest number fills characters 1 to 4, so this blank separates it from the unit,
            // which label_quantity reads from character 6.
            EXPECT_EQ(label[4], ' ') << "character 5 is a blank";
            const double value = std::stod(values[i]);
            // Ties the two files together line by line: a label and a value shifted against each
            // other by one line would fail here.
            EXPECT_NEAR(label_quantity(label), value, value * 1e-9);
        }
    }
}

// ---- Loading ------------------------------------------------------------------

// A fresh copy of the shipped files as the current directory.
class ListFiles : public ::testing::Test {
protected:
    // The order of these two members matters. `here` needs the path of `course` when it is built,
    // and being declared later it is destroyed first, while `course` still exists.
    TemporaryCourse course{test::course_directory(), std::nullopt};
    DirectoryChange here{course.path()};
    ResistorList resistors;
    CapacitorList capacitors;
    Screen screen;  // no backend: the course files are those of the current directory

    // Replaces line `n` of a file in the copy.
    void replace_line(const std::string& file, int n, const std::string& text) {
        // The name is relative, so this edits the file in the current directory, whichever copy
        // that is. The file is written back with LF ends, and at() throws if `n` is not a line of
        // it.
        auto lines = raw_lines(file);
        lines.at(static_cast<std::size_t>(n - 1)) = text;
        write_lines(file, lines);
    }
    // Loads both lists in the same label form. No value means success; otherwise the string is the
    // message for the student.
    std::optional<std::string> load_all(LabelForm form) {
        return load_value_lists(screen, resistors, form, &capacitors, form);
    }
};

TEST_F(ListFiles, ShippedFilesLoadEveryEntryAndLeaveEntryZeroEmpty) {
    ASSERT_EQ(load_all(LabelForm::Full), std::nullopt);
    EXPECT_EQ(resistors.entries[1].value, 1.0f);
    EXPECT_EQ(resistors.entries[97].value, 1e4f);
    EXPECT_EQ(resistors.entries[97].label, "10   kilohms");
    EXPECT_EQ(resistors.entries[217].value, 1e9f);
    EXPECT_EQ(resistors.entries[217].label, "1.0  Gigohms");
    EXPECT_EQ(capacitors.entries[37].value, 1e6f);
    EXPECT_EQ(capacitors.entries[37].label, "1.0  " + Micro + "F");
    // Entry 5 is 4.7 pF, and 18 entries further on are three decades, so entry 23 is 4700 pF,
    // shown as 4.7 nF.
    EXPECT_EQ(capacitors.entries[23].label, "4.7  nF");
    // Resistor labels in the full form are filled with blanks to 12 characters; "1.0  ohms" gets
    // three. Capacitor labels are not filled up in this form.
    for (int k = 1; k <= 217; ++k) EXPECT_EQ(resistors.entries[k].label.size(), 12u) << k;
    // The entries count from 1 as the file lines do, and loading must leave entry 0 as it was
    // made.
    EXPECT_EQ(resistors.entries[0].value, 0.0f);
    EXPECT_EQ(resistors.entries[0].label, "");
    EXPECT_EQ(capacitors.entries[0].value, 0.0f);
    EXPECT_EQ(capacitors.entries[0].label, "");
}

TEST_F(ListFiles, LabelFormsOfEachLesson) {
    struct Case {
        std::string line;  // as in the label file, leading blanks and all
        float value;
        // The short form is the number and the first letter of the unit, filled with blanks to 4
        // characters for resistors and 6 for capacitors. Plain ohms get no letter, so "10   ohms"
        // becomes "10  ".
        std::string full, brief;
    };
    const std::vector<Case> resistor_cases = {
        {"4.7  kilohms", 4700, "4.7  kilohms", "4.7k"},
        {"47   kilohms", 47000, "47   kilohms", "47k "},
        {"10   ohms", 10, "10   ohms   ", "10  "},
        {"1.0  ohms", 1, "1.0  ohms   ", "1.0 "},
        {"1.0  Megohms", 1e6f, "1.0  Megohms", "1.0M"},
        {"  470  ohms", 470, "470  ohms   ", "470 "},
        {"1.0  Gigohms", 1e9f, "1.0  Gigohms", "1.0G"},
    };
    const std::vector<Case> capacitor_cases = {
        {"4.7  nF", 4700, "4.7  nF", "4.7n  "},
        {"10   pF", 10, "10   pF", "10p   "},
        {"  1.5  nF", 1500, "1.5  nF", "1.5n  "},
        {"1000 " + Micro + "F", 1e9f, "1000 " + Micro + "F", "1000" + Micro + " "},
    };
    // Overwrites the first lines and keeps the rest of the shipped file, because the loader
    // demands the full 217 or 55 lines.
    auto write_first_entries = [](const char* labels, const char* values, const std::vector<Case>& cases) {
        auto label_lines = raw_lines(labels), value_lines = raw_lines(values);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            label_lines[i] = cases[i].line;
            // to_string writes six decimals, so 4700 goes into the file as "4700.000000" and the
            // loader has to read that form as well.
            value_lines[i] = std::to_string(cases[i].value);
        }
        write_lines(labels, label_lines, "\r\n");  // the reader takes CR LF ends too
        write_lines(values, value_lines, "\r\n");
    };
    write_first_entries("VLABRES1", "VLABRES2", resistor_cases);
    write_first_entries("VLABCAP1", "VLABCAP2", capacitor_cases);

    // Both forms load into the same two lists, so the second load must replace every label the
    // first one left.
    for (LabelForm form : {LabelForm::Full, LabelForm::Short}) {
        ASSERT_EQ(load_all(form), std::nullopt);
        for (std::size_t i = 0; i < resistor_cases.size(); ++i) {
            const Case& c = resistor_cases[i];
            // Line i, counted from 0, lands in entry i + 1, as entry 0 is not filled from the
            // file.
            EXPECT_EQ(resistors.entries[i + 1].label, form == LabelForm::Full ? c.full : c.brief) << c.line;
            EXPECT_EQ(resistors.entries[i + 1].value, c.value) << c.line;
        }
        for (std::size_t i = 0; i < capacitor_cases.size(); ++i) {
            const Case& c = capacitor_cases[i];
            EXPECT_EQ(capacitors.entries[i + 1].label, form == LabelForm::Full ? c.full : c.brief) << c.line;
            EXPECT_EQ(capacitors.entries[i + 1].value, c.value) << c.line;
        }
    }
}

TEST_F(ListFiles, LinesAfterTheLastEntryAreNeverRead) {
    for (const char* file : {"VLABRES1", "VLABRES2", "VLABCAP1", "VLABCAP2"})
        std::ofstream(file, std::ios::app) << "abc, \"\"\n";
    // The line appended to each file is neither a label nor a number, so the load would fail if
    // the loader went on past entry 217 or 55.
    ASSERT_EQ(load_all(LabelForm::Full), std::nullopt);
    EXPECT_EQ(resistors.entries[217].value, 1e9f);
    EXPECT_EQ(capacitors.entries[55].value, 1e9f);
}

TEST_F(ListFiles, ResistorsOnlyLessonNeedsNoCapacitorFiles) {
    fs::remove("VLABCAP1");
    fs::remove("VLABCAP2");
    // Without a capacitor list in the call, the capacitor files are not looked for.
    EXPECT_EQ(load_value_lists(screen, resistors, LabelForm::Short), std::nullopt);
    EXPECT_EQ(resistors.entries[145].label, "1.0M");
    // The same directory fails as soon as capacitors are asked for, which shows that the files
    // really were gone in the load above.
    EXPECT_NE(load_all(LabelForm::Full), std::nullopt);
}

TEST_F(ListFiles, DamagedFilesAreNamedWithTheLineAndWhatWasExpected) {
    // Remove deletes the file, Directory puts a directory of the same name in its place, Cut keeps
    // the first lines, and Line replaces a single line.
    enum class Damage { Remove, Directory, Cut, Line };
    struct Case {
        const char* file;
        Damage damage;
        int line;  // the line replaced, or the number of lines kept
        std::string text;
        std::string message_start;
    };
    const Case cases[] = {
        {"VLABRES1", Damage::Remove, 0, "", "VLABRES1 is missing"},
        {"VLABCAP2", Damage::Directory, 0, "", "VLABCAP2 is missing or cannot be opened"},
        {"VLABCAP2", Damage::Cut, 40, "", "VLABCAP2 line 41: expected 55 lines"},
        {"VLABRES1", Damage::Cut, 0, "", "VLABRES1 line 1: expected 217 lines"},
        {"VLABRES2", Damage::Line, 12, "abc",
         "VLABRES2 line 12: expected a resistance in ohms greater than 0, found \"abc\". "
         "Reinstall the course's data files."},
        {"VLABRES2", Damage::Line, 30, "0", "VLABRES2 line 30: expected a resistance in ohms greater than 0"},
        {"VLABCAP2", Damage::Line, 5, "-4.7", "VLABCAP2 line 5: expected a capacitance in picofarads greater than 0"},
        {"VLABRES2", Damage::Line, 8, "", "VLABRES2 line 8: expected a resistance"},
        // Beyond the largest single-precision number (about 3.40282357e38
        // where it rounds to infinity) a value cannot be computed with;
        // below it the value is read, and this one then misses its label.
        {"VLABRES2", Damage::Line, 9, "1e40",
         "VLABRES2 line 9: expected a resistance in ohms no larger than about 3.4e+38 (the largest number the "
         "lessons compute with), found \"1e40\". Reinstall the course's data files."},
        {"VLABRES2", Damage::Line, 9, "3.5e38", "VLABRES2 line 9: expected a resistance in ohms no larger than about"},
        {"VLABRES2", Damage::Line, 9, "3.40283e38", "VLABRES2 line 9: expected a resistance in ohms no larger than"},
        {"VLABRES2", Damage::Line, 9, "1e99", "VLABRES2 line 9: expected a resistance in ohms no larger than"},
        {"VLABRES2", Damage::Line, 9, "3.4e38", "VLABRES2 line 9: expected the ohms of the label \"2.2  ohms\""},
        {"VLABRES2", Damage::Line, 9, "3.40282e38", "VLABRES2 line 9: expected the ohms of the label \"2.2  ohms\""},
        {"VLABCAP2", Damage::Line, 5, "3.5e38",
         "VLABCAP2 line 5: expected a capacitance in picofarads no larger than about 3.4e+38"},
        {"VLABCAP2", Damage::Line, 5, "3.4e38", "VLABCAP2 line 5: expected the picofarads of the label \"4.7  pF\""},
        {"VLABRES2", Damage::Line, 9, "-1e40", "VLABRES2 line 9: expected a resistance in ohms greater than 0"},
        {"VLABRES2", Damage::Line, 50, "120", "VLABRES2 line 50: expected the ohms of the label \"110  ohms\""},
        {"VLABRES1", Damage::Line, 100, "4.7  kilohms x", "VLABRES1 line 100: expected a label"},
        {"VLABRES1", Damage::Line, 3, "1.2  kohms", "VLABRES1 line 3: expected a label"},
        {"VLABRES1", Damage::Line, 7, "1800 ohms", "VLABRES1 line 7: expected a label"},
        {"VLABRES1", Damage::Line, 4, "1.3ohms", "VLABRES1 line 4: expected a label"},
        {"VLABCAP1", Damage::Line, 9, "4.7, nF", "VLABCAP1 line 9: expected a label"},
        {"VLABCAP1", Damage::Line, 2, "\"1.5\" pF", "VLABCAP1 line 2: expected a label"},
        {"VLABCAP1", Damage::Line, 40, "3.3  uF", "VLABCAP1 line 40: expected a label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        // Each case gets a copy of its own, so one damage does not hide the next. The fixture's
        // copy stays whole, and replace_line works on this one because the current directory has
        // changed.
        TemporaryCourse fresh(test::course_directory(), std::nullopt);
        DirectoryChange inside(fresh.path());
        switch (c.damage) {
        case Damage::Remove: fs::remove(c.file); break;
        case Damage::Directory:
            // The file has to go first, since a directory cannot be created under a name that is
            // taken.
            fs::remove(c.file);
            fs::create_directory(c.file);
            break;
        case Damage::Cut: {
            auto lines = raw_lines(c.file);
            lines.resize(static_cast<std::size_t>(c.line));
            write_lines(c.file, lines);
            break;
        }
        case Damage::Line: replace_line(c.file, c.line, c.text); break;
        }
        const auto message = load_all(LabelForm::Full);
        // Stops here if the damaged file was accepted, as the lines below read the message.
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->substr(0, c.message_start.size()), c.message_start) << *message;
        EXPECT_NE(message->find("Reinstall the course's data files."), std::string::npos) << *message;
    }
}

// A lesson's start-up: load, then show a label and wait for keys.
void lesson_start_up(Screen& s) {
    // With a damaged file the run ends inside the load with status 1, so the label is printed only
    // after a good load. The list is local: each run starts from an empty one.
    ResistorList list;
    load_value_lists_or_stop(s, list, LabelForm::Short);
    print_at(s, 5, 10, list.entries[97].label);
    // The loop has no end of its own. The headless run stops it when the script has no more keys,
    // and the exit status is then 0.
    for (;;) poll_key(s);
}

TEST_F(ListFiles, InTheLaunchersPerUserDirectoryTheMessagesNameItsReset) {
    const std::string reset = "Run vlab-course --reset to put back the course's own copies of the data files.";
    // While this file stands in the current directory, the advice at the end of a message changes
    // from reinstalling to the launcher's reset.
    std::ofstream(UserCourseMarkerFile) << "made by vlab-course\n";
    fs::remove("VLABCAP1");
    auto message = load_all(LabelForm::Full);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("VLABCAP1 is missing", 0), 0u) << *message;
    EXPECT_TRUE(message->ends_with(". " + reset)) << *message;
    EXPECT_EQ(message->find("Reinstall"), std::string::npos) << *message;

    // The label file has to be back before the next damage: capacitor files are read first, so its
    // absence would hide the bad resistor line.
    fs::copy_file(shipped("VLABCAP1"), "VLABCAP1");
    replace_line("VLABRES2", 12, "abc");
    message = load_all(LabelForm::Full);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, "VLABRES2 line 12: expected a resistance in ohms greater than 0, found \"abc\". " + reset);
    // The lesson stops with it on the screen, word-wrapped.
    const HeadlessResult stopped = run_headless(lesson_start_up, {});
    EXPECT_EQ(stopped.exit_status, 1);
    // Joins the rows of the message again with single blanks, undoing the word wrap, so that the
    // advice can be compared as one sentence.
    std::string shown;
    for (int row = 3; row <= 22; ++row) {
        std::string text = test::row_text(*stopped.screen, row);
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is
        // erased and then skipped.
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) shown += (shown.empty() ? "" : " ") + text.substr(text.find_first_not_of(' '));
    }
    EXPECT_TRUE(shown.ends_with(reset)) << shown;

    // The same damage without the marker brings the usual advice back, so the marker is looked for
    // at each load and not remembered.
    fs::remove(UserCourseMarkerFile);
    message = load_all(LabelForm::Full);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->ends_with(". Reinstall the course's data files.")) << *message;
}

TEST_F(ListFiles, CapacitorFilesAreReadBeforeResistorFiles) {
    // With one file of each kind missing, the single message tells which kind was opened first.
    fs::remove("VLABRES1");
    fs::remove("VLABCAP1");
    const auto message = load_all(LabelForm::Full);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("VLABCAP1", 0), 0u) << *message;
}

TEST_F(ListFiles, StartUpStopsWithTheMessageOnADamagedFile) {
    replace_line("VLABRES2", 12, "abc");
    const HeadlessResult stopped = run_headless(lesson_start_up, {});
    EXPECT_EQ(stopped.exit_status, 1);
    EXPECT_EQ(test::row_text(*stopped.screen, 3).substr(0, 19), "  VLABRES2 line 12:");

    // The damaged copy is still there, and copy_file would report an error without leave to
    // overwrite it.
    fs::copy_file(shipped("VLABRES2"), "VLABRES2", fs::copy_options::overwrite_existing);
    const HeadlessResult running = run_headless(lesson_start_up, {});
    EXPECT_EQ(running.exit_status, 0);
    // Entry 97 is 10 kilohms, four characters wide in the short form with its trailing blank.
    EXPECT_EQ(read_text(*running.screen, 5, 10, 4), "10k ");
}

// ---- Stepping -------------------------------------------------------------------

TEST(StepListIndex, KeysStepAndClampToTheList) {
    struct Case {
        int index;
        const char* key;
        ListKind list;
        int expected;
    };
    // "+" and "-" move one entry, "*" and "/" a decade: 24 entries for resistors, 6 for
    // capacitors. The result is held between 1 and 217 or 55: 200 + 24 = 224 becomes 217, while
    // 193 + 24 lands on 217 exactly. Another key, or none, leaves the index alone.
    const Case cases[] = {
        {5, "+", ListKind::Resistor, 6},     {5, "-", ListKind::Resistor, 4},
        {10, "*", ListKind::Resistor, 34},   {50, "/", ListKind::Resistor, 26},
        {200, "*", ListKind::Resistor, 217}, {10, "/", ListKind::Resistor, 1},
        {1, "-", ListKind::Resistor, 1},     {217, "+", ListKind::Resistor, 217},
        {193, "*", ListKind::Resistor, 217}, {25, "/", ListKind::Resistor, 1},
        {10, "*", ListKind::Capacitor, 16},  {50, "*", ListKind::Capacitor, 55},
        {49, "*", ListKind::Capacitor, 55},  {7, "/", ListKind::Capacitor, 1},
        {3, "/", ListKind::Capacitor, 1},    {55, "+", ListKind::Capacitor, 55},
        {37, "-", ListKind::Capacitor, 36},  {12, "x", ListKind::Capacitor, 12},
        {12, "", ListKind::Resistor, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step_list_index(c.index, KeyPress::from_text(c.key), c.list), c.expected)
            << c.index << " " << c.key << (c.list == ListKind::Resistor ? " resistor" : " capacitor");
}

}  // namespace
}  // namespace vlab
