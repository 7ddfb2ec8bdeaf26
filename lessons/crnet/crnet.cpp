#include "crnet.h"

#include <string>
#include <string_view>

#include "../../common/kit/lesson.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/symbols/cr_network.h"
#include "crnet_lesson.h"

namespace vlab {

namespace {

// The arrow is a single character code, so it is wrapped with a terminator to pass as a text run
// like the string literals.
constexpr char UpArrowText[] = {cp437::UpArrow, '\0'};
constexpr char DownArrowText[] = {cp437::DownArrow, '\0'};

// ---- Texts ---------------------------------------------------------------------

void print_legend(Screen& s) {
    print_runs(s, 14, 60, {{"CONTROLS: ", LightCyan}, {"M", Yellow}, {" MENU", LightGreen}});
    print_runs(s, 15, 61, {{"  ", Yellow}, {UpArrowText}, {" "}, {DownArrowText}, {" + - * /"}});
    print_runs(s, 16, 63, {{"W ", Yellow}, {"WAVEFORM", LightGreen}});
    print_at(s, 7, 2, "Vin", LightGreen);
    print_at(s, 16, 2, " Vc", Yellow);
}

void print_network_labels(Screen& s) {
    print_at(s, 18, 67, "Vin", Yellow);
    print_at(s, 21, 69, " Vc  ", Yellow);
    print_at(s, 24, 67, "0V", Yellow);
}

// The "0V" labels beside the zero lines; a row not given is blanked.
struct ZeroLabels {
    int vin_row;
    int vc_row;
};
void print_zero_labels(Screen& s, ZeroLabels shown) {
    // These are the rows the callers use between them. Going from {10, 18} to {7, 16} would
    // otherwise leave the two old labels standing, so a new label row must be added here too.
    for (int row : {7, 10, 16, 18}) print_at(s, row, 56, "  ");
    print_at(s, shown.vin_row, 56, "0V", LightGreen);
    print_at(s, shown.vc_row, 56, "0V", Yellow);
}

// Prints from the current cursor position, so the caller has to place it: either the
// "DIFFERENTIATION: " heading has just been printed or the cursor has been moved to column 20.
void print_differentiation_square_formula(Screen& s) {
    print_runs_inline(s, {{"Vc=", Yellow}, {"Pk*(EXP(-t/CR)) ", White}, {"where ", LightCyan},
                          {"Pk=Vc+VinMax ", LightGreen}, {"[", Yellow}, {UpArrowText}, {"] "}, {"or ", LightCyan},
                          {"Vc-VinMax ", LightGreen}, {"[", Yellow}, {DownArrowText}, {"]"}});
}

void print_topic_texts(Screen& s, CrTopic topic) {
    if (topic == CrTopic::Integration) {
        print_runs(s, 2, 3, {{"INTEGRATION ", LightCyan}, {"Vc=", Yellow}, {"VinHi*(1-EXP(-t/CR))+min ", White},
                             {"[VinHi] ", LightGreen}, {"or ", LightCyan}, {"VinPk*(EXP(-t/CR)) ", White},
                             {"[VinLo]", LightGreen}});
        print_zero_labels(s, {10, 18});
        print_at(s, 22, 65, "C", Yellow);
        print_at(s, 20, 65, "R", Yellow);
        print_at(s, 24, 3, "   Vc = Vc + DC input bias, but unchanged by DC bias on C  ", LightCyan);
    } else {
        // Taken for every topic other than Integration, so Unknown gets the differentiation screen
        // as well.
        print_runs(s, 2, 3, {{"DIFFERENTIATION: ", LightCyan}});
        print_differentiation_square_formula(s);
        print_zero_labels(s, {10, 16});
        print_at(s, 22, 65, "R", Yellow);
        print_at(s, 20, 65, "C", Yellow);
        print_at(s, 24, 3, "   Vc = Vc + bias on R, but unchanged by DC input bias", LightCyan);
    }
}

// The texts of the "W" key: the rule that draws the Vc trace and the zero
// labels of the waveform's zero lines.
void print_waveform_texts(Screen& s, CrTopic topic, CrWaveform w) {
    const bool square = w == CrWaveform::Square;
    if (topic == CrTopic::Integration) {
        if (square) {
            print_runs(s, 2, 15, {{"Vc=", Yellow}, {"VinHi*(1-EXP(-t/CR))+min ", White}, {"[VinHi] ", LightGreen},
                                  {"or ", LightCyan}, {"VinHi*(EXP(-t/CR)) ", White}, {"[VinLo]", LightGreen}});
            print_zero_labels(s, {10, 18});
        } else {
            // The rule of the plot: Vc moves towards Vin each step. Blanks
            // to column 79 clear the longer square-wave text.
            const std::string diff = fit_left("Diff = Vin - Vc", 31);
            // The runs before diff take 5, 23 and 6 columns from column 15, so diff starts at 49
            // and its 31 columns end at 79.
            print_runs(s, 2, 15, {{"Vc = ", Yellow}, {"Vc+Diff*(1-EXP(-1/CR)) ", White}, {"where ", LightCyan},
                                  {diff, LightGreen}});
            print_zero_labels(s, {7, 16});
        }
    } else if (square) {
        move_text_cursor(s, 2, 20);
        print_differentiation_square_formula(s);
        // The square-wave formula is 58 characters long and the sine and triangle text 59, so one
        // blank wipes the last letter of the text it replaces.
        print_inline(s, " ");
        print_zero_labels(s, {10, 16});
    } else {
        print_runs(s, 2, 20, {{"Vc = ", Yellow}, {"(Vc+Diff) * EXP(-1/CR) ", White}, {"where ", LightCyan},
                              {"Diff = Vin - Previous Vin", LightGreen}});
        print_zero_labels(s, {7, 16});
    }
}

// ---- The network ---------------------------------------------------------------

constexpr int NetworkX = 536;

// In both layouts the short branch to x 546 leaves between the two parts, so Vc is taken across
// the lower one: the capacitor for integration, the resistor otherwise.
void draw_network(Screen& s, CrTopic topic) {
    draw_box(s, 500, 234, 576, 339, LightCyan);
    if (topic == CrTopic::Integration) {
        draw_line(s, NetworkX, 252, NetworkX, 262, LightCyan);
        draw_zigzag(s, NetworkX, 262, CrNetworkResistorOutline, Orientation::Vertical, LightCyan);
        draw_line(s, NetworkX, 288, 546, 288, LightCyan);
        draw_vertical_capacitor(s, NetworkX, 288, 295, 320, LightCyan);
    } else {
        draw_vertical_capacitor(s, NetworkX, 251, 265, 294, LightCyan);
        draw_line(s, NetworkX, 287, 546, 287, LightCyan);
        draw_zigzag(s, NetworkX, 294, CrNetworkResistorOutline, Orientation::Vertical, LightCyan);
    }
}

// ---- The topic -----------------------------------------------------------------

void enter_topic(Screen& s, CrLesson& lesson) {
    const CrTopic topic = topic_of(lesson.state);
    clear_work_area(s);
    // The work area has just been cleared, so the old highlight no longer matches the screen; it
    // is dropped before show_selection marks the row again.
    lesson.selection.forget();
    print_legend(s);
    // Has to come before the first plot, because plot_network wipes the old traces with the block
    // captured here.
    make_graticule(s, lesson);
    print_network_labels(s);
    draw_panel(s, lesson);
    draw_network(s, topic);
    print_topic_texts(s, topic);
    show_selection(s, lesson);
}

void next_waveform(Screen& s, CrLessonState& state) {
    const bool last = state.waveform == CrWaveform::Triangle;
    state.waveform = last ? CrWaveform::Square : static_cast<CrWaveform>(static_cast<int>(state.waveform) + 1);
    print_waveform_texts(s, topic_of(state), state.waveform);
}

// Waits for a key that changes the plot (true) or the selection (false);
// "M" leaves the lesson, other keys are passed over.
bool wait_for_change(Screen& s, CrLesson& lesson) {
    for (;;) {
        const KeyPress key = wait_key(s);
        lesson.state.step_refused = false;
        if (key.is_extended()) {
            move_selection(s, lesson, key);
            return false;
        }
        if (step_selected_value(s, lesson, key)) return true;
        if (key.upper() == 'W') {
            next_waveform(s, lesson.state);
            return true;
        }
        if (key.upper() == 'M') exit_to_main_menu(s);
    }
}

// The shortest time from one plot to the next: a plot stays on the screen
// for what is left of the clock tick (1/18.2 s) it began in, so keys typed
// ahead show each of their plots, at the clock's pace on any machine.
constexpr float PlotSeconds = 0.05f;

[[noreturn]] void run_cr_networks(Screen& s, CrLesson& lesson) {
    enter_topic(s, lesson);
    float plotted_at = 0;
    for (;;) {
        refresh_readouts(s, lesson);
        if (lesson.state.first_pass) {
            lesson.state.first_pass = false;
        } else {
            pause_rest_of(s, plotted_at, PlotSeconds);
            if (!wait_for_change(s, lesson)) continue;
        }
        plotted_at = seconds_since_midnight(s);
        plot_network(s, lesson);
    }
}

// The topic number is read first and kept: the plot tells the topics apart
// (and shows no trace for a number that names neither). Then the value lists.
void build_cr_lesson(Screen& s, CrLesson& lesson) {
    lesson.state.topic = take_topic_number(s);
    load_value_lists_or_stop(s, lesson.resistors, LabelForm::Full, &lesson.capacitors);
}

}  // namespace

// Topics 1 and 2: the differentiation and integration that topic_of tells
// apart, before Unknown.
int vlabk001_topic_count() { return static_cast<int>(CrTopic::Unknown); }

void run_vlabk001(Screen& s) {
    CrLesson lesson;
    run_lesson(s, lesson, {.build = build_cr_lesson}, LessonEntry<CrLesson>{run_cr_networks});
}

}  // namespace vlab
