/*
 * Turns a blank-separated key script into a finished headless run and reads the menu highlight
 * back from the pixels. Running in a topic builds on the general run: the topic's entry keys go in
 * front of the caller's, and its line becomes the hand-over line. Random keys can be drawn from
 * the course's keys less those that leave the topic. The finished screen is moved out to the
 * caller, so it can be read after the temporary course object has gone.
 */
#include "course_run.h"

#include <algorithm>

#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "test_programs.h"

namespace vlab::test {

std::vector<std::string> tokens_of(const std::string& keys) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < keys.size()) {
        std::size_t j = keys.find(' ', i);
        if (j == std::string::npos) j = keys.size();
        // Two blanks in a row give j == i, so no empty token is added.
        if (j > i) tokens.push_back(keys.substr(i, j - i));
        i = j + 1;
    }
    return tokens;
}

namespace {

// No Black and some White in the cell's pixel rows 1 to 12: inverted
// (a menu's highlight may leave the first and last pixel row alone).
bool inverted_cell(const Screen& s, int row, int column) {
    bool white = false;
    for (int y = (row - 1) * CellHeight + 1; y < row * CellHeight - 1; ++y)
        for (int x = (column - 1) * CellWidth; x < column * CellWidth; ++x) {
            // The dereference is unchecked, so row and column must name a cell on the screen,
            // counted from 1.
            const Colour p = *pixel_at(s, x, y);
            if (p == Black) return false;
            white = white || p == White;
        }
    return white;
}

}  // namespace

CourseRun run_course_program(const std::string& program, const std::string& keys,
                             const std::optional<std::string>& topic_line, std::uint64_t seed) {
    const ProgramInfo* info = find_test_program(program);
    if (!info) throw std::runtime_error("no program " + program + " among this test's programs");
    std::vector<std::string> script;
    if (auto error = parse_key_script(keys, script)) throw std::runtime_error(*error);
    TemporaryCourse course(VLAB_COURSE_DIR, topic_line);
    HeadlessResult result = run_headless(
        info->entry, script, seed, [](const std::string& name) { return find_test_program(name) != nullptr; },
        course.path());
    return {std::move(result.screen), result.started, result.exit_status};
}

std::string random_keys(std::uint64_t seed, int count, const std::string& alphabet) {
    const std::vector<std::string> tokens = tokens_of(alphabet);
    // A Screen of its own holds the random state, so equal seeds give equal keys whatever other
    // screens have drawn.
    Screen random_source;
    seed_random_with(random_source, seed);
    std::string keys;
    for (int k = 0; k < count && !tokens.empty(); ++k) {
        // With 4 tokens a draw of 0.6 gives 2.4, so index 2; the min below keeps a product that
        // reaches the size on the last token.
        const auto pick = static_cast<std::size_t>(random_unit(random_source) * static_cast<float>(tokens.size()));
        keys += tokens[std::min(pick, tokens.size() - 1)] + " ";
    }
    return keys;
}

const char* const CourseKeys =
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z a b c d e f g h i j k l m n o p q r s t u v w x y z "
    "0 1 2 3 4 5 6 7 8 9 + - * / + - * / . , ? # & = "
    "Up Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1 "
    "type:4.7k type:1010 type:FF type:255 type:-12.5 type:12345678901234567890 type:\xc2\xb5 type:\xc3\xa9 "
    "wait:0.2 wait:1";

std::string keys_inside(const CourseTopic& topic) {
    const std::vector<std::string> leave = tokens_of(topic.leave);
    std::string keys;
    // Whole tokens are compared, so a leaving key "Esc" removes no other key.
    for (const std::string& token : tokens_of(CourseKeys))
        if (std::find(leave.begin(), leave.end(), token) == leave.end()) keys += token + " ";
    return keys;
}

std::string topic_line_of(const CourseTopic& topic) { return topic.line < 0 ? "0" : std::to_string(topic.line); }

CourseRun run_in_topic(const CourseTopic& topic, const std::string& keys, std::uint64_t seed) {
    return run_course_program(topic.program, std::string(topic.enter) + " " + keys, topic_line_of(topic), seed);
}

std::vector<std::string> highlighted_texts(const Screen& s, int first_row, int last_row) {
    std::vector<std::string> texts;
    for (int row = first_row; row <= last_row; ++row)
        for (int column = 1; column <= TextColumns;) {
            if (!inverted_cell(s, row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column <= TextColumns && inverted_cell(s, row, column)) ++column;
            // A stretch over columns 4 to 10 stops with column at 11, so 7 cells are read.
            std::string text = read_text(s, row, start, column - start);
            // For an all-blank stretch this erases everything, and the next erase then starts at
            // 0, which is valid on an empty string.
            text.erase(0, text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) texts.push_back(text);
        }
    return texts;
}

}  // namespace vlab::test
