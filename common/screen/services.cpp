// The services a lesson reaches through the backend: keys, the clock,
// random numbers and starting or stopping programs.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "screen.h"

namespace vlab {

namespace {

// The state steps by a fixed odd constant and wraps at 64 bits, so any seed works, 0 included; the
// shifts and multiplications scramble only the returned copy.
std::uint64_t next_random(RandomState& r) {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (r.state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

KeyPress poll_key(Screen& s) {
    if (!s.backend) return {};
    KeyPress key = s.backend->poll_key(s);
    // Idling only after an empty poll lets waiting keys be read back to back without delay.
    if (key.empty()) s.backend->idle(s);
    return key;
}

KeyPress wait_key(Screen& s) {
    // Without a backend no key can ever come.
    while (s.backend) {
        const KeyPress key = poll_key(s);
        if (!key.empty()) return key;
    }
    return {};
}

void idle(Screen& s) {
    if (s.backend) s.backend->idle(s);
}

// ---- Clock and random numbers ---------------------------------------------

namespace {
constexpr double TicksPerSecond = 18.2;
double clock_now(Screen& s) { return s.backend ? s.backend->clock_seconds() : 0.0; }
}  // namespace

float seconds_since_midnight(Screen& s) {
    // Rounds down to a whole tick: a clock at 1.0 s gives 18 ticks and reads as about 0.989 s.
    const double ticks = std::floor(clock_now(s) * TicksPerSecond);
    return static_cast<float>(ticks / TicksPerSecond);
}

std::string time_of_day_text(Screen& s) {
    const long total = static_cast<long>(std::floor(clock_now(s))) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void pause_seconds(Screen& s, float seconds) {
    // Without a backend the clock stays at 0 and the loop below would never end.
    if (!s.backend) return;
    const float start = seconds_since_midnight(s);
    for (;;) {
        const float now = seconds_since_midnight(s);
        // A reading below the start means midnight has passed, which ends the wait; the strict
        // comparison makes a pause of 0 seconds last until the next tick.
        if (now - start > seconds || now < start) return;
        s.backend->idle(s);
    }
}

void pause_rest_of(Screen& s, float start, float seconds) {
    const float elapsed = seconds_since_midnight(s) - start;
    // Negative elapsed time means midnight came between. With 0.5 s asked and 0.2 s gone, about
    // 0.3 s is waited.
    if (elapsed >= 0 && elapsed < seconds) pause_seconds(s, seconds - elapsed);
}

void seed_random(Screen& s) {
    seed_random_with(s, s.backend ? s.backend->random_seed(clock_now(s)) : 0);
}

void seed_random_with(Screen& s, std::uint64_t seed) { seed_random_with(s.random, seed); }

float random_unit(Screen& s) { return random_unit(s.random); }

void seed_random_with(RandomState& r, std::uint64_t seed) { r.state = seed; }

float random_unit(RandomState& r) {
    // 24 random bits: every value is exact in single precision and below 1.
    return static_cast<float>(next_random(r) >> 40) * (1.0f / 16777216.0f);
}

// ---- Programs ---------------------------------------------------------------

void start_program(Screen& s, const std::string& name) {
    // Without a backend, the message and exit below keep the promise never to return.
    if (s.backend) s.backend->start_program(s, name);
    std::fprintf(stderr, "cannot start %s: no platform to start it on\n", name.c_str());
    std::exit(1);
}

bool program_installed(Screen& s, const std::string& name) {
    return s.backend && s.backend->program_exists(name);
}

void stop_program(Screen& s, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    clear_screen(s);
    set_colour(s, White, Blue);
    // The message word-wrapped into rows of at most 76 characters.
    int row = 3;
    std::string line;
    auto flush = [&] {  // rows 3..23; row 24 holds the closing line
        // The row counter grows even when nothing is printed, so pieces of a long word that fall
        // past row 23 are dropped instead of overwriting the closing line.
        if (row < TextRows - 1) print_at(s, row, 3, line, White);
        ++row;
        line.clear();
    };
    std::size_t i = 0;
    while (i < message.size() && row < TextRows - 2) {
        std::size_t j = message.find_first_of(" \n", i);
        if (j == std::string::npos) j = message.size();
        std::string word = message.substr(i, j - i);
        // A 70-character line and a 6-character word would make 77, so the line goes out first. A
        // word over 76 forces this too, so the splitting below never overwrites unprinted text.
        if (!line.empty() && line.size() + 1 + word.size() > 76) flush();
        while (word.size() > 76) line = word.substr(0, 76), word.erase(0, 76), flush();
        line += (line.empty() ? "" : " ") + word;
        // A newline flushes even an empty line, so two in a row leave a blank row.
        if (j < message.size() && message[j] == '\n') flush();
        i = j + 1;
    }
    if (!line.empty()) flush();
    print_at(s, TextRows - 1, 3, "PRESS ANY KEY TO CLOSE.", Yellow);
    if (s.backend) s.backend->end_program(s, 1);
    std::exit(1);
}

}  // namespace vlab
