#include "headless.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "png.h"

namespace vlab {

namespace {
constexpr double IdleStep = 0.001;  // virtual seconds per idle step
constexpr double SecondsPerDay = 86400.0;

struct NamedKey {
    const char* name;
    const KeyPress* key;
};
const KeyPress SpaceKey{" "};
const NamedKey NamedKeys[] = {
    {"Up", &KeyUp},       {"Down", &KeyDown},       {"Left", &KeyLeft},   {"Right", &KeyRight},
    {"Home", &KeyHome},   {"End", &KeyEnd},         {"PgUp", &KeyPageUp}, {"PgDn", &KeyPageDown},
    {"Del", &KeyDelete},  {"Ins", &KeyInsert},      {"Enter", &KeyEnter}, {"Esc", &KeyEscape},
    {"Backspace", &KeyBackspace}, {"Tab", &KeyTab}, {"Space", &SpaceKey}, {"F1", &KeyF1},
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

KeyPress key_of_token(const std::string& token) {
    for (const auto& named : NamedKeys)
        if (token == named.name) return *named.key;
    if (token.size() == 1) return token;
    return {};
}

std::optional<std::string> parse_key_script(const std::string& tokens, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < tokens.size()) {
        while (i < tokens.size() && tokens[i] == ' ') ++i;
        if (i >= tokens.size()) break;
        std::size_t j = tokens.find(' ', i);
        if (j == std::string::npos) j = tokens.size();
        std::string token = tokens.substr(i, j - i);
        i = j;
        if (starts_with(token, "type:") || starts_with(token, "shot:")) {
            if (token.size() == 5) return "'" + token + "' needs a text after the colon";
        } else if (starts_with(token, "wait:")) {
            char* end = nullptr;
            const double seconds = std::strtod(token.c_str() + 5, &end);
            if (end == token.c_str() + 5 || *end != '\0' || !(seconds >= 0) || seconds > SecondsPerDay)
                return "'" + token + "' needs a number of seconds from 0 to 86400";
        } else if (key_of_token(token).empty()) {
            return "unknown key '" + token + "'";
        }
        out.push_back(std::move(token));
    }
    return std::nullopt;
}

HeadlessBackend::HeadlessBackend(std::vector<std::string> script, std::optional<std::uint64_t> seed,
                                 double start_clock)
    : script_(std::move(script)), clock_(start_clock), seed_(seed) {}

KeyPress HeadlessBackend::poll_key(const Screen& s) {
    for (;;) {
        if (!typing_.empty()) {
            KeyPress key(1, typing_.front());
            typing_.erase(0, 1);
            return key;
        }
        if (wait_until_ >= 0) {
            if (clock_ < wait_until_) {
                ++empty_polls;
                return {};
            }
            wait_until_ = -1;
        }
        if (next_ >= script_.size()) throw ScriptFinished{};
        const std::string& token = script_[next_++];
        if (starts_with(token, "type:")) {
            typing_ = token.substr(5);
        } else if (starts_with(token, "wait:")) {
            wait_until_ = clock_ + std::strtod(token.c_str() + 5, nullptr);
        } else if (starts_with(token, "shot:")) {
            if (!write_screen_png(s, token.substr(5))) errors.push_back("cannot write " + token.substr(5));
        } else {
            return key_of_token(token);
        }
    }
}

void HeadlessBackend::idle(const Screen&) { clock_ += IdleStep; }

double HeadlessBackend::clock_seconds() { return std::fmod(clock_, SecondsPerDay); }

std::uint64_t HeadlessBackend::random_seed(double clock) {
    return seed_ ? *seed_ : static_cast<std::uint64_t>(clock * 1000.0);
}

void HeadlessBackend::start_program(const Screen&, const std::string& name) { throw ProgramStarted{name}; }

}  // namespace vlab

namespace vlab {
void HeadlessBackend::end_program(const Screen&, int status) { throw ProgramEnded{status}; }
}  // namespace vlab
