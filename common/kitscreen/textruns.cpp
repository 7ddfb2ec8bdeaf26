/*
 * Prints coloured texts, either as runs following one another from the text cursor or as a table
 * of separately placed ones.
 */
#include "textruns.h"

namespace vlab {

void print_runs(Screen& s, int row, int column, std::initializer_list<TextRun> runs) {
    move_text_cursor(s, row, column);
    print_runs_inline(s, runs);
}

void print_runs_inline(Screen& s, std::initializer_list<TextRun> runs) {
    for (const TextRun& run : runs) {
        // A run without a colour keeps the one in force, often the previous run's.
        if (run.colour) set_colour(s, *run.colour);
        print_inline(s, run.text);
    }
}

void print_fixed_texts(Screen& s, std::span<const FixedText> texts) {
    for (const FixedText& t : texts) print_at(s, t.row, t.column, t.text, t.colour);
}

}  // namespace vlab
