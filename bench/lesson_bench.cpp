// Whole-program figures, measured by running a program headless in a
// temporary course directory: start-up to the first poll for a key, the
// drawing of a topic's first screen, and the cost of one value key
// (recompute and redraw) as the difference between a run with many keys and
// a run with none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/headless/run.h"
#include "programs/registry.h"

namespace {

double run_seconds(vlab::ProgramEntry entry, const std::vector<std::string>& script) {
    const auto start = std::chrono::steady_clock::now();
    vlab::HeadlessResult result = vlab::run_headless(entry, script, 1);
    benchmark::DoNotOptimize(result.screen->pixels.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartToFirstPoll(benchmark::State& state, const char* program, const char* topic_line) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string(topic_line));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    for (auto _ : state) state.SetIterationTime(run_seconds(entry, {}));
}
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABB001_topic1, "VLABB001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic1, "VLABA001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABD001_menu, "VLABD001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// Drawing a topic's whole first screen: start-up with the topic entered to
// its first poll, less start-up with a topic number the lesson lacks (which
// goes back to the main menu right after the same start-up).
void BM_TopicFirstScreen(benchmark::State& state, const char* program) {
    vlab::TemporaryCourse with_topic(VLAB_COURSE_DIR, std::string("0"));
    vlab::TemporaryCourse without_topic(VLAB_COURSE_DIR, std::string("99"));
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    for (auto _ : state) {
        double entered = 0, left = 0;
        {
            vlab::DirectoryChange change(with_topic.path());
            entered = run_seconds(entry, {});
        }
        {
            vlab::DirectoryChange change(without_topic.path());
            left = run_seconds(entry, {});
        }
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, entered - left));
    }
}
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABB001_topic1, "VLABB001")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic1, "VLABA001")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// One key of a value: the time per key of `keys` (which must leave the
// screen where it started, so the run never drifts), net of start-up.
void BM_OneKey(benchmark::State& state, const char* program, const char* topic_line, const char* keys) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string(topic_line));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    std::vector<std::string> pattern;
    for (std::string k = keys; !k.empty();) {
        const auto blank = k.find(' ');
        pattern.push_back(k.substr(0, blank));
        k = blank == std::string::npos ? "" : k.substr(blank + 1);
    }
    constexpr int Repeats = 100;
    std::vector<std::string> script;
    for (int i = 0; i < Repeats; ++i) script.insert(script.end(), pattern.begin(), pattern.end());
    const double per_key = 1.0 / static_cast<double>(script.size());
    for (auto _ : state) {
        const double with_keys = run_seconds(entry, script);
        const double without = run_seconds(entry, {});
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, (with_keys - without) * per_key));
    }
}
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_plus_minus, "VLABB001", "0", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_formula_right_left, "VLABB001", "0", "Right Left")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABD001_enter_principle_step_and_back, "VLABD001", "0", "Enter + - M")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// ---- VLABH001, a menu lesson: its topics are entered from the menu --------

std::vector<std::string> key_tokens(const std::string& keys) {
    std::vector<std::string> tokens;
    for (std::string k = keys; !k.empty();) {
        const auto blank = k.find(' ');
        if (blank != 0) tokens.push_back(k.substr(0, blank));
        k = blank == std::string::npos ? "" : k.substr(blank + 1);
    }
    return tokens;
}

// The time `keys` add to a run that first types `prefix`, divided by
// `per`: a topic's entry (prefix: the moves to its menu item, keys: Enter),
// one key in a topic, one refresh of a display.
void BM_AfterPrefix(benchmark::State& state, const char* program, const char* prefix, const char* keys, int per) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    const std::vector<std::string> before = key_tokens(prefix);
    std::vector<std::string> script = before;
    for (const std::string& k : key_tokens(keys)) script.push_back(k);
    for (auto _ : state) {
        const double with_keys = run_seconds(entry, script);
        const double without = run_seconds(entry, before);
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, (with_keys - without) / per));
    }
}
#define VLABH001_BENCH(label, prefix, keys, per) \
    BENCHMARK_CAPTURE(BM_AfterPrefix, label, "VLABH001", prefix, keys, per) \
        ->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond)

BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABH001_menu, "VLABH001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
VLABH001_BENCH(VLABH001_enter_segment_principle, "", "Enter", 1);
VLABH001_BENCH(VLABH001_enter_led_detail, "Down", "Enter", 1);
VLABH001_BENCH(VLABH001_enter_multiplex, "Down Down", "Enter", 1);
VLABH001_BENCH(VLABH001_enter_matrix, "Down Down Down", "Enter", 1);
VLABH001_BENCH(VLABH001_enter_lcd, "Down Down Down Down", "Enter", 1);
// One key's redraw; 100 keys each.
#define VLABH001_KEYS_100(k) k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k \
    k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k k
VLABH001_BENCH(VLABH001_segment_principle_key, "Enter", VLABH001_KEYS_100("6 "), 100);
VLABH001_BENCH(VLABH001_led_detail_segment_key, "Down Enter", VLABH001_KEYS_100("b "), 100);
VLABH001_BENCH(VLABH001_multiplex_digit_key, "Down Down Enter", VLABH001_KEYS_100("4 "), 100);
VLABH001_BENCH(VLABH001_matrix_key, "Down Down Down Enter", VLABH001_KEYS_100("g "), 100);
VLABH001_BENCH(VLABH001_lcd_segment_key, "Down Down Down Down Enter", VLABH001_KEYS_100("+ "), 100);
// One FAST refresh of all four digits: a virtual second is 1000 idle
// passes of the multiplex loop, one digit each, so 250 refreshes.
VLABH001_BENCH(VLABH001_multiplex_fast_refresh, "Down Down Enter", "wait:1", 250);

}  // namespace
