// Whole-program figures, measured by running a program headless in a
// temporary course directory: start-up to the first poll for a key, the
// drawing of a topic's first screen, and the cost of keys (a topic's entry
// from its menu, one value key's recompute and redraw, one frame of a moving
// trace) as the difference between a run with the keys and a run without.
//
// Every topic of every program is in the tables below: a new topic adds its
// start-up line and at least one key line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lessons/crnet/crnet_lesson.h"
#include "platform/headless/run.h"
#include "programs/registry.h"

namespace {

std::vector<std::string> key_tokens(const std::string& keys) {
    std::vector<std::string> tokens;
    for (std::string k = keys; !k.empty();) {
        const auto blank = k.find(' ');
        if (blank != 0) tokens.push_back(k.substr(0, blank));
        k = blank == std::string::npos ? "" : k.substr(blank + 1);
    }
    return tokens;
}

std::string repeated(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys + " ";
    return out;
}

double run_seconds(vlab::ProgramEntry entry, const std::vector<std::string>& script,
                   const std::filesystem::path& course) {
    const auto start = std::chrono::steady_clock::now();
    vlab::HeadlessResult result = vlab::run_headless(entry, script, 1, {}, course);
    benchmark::DoNotOptimize(result.screen->pixels.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

vlab::ProgramEntry entry_of(const char* program) { return vlab::find_program(program)->entry; }

// Start-up to the first poll for a key: the topic's screen for a hand-over
// lesson, the menu for a menu lesson.
void start_to_first_poll(benchmark::State& state, const char* program, const char* topic_line) {
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string(topic_line));
    for (auto _ : state) state.SetIterationTime(run_seconds(entry_of(program), {}, course.path()));
}

// A hand-over lesson's topic screen alone: start-up with the topic entered,
// less start-up with a topic number the lesson lacks (which goes back to
// the main menu right after the same start-up).
void topic_first_screen(benchmark::State& state, const char* program, const char* topic_line) {
    const vlab::TemporaryCourse with_topic(VLAB_COURSE_DIR, std::string(topic_line));
    const vlab::TemporaryCourse without_topic(VLAB_COURSE_DIR, std::string("99"));
    for (auto _ : state) {
        const double entered = run_seconds(entry_of(program), {}, with_topic.path());
        const double left = run_seconds(entry_of(program), {}, without_topic.path());
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, entered - left));
    }
}

// The time `keys` add to a run that first types `before`, divided by
// `count`. Keys that leave the screen where they started (+ then -) keep a
// long run from drifting.
void keys_after(benchmark::State& state, const char* program, const char* topic_line, const std::string& before,
                const std::string& keys, double count) {
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string(topic_line));
    const std::vector<std::string> base = key_tokens(before);
    const std::vector<std::string> longer = key_tokens(before + " " + keys);
    for (auto _ : state) {
        const double with_keys = run_seconds(entry_of(program), longer, course.path());
        const double without = run_seconds(entry_of(program), base, course.path());
        state.SetIterationTime(std::max(1e-9, (with_keys - without) / count));
    }
}

struct StartCase {
    const char* name;
    const char* program;
    const char* topic_line;
    bool topic_screen;  // also the topic's screen alone (hand-over lessons)
};

const StartCase StartCases[] = {
    {"VLABB001_topic1", "VLABB001", "0", true},  {"VLABB001_topic2", "VLABB001", "1", true},
    {"VLABB001_topic3", "VLABB001", "2", true},  {"VLABA001_topic1", "VLABA001", "0", true},
    {"VLABA001_topic2", "VLABA001", "1", true},  {"VLABA001_topic3", "VLABA001", "2", true},
    {"VLABA001_topic4", "VLABA001", "3", true},  {"VLABA001_topic5", "VLABA001", "4", true},
    {"VLABA001_topic6", "VLABA001", "5", true},  {"VLABC001_topic1", "VLABC001", "0", true},
    {"VLABC001_topic2", "VLABC001", "1", true},  {"VLABC001_topic3", "VLABC001", "2", true},
    {"VLABC001_topic4", "VLABC001", "3", true},  {"VLABK001_topic1", "VLABK001", "0", false},
    {"VLABK001_topic2", "VLABK001", "1", false}, {"VLABD001_menu", "VLABD001", "0", false},
    {"VLABG001_menu", "VLABG001", "0", false},   {"VLABH001_menu", "VLABH001", "0", false},
};

struct KeysCase {
    const char* name;
    const char* program;
    const char* topic_line;
    std::string before;  // to the topic (menu lessons) or to a state worth measuring from
    std::string keys;
    double count;  // what the time is divided by: keys, frames or refreshes
};

constexpr int Keys = 100;
// A virtual second of a display's multiplex loop is 1000 idle passes, one
// digit each: 250 refreshes of all four digits.
constexpr double MultiplexRefreshesPerSecond = 250;
// The op-amp traces move once a clock tick (1/18.2 s): 100 frames.
const std::string HundredTraceFrames = "wait:" + std::to_string(100 / 18.2);

const KeysCase KeyCases[] = {
    // VLABB001: a value and a formula (Ohm's law); a waveform's period and
    // a selection step (two strips and the names); the sine's input and formula.
    {"VLABB001_plus_minus", "VLABB001", "0", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_formula_right_left", "VLABB001", "0", "", repeated("Right Left", Keys), 2 * Keys},
    {"VLABB001_waveform_plus_minus", "VLABB001", "1", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_waveform_select_complex_and_back", "VLABB001", "1", "", repeated("8 4", Keys), 2 * Keys},
    {"VLABB001_sine_plus_minus", "VLABB001", "2", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_sine_formula_right_left", "VLABB001", "2", "", repeated("Right Left", Keys), 2 * Keys},
    // VLABA001: a band slider and a list step (bands, marks, the five
    // read-outs); a value of each network (all totals and labels); a charge
    // value and the mode (the plot cleared and the curve drawn again); the
    // wiper (both pointers, the readings and the three markers).
    {"VLABA001_bands_slider_down_up", "VLABA001", "1", "", repeated("Down Up", Keys), 2 * Keys},
    {"VLABA001_bands_plus_minus", "VLABA001", "1", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_resistor_networks_plus_minus", "VLABA001", "2", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_capacitor_networks_plus_minus", "VLABA001", "3", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_charge_plus_minus", "VLABA001", "4", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_charge_mode", "VLABA001", "4", "", repeated("c c", Keys), 2 * Keys},
    {"VLABA001_pot_angle_plus_minus", "VLABA001", "5", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_pot_angle_ten_degrees", "VLABA001", "5", "", repeated("* /", Keys), 2 * Keys},
    // VLABC001: a gate's input row stepped round; an operand up and down; a
    // converter digit up and down (all ten rows redrawn); the table pages.
    {"VLABC001_gates_down", "VLABC001", "0", "", repeated("Down", Keys), Keys},
    {"VLABC001_eight_bit_plus_minus", "VLABC001", "1", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABC001_converter_plus_minus", "VLABC001", "2", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABC001_table_pages", "VLABC001", "3", "", repeated("Space", Keys), Keys},
    // VLABK001: each of these keys plots afresh (the read-outs, the
    // graticule, 400 columns).
    {"VLABK001_topic1_plus_minus", "VLABK001", "0", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABK001_topic2_waveforms", "VLABK001", "1", "", repeated("W", Keys), Keys},
    {"VLABK001_topic1_up_down", "VLABK001", "0", "", repeated("Up Down", Keys), 2 * Keys},
    // VLABD001: each topic's entry from the menu; a value key (the AC
    // amplitude up and down, so the waves stay on the panels) with both
    // traces swept; one "S" step of a held key (the step and the next poll).
    {"VLABD001_enter_principle", "VLABD001", "0", "", "Enter", 1},
    {"VLABD001_enter_dc_voltage", "VLABD001", "0", "Down", "Enter", 1},
    {"VLABD001_enter_ac_voltage", "VLABD001", "0", "Down Down", "Enter", 1},
    {"VLABD001_enter_dc_current", "VLABD001", "0", "Right", "Enter", 1},
    {"VLABD001_enter_phase_split", "VLABD001", "0", "Right Down", "Enter", 1},
    {"VLABD001_principle_plus_minus", "VLABD001", "0", "Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_ac_voltage_plus_minus", "VLABD001", "0", "Down Down Enter * * * *", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_phase_split_plus_minus", "VLABD001", "0", "Right Down Enter * * * *", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_dc_voltage_plus_minus", "VLABD001", "0", "Down Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_dc_current_plus_minus", "VLABD001", "0", "Right Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_ac_voltage_step", "VLABD001", "0", "Down Down Enter * * * *", repeated("S", Keys), Keys},
    {"VLABD001_phase_split_step", "VLABD001", "0", "Right Down Enter * * * *", repeated("S", Keys), Keys},
    // VLABG001: each topic's entry (its whole screen and first sweep); a key
    // in each (taken once a frame in the amplifiers, one sweep in the
    // comparators); one frame of each moving trace with no key.
    {"VLABG001_enter_inverting", "VLABG001", "0", "", "Enter", 1},
    {"VLABG001_enter_mixer", "VLABG001", "0", "Down", "Enter", 1},
    {"VLABG001_enter_non_inverting", "VLABG001", "0", "Down Down", "Enter", 1},
    {"VLABG001_enter_comparator", "VLABG001", "0", "Down Down Down", "Enter", 1},
    {"VLABG001_enter_hysteresis", "VLABG001", "0", "Down Down Down Down", "Enter", 1},
    {"VLABG001_inverting_plus_minus", "VLABG001", "0", "Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_mixer_plus_minus", "VLABG001", "0", "Down Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_non_inverting_plus_minus", "VLABG001", "0", "Down Down Enter", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_comparator_sweep", "VLABG001", "0", "Down Down Down Enter", repeated("S", Keys), Keys},
    {"VLABG001_hysteresis_sweep", "VLABG001", "0", "Down Down Down Down Enter", repeated("S", Keys), Keys},
    {"VLABG001_hysteresis_plus_minus", "VLABG001", "0", "Down Down Down Down Enter", repeated("+ -", Keys),
     2 * Keys},
    {"VLABG001_inverting_trace_frame", "VLABG001", "0", "Enter", HundredTraceFrames, 100},
    {"VLABG001_mixer_trace_frame", "VLABG001", "0", "Down Enter", HundredTraceFrames, 100},
    {"VLABG001_non_inverting_trace_frame", "VLABG001", "0", "Down Down Enter", HundredTraceFrames, 100},
    // VLABH001: each topic's entry; one key's redraw in each; one FAST
    // refresh of all four multiplexed digits.
    {"VLABH001_enter_segment_principle", "VLABH001", "0", "", "Enter", 1},
    {"VLABH001_enter_led_detail", "VLABH001", "0", "Down", "Enter", 1},
    {"VLABH001_enter_multiplex", "VLABH001", "0", "Down Down", "Enter", 1},
    {"VLABH001_enter_matrix", "VLABH001", "0", "Down Down Down", "Enter", 1},
    {"VLABH001_enter_lcd", "VLABH001", "0", "Down Down Down Down", "Enter", 1},
    {"VLABH001_segment_principle_key", "VLABH001", "0", "Enter", repeated("6", Keys), Keys},
    {"VLABH001_led_detail_segment_key", "VLABH001", "0", "Down Enter", repeated("b", Keys), Keys},
    {"VLABH001_multiplex_digit_key", "VLABH001", "0", "Down Down Enter", repeated("4", Keys), Keys},
    {"VLABH001_matrix_key", "VLABH001", "0", "Down Down Down Enter", repeated("g", Keys), Keys},
    {"VLABH001_lcd_segment_key", "VLABH001", "0", "Down Down Down Down Enter", repeated("+", Keys), Keys},
    {"VLABH001_multiplex_fast_refresh", "VLABH001", "0", "Down Down Enter", "wait:1", MultiplexRefreshesPerSecond},
};

bool register_lesson_benchmarks() {
    for (const StartCase& c : StartCases) {
        benchmark::RegisterBenchmark((std::string("BM_StartToFirstPoll/") + c.name).c_str(), start_to_first_poll,
                                     c.program, c.topic_line)
            ->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
        if (c.topic_screen)
            benchmark::RegisterBenchmark((std::string("BM_TopicFirstScreen/") + c.name).c_str(), topic_first_screen,
                                         c.program, c.topic_line)
                ->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
    }
    for (const KeysCase& c : KeyCases)
        benchmark::RegisterBenchmark((std::string("BM_Keys/") + c.name).c_str(), keys_after, c.program, c.topic_line,
                                     c.before, c.keys, c.count)
            ->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
    return true;
}
const bool Registered = register_lesson_benchmarks();

// One plotting pass of VLABK001 alone: the graticule put over the old plot
// and the 400 columns of a topic and waveform (aim: far below a 60 Hz frame).
void BM_CrPlotPass(benchmark::State& state, int topic, vlab::CrWaveform waveform) {
    auto screen = std::make_unique<vlab::Screen>();
    auto lesson = std::make_unique<vlab::CrLesson>();
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, std::string("0"));
    vlab::DirectoryChange change(course.path());  // a bare screen reads the current directory's files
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

}  // namespace
