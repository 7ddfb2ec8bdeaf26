// VLABA001's start-up tables: the colour code, the multiplier and tolerance
// bands, the resistance unit names, the preferred-value lists and the values
// the component topics start from. Built once while "SETTING UP" shows.
#pragma once

#include <array>
#include <string>

#include "../../common/screen/screen.h"
#include "../../common/valuelists/valuelists.h"

namespace vlab {

// Index 0 silver, 1 gold, 2..11 the digits 0..9 (index i is digit i - 2).
// Labels are exactly 9 characters: "0  BLACK ", "   SILVER", ...
struct ColourCodeEntry {
    Colour colour = Black;  // display colour index
    std::string label;
};
constexpr int ColourCodeEntries = 12;
constexpr int FirstDigitEntry = 2;
using ColourCodeTable = std::array<ColourCodeEntry, ColourCodeEntries>;

// Band 3 of a resistor: index k is drawn in the colour of colour-code entry k.
struct MultiplierEntry {
    std::string text;  // "0.01" .. "1000000"
    float multiplier = 0;  // the number the text spells
};
using MultiplierTable = std::array<MultiplierEntry, 9>;

// Band 4 of a resistor; index 4 ("NO BAND") has the body colour.
struct ToleranceEntry {
    Colour colour = Black;
    std::string text;  // "1%  BROWN" .. "20% NO BAND"
    float percent = 0;  // the number the text starts with
};
using ToleranceTable = std::array<ToleranceEntry, 5>;

// Index 1..4: "ohms   ", "kilohms", "Megohms", "Gigohms" (7 characters each).
using ResistanceUnitNames = std::array<std::string, 5>;

// List entries and settings the component topics start from at program start.
struct StartingValues {
    std::array<int, 3> circuit_resistor_indices{97, 97, 97};  // R1..R3, 10 kilohms
    int circuit_volts = 10;
    std::array<int, 3> circuit_capacitor_indices{37, 37, 37};  // C1..C3
    int charge_cap_index = 37;
    int charge_res_index = 145;  // 1 megohm
    int charge_volts = 10;
    int time_base = 10;  // 1 second per division
    bool discharging = false;
    int pot_row = 1;  // the angle row of the potentiometer panel
};

struct LessonTables {
    ColourCodeTable colour_codes;
    MultiplierTable multipliers;
    ToleranceTable tolerances;
    ResistanceUnitNames resistance_units;
    ResistorList resistors;
    CapacitorList capacitors;
    StartingValues start;
};

// Fills every table; stops the program (with a message) over a bad list file.
void build_lesson_tables(Screen& s, LessonTables& tables);

}  // namespace vlab
