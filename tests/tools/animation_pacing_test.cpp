// Every animation and clock-driven screen keeps the clock's pace and idles
// through the backend between its steps, on a backend that counts what the
// program asks of it: the pictures it is shown (an idle whose screen differs
// from the last idle's), the polls and the idles, in virtual seconds. A loop
// that polled without idling would show more empty polls than idles; one
// that read the clock without idling would never see the virtual clock move
// (the backend stops it); steps that no idle separates show one picture for
// many steps.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/run.h"
#include "programs/registry.h"
#include "tests/support/course_run.h"

namespace vlab {
namespace {

// A loop read the clock again and again without idling.
struct SpinsOnTheClock {};

// What a program asked of the backend from a given key on.
struct Counts {
    int pictures = 0;              // idles that showed a screen unlike the last one shown
    std::int64_t idles = 0;
    std::int64_t polls = 0;        // that returned, with a key or without
    std::int64_t empty_polls_without_idle = 0;  // empty polls after an empty poll, no idle between
    double seconds = 0;            // virtual seconds from that key to the end of the run
};

class CountingBackend : public HeadlessBackend {
public:
    // Counts from the moment the key `keys_before` has been taken (from the
    // start when 0).
    CountingBackend(std::vector<std::string> script, int keys_before)
        : HeadlessBackend(std::move(script), 1), keys_before_(keys_before) {}

    KeyPress poll_key(const Screen& s) override {
        if (keys_before_ == 0 && !counting_) start_counting(s);
        KeyPress key = HeadlessBackend::poll_key(s);
        if (counting_) {
            ++counts_.polls;
            if (key.empty() && empty_poll_since_idle_) ++counts_.empty_polls_without_idle;
        }
        empty_poll_since_idle_ = key.empty();
        if (!key.empty() && ++keys_taken_ == keys_before_) start_counting(s);
        return key;
    }

    void idle(const Screen& s) override {
        HeadlessBackend::idle(s);
        clock_reads_since_idle_ = 0;
        empty_poll_since_idle_ = false;
        if (!counting_) return;
        ++counts_.idles;
        if (s.pixels != shown_ || s.background != shown_background_) {
            ++counts_.pictures;
            shown_ = s.pixels;
            shown_background_ = s.background;
        }
    }

    double clock_seconds() override {
        if (++clock_reads_since_idle_ > 100000) throw SpinsOnTheClock{};
        return HeadlessBackend::clock_seconds();
    }

    Counts counts() {
        Counts c = counts_;
        if (counting_) c.seconds = HeadlessBackend::clock_seconds() - counting_from_;
        return c;
    }

private:
    void start_counting(const Screen& s) {
        counting_ = true;
        counting_from_ = HeadlessBackend::clock_seconds();
        shown_ = s.pixels;
        shown_background_ = s.background;
    }

    int keys_before_;
    int keys_taken_ = 0;
    bool counting_ = false;
    double counting_from_ = 0;
    bool empty_poll_since_idle_ = false;
    int clock_reads_since_idle_ = 0;
    Counts counts_;
    std::array<std::uint8_t, ScreenWidth * ScreenHeight> shown_{};
    Colour shown_background_ = Black;
};

// Runs `topic` with `before` typed after its keys in, then `keys`; counts
// from the last key of `before` (or the last key in) to the end of the run.
Counts run_counting(const CourseTopic& topic, const std::string& before, const std::string& keys) {
    const std::string ahead = std::string(topic.enter) + " " + before;
    std::vector<std::string> script;
    if (auto error = parse_key_script(ahead + " " + keys, script)) ADD_FAILURE() << *error;
    const TemporaryCourse course(test::course_directory(), test::topic_line_of(topic));
    CountingBackend backend(script, static_cast<int>(test::tokens_of(ahead).size()));
    backend.exists = [](const std::string& name) { return find_program(name) != nullptr; };
    backend.course_dir = course.path();
    auto screen = std::make_unique<Screen>();
    screen->backend = &backend;
    try {
        find_program(topic.program)->entry(*screen);
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        ADD_FAILURE() << "the run left for " << started.name;
    } catch (const SpinsOnTheClock&) {
        ADD_FAILURE() << "a loop read the clock 100000 times without idling";
    }
    screen->backend = nullptr;
    return backend.counts();
}

struct PacedCase {
    const char* what;
    const char* program;
    const char* topic;  // its name in the course map
    std::string before;  // typed (and not counted) after the keys in
    std::string keys;    // counted
    double slowest, fastest;  // pictures a virtual second
    int least_pictures;       // at least: every step shown
};

// A clock tick is 1/18.2 s; the tick-paced loops show at most one picture
// a tick, the once-a-second screens one a second.
constexpr double TickRate = 18.2;

TEST(AnimationPacing, EveryAnimationIdlesBetweenItsStepsAtTheClocksPace) {
    const std::string typed_s = test::repeated("S", 36);
    const std::string typed_values = test::repeated("+ -", 10);
    const PacedCase cases[] = {
        {"electron flow, 223 steps", "VLABB001", "ohms_law", "E", "wait:12", 15, TickRate * 1.02, 223},
        {"current flow, 207 steps", "VLABB001", "ohms_law", "C", "wait:11", 15, TickRate * 1.02, 207},
        {"amplifier \"S\" typed ahead", "VLABD001", "ac_voltage", "* * * *", typed_s + "wait:0.2", 1, TickRate, 36},
        {"phase-split \"S\" typed ahead", "VLABD001", "phase_split", "* * * * *", typed_s, 1, TickRate, 36},
        {"op-amp traces", "VLABG001", "inverting", "", "wait:3", 17, TickRate * 1.02, 50},
        {"mixer traces", "VLABG001", "mixer", "", "wait:3", 17, TickRate * 1.02, 50},
        {"non-inverting traces", "VLABG001", "non_inverting", "", "wait:3", 17, TickRate * 1.02, 50},
        {"CR plots typed ahead", "VLABK001", "differentiation", "", typed_values, 1, TickRate, 20},
        {"CR plots, integration", "VLABK001", "integration", "", typed_values + "W W W", 1, TickRate, 23},
        {"slow multiplexing", "VLABH001", "multiplex", "F", "wait:4.5", 0.7, 1.2, 4},
        {"LCD backplane", "VLABH001", "lcd", "", "wait:4.5", 0.7, 1.2, 4},
        {"gate demonstration", "VLABC001", "gates", "S A Enter A Enter", "wait:4.5", 0.7, 1.2, 4},
    };
    for (const PacedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CourseTopic* topic = find_topic(c.program, c.topic);
        if (!topic) {
            ADD_FAILURE() << "the course map has no topic " << c.topic << " of " << c.program;
            continue;
        }
        const Counts n = run_counting(*topic, c.before, c.keys);
        if (n.seconds <= 0) {
            ADD_FAILURE() << "no idle at all: the clock never moved";
            continue;
        }
        const double rate = n.pictures / n.seconds;
        EXPECT_GE(n.pictures, c.least_pictures) << "steps left unshown: no idle between them";
        EXPECT_LE(rate, c.fastest) << n.pictures << " pictures in " << n.seconds << " s";
        EXPECT_GE(rate, c.slowest) << n.pictures << " pictures in " << n.seconds << " s";
        EXPECT_EQ(n.empty_polls_without_idle, 0) << "every poll that finds no key idles";
    }
}

// The moving screens poll only where their rules say: the flow animations
// not at all (keys typed meanwhile wait), the op-amp traces once a frame,
// the fast multiplex once a digit with an idle each.
TEST(AnimationPacing, AnimationsPollOnlyBetweenTheirSteps) {
    const Counts flow = run_counting(*find_topic("VLABB001", "ohms_law"), "E", "wait:12");
    EXPECT_EQ(flow.polls, 0);
    // The last frame's poll ends the run.
    const Counts traces = run_counting(*find_topic("VLABG001", "inverting"), "", "wait:3");
    EXPECT_EQ(traces.polls, traces.pictures - 1);
    const Counts fast = run_counting(*find_topic("VLABH001", "multiplex"), "", "wait:1");
    EXPECT_EQ(fast.polls, fast.idles);
    EXPECT_GE(fast.idles, 999);
}

}  // namespace
}  // namespace vlab
