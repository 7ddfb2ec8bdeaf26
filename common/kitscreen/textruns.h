// Key legends and labels in several colours on one line:
//
//   print_runs(s, 9, 56, {{"OR ", LightCyan}, {"<A>", Yellow}, {" FOR ANSWER", LightCyan}});
//
// Each run is printed where the one before ended, in its own colour; the last
// run's colour stays in force, as after print_at.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "../screen/screen.h"

namespace vlab {

struct TextRun {
    std::string_view text;
    ColourOrForeground colour = UseForeground;
};

void print_runs(Screen& s, int row, int column, std::initializer_list<TextRun> runs);
// The same from the text cursor.
void print_runs_inline(Screen& s, std::initializer_list<TextRun> runs);

// The fixed texts of a screen as a table: each at its place in its colour.
//
//   constexpr FixedText BenchTexts[] = {{9, 54, LightCyan, "4V"}, {23, 3, White, "M "}};
//   print_fixed_texts(s, BenchTexts);
struct FixedText {
    int row, column;
    Colour colour;
    const char* text;
};
void print_fixed_texts(Screen& s, std::span<const FixedText> texts);

}  // namespace vlab
