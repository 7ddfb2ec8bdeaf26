// Whole-program figures, measured by running a program headless in a
// temporary course directory: start-up to the first poll for a key, the
// drawing of a topic's first screen, and the cost of keys (a topic's entry
// from its menu, one value key's recompute and redraw, one frame of a moving
// trace) as the difference between a run with the keys and a run without.
//
// Every topic of the course map (vlab_add_topic) is measured: a hand-over
// lesson's topic from start-up (BM_StartToFirstPoll/PROGRAM_topicN, N its
// line + 1, and BM_TopicFirstScreen), a menu's start-up once a program
// (BM_StartToFirstPoll/PROGRAM_menu), each topic's entry from its menu
// (BM_Keys/PROGRAM_enter_NAME) and its first leave key
// (BM_Keys/PROGRAM_leave_NAME). The value keys below are chosen by hand,
// topic by topic, for what they make the topic redraw. BM_SlowestKey/
// PROGRAM_NAME then gives each topic's slowest key, named in the label: a
// table of the whole course, one row a topic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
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
void start_to_first_poll(benchmark::State& state, const char* program, const std::string& topic_line) {
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, topic_line);
    for (auto _ : state) state.SetIterationTime(run_seconds(entry_of(program), {}, course.path()));
}

// A hand-over lesson's topic screen alone: start-up with the topic entered,
// less start-up with a topic number the lesson lacks (which goes back to
// the main menu right after the same start-up).
void topic_first_screen(benchmark::State& state, const char* program, const std::string& topic_line) {
    const vlab::TemporaryCourse with_topic(VLAB_COURSE_DIR, topic_line);
    const vlab::TemporaryCourse without_topic(VLAB_COURSE_DIR, std::string("99"));
    if (vlab::run_headless(entry_of(program), {}, 1, {}, without_topic.path()).started != "VLABMENU") {
        state.SkipWithError("topic line 99 does not go back to the main menu: list the lesson in KeepsAnUnknownTopic");
        return;
    }
    for (auto _ : state) {
        const double entered = run_seconds(entry_of(program), {}, with_topic.path());
        const double left = run_seconds(entry_of(program), {}, without_topic.path());
        // Never zero: the library would then run iterations without end.
        state.SetIterationTime(std::max(1e-9, entered - left));
    }
}

// What a key measurement types: `before` first, then the `keys` measured,
// whose time is divided by `count`. Keys that leave the screen where they
// started (+ then -) keep a long run from drifting.
struct KeyMeasure {
    std::string name;
    std::string before;
    std::string keys;
    double count;
};

// The time the keys add to a run that types only `before`, per key. Never
// zero: the library would then run iterations without end.
double seconds_per_key(const char* program, const KeyMeasure& m, const std::filesystem::path& course) {
    const double with_keys = run_seconds(entry_of(program), key_tokens(m.before + " " + m.keys), course);
    const double without = run_seconds(entry_of(program), key_tokens(m.before), course);
    return std::max(1e-9, (with_keys - without) / m.count);
}

void keys_after(benchmark::State& state, const char* program, const std::string& topic_line, const KeyMeasure& m) {
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, topic_line);
    for (auto _ : state) state.SetIterationTime(seconds_per_key(program, m, course.path()));
}

// A topic's slowest key: each of its keys measured as BM_Keys measures it
// (the median of a few runs, against noise from the rest of the machine),
// the slowest one's time reported and its name given as the label.
void slowest_key(benchmark::State& state, const char* program, const std::string& topic_line,
                 const std::vector<KeyMeasure>& measures) {
    constexpr int Runs = 7;
    const vlab::TemporaryCourse course(VLAB_COURSE_DIR, topic_line);
    for (auto _ : state) {
        double slowest = 0;
        std::string name;
        for (const KeyMeasure& m : measures) {
            std::vector<double> times;
            for (int run = 0; run < Runs; ++run) times.push_back(seconds_per_key(program, m, course.path()));
            std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
            if (times[Runs / 2] > slowest) slowest = times[Runs / 2], name = m.name;
        }
        state.SetIterationTime(slowest);
        state.SetLabel(name);
    }
}

// Hand-over lessons that answer a topic line they lack with a screen of
// their own rather than the main menu: no BM_TopicFirstScreen for them.
const std::set<std::string> KeepsAnUnknownTopic = {"VLABK001"};

const vlab::CourseTopic& topic_of(const char* program, const char* name) {
    const vlab::CourseTopic* topic = vlab::find_topic(program, name);
    if (!topic) {
        std::fprintf(stderr, "vlab-bench: the course map has no topic %s of %s\n", name, program);
        std::abort();
    }
    return *topic;
}

std::string line_of(const vlab::CourseTopic& topic) { return topic.line < 0 ? "0" : std::to_string(topic.line); }

struct KeysCase {
    const char* name;
    const char* program;
    const char* topic;   // its name in the course map: its topic line, or its keys in from the menu
    std::string before;  // after the keys in: to a state worth measuring from
    std::string keys;
    double count;  // what the time is divided by: keys, frames or refreshes
    bool of_keys = true;  // false: frames or refreshes with no key, no part of a topic's slowest key
};

constexpr int Keys = 100;
// A virtual second of a display's multiplex loop is 1000 idle passes, one
// digit each: 250 refreshes of all four digits.
constexpr double MultiplexRefreshesPerSecond = 250;
// The op-amp traces move once a clock tick (1/18.2 s): 100 frames.
const std::string HundredTraceFrames = "wait:" + std::to_string(100 / 18.2);

const KeysCase KeyCases[] = {
    // VLABMENU: the highlight down and up.
    {"VLABMENU_down_up", "VLABMENU", "main_menu", "", repeated("Down Up", Keys), 2 * Keys},
    // VLABB001: a value and a formula (Ohm's law); a waveform's period and
    // a selection step (two strips and the names); the sine's input and formula.
    {"VLABB001_plus_minus", "VLABB001", "ohms_law", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_formula_right_left", "VLABB001", "ohms_law", "", repeated("Right Left", Keys), 2 * Keys},
    {"VLABB001_waveform_plus_minus", "VLABB001", "waveforms", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_waveform_select_complex_and_back", "VLABB001", "waveforms", "", repeated("8 4", Keys), 2 * Keys},
    {"VLABB001_sine_plus_minus", "VLABB001", "sine_values", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABB001_sine_formula_right_left", "VLABB001", "sine_values", "", repeated("Right Left", Keys), 2 * Keys},
    // VLABA001: the colour chart's self-test on and off (a question drawn
    // and the chart back); a band slider and a list step (bands, marks, the five
    // read-outs); a value of each network (all totals and labels); a charge
    // value and the mode (the plot cleared and the curve drawn again); the
    // wiper (both pointers, the readings and the three markers).
    {"VLABA001_colour_codes_selftest_on_off", "VLABA001", "colour_codes", "", repeated("S S", Keys), 2 * Keys},
    {"VLABA001_bands_slider_down_up", "VLABA001", "colour_bands", "", repeated("Down Up", Keys), 2 * Keys},
    {"VLABA001_bands_plus_minus", "VLABA001", "colour_bands", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_resistor_networks_plus_minus", "VLABA001", "resistor_networks", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_capacitor_networks_plus_minus", "VLABA001", "capacitor_networks", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_charge_plus_minus", "VLABA001", "capacitor_charge", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_charge_mode", "VLABA001", "capacitor_charge", "", repeated("c c", Keys), 2 * Keys},
    {"VLABA001_pot_angle_plus_minus", "VLABA001", "potentiometer", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABA001_pot_angle_ten_degrees", "VLABA001", "potentiometer", "", repeated("* /", Keys), 2 * Keys},
    // VLABC001: a gate's input row stepped round; an operand up and down; a
    // converter digit up and down (all ten rows redrawn); the table pages.
    {"VLABC001_gates_down", "VLABC001", "gates", "", repeated("Down", Keys), Keys},
    {"VLABC001_eight_bit_plus_minus", "VLABC001", "eight_bit", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABC001_converter_plus_minus", "VLABC001", "converter", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABC001_table_pages", "VLABC001", "number_tables", "", repeated("Space", Keys), Keys},
    // VLABK001: each of these keys plots afresh (the read-outs, the
    // graticule, 400 columns).
    {"VLABK001_topic1_plus_minus", "VLABK001", "differentiation", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABK001_topic2_waveforms", "VLABK001", "integration", "", repeated("W", Keys), Keys},
    {"VLABK001_topic1_up_down", "VLABK001", "differentiation", "", repeated("Up Down", Keys), 2 * Keys},
    // VLABD001: a value key (the AC
    // amplitude up and down, so the waves stay on the panels) with both
    // traces swept; one "S" step of a held key (the step and the next poll).
    {"VLABD001_principle_plus_minus", "VLABD001", "principle", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_ac_voltage_plus_minus", "VLABD001", "ac_voltage", "* * * *", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_phase_split_plus_minus", "VLABD001", "phase_split", "* * * *", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_dc_voltage_plus_minus", "VLABD001", "dc_voltage", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_dc_current_plus_minus", "VLABD001", "dc_current", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABD001_ac_voltage_step", "VLABD001", "ac_voltage", "* * * *", repeated("S", Keys), Keys},
    {"VLABD001_phase_split_step", "VLABD001", "phase_split", "* * * *", repeated("S", Keys), Keys},
    // VLABG001: a key in each topic (taken once a frame in the amplifiers,
    // one sweep in the comparators); one frame of each moving trace with no
    // key.
    {"VLABG001_inverting_plus_minus", "VLABG001", "inverting", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_mixer_plus_minus", "VLABG001", "mixer", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_non_inverting_plus_minus", "VLABG001", "non_inverting", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_comparator_sweep", "VLABG001", "comparator", "", repeated("S", Keys), Keys},
    {"VLABG001_hysteresis_sweep", "VLABG001", "hysteresis", "", repeated("S", Keys), Keys},
    {"VLABG001_hysteresis_plus_minus", "VLABG001", "hysteresis", "", repeated("+ -", Keys), 2 * Keys},
    {"VLABG001_inverting_trace_frame", "VLABG001", "inverting", "", HundredTraceFrames, 100, false},
    {"VLABG001_mixer_trace_frame", "VLABG001", "mixer", "", HundredTraceFrames, 100, false},
    {"VLABG001_non_inverting_trace_frame", "VLABG001", "non_inverting", "", HundredTraceFrames, 100, false},
    // VLABH001: one key's redraw in each topic; one FAST
    // refresh of all four multiplexed digits.
    {"VLABH001_segment_principle_key", "VLABH001", "segment_principle", "", repeated("6", Keys), Keys},
    {"VLABH001_led_detail_segment_key", "VLABH001", "led_detail", "", repeated("b", Keys), Keys},
    {"VLABH001_multiplex_digit_key", "VLABH001", "multiplex", "", repeated("4", Keys), Keys},
    {"VLABH001_matrix_key", "VLABH001", "matrix", "", repeated("g", Keys), Keys},
    {"VLABH001_lcd_segment_key", "VLABH001", "lcd", "", repeated("+", Keys), Keys},
    {"VLABH001_multiplex_fast_refresh", "VLABH001", "multiplex", "", "wait:1", MultiplexRefreshesPerSecond, false},
};

void register_start(const char* name, const char* program, const std::string& topic_line, bool topic_screen) {
    benchmark::RegisterBenchmark((std::string("BM_StartToFirstPoll/") + name).c_str(), start_to_first_poll, program,
                                 topic_line)
        ->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
    if (topic_screen)
        benchmark::RegisterBenchmark((std::string("BM_TopicFirstScreen/") + name).c_str(), topic_first_screen, program,
                                     topic_line)
            ->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
}

void register_keys(const vlab::CourseTopic& topic, const KeyMeasure& m) {
    benchmark::RegisterBenchmark(("BM_Keys/" + m.name).c_str(), keys_after, topic.program, line_of(topic), m)
        ->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
}

// A topic's keys in, less the last (the Enter that opens it from its menu).
std::string all_but_last(const std::string& keys) {
    const std::vector<std::string> tokens = key_tokens(keys);
    std::string before;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) before += tokens[i] + " ";
    return before;
}

// Every key of a topic that is measured: its entry from its menu (the last
// of its keys in, after the others), its value keys and its first leave key.
// With `frames`, the moving traces' frames too.
std::vector<KeyMeasure> key_measures(const vlab::CourseTopic& topic, bool frames) {
    const std::string program = topic.program;
    std::vector<KeyMeasure> measures;
    const std::vector<std::string> in = key_tokens(topic.enter);
    if (!in.empty()) measures.push_back({program + "_enter_" + topic.name, all_but_last(topic.enter), in.back(), 1});
    for (const KeysCase& c : KeyCases)
        if (&topic_of(c.program, c.topic) == &topic && (c.of_keys || frames))
            measures.push_back({c.name, std::string(topic.enter) + " " + c.before, c.keys, c.count});
    const std::vector<std::string> out = key_tokens(topic.leave);
    if (!out.empty()) measures.push_back({program + "_leave_" + topic.name, topic.enter, out.front(), 1});
    return measures;
}

bool register_lesson_benchmarks() {
    // Start-up: each hand-over topic, and each menu once.
    std::set<std::string> menus;
    for (const vlab::CourseTopic& topic : vlab::course_topics()) {
        const std::string program = topic.program;
        if (topic.line >= 0)
            register_start((program + "_topic" + std::to_string(topic.line + 1)).c_str(), topic.program,
                           line_of(topic), !KeepsAnUnknownTopic.contains(program));
        else if (menus.insert(program).second)
            register_start((program + "_menu").c_str(), topic.program, line_of(topic), false);
    }
    // Each topic's keys one by one, then the table of every topic's slowest
    // key (BM_SlowestKey/PROGRAM_NAME, the key named in the label).
    for (const vlab::CourseTopic& topic : vlab::course_topics())
        for (const KeyMeasure& m : key_measures(topic, true)) register_keys(topic, m);
    for (const vlab::CourseTopic& topic : vlab::course_topics())
        benchmark::RegisterBenchmark((std::string("BM_SlowestKey/") + topic.program + "_" + topic.name).c_str(),
                                     slowest_key, topic.program, line_of(topic), key_measures(topic, false))
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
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
