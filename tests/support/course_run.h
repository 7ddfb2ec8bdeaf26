// Test helpers: run a course program headless in a temporary course
// directory and look at what the student would see.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/screen/screen.h"
#include "common/screen/textread.h"
#include "programs/registry.h"

// What every test reads from a screen, and the course directory.
#include "tests/support/screen_assert.h"
#include "tests/support/scripted.h"

namespace vlab::test {

struct CourseRun {
    std::unique_ptr<Screen> screen;
    std::string started;  // the program it started, if any
    int exit_status = 0;  // non-zero when it stopped over a fault
};

// Runs a program by name with a key script (the tokens of vlab-run --keys)
// in a fresh copy of the course's data files, with a VLABPATH.TXT whose
// first line is `topic_line` (no file at all for std::nullopt).
CourseRun run_course_program(const std::string& program, const std::string& keys,
                             const std::optional<std::string>& topic_line = std::string("0"),
                             std::uint64_t seed = 1);

// The tokens of a key script: the blank-separated words of `keys`.
std::vector<std::string> tokens_of(const std::string& keys);

// `token` `times` times over, as a key script.
inline std::string repeated(const std::string& token, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += token + " ";
    return keys;
}

// A seeded stream of `count` random key tokens drawn from `alphabet` tokens
// separated by blanks, for monkey runs.
std::string random_keys(std::uint64_t seed, int count, const std::string& alphabet);

// Going through the course map's topics (vlab_add_topic).

// Every key the course knows, as key tokens: letters, digits, signs, named
// keys, typed texts and short waits (what scripts/soak.sh draws from too).
extern const char* const CourseKeys;
// CourseKeys without the keys that leave `topic`: random keys from it keep
// a run inside the topic.
std::string keys_inside(const CourseTopic& topic);
// The hand-over file's first line a run of `topic` has: its topic line, or
// "0" for a topic that takes none.
std::string topic_line_of(const CourseTopic& topic);
// Runs `topic`'s program from its start into the topic, then `keys`.
CourseRun run_in_topic(const CourseTopic& topic, const std::string& keys, std::uint64_t seed = 1);

// The texts of the highlighted (inverted) stretches of text cells in rows
// `first_row` to `last_row`, one a stretch, blanks trimmed: the selected row
// of a menu. A cell counts as highlighted when it shows no Black and some
// White between its first and last pixel rows.
std::vector<std::string> highlighted_texts(const Screen& s, int first_row, int last_row);

}  // namespace vlab::test
