#include "results.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

#include "../numtext/numtext.h"
#include "../screen/backend.h"
#include "../screen/cp437.h"
#include "../screen/textfile.h"
#include "programs/registry.h"

namespace vlab {

namespace {

constexpr int FieldCount = 9;
// No line of ours comes near this; a longer one is damage, and the cap keeps
// a file of damaged lines from being read over and over to its end.
constexpr std::size_t MaxRecordBytes = 4096;

// ---- Reading CSV ---------------------------------------------------------------

// The fields of the record that starts at `pos`, and where the next one
// starts; nothing when the record is not ended by a line end or its double
// quotes are not well formed.
struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t next = 0;
};

// A line end at `i`: its length (2 for CR LF, 1 for LF), else 0.
std::size_t line_end_at(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] == '\n') return 1;
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') return 2;
    return 0;
}

std::optional<CsvRecord> read_csv_record(std::string_view whole, std::size_t pos) {
    const std::string_view text = whole.substr(0, std::min(whole.size(), pos + MaxRecordBytes));
    CsvRecord record;
    std::string field;
    std::size_t i = pos;
    for (;;) {
        if (i < text.size() && text[i] == '"') {  // a quoted field, up to its closing quote
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] != '"') {
                    field += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '"' && !line_end_at(text, i)) field += text[i++];
        }
        record.fields.push_back(std::move(field));
        field.clear();
        if (i >= text.size()) return std::nullopt;  // no line end: a line cut short
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (const std::size_t end = line_end_at(text, i)) {
            record.next = i + end;
            return record;
        }
        return std::nullopt;  // a double quote inside a field, or text after a closing one
    }
}

bool digits_at(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
}

// "NNNN-NN-NN" or "NN:NN:NN" with `mark` for the separator, `first` digits first.
bool is_stamp(std::string_view text, std::size_t first, char mark) {
    return text.size() == first + 6 && digits_at(text, 0, first) && text[first] == mark &&
           digits_at(text, first + 1, 2) && text[first + 3] == mark && digits_at(text, first + 4, 2);
}

bool is_topic_line(std::string_view text) {
    if (text.empty() || text == "-") return true;
    return text.size() <= 9 && digits_at(text, 0, text.size());
}

std::optional<bool> flag_of(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

std::optional<ResultRecord> record_of(std::vector<std::string>& f) {
    if (f.size() != FieldCount || !is_stamp(f[0], 4, '-') || !is_stamp(f[1], 2, ':') || f[2].empty() ||
        !is_topic_line(f[3]))
        return std::nullopt;
    const auto right = flag_of(f[7]);
    const auto shown = flag_of(f[8]);
    if (!right || !shown || (*right && *shown)) return std::nullopt;
    return ResultRecord{std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3]), std::move(f[4]),
                        std::move(f[5]),  std::move(f[6]), *right,         *shown};
}

bool is_heading(const std::vector<std::string>& fields) {
    std::string line;
    for (const auto& field : fields) line += (line.empty() ? "" : ",") + field;
    return line + "\r\n" == ResultsHeading;
}

// ---- Code page 437 and UTF-8 ----------------------------------------------------

// Each character as the code page byte that shows it; "?" for one it has not.
std::string cp437_of_utf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const int code = cp437::from_unicode(cp437::next_utf8_character(text, i));
        out += code > 0 ? static_cast<char>(code) : '?';
    }
    return out;
}

// ---- The course's order -----------------------------------------------------------

// The place of a topic in the course map, or nothing.
std::optional<std::size_t> course_place(const TopicResults& topic) {
    const auto topics = course_topics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const CourseTopic& known = topics[i];
        if (topic.program != known.program) continue;
        const std::string line = known.line < 0 ? "-" : std::to_string(known.line);
        if (topic.topic_line == line && (known.line >= 0 || topic.topic == known.title)) return i;
    }
    return std::nullopt;
}

// ---- The date and the time -------------------------------------------------------

struct Stamp {
    std::string date, time;
};

Stamp local_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return {date, time};
}

// The notice, once a run, on the bottom row; the colour and the cursor in
// force stay as the lesson left them.
void say_results_not_kept(Screen& s, const FileWriteFailure& failure) {
    ResultsPlace& place = s.backend->results;
    if (place.failure_said) return;
    place.failure_said = true;
    const std::string where = course_files_location(s);
    std::fprintf(stderr, "%s: results are not being kept: cannot write %s in %s: %s\n", place.program.c_str(),
                 ResultsFile, where.empty() ? "the current directory" : where.c_str(), failure.reason.c_str());
    const Colour colour = s.foreground;
    const int row = s.cursor_row, column = s.cursor_column;
    print_at(s, NotKeptRow, 1 + (TextColumns - static_cast<int>(NotKeptText.size())) / 2, NotKeptText, LightRed);
    set_colour(s, colour);
    move_text_cursor(s, row, column);
}

}  // namespace

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csv_line(const ResultRecord& r) {
    std::string line;
    for (const std::string* field : {&r.date, &r.time, &r.program, &r.topic_line, &r.topic, &r.question, &r.answer})
        line += csv_field(*field) + ",";
    return line + (r.right ? "1," : "0,") + (r.shown ? "1" : "0") + "\r\n";
}

ParsedResults parse_results(std::string_view text) {
    ParsedResults parsed;
    for (std::size_t pos = 0; pos < text.size();) {
        std::optional<CsvRecord> csv = read_csv_record(text, pos);
        if (csv && is_heading(csv->fields)) {
            pos = csv->next;
            continue;
        }
        std::optional<ResultRecord> record = csv ? record_of(csv->fields) : std::nullopt;
        if (record) {
            parsed.records.push_back(std::move(*record));
            pos = csv->next;
            continue;
        }
        // Not a record: the reading starts again on the next line, so that a
        // damaged line takes no good one with it. (A line cut short inside
        // its quotes can still spoil the next one, if that line's first
        // quoted field begins with a comma or a double quote, as only a
        // typed answer can.)
        ++parsed.skipped;
        const std::size_t end = text.find('\n', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    return parsed;
}

std::vector<TopicResults> summarise_results(const std::vector<ResultRecord>& records) {
    std::vector<TopicResults> topics;
    for (const ResultRecord& r : records) {
        auto it = std::find_if(topics.begin(), topics.end(), [&](const TopicResults& t) {
            return t.program == r.program && t.topic_line == r.topic_line && t.topic == r.topic;
        });
        if (it == topics.end()) it = topics.insert(topics.end(), TopicResults{r.program, r.topic_line, r.topic, 0, 0, 0, r.date});
        if (r.shown) ++it->shown;
        else ++it->answered;
        if (r.right) ++it->right;
        it->last_date = std::max(it->last_date, r.date);
    }
    // The course's order; unknown topics after, as they came (a stable sort).
    const auto rank = [](const TopicResults& t) { return course_place(t).value_or(course_topics().size()); };
    std::stable_sort(topics.begin(), topics.end(),
                     [&](const TopicResults& a, const TopicResults& b) { return rank(a) < rank(b); });
    return topics;
}

std::string results_table_heading() {
    return fit_left("PROGRAM", 8) + " " + fit_left("TOPIC", 33) + " " + fit_right("ANSWERED", 8) + " " +
           fit_right("RIGHT", 5) + " " + fit_right("SHOWN", 5) + "  " + fit_left("LAST DATE", 10);
}

std::string results_table_row(const TopicResults& t) {
    return fit_left(cp437_of_utf8(t.program), 8) + " " + fit_left(cp437_of_utf8(t.topic), 33) + " " +
           fit_right(std::to_string(t.answered), 8) + " " + fit_right(std::to_string(t.right), 5) + " " +
           fit_right(std::to_string(t.shown), 5) + "  " + fit_left(t.last_date, 10);
}

std::string results_table_text(std::string_view file_text) {
    const auto utf8_line = [](const std::string& cp437_text) {
        std::string line = cp437::to_utf8(cp437_text);
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    std::string text = utf8_line(results_table_heading());
    const std::vector<TopicResults> topics = summarise_results(parse_results(file_text).records);
    if (topics.empty()) text += utf8_line(std::string(NoResultsText));
    for (const TopicResults& topic : topics) text += utf8_line(results_table_row(topic));
    return text;
}

void set_results_topic(Screen& s, int topic_line) {
    if (!s.backend) return;
    ResultsPlace& place = s.backend->results;
    place.topic_line = std::to_string(topic_line);
    place.topic.clear();
    for (const CourseTopic& known : course_topics())
        if (place.program == known.program && known.line == topic_line) place.topic = known.title;
}

void set_results_menu_topic(Screen& s, std::string_view item_text) {
    if (!s.backend) return;
    s.backend->results.topic_line = "-";
    s.backend->results.topic = cp437::to_utf8(trimmed(item_text));
}

void record_answer(Screen& s, std::string_view question, std::string_view answer, bool right, bool shown) {
    if (!s.backend || s.backend->results.program.empty()) return;
    const ResultsPlace& place = s.backend->results;
    const Stamp stamp = local_stamp();
    const ResultRecord record{stamp.date,
                              stamp.time,
                              place.program,
                              place.topic_line,
                              place.topic,
                              cp437::to_utf8(std::string(question)),
                              cp437::to_utf8(std::string(answer.substr(0, ResultAnswerLength))),
                              right,
                              shown};
    if (const auto failure = append_course_file(s, ResultsFile, csv_line(record), ResultsHeading))
        say_results_not_kept(s, *failure);
}

}  // namespace vlab
