// Whole-program figures, measured by running a program headless in a
// temporary course directory: start-up to the first poll for a key, the
// drawing of a topic's first screen, and the cost of one value key
// (recompute and redraw) as the difference between a run with many keys and
// a run with none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "lessons/crnet/crnet_lesson.h"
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
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABK001_topic1, "VLABK001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABK001_topic2, "VLABK001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// A key script's tokens, separated by single blanks.
std::vector<std::string> key_tokens(std::string keys) {
    std::vector<std::string> tokens;
    while (!keys.empty()) {
        const auto blank = keys.find(' ');
        tokens.push_back(keys.substr(0, blank));
        keys = blank == std::string::npos ? "" : keys.substr(blank + 1);
    }
    return tokens;
}

// A menu lesson's topic: start-up, the menu keys that choose it and the
// topic's first screen, to its first poll for a key.
void BM_MenuTopicToFirstPoll(benchmark::State& state, const char* program, const char* keys) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    const std::vector<std::string> script = key_tokens(keys);
    for (auto _ : state) state.SetIterationTime(run_seconds(entry, script));
}
BENCHMARK_CAPTURE(BM_MenuTopicToFirstPoll, VLABD001_dc_voltage, "VLABD001", "Down Enter")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicToFirstPoll, VLABD001_ac_voltage, "VLABD001", "Down Down Enter")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicToFirstPoll, VLABD001_dc_current, "VLABD001", "Right Enter")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicToFirstPoll, VLABD001_phase_split, "VLABD001", "Right Down Enter")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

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
// Each of these keys plots afresh (the read-outs, the graticule, 400 columns).
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic1_plus_minus, "VLABK001", "0", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic2_waveforms, "VLABK001", "1", "W W W")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic1_up_down, "VLABK001", "0", "Up Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// One plotting pass of VLABK001 alone: the graticule put over the old plot
// and the 400 columns of a topic and waveform (aim: far below a 60 Hz frame).
void BM_CrPlotPass(benchmark::State& state, int topic, vlab::CrWaveform waveform) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());
    auto screen = std::make_unique<vlab::Screen>();
    auto lesson = std::make_unique<vlab::CrLesson>();
    if (vlab::load_value_lists(*screen, lesson->resistors, vlab::LabelForm::Full, &lesson->capacitors)) {
        state.SkipWithError("the value lists did not load");
        return;
    }
    lesson->state.topic = topic;
    lesson->state.waveform = waveform;
    vlab::make_graticule(*screen, *lesson);
    for (auto _ : state) {
        vlab::plot_network(*screen, *lesson);
        benchmark::DoNotOptimize(screen->pixels.data());
    }
}
BENCHMARK_CAPTURE(BM_CrPlotPass, differentiation_square, 1, vlab::CrWaveform::Square)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrPlotPass, differentiation_sine, 1, vlab::CrWaveform::Sine)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrPlotPass, integration_square, 2, vlab::CrWaveform::Square)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrPlotPass, integration_triangle, 2, vlab::CrWaveform::Triangle)->Unit(benchmark::kMicrosecond);

// One key in an amplifier circuit: the recompute with both traces swept
// and every read-out printed. Measured net of entering the circuit once.
void BM_CircuitKey(benchmark::State& state, const char* enter, const char* keys) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program("VLABD001")->entry;
    const std::vector<std::string> entering = key_tokens(enter), pattern = key_tokens(keys);
    constexpr int Repeats = 200;
    std::vector<std::string> script = entering;
    for (int i = 0; i < Repeats; ++i) script.insert(script.end(), pattern.begin(), pattern.end());
    const double per_key = 1.0 / static_cast<double>(script.size() - entering.size());
    for (auto _ : state) {
        const double with_keys = run_seconds(entry, script);
        const double without = run_seconds(entry, entering);
        state.SetIterationTime(std::max(1e-9, (with_keys - without) * per_key));
    }
}
// A value key (AC amplitude up and down, so the waves stay on the panels).
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_ac_voltage_plus_minus, "Down Down Enter * * * *", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_phase_split_plus_minus, "Right Down Enter * * * *", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_dc_voltage_plus_minus, "Down Enter", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_dc_current_plus_minus, "Right Enter", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
// One "S" step with a held key: two sweeps (the step and the next poll).
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_ac_voltage_step, "Down Down Enter * * * *", "S")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CircuitKey, VLABD001_phase_split_step, "Right Down Enter * * * *", "S")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace
