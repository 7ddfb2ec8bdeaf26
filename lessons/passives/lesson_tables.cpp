/*
 * Turns constant colours and texts into the lookup tables that the lesson's topics read.
 * build_lesson_tables fills them one after another and loads the value lists last. Multipliers and
 * tolerance percentages are derived by text_value from the printed texts, so a number and its text
 * cannot be edited apart.
 */
#include "lesson_tables.h"

#include "../../common/numtext/numtext.h"

namespace vlab {

namespace {

constexpr Colour ColourCodeColours[ColourCodeEntries] = {
    LightGrey, Yellow, Black, Brown, Red, LightRed, Yellow, Green, LightBlue, LightMagenta, LightGrey, White};
constexpr const char* ColourCodeNames[ColourCodeEntries] = {
    "   SILVER", "   GOLD",    "0  BLACK", "1  BROWN", "2  RED",  "3  ORANGE",
    "4  YELLOW", "5  GREEN",   "6  BLUE",  "7  VIOLET", "8  GREY", "9  WHITE",
};
// The longest labels, such as "3  ORANGE", have 9 characters; fit_left brings "0  BLACK", with 8,
// to the same width.
constexpr int ColourCodeLabelWidth = 9;

constexpr const char* MultiplierTexts[] = {"0.01", "0.1", "1", "10", "100", "1000", "10000", "100000", "1000000"};

struct ToleranceBand {
    Colour colour;
    const char* text;
};
constexpr ToleranceBand ToleranceBands[] = {
    {Brown, "1%  BROWN"}, {Red, "2%  RED"}, {Yellow, "5%  GOLD"}, {LightGrey, "10% SILVER"}, {DarkGrey, "20% NO BAND"},
};

void build_colour_code_table(ColourCodeTable& table) {
    for (int i = 0; i < ColourCodeEntries; ++i)
        table[i] = {ColourCodeColours[i], fit_left(ColourCodeNames[i], ColourCodeLabelWidth)};
}

void build_multiplier_table(MultiplierTable& table) {
    // The table's size, 9, bounds the loop, so MultiplierTexts needs at least that many texts or
    // the read runs past its end.
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = {MultiplierTexts[k], text_value(MultiplierTexts[k])};
}

void build_tolerance_table(ToleranceTable& table) {
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = {ToleranceBands[k].colour, ToleranceBands[k].text, text_value(ToleranceBands[k].text)};
}

}  // namespace

void build_lesson_tables(Screen& s, LessonTables& tables) {
    build_colour_code_table(tables.colour_codes);
    build_multiplier_table(tables.multipliers);
    build_tolerance_table(tables.tolerances);
    tables.resistance_units = {"", "ohms   ", "kilohms", "Megohms", "Gigohms"};
    load_value_lists_or_stop(s, tables.resistors, LabelForm::Full, &tables.capacitors, LabelForm::Full);
}

}  // namespace vlab
