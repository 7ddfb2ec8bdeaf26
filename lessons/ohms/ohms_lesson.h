// VLABB001's own records: the tables and pixel blocks built once at start-up
// and shared by its topics, and the routines of each topic.
#pragma once

#include <array>
#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

// Highest index of ResistanceTable: nine decades of 24 values, then 10^9.
constexpr int ResistanceEntries = 217;

// The pixel blocks of the current and electron flow animations.
struct FlowBlocks {
    PixelBlock UpArrowBlock;
    PixelBlock RightArrowBlock;
    PixelBlock DownArrowBlock;
    PixelBlock LeftArrowBlock;
    PixelBlock ElectronBlock;
};

struct OhmsTables {
    // Entries 1..ResistanceEntries of the preferred resistances; [0] unused.
    std::array<float, ResistanceEntries + 1> ResistanceTable{};
    char unit_letter = 'R';      // the unit letter of resistance
    std::string root_text;       // the root sign
    std::string blanks;          // 78 blanks, cut to length to blank out fields
    FlowBlocks blocks;
};

// Fills ResistanceTable from the 24 preferred values of one decade.
void build_resistance_table(OhmsTables& tables);
// Draws, fills and captures the five animation blocks; the electron is
// removed from the screen again, the arrows are left for the caller's clear.
FlowBlocks make_flow_blocks(Screen& s);

// "C": arrow heads round the loop from + through the resistor to -.
void run_current_flow(Screen& s, const OhmsTables& tables);
// "E": a red dot round the loop the other way, from - to +.
void run_electron_flow(Screen& s, const OhmsTables& tables);

// Topic 1: the twelve relationships between V, I, R and P. Never returns;
// it ends through exit_to_main_menu.
[[noreturn]] void run_ohms_law(Screen& s, const OhmsTables& tables);
// Topic 2: eight waveform types, the period and frequency of the selected one.
[[noreturn]] void run_waveforms(Screen& s, const OhmsTables& tables);
// Topic 3: average, peak, peak-to-peak and RMS values of a sine wave.
[[noreturn]] void run_sine_values(Screen& s, const OhmsTables& tables);

}  // namespace vlab
