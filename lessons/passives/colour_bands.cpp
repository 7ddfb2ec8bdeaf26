// Topic 2 of VLABA001: a four-band resistor set with four sliders (or
// stepped through the preferred values), its value, tolerance spread and
// nearest E24 value, and a self-test of value-reading and slider-setting
// questions with a score.
#include <array>
#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kit/selftest.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/numtext/numtext.h"
#include "../../common/screen/cp437.h"
#include "../../common/valuelists/valuelists.h"
#include "circuit_parts.h"
#include "passives_lesson.h"

namespace vlab {

namespace {

// The E24 values of one decade in tenths; the value list's entries 1..24.
constexpr int E24Tenths[25] = {0,  10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                               33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int TenTenths = 100;  // entry 25, the next decade's 1.0

// Bands 1..4 (index 0 unused).
using Bands = std::array<int, 5>;
using BandColours = std::array<Colour, 5>;  // per band 1..4 (index 0 unused)
constexpr Bands StartBands{0, 3, 9, 5, 1};  // brown, violet, x1000, 2%: 17 kilohms
constexpr Bands LowestBand{0, 2, 2, 0, 0};
constexpr Bands HighestBand{0, 11, 11, 8, 4};
constexpr int MultiplierOfOne = 2;  // multiplier entry "1"

// The highest list entry three bands can show: 10 megohms.
constexpr int HighestBandEntry = 169;
constexpr int LowestQuestionEntry = 25;  // 10 ohms

enum SelfTestMode { Off = 0, ValueReading = 1, SliderSetting = 2, AnswerShown = 3 };

// The two kinds of question, numbered as the self-test record knows them.
enum QuestionKind { ValueQuestion = 0, SliderQuestion = 1 };
constexpr std::string_view QuestionKinds[] = {"value from bands", "sliders for value"};

// Where answers and replies stand: "IT'S NOT" and the typed line at column
// 67 reach column 75, so the whole field is cleared before each reply.
constexpr int ReplyRow = 11, ReplyColumn = 58, ReplyWidth = 18;
constexpr int TypedRow = 7, TypedColumn = 64, TypedFieldWidth = 11;  // "? " and 9 characters

struct BandScreen {
    Bands band = StartBands;
    Bands old_band = StartBands;
    BandColours arrow_colour{Black, White, LightGrey, LightGrey, LightGrey};
    BandColours erase_colour{Black, Black, Black, Black, Black};
    int selected_band = 1;
    int resistor_index = 0;
    int self_test = Off;
    SelfTest test{.kinds = QuestionKinds};
    int target_index = 0;
    int previous_number = 0;
    std::string value_text;  // the plain number text of r, for the answer check
};

// The value of the four bands, computed in exact decimals: ohms =
// digits x 10^exponent with digits 0..99.
struct BandValue {
    float ohms = 0;
    float r = 0;     // in the display unit
    int unit = 1;    // 1 ohms .. 4 gigohms
    int e = 0;       // unit exponent 0, 3, 6, 9
    int d = 0;       // decades of r above its normalised value
    int upper = 1;   // u: the first E24 position at or above the normalised value
    int nearest_tenths = 0;  // the nearest E24 value, in tenths
};

// The display unit of a value in ohms: divided by 1000 while it stays at or
// above 1000, to the gigohms at most.
void scale_to_unit(float ohms, float& r, int& unit, int& e) {
    r = ohms;
    unit = 1;
    e = 0;
    while (r >= 1000 && unit < 4) {
        r /= 1000;
        ++unit;
        e += 3;
    }
}

int digit_value(const Bands& band) { return 10 * (band[1] - 2) + band[2] - 2; }

BandValue value_of_bands(const Bands& band, const LessonTables& tables) {
    BandValue v;
    const int digits = digit_value(band);
    const int exponent = band[3] - MultiplierOfOne;  // -2..6
    v.ohms = static_cast<float>(digits) * tables.multipliers[static_cast<std::size_t>(band[3])].multiplier;
    scale_to_unit(v.ohms, v.r, v.unit, v.e);
    // The normalised value in hundredths, exactly: digits x 10^(exponent -
    // e - d + 2), with d the decades of r above 1..10.
    float n = v.r;
    while (n >= 10) {
        n /= 10;
        ++v.d;
    }
    const int shift = exponent - v.e - v.d + 2;
    int hundredths = digits;
    for (int i = 0; i < shift; ++i) hundredths *= 10;
    for (int i = 0; i > shift; --i) hundredths /= 10;  // only drops zeros: digits has two figures
    v.upper = 25;
    for (int k = 1; k <= 24; ++k)
        if (E24Tenths[k] * 10 >= hundredths) {
            v.upper = k;
            break;
        }
    const int lower_tenths = E24Tenths[v.upper - 1];
    const int upper_tenths = v.upper == 25 ? TenTenths : E24Tenths[v.upper];
    // Distances in tenths of the normalised value, rounded; ties go lower.
    const int lower_distance = nearest_whole(static_cast<float>(hundredths - lower_tenths * 10) / 10);
    const int upper_distance = nearest_whole(static_cast<float>(upper_tenths * 10 - hundredths) / 10);
    v.nearest_tenths = lower_distance <= upper_distance ? lower_tenths : upper_tenths;
    return v;
}

std::string mark_of(int i) { return std::string(1, i == 4 ? cp437::RightTriangle : cp437::LeftTriangle); }

void print_mark(Screen& s, int i, int position, Colour colour) {
    if (i == 4)
        print_at(s, 12 + position, 39, mark_of(i), colour);
    else
        print_at(s, 5 + position, 30 + 2 * i, mark_of(i), colour);
}

void draw_resistor_bands(Screen& s, const BandScreen& b, const LessonTables& tables) {
    for (int i = 1; i <= 3; ++i) {
        const int x = 252 + 16 * (i - 1);
        fill_box(s, x, 245, x + 7, 259, tables.colour_codes[static_cast<std::size_t>(b.band[i])].colour);
    }
    fill_box(s, 300, 245, 307, 259, tables.tolerances[static_cast<std::size_t>(b.band[4])].colour);
}

void draw_fixed_screen(Screen& s, const LessonTables& tables) {
    print_at(s, 3, 7, "MULTIPLIER", Yellow);
    print_at(s, 4, 8, "(BAND 3)  VAL");
    draw_box(s, 223, 55, 239, 225, White);
    for (std::size_t k = 0; k < tables.multipliers.size(); ++k)
        print_at(s, 5 + static_cast<int>(k), 9, tables.multipliers[k].text, LightCyan);
    for (int i = 0; i < ColourCodeEntries; ++i) {
        fill_box(s, 224, 56 + 14 * i, 238, 70 + 14 * i, tables.colour_codes[static_cast<std::size_t>(i)].colour);
        print_at(s, 5 + i, 19, tables.colour_codes[static_cast<std::size_t>(i)].label, LightCyan);
    }
    draw_box(s, 236, 244, 356, 260, White);
    flood_fill(s, 237, 245, DarkGrey, White);
    draw_line(s, 212, 253, 236, 253, White);
    draw_line(s, 356, 253, 380, 253, White);
    print_at(s, 11, 44, "TOLERANCE", Yellow);
    draw_box(s, 319, 153, 335, 225, White);
    for (int i = 0; i < 5; ++i) {
        fill_box(s, 320, 154 + 14 * i, 334, 168 + 14 * i, tables.tolerances[static_cast<std::size_t>(i)].colour);
        print_at(s, 12 + i, 44, tables.tolerances[static_cast<std::size_t>(i)].text, LightCyan);
    }
    fill_box(s, 320, 210, 334, 224, Black);  // "NO BAND" shows empty
}

// The topic's screen as on entry, with the self-test off.
void restart(Screen& s, BandScreen& b, const LessonTables& tables) {
    clear_work_area(s);
    b.self_test = Off;
    b.test = SelfTest{.kinds = QuestionKinds};
    set_colour(s, LightCyan, Black);
    print_at(s, 3, 24, "RESISTOR VALUES & COLOUR BANDS");
    draw_box(s, 176, 26, 432, 44, White);
    draw_box(s, 30, 15, 608, 335, White);
    flood_fill(s, 7, 7, Blue, White);
    print_at(s, 21, 7, "SLIDER CONTROLS: UP, DOWN, LEFT, RIGHT.   ", LightCyan);
    print_inline(s, "VALUE CONTROLS : + - * /");
    print_at(s, 22, 10, "CAUTION - NOT ALL RESISTOR VALUES SHOWABLE ARE MANUFACTURED", Yellow);
    print_at(s, 23, 20, "EXIT TO MENU: M   SELF-TEST ON/OFF: S", LightCyan);
    b.arrow_colour = {Black, White, LightGrey, LightGrey, LightGrey};
    b.selected_band = 1;
    b.band = StartBands;
    b.old_band = b.band;
    draw_fixed_screen(s, tables);
}

// Sets the bands to show list entry resistor_index (held at 10 megohms).
void bands_from_list(BandScreen& b, const LessonTables& tables) {
    if (b.resistor_index > HighestBandEntry) b.resistor_index = HighestBandEntry;
    b.erase_colour = {Black, Black, Black, Black, Black};
    b.old_band = b.band;
    float v = tables.resistors.entries[static_cast<std::size_t>(b.resistor_index)].value;
    int decades = 0;
    for (int i = 0; i <= 9; ++i) {
        decades = i;
        if (v < 10) break;
        v /= 10;
    }
    b.band[3] = decades + 1;
    const std::string digits = number_text(v * 10);
    b.band[1] = digits[1] - '0' + 2;
    b.band[2] = digits[2] - '0' + 2;
    for (int i = 1; i <= 3; ++i)
        if (b.band[i] < LowestBand[i] || b.band[i] > HighestBand[i]) b.band[i] = LowestBand[i];
}

void erase_old_marks(Screen& s, const BandScreen& b) {
    for (int i = 1; i <= 4; ++i) print_mark(s, i, b.old_band[i], b.erase_colour[i]);
}

void draw_new_marks(Screen& s, const BandScreen& b) {
    for (int i = 1; i <= 4; ++i) print_mark(s, i, b.band[i], b.arrow_colour[i]);
    set_colour(s, LightGrey);
}

void show_result_line(Screen& s, int row, const char* label, const std::string& number, const std::string& unit) {
    print_runs(s, row, 39, {{label, LightCyan}, {number, Yellow}, {unit, LightCyan}});
}

void show_results(Screen& s, const BandValue& v, float c, const LessonTables& tables) {
    const std::string& unit = tables.resistance_units[static_cast<std::size_t>(v.unit)];
    show_result_line(s, 5, "RESISTANCE VALUE  =", number_field(v.r, 7), unit);
    show_result_line(s, 6, "RESISTANCE MIN    =", number_field(v.r - c, 7), unit);
    show_result_line(s, 7, "RESISTANCE MAX    =", number_field(v.r + c, 7), unit);
    show_result_line(s, 8, "TOLERANCE SPREAD  =", number_field(2 * c, 7), unit);
    float nearest = static_cast<float>(v.nearest_tenths) * power_of_ten(v.d) / 10;
    int nearest_unit = v.unit;
    if (nearest >= 1000) {
        nearest /= 1000;
        ++nearest_unit;
    }
    show_result_line(s, 9, "NEAREST E24 VALUE =", number_field(nearest, 7),
                     tables.resistance_units[static_cast<std::size_t>(nearest_unit)]);
}

void clear_reply(Screen& s) { print_at(s, ReplyRow, ReplyColumn, std::string(ReplyWidth, ' ')); }

float entry_value(const LessonTables& tables, int index) {
    return tables.resistors.entries[static_cast<std::size_t>(index)].value;
}

// The value text of a slider-setting question or of the sliders' setting:
// the number, a blank and the unit name, in 12 characters.
std::string value_with_unit(float ohms, const LessonTables& tables) {
    float r = 0;
    int unit = 1, e = 0;
    scale_to_unit(ohms, r, unit, e);
    return fit_left(number_text_within(r, 7) + " " + tables.resistance_units[static_cast<std::size_t>(unit)], 12);
}

enum class After { NextPass, Restart, EndOfQuestion };

// Types answers until one is right, or the answer is asked for.
After ask_value_reading(Screen& s, BandScreen& b, const LessonTables& tables) {
    print_at(s, 6, 44, "WHAT RESISTOR VALUE IS SHOWN?", Yellow);
    print_at(s, 7, 44, "ENTER VALUE IN OHMS          ", LightCyan);
    print_runs(s, 8, 44,
               {{"or ", LightCyan}, {"<A>", Yellow}, {" or ", LightCyan}, {"<ENTER>", Yellow},
                {" FOR ANSWER    ", LightCyan}});
    question_asked(b.test);
    print_at(s, 9, 44, std::string(17, ' '));
    clear_reply(s);
    const float ohms = entry_value(tables, b.target_index);
    const std::string expected = bare_number_text(ohms);
    // The line is taken exactly as typed, and an empty one asks for the answer.
    constexpr AnswerReading AsTyped{
        .blank_colour = White, .again_when_empty = false, .drop_leading_blanks = false, .upper_case = false};
    for (;;) {
        const std::string line = read_answer(s, TypedRow, TypedColumn, TypedFieldWidth, AsTyped);
        set_colour(s, LightCyan);
        if (line == "a" || line.empty()) {
            clear_reply(s);
            print_at(s, ReplyRow, ReplyColumn, "ANSWER =" + number_text(ohms));
            question_answered(s, b.test, {ValueQuestion, line, Outcome::Shown});
            return After::EndOfQuestion;
        }
        if (line == "m" || line == "s") {
            question_answered(s, b.test, {ValueQuestion, "", Outcome::Skipped});
            if (line == "m") exit_to_main_menu(s);
            return After::Restart;
        }
        if (line == expected) {
            clear_reply(s);
            print_at(s, ReplyRow, ReplyColumn, "YES IT'S " + line, Yellow);
            question_answered(s, b.test, {ValueQuestion, line, Outcome::Right});
            return After::EndOfQuestion;
        }
        question_answered(s, b.test, {ValueQuestion, line, Outcome::Wrong});
        clear_reply(s);
        print_at(s, ReplyRow, ReplyColumn, "IT'S NOT         ", LightGreen);
        print_at(s, ReplyRow, 67, line);
        show_try_again(s, 16, 58);
    }
}

// A question's number: never the one before, never below 10 ohms.
int draw_question_entry(Screen& s, BandScreen& b) {
    int a = 0;
    do {
        a = random_whole(s, 169, 0);
    } while (a == b.previous_number || a < LowestQuestionEntry);
    b.previous_number = a;
    return a;
}

void reset_selection(BandScreen& b) {
    b.arrow_colour = {Black, White, LightGrey, LightGrey, LightGrey};
    b.selected_band = 1;
}

void open_question(Screen& s, BandScreen& b, const LessonTables& tables) {
    const int a = draw_question_entry(s, b);
    if ((b.test.score.asked & 4) == 0) {
        b.self_test = ValueReading;
        reset_selection(b);
        b.resistor_index = a;
        b.target_index = a;
        bands_from_list(b, tables);
        return;
    }
    b.self_test = SliderSetting;
    b.target_index = nearest_whole(static_cast<float>(a) / 2);
    print_at(s, 6, 44, "SET THE SLIDERS FOR A        ", LightGreen);
    print_at(s, 7, 44, "RESISTOR VALUE OF" + value_with_unit(entry_value(tables, b.target_index), tables));
    print_at(s, 8, 44, "PRESS <ENTER> WHEN READY    ", LightCyan);
    print_at(s, 9, 44, "OR <A> FOR ANSWER    ");
    question_asked(b.test);
    reset_selection(b);
    clear_reply(s);
}

void switch_self_test_on(Screen& s, BandScreen& b, const LessonTables& tables) {
    b.self_test = ValueReading;
    set_colour(s, LightCyan);
    fill_box(s, 48, 28, 160, 238, Black);   // the multiplier column
    fill_box(s, 304, 56, 568, 140, Black);  // the results
    open_question(s, b, tables);
}

// The score and "ANOTHER Y/N?": Restart, or NextPass after a new question.
After end_of_question(Screen& s, BandScreen& b, const LessonTables& tables) {
    show_score(s, b.test.score, 13, 58, LightCyan);
    const Reply reply = ask_another(s, 16, 58);
    set_colour(s, LightCyan);
    if (reply == Reply::No || reply == Reply::SelfTestOff) return After::Restart;
    if (reply == Reply::Menu) exit_to_main_menu(s);
    print_at(s, 12, 58, std::string(12, ' '));
    print_at(s, 16, 58, std::string(15, ' '));
    b.previous_number = b.target_index;
    open_question(s, b, tables);
    return After::NextPass;
}

void check_sliders(Screen& s, BandScreen& b, const BandValue& v, const LessonTables& tables, After& after) {
    const std::string set_text = fit_left(b.value_text + " " + tables.resistance_units[static_cast<std::size_t>(v.unit)], 12);
    if (number_text(v.ohms) != number_text(entry_value(tables, b.target_index))) {
        question_answered(s, b.test, {SliderQuestion, set_text, Outcome::Wrong});
        print_at(s, 11, 58, "NO, THAT'S ", LightGreen);
        print_at(s, 12, 57, set_text);
        show_try_again(s, 16, 58);
        set_colour(s, LightCyan);
        return;
    }
    print_at(s, 11, 58, "CORRECT!    ", Yellow);
    print_at(s, 12, 57, std::string(12, ' '));
    question_answered(s, b.test, {SliderQuestion, set_text, Outcome::Right});
    after = After::EndOfQuestion;
}

void show_answer_bands(Screen& s, BandScreen& b, const LessonTables& tables) {
    question_answered(s, b.test, {SliderQuestion, "A", Outcome::Shown});
    print_at(s, 11, 58, "THE ANSWER'S", Yellow);
    print_at(s, 12, 58, "SHOWN NOW   ");
    print_at(s, 16, 58, std::string(9, ' '));
    b.self_test = AnswerShown;
    b.resistor_index = b.target_index;
    bands_from_list(b, tables);
}

// Right and Left pick a slider, Down and Up move it within its range.
void move_slider(BandScreen& b, const KeyPress& key) {
    if (key == KeyRight && b.selected_band < 4) ++b.selected_band;
    if (key == KeyLeft && b.selected_band > 1) --b.selected_band;
    for (int i = 1; i <= 4; ++i) {
        b.arrow_colour[i] = i == b.selected_band ? White : LightGrey;
        b.erase_colour[i] = i == b.selected_band ? Black : LightGrey;
    }
    b.old_band = b.band;
    int& band = b.band[b.selected_band];
    if (key == KeyDown) ++band;
    if (key == KeyUp) --band;
    if (band < LowestBand[b.selected_band]) band = LowestBand[b.selected_band];
    if (band > HighestBand[b.selected_band]) band = HighestBand[b.selected_band];
}

// One key after a pass: what the topic does next.
After handle_key(Screen& s, BandScreen& b, const BandValue& v, const LessonTables& tables) {
    const KeyPress key = wait_key(s);
    if (key.is_extended()) {
        move_slider(b, key);
        return After::NextPass;
    }
    After after = After::NextPass;
    switch (key.upper()) {
    case '+':
    case '-':
    case '*':
    case '/':
        b.resistor_index = step_list_index(b.resistor_index, key, ListKind::Resistor);
        bands_from_list(b, tables);
        break;
    case 'S':
        if (b.self_test != Off) {
            question_answered(s, b.test, {SliderQuestion, "", Outcome::Skipped});
            return After::Restart;
        }
        switch_self_test_on(s, b, tables);
        break;
    case 'M':
        question_answered(s, b.test, {SliderQuestion, "", Outcome::Skipped});
        exit_to_main_menu(s);
    case 'A':
        if (b.self_test == SliderSetting) show_answer_bands(s, b, tables);
        break;
    default:
        if (key == KeyEnter && b.self_test == SliderSetting) check_sliders(s, b, v, tables, after);
        break;
    }
    return after;
}

// One pass of the topic loop: the bands and marks, the value, and then the
// question, the results or the key.
After run_pass(Screen& s, BandScreen& b, const LessonTables& tables) {
    erase_old_marks(s, b);
    draw_resistor_bands(s, b, tables);
    draw_new_marks(s, b);
    const BandValue v = value_of_bands(b.band, tables);
    const float c = tables.tolerances[static_cast<std::size_t>(b.band[4])].percent * v.r / 100;
    b.resistor_index = (v.e + v.d) * 24 + v.upper;
    if (b.self_test == ValueReading) return ask_value_reading(s, b, tables);
    if (b.self_test == AnswerShown) {
        b.self_test = ValueReading;
        return After::EndOfQuestion;
    }
    b.value_text = number_text_within(v.r, 7);
    if (b.self_test == Off) show_results(s, v, c, tables);
    return handle_key(s, b, v, tables);
}

}  // namespace

void run_colour_bands(Screen& s, const LessonTables& tables) {
    BandScreen b;
    restart(s, b, tables);
    for (;;) {
        After after = run_pass(s, b, tables);
        if (after == After::EndOfQuestion) after = end_of_question(s, b, tables);
        if (after == After::Restart) restart(s, b, tables);
    }
}

}  // namespace vlab
