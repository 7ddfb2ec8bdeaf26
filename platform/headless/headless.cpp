/*
 * Drives a lesson without a display by answering its polls and idles from a list of tokens. Tokens
 * are checked and turned into code page bytes once, by parse_key_script, so playback can take
 * their form for granted. Polls and idles share one position in the script: both carry out the
 * waits and shots that are due, but only a poll takes a key. Time moves only with idle steps, and
 * the clock and the waits both count them. With an overlay set, file calls look in memory first
 * and then at the course directory, and writes stay in memory.
 */
#include "headless.h"

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "../../common/screen/cp437.h"
#include "png.h"

namespace vlab {

namespace {
constexpr double IdleStep = 0.001;  // virtual seconds per idle step
constexpr double SecondsPerDay = 86400.0;

struct NamedKey {
    const char* name;
    const KeyPress* key;
};
constexpr KeyPress SpaceKey = KeyPress::of_character(' ');
const NamedKey NamedKeys[] = {
    {"Up", &KeyUp},       {"Down", &KeyDown},       {"Left", &KeyLeft},   {"Right", &KeyRight},
    {"Home", &KeyHome},   {"End", &KeyEnd},         {"PgUp", &KeyPageUp}, {"PgDn", &KeyPageDown},
    {"Del", &KeyDelete},  {"Ins", &KeyInsert},      {"Enter", &KeyEnter}, {"Esc", &KeyEscape},
    {"Backspace", &KeyBackspace}, {"Tab", &KeyTab}, {"Space", &SpaceKey}, {"F1", &KeyF1},
};

// Searching backwards from position 0 can match only at the start, so the rest of the token is
// never scanned.
bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text with its UTF-8 characters as code page 437 bytes; false when it
// is not UTF-8 or holds a character the code page does not have.
bool to_code_page(const std::string& utf8, std::string& out) {
    out.clear();
    // The loop has no increment of its own: next_utf8_character moves i past the character it
    // decodes. On failure `out` keeps the part converted so far, which the callers drop.
    for (std::size_t i = 0; i < utf8.size();) {
        // A malformed sequence decodes as U+FFFD, which no byte shows.
        const int code = cp437::from_unicode(cp437::next_utf8_character(utf8, i));
        if (code < 0) return false;
        out += static_cast<char>(code);
    }
    return true;
}

std::string quoted(const std::string& token) { return "'" + token + "'"; }
}  // namespace

namespace fs = std::filesystem;

// The two names are refused before the disk is asked, so a run can see them only through its
// overlay. A file its owner may execute counts as a program.
std::optional<fs::file_status> course_data_file_status(const fs::path& dir, const std::string& name) {
    if (name == "VLABPATH.TXT" || name == "RESULTS.CSV") return std::nullopt;
    std::error_code error;
    const fs::file_status status = fs::status(dir / name, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    if ((status.permissions() & fs::perms::owner_exec) != fs::perms::none) return std::nullopt;
    return status;
}

// Names are tried before single characters; they cannot clash, as each name is longer than one
// byte. The empty key for anything else is what parse_key_script rejects as unknown.
KeyPress key_of_token(const std::string& token) {
    for (const auto& named : NamedKeys)
        if (token == named.name) return *named.key;
    if (token.size() == 1) return KeyPress::from_text(token);
    return {};
}

// Tokens are appended as they pass, so after an error `out` still holds those before the bad one.
std::optional<std::string> parse_key_script(const std::string& tokens, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < tokens.size()) {
        while (i < tokens.size() && is_blank(tokens[i])) ++i;
        if (i >= tokens.size()) break;
        std::size_t j = i;
        while (j < tokens.size() && !is_blank(tokens[j])) ++j;
        const std::string token = tokens.substr(i, j - i);
        i = j;
        if (starts_with(token, "shot:")) {
            if (token.size() == 5) return quoted(token) + " needs a file name after the colon";
            out.push_back(token);  // a file name, kept as given
        } else if (starts_with(token, "type:")) {
            std::string text;
            if (token.size() == 5) return quoted(token) + " needs a text after the colon";
            if (!to_code_page(token.substr(5), text))
                return quoted(token) + " holds a character that cannot be typed";
            out.push_back("type:" + text);
        } else if (starts_with(token, "wait:")) {
            char* end = nullptr;
            const double seconds = std::strtod(token.c_str() + 5, &end);
            // Written as !(seconds >= 0) so that NaN is refused too, and the upper limit stops
            // infinity. The test of *end refuses trailing text such as "wait:2s". The largest
            // wait, 86400, makes 86,400,000 steps, well within the counter.
            if (end == token.c_str() + 5 || *end != '\0' || !(seconds >= 0) || seconds > SecondsPerDay)
                return quoted(token) + " needs a number of seconds from 0 to 86400";
            out.push_back(token);
        } else {
            std::string key;
            if (!to_code_page(token, key) || key_of_token(key).empty()) return "unknown key " + quoted(token);
            out.push_back(key);
        }
    }
    return std::nullopt;
}

HeadlessBackend::HeadlessBackend(std::vector<std::string> script, std::optional<std::uint64_t> seed,
                                 double start_clock)
    : script_(std::move(script)), start_clock_(start_clock), seed_(seed) {}

// Waits and shots follow virtual time whether the program polls or not: a
// program busy with an animation idles without polling, and a "wait:S
// shot:FILE" after the key that started it pictures the animation S
// seconds on. Keys are given only to polls.
void HeadlessBackend::advance_script(const Screen& s) {
    // A pending wait keeps the loop going after the last token, so a script that ends in a wait
    // still lets that time pass.
    while (next_ < script_.size() || wait_until_) {
        if (wait_until_) {
            if (steps_ < *wait_until_) return;
            wait_until_.reset();
            continue;
        }
        const std::string& token = script_[next_];
        if (starts_with(token, "wait:")) {
            const double seconds = std::strtod(token.c_str() + 5, nullptr);
            // The wait counts from the step at which its token is reached: "wait:1.5" met at step
            // 200 ends at step 1700. Rounding keeps a quotient just below a whole number from
            // losing a step. "wait:0" is over on the next turn of the loop.
            wait_until_ = steps_ + static_cast<std::uint64_t>(std::llround(seconds / IdleStep));
        } else if (starts_with(token, "shot:")) {
            // A failed shot is noted and the script goes on, so one bad path does not cut the run
            // short.
            if (!write_screen_png(s, token.substr(5), picture)) errors.push_back("cannot write " + token.substr(5));
        } else {
            return;  // a key or typing: for the next poll
        }
        ++next_;
    }
}

KeyPress HeadlessBackend::poll_key(const Screen& s) {
    // A "type:" token only fills typing_; the next turn then delivers its first character, so the
    // poll still returns a key.
    for (;;) {
        if (!typing_.empty()) {
            const KeyPress key = KeyPress::of_character(typing_.front());
            typing_.erase(0, 1);
            return key;
        }
        advance_script(s);
        // This comes before the end-of-script test, so a closing wait runs out before
        // ScriptFinished is thrown. Polling does not move the clock: the program must idle for the
        // wait to end.
        if (wait_until_) {
            ++empty_polls;
            return {};
        }
        if (next_ >= script_.size()) throw ScriptFinished{};
        const std::string& token = script_[next_++];
        if (starts_with(token, "type:")) {
            typing_ = token.substr(5);
        } else {
            return key_of_token(token);
        }
    }
}

void HeadlessBackend::idle(const Screen& s) {
    ++steps_;
    // next_ is already past a "type:" token while its characters are being delivered. Holding the
    // script back until they are gone keeps a following shot from picturing half the text.
    if (typing_.empty()) advance_script(s);
}

double HeadlessBackend::clock_seconds() {
    // The clock wraps at midnight: from a start at 43200, step 43,200,000 reads 0.
    return std::fmod(start_clock_ + static_cast<double>(steps_) * IdleStep, SecondsPerDay);
}

std::uint64_t HeadlessBackend::random_seed(double clock) {
    // Without a given seed the clock in milliseconds serves, so 43200.0 gives 43,200,000 and a
    // repeated run gets the same seed at the same step.
    return seed_ ? *seed_ : static_cast<std::uint64_t>(clock * 1000.0);
}

std::optional<std::string> HeadlessBackend::read_file(const std::string& name) {
    if (!overlay) return Backend::read_file(name);
    if (!is_course_file_name(name)) return std::nullopt;
    // Held files win over the directory, so a run reads back what it wrote, including the names
    // course_data_file_status refuses.
    if (const auto held = overlay->files.find(name); held != overlay->files.end()) return held->second;
    if (!course_data_file_status(course_dir, name)) return std::nullopt;
    return read_file_in(course_dir, name);
}

std::optional<FileWriteFailure> HeadlessBackend::write_file(const std::string& name, std::string_view contents) {
    if (!overlay) return Backend::write_file(name, contents);
    if (!is_course_file_name(name)) return FileWriteFailure{false, "not a course file name: " + name};
    // A read-only data file stays so, as its copy would.
    constexpr fs::perms any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A name already in the overlay skips the permission test, as the copy in memory is the run's
    // own. The directory's file is checked only on the first write, and refused only when nobody
    // may write it.
    const auto status =
        overlay->files.contains(name) ? std::optional<fs::file_status>{} : course_data_file_status(course_dir, name);
    if (status && (status->permissions() & any_write) == fs::perms::none)
        return FileWriteFailure{true, "the file is read-only"};
    overlay->files.insert_or_assign(name, std::string(contents));
    return std::nullopt;
}

std::optional<FileWriteFailure> HeadlessBackend::append_file(const std::string& name, std::string_view text,
                                                             std::string_view heading) {
    if (!overlay) return Backend::append_file(name, text, heading);
    if (!is_course_file_name(name)) return FileWriteFailure{false, "not a course file name: " + name};
    // Indexing makes an empty entry for a new name, so a new file and an empty one both get the
    // heading first; later calls add only their text.
    std::string& held = overlay->files[name];
    if (held.empty()) held = heading;
    held += text;
    return std::nullopt;
}

// Throwing unwinds the lesson back to run_headless, which keeps the name, and also meets the
// promise never to return.
void HeadlessBackend::start_program(const Screen&, const std::string& name) { throw ProgramStarted{name}; }

void HeadlessBackend::end_program(const Screen&, int status) { throw ProgramEnded{status}; }

}  // namespace vlab
