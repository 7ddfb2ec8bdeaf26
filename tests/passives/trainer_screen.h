// Reading the colour-code trainer back from the screen, for the tests.
#pragma once

#include <array>
#include <string>

#include "tests/support/course_run.h"

namespace vlab::test {

struct DigitColour {
    const char* word;
    Colour colour;
};
// The resistor colour code, digit by digit.
inline constexpr DigitColour DigitColours[10] = {
    {"BLACK", Black}, {"BROWN", Brown},    {"RED", Red},          {"ORANGE", LightRed}, {"YELLOW", Yellow},
    {"GREEN", Green}, {"BLUE", LightBlue}, {"VIOLET", LightMagenta}, {"GREY", LightGrey}, {"WHITE", White},
};

inline std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// The digit a colour word stands for, or -1.
inline int digit_of_word(const std::string& word) {
    for (int d = 0; d < 10; ++d)
        if (word == DigitColours[d].word) return d;
    return -1;
}

// The word padded to the longest colour word.
inline std::string padded_word(int digit) {
    std::string word = DigitColours[digit].word;
    word.resize(6, ' ');
    return word;
}


// The middle of the swatch beside text row 7 + p.
inline Colour swatch_colour(const Screen& s, int p) { return *pixel_at(s, 351, 91 + 14 * p); }

inline bool is_slider_question(const Screen& s) { return text_at(s, 7, 56, 15) == "WHAT COLOUR IS "; }
inline bool is_digit_question(const Screen& s) { return text_at(s, 7, 56, 18) == "WHAT COLOUR VALUE?"; }

struct SliderQuestion {
    int asked = -1;              // the digit named in the question
    std::array<int, 10> list{};  // the digit of each list row, from row 7
    int asked_row_index = -1;    // list position of the asked digit
};

inline SliderQuestion read_slider_question(const Screen& s) {
    SliderQuestion q;
    q.asked = text_at(s, 7, 71, 1)[0] - '0';
    for (int p = 0; p < 10; ++p) {
        q.list[static_cast<std::size_t>(p)] = digit_of_word(trimmed(text_at(s, 7 + p, 34, 8)));
        if (q.list[static_cast<std::size_t>(p)] == q.asked) q.asked_row_index = p;
    }
    return q;
}

// The digit of the colour a digit question shows.
inline int read_digit_question(const Screen& s) { return digit_of_word(trimmed(text_at(s, 7, 36, 6))); }

// The row of column 48 that shows the slider mark (character 17), 0 for none;
// -1 when it shows more than one.
inline int slider_mark_row(const Screen& s) {
    int found = 0;
    for (int row = 6; row <= 16; ++row)
        if (read_cell(s, row, 48) == 17) found = found == 0 ? row : -1;
    return found;
}


}  // namespace vlab::test
