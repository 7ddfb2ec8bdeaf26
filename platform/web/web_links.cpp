#include "web_links.h"

#include <algorithm>

#include "../../common/frame/frame.h"

namespace vlab {

namespace {

// Line `index` (from 0) of a text, without its line break; none past the end.
std::optional<std::string> line_of(const std::string& text, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;
        start = end + 1;
    }
    if (start >= text.size()) return std::nullopt;
    std::string line = text.substr(start, text.find('\n', start) - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A parameter's text as one line: up to its first line break.
std::string one_line(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// The hand-over line of topic K (from 1): K - 1 for a whole number from 1;
// any other text as it stands, for the lesson to read as it reads such a line.
std::string topic_line_of(const std::string& topic) {
    const std::string k = one_line(topic);
    const bool whole = !k.empty() && k.size() <= 9 && std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!whole || std::stoi(k) < 1) return k;
    return std::to_string(std::stoi(k) - 1);
}

std::string upper_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

const ProgramInfo* find_in(std::span<const ProgramInfo> programs, std::string_view name) {
    for (const auto& program : programs)
        if (name == program.name) return &program;
    return nullptr;
}

std::string stored_topic_line(const std::optional<std::string>& stored) {
    const auto line = stored ? line_of(*stored, 0) : std::nullopt;
    return line ? *line : "0";
}

std::string hand_over(const std::string& topic_line, const std::string& program) {
    return topic_line + "\n" + program + "\n";
}

}  // namespace

std::optional<std::string> linked_hand_over(const PageLink& link, std::span<const ProgramInfo> programs,
                                            const std::optional<std::string>& stored) {
    if (link.program != MainMenuProgram) {
        const ProgramInfo* program = find_in(programs, link.program);
        if (!link.topic || !program) return std::nullopt;
        const std::string line = program->handed_over_topics ? topic_line_of(*link.topic) : stored_topic_line(stored);
        return hand_over(line, program->name);
    }
    if (!link.lesson) return std::nullopt;
    const std::string name = upper_case(*link.lesson);
    const ProgramInfo* lesson = find_in(programs, name);
    if (!lesson || name == MainMenuProgram) return std::nullopt;
    if (!lesson->handed_over_topics) return hand_over(stored_topic_line(stored), name);
    if (link.topic) return hand_over(topic_line_of(*link.topic), name);
    const bool names_it = stored && line_of(*stored, 1) == name;
    return hand_over(names_it ? stored_topic_line(stored) : "0", name);
}

}  // namespace vlab
