#include "course_run.h"

#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "test_programs.h"

namespace vlab::test {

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
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < alphabet.size()) {
        std::size_t j = alphabet.find(' ', i);
        if (j == std::string::npos) j = alphabet.size();
        if (j > i) tokens.push_back(alphabet.substr(i, j - i));
        i = j + 1;
    }
    Screen random_source;
    seed_random_with(random_source, seed);
    std::string keys;
    for (int k = 0; k < count && !tokens.empty(); ++k) {
        const auto pick = static_cast<std::size_t>(random_unit(random_source) * static_cast<float>(tokens.size()));
        keys += tokens[std::min(pick, tokens.size() - 1)] + " ";
    }
    return keys;
}

}  // namespace vlab::test
