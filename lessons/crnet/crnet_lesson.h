// The records of the CR networks lesson and the pieces its screen is made
// of: the plot (cr_plot.cpp) and the time constant panel (cr_panel.cpp).
#pragma once

#include <array>
#include <string>

#include "../../common/kitscreen/highlight.h"
#include "../../common/screen/screen.h"
#include "../../common/valuelists/valuelists.h"

namespace vlab {

enum class CrTopic { Differentiation, Integration, Unknown };
enum class CrWaveform { Square = 1, Sine = 2, Triangle = 3 };

// Panel rows, in the order Up and Down move through them.
enum CrPanelRow { CapacitorRow = 1, ResistorRow, FrequencyRow, ScaleRow, InputBiasRow, NetworkBiasRow };
constexpr int CrPanelRows = 6;

constexpr int LowestCapacitorIndex = 1, HighestCapacitorIndex = CapacitorEntries;
constexpr int LowestResistorIndex = 1, HighestResistorIndex = 169;  // up to 10 megohms
constexpr float LowestFrequency = 1, HighestFrequency = 1280;
constexpr int HighestBias = 70;  // pixels, either way

// The lesson's state for the whole run.
struct CrLessonState {
    int topic = 1;  // the hand-over file's topic number
    CrWaveform waveform = CrWaveform::Square;
    int capacitor_index = 25;
    int resistor_index = 97;  // 10 kilohms
    float frequency = 40;     // F
    int scale = 1;
    int input_bias = 0;
    int network_bias = 0;
    int selected_row = CapacitorRow;
    bool first_pass = true;
    // The last value key was refused: its C x R would be 0 or beyond single
    // precision. Cleared by the next key.
    bool step_refused = false;
    // Of the last plot; the read-outs show them while the lesson waits.
    float cr = 0;           // seconds
    float source_step = 1;  // s
};

// What start-up builds: the value lists, the unit texts and the blocks.
struct CrLesson {
    ResistorList resistors;
    CapacitorList capacitors;
    std::array<std::string, 5> frequency_units{"Hz", "kHz", "MHz", "GHz", "THz"};
    PixelBlock graticule;  // 401 x 28, captured at topic entry
    std::array<PixelBlock, 2> graticule_dot_rows;  // its rows 0 and 14, 401 x 1
    Highlight selection;
    CrLessonState state;
};

CrTopic topic_of(const CrLessonState& state);

// ---- The plot -----------------------------------------------------------------

// 10^(scale - 1), the time base's decade.
float time_base_decade(int scale);
// C x R in seconds on the time base of `state`'s scale, C and R taken from
// the lists at its indexes.
float time_constant(const CrLesson& lesson, const CrLessonState& state);

// Draws the graticule at (35,35) and captures it as the lesson's block
// (and its dot rows).
void make_graticule(Screen& s, CrLesson& lesson);
// The graticule block put at (35, 35 + 28j), j = 0..9, which wipes the plot:
// the same pixels, drawn as the area cleared, the block's left line and its
// two dot rows put back ten times (an eighth of the pixels to put).
void wipe_plot(Screen& s, const CrLesson& lesson);
// Wipes the plot with the graticule and draws the traces of the topic and
// waveform afresh; keeps the time constant and source step for the panel.
void plot_network(Screen& s, CrLesson& lesson);

// ---- The time constant panel --------------------------------------------------

void draw_panel(Screen& s, const CrLesson& lesson);
void refresh_readouts(Screen& s, CrLesson& lesson);
void show_selection(Screen& s, CrLesson& lesson);
// Up and Down move the selection (with wrap-around); any other extended key
// leaves it.
void move_selection(Screen& s, CrLesson& lesson, const KeyPress& key);
// "+", "-", "*", "/" on the selected row; false for any other key.
bool step_selected_value(Screen& s, CrLesson& lesson, const KeyPress& key);

}  // namespace vlab
