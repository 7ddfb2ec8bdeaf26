// The self-tests' results: every answer a student gives in a self-test,
// kept as one line of RESULTS.CSV among the course files, and the table of
// them per topic that the main menu's RESULTS screen and vlab-run --results
// show.
//
// The file is CSV (RFC 4180: fields with a comma, a double quote or a line
// break in double quotes, a double quote doubled, CR LF line ends), UTF-8,
// with a heading line of the column names:
//
//   date,time,program,topic_line,topic,question,answer,right,shown
//   2025-03-14,10:23:05,VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,4.7K,1,0
//
// date and time are local; topic_line is the hand-over line that opens the
// topic ("-" for a topic chosen in its lesson's own menu); question is the
// kind of question; answer is what the student answered, at most 40
// characters; right is 1 for a right answer; shown is 1 where the student
// asked for the answer ("A"), which counts neither right nor wrong. A
// question left unanswered (skipped) has no line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "../screen/screen.h"

namespace vlab {

inline constexpr const char* ResultsFile = "RESULTS.CSV";
inline constexpr std::string_view ResultsHeading = "date,time,program,topic_line,topic,question,answer,right,shown\r\n";
inline constexpr std::size_t ResultAnswerLength = 40;  // characters

// One answer, as a line of the file holds it (texts in UTF-8).
struct ResultRecord {
    std::string date;        // YYYY-MM-DD
    std::string time;        // HH:MM:SS
    std::string program;     // "VLABA001"
    std::string topic_line;  // "1"; "-" for a topic of the lesson's own menu; "" when not known
    std::string topic;       // the topic's title
    std::string question;    // the kind of question
    std::string answer;
    bool right = false;
    bool shown = false;
    bool operator==(const ResultRecord&) const = default;
};

// ---- The file's form ---------------------------------------------------------

// A field as CSV writes it: in double quotes (inner ones doubled) when it
// holds a comma, a double quote, a CR or an LF; as it is otherwise.
std::string csv_field(std::string_view text);
// A record's line, ended by CR LF.
std::string csv_line(const ResultRecord& record);
// The records of a file's text, in file order. Skipped: the heading line
// (wherever it stands, as in files put one after another), a last line cut
// short (no line end) and every line that does not read as a record of
// nine fields with a date, a time, a program, and 0 or 1 for right and for
// shown. Line ends may be CR LF or LF.
struct ParsedResults {
    std::vector<ResultRecord> records;
    int skipped = 0;  // lines that were not records, the heading aside
};
ParsedResults parse_results(std::string_view text);

// ---- The table per topic -------------------------------------------------------

struct TopicResults {
    std::string program;
    std::string topic_line;
    std::string topic;
    int answered = 0;  // answers right or wrong; shown ones are not answers
    int right = 0;
    int shown = 0;
    std::string last_date;  // of the latest line
    bool operator==(const TopicResults&) const = default;
};
// One entry per topic (program, topic line and title), in the course's
// order; topics the course map does not know follow, in the order of their
// first line.
std::vector<TopicResults> summarise_results(const std::vector<ResultRecord>& records);

// The table's lines in code page 437, ResultsTableWidth characters each,
// for the screen from column ResultsTableColumn: the heading and one row a
// topic (PROGRAM, TOPIC, ANSWERED, RIGHT, SHOWN, LAST DATE).
inline constexpr int ResultsTableColumn = 3;
inline constexpr int ResultsTableWidth = 75;
std::string results_table_heading();
std::string results_table_row(const TopicResults& topic);
inline constexpr std::string_view NoResultsText = "NO SELF-TEST ANSWERS KEPT YET";
// The table of a file's text as vlab-run --results prints it: the heading,
// then the rows (or NoResultsText), one UTF-8 line each, trailing blanks
// trimmed.
std::string results_table_text(std::string_view file_text);

// ---- Keeping the answers of a run ---------------------------------------------

// The topic the lesson kit opens: a hand-over topic by its topic line (its
// title from the course map), a topic of a lesson's own menu by the menu
// item's text (code page 437, blanks around it dropped).
void set_results_topic(Screen& s, int topic_line);
void set_results_menu_topic(Screen& s, std::string_view item_text);

// One answer of a self-test in the topic open: a line added to RESULTS.CSV
// with the date and time, the running program and the topic, the kind of
// question and the answer (code page 437 texts, the answer cut to 40
// characters). Nothing is kept without a backend or when the run names no
// program. When the file cannot be written the lesson goes on; the first
// time in a run, NotKeptText shows on the bottom row (row 25, which no
// lesson prints in, over the frame's lower edge until the lesson redraws
// it) and one line on standard error says why.
void record_answer(Screen& s, std::string_view question, std::string_view answer, bool right, bool shown);
inline constexpr std::string_view NotKeptText = "RESULTS ARE NOT BEING KEPT: RESULTS.CSV CANNOT BE WRITTEN";
inline constexpr int NotKeptRow = 25;

}  // namespace vlab
