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
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABB001_topic2, "VLABB001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABB001_topic3, "VLABB001", "2")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic1, "VLABA001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic2, "VLABA001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic3, "VLABA001", "2")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic4, "VLABA001", "3")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic5, "VLABA001", "4")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABA001_topic6, "VLABA001", "5")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABD001_menu, "VLABD001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABK001_topic1, "VLABK001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABK001_topic2, "VLABK001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABG001_menu, "VLABG001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABC001_topic1, "VLABC001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABC001_topic2, "VLABC001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABC001_topic3, "VLABC001", "2")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartToFirstPoll, VLABC001_topic4, "VLABC001", "3")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The tokens of a blank-separated key list.
std::vector<std::string> key_tokens(const std::string& keys) {
    std::vector<std::string> tokens;
    for (std::string k = keys; !k.empty();) {
        const auto blank = k.find(' ');
        if (blank != 0) tokens.push_back(k.substr(0, blank));
        k = blank == std::string::npos ? "" : k.substr(blank + 1);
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
void BM_TopicFirstScreen(benchmark::State& state, const char* program, const char* topic_line) {
    vlab::TemporaryCourse with_topic(VLAB_COURSE_DIR, std::string(topic_line));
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
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABB001_topic1, "VLABB001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABB001_topic2, "VLABB001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABB001_topic3, "VLABB001", "2")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic1, "VLABA001", "0")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic2, "VLABA001", "1")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic3, "VLABA001", "2")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic4, "VLABA001", "3")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic5, "VLABA001", "4")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TopicFirstScreen, VLABA001_topic6, "VLABA001", "5")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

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
// Topic 2: a shape step redraws the selected strip, its outline and the panel;
// a selection step redraws two strips and the names.
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_waveform_plus_minus, "VLABB001", "1", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_waveform_select_complex_and_back, "VLABB001", "1", "8 4")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_sine_plus_minus, "VLABB001", "2", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABB001_sine_formula_right_left, "VLABB001", "2", "Right Left")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABD001_enter_principle_step_and_back, "VLABD001", "0", "Enter + - M")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
// VLABA001: a band slider and a list step (bands, marks, the five read-outs);
// a value of each network (all totals and labels); a charge value and the
// mode (the plot cleared and the 400-pixel curve drawn again); the wiper
// (both pointers, the readings and the three markers).
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_bands_slider_down_up, "VLABA001", "1", "Down Up")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_bands_plus_minus, "VLABA001", "1", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_resistor_networks_plus_minus, "VLABA001", "2", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_capacitor_networks_plus_minus, "VLABA001", "3", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_charge_plus_minus, "VLABA001", "4", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_charge_mode, "VLABA001", "4", "c c")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_pot_angle_plus_minus, "VLABA001", "5", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABA001_pot_angle_ten_degrees, "VLABA001", "5", "* /")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
// Each of these keys plots afresh (the read-outs, the graticule, 400 columns).
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic1_plus_minus, "VLABK001", "0", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic2_waveforms, "VLABK001", "1", "W W W")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABK001_topic1_up_down, "VLABK001", "0", "Up Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
// VLABC001: a gate's input row stepped round; an operand up and down; a
// converter digit up and down (all ten rows redrawn); the table pages round.
BENCHMARK_CAPTURE(BM_OneKey, VLABC001_gates_down, "VLABC001", "0", "Down Down Down Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABC001_eight_bit_plus_minus, "VLABC001", "1", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABC001_converter_plus_minus, "VLABC001", "2", "+ -")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OneKey, VLABC001_table_pages, "VLABC001", "3", "Space Space Space")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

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


// The run time of `before` followed by `extra`, less that of `before`
// alone, divided by `count`.
void BM_NetOf(benchmark::State& state, const char* program, const std::string& before, const std::string& extra,
              double count) {
    vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());
    const vlab::ProgramEntry entry = vlab::find_program(program)->entry;
    const std::vector<std::string> base = key_tokens(before);
    const std::vector<std::string> longer = key_tokens(before + " " + extra);
    for (auto _ : state) {
        const double with_extra = run_seconds(entry, longer);
        const double without = run_seconds(entry, base);
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, (with_extra - without) / count));
    }
}

// A menu lesson's topic: its entry from the menu to its first poll (the
// whole screen and, for the op-amps, the first sweep).
void BM_MenuTopicEntry(benchmark::State& state, const char* program, const char* to_item) {
    BM_NetOf(state, program, to_item, "Enter", 1);
}
BENCHMARK_CAPTURE(BM_MenuTopicEntry, VLABG001_inverting, "VLABG001", "")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicEntry, VLABG001_mixer, "VLABG001", "Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicEntry, VLABG001_non_inverting, "VLABG001", "Down Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicEntry, VLABG001_comparator, "VLABG001", "Down Down Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuTopicEntry, VLABG001_hysteresis, "VLABG001", "Down Down Down Down")->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// One key inside a topic: the keys `key` typed 100 times after entering it. In the
// amplifiers a key is taken once a frame, so this is one frame with the
// key's read-outs; in the comparators it is one sweep.
void BM_KeyInTopic(benchmark::State& state, const char* program, const char* enter, const char* key) {
    std::string keys;
    for (int i = 0; i < 100; ++i) keys += std::string(key) + " ";
    BM_NetOf(state, program, enter, keys, 100.0 * static_cast<double>(key_tokens(key).size()));
}
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_inverting_plus_minus, "VLABG001", "Enter", "+ -")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_mixer_plus_minus, "VLABG001", "Down Enter", "+ -")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_non_inverting_plus_minus, "VLABG001", "Down Down Enter", "+ -")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_comparator_sweep, "VLABG001", "Down Down Down Enter", "S")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_hysteresis_sweep, "VLABG001", "Down Down Down Down Enter", "S")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyInTopic, VLABG001_hysteresis_plus_minus, "VLABG001", "Down Down Down Down Enter", "+ -")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// One frame of a moving trace with no key: 100 frames' worth of virtual
// time (the traces are paced at one clock tick, 1/18.2 s, a frame).
void BM_TraceFrame(benchmark::State& state, const char* enter) {
    constexpr double FramePeriod = 1 / 18.2;
    constexpr int Frames = 100;
    BM_NetOf(state, "VLABG001", enter, "wait:" + std::to_string(Frames * FramePeriod), Frames);
}
BENCHMARK_CAPTURE(BM_TraceFrame, VLABG001_inverting, "Enter")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TraceFrame, VLABG001_mixer, "Down Enter")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TraceFrame, VLABG001_non_inverting, "Down Down Enter")->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

// ---- VLABH001, a menu lesson: its topics are entered from the menu --------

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
