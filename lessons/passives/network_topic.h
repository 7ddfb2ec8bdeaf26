// The key loop of the two network topics (resistors, and capacitors, in
// series and parallel), which work alike: three values and the rows that
// select them, "+", "-", "*" and "/" on the selected row, "M" to the main
// menu, and the self-test that "S" switches: the totals are hidden (drawn
// black on black), a question opens in a blue box over the formulas, "A"
// shows the answer for the values set and asks "ANOTHER Y/N?", and "N"
// enters the topic again with the values kept.
//
// Each topic gives its tables, its drawing, its formulas and its question
// kinds; the loop does the rest.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "../../common/kitscreen/highlight.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/screen/screen.h"

namespace vlab {

// One kind of question: the quantities the student sets (after the last
// of the question texts), then the verb in light cyan and the task in white.
struct NetworkQuestionKind {
    const char* quantities;
    const char* verb;
    const char* task;
};

// Rows from first to last.
struct RowSpan {
    int first, last;
};
// A text's row and column.
struct TextPlace {
    int row, column;
};

// Where a topic's self-test prints. Rows are blanked with 70 blanks from
// column 10; "WHEN YOU ARE READY, PRESS <A> FOR OUR ANSWER", "ANSWER =" and
// "ANOTHER Y/N?" start at column 14.
struct NetworkQuestions {
    std::span<const std::string_view> kind_texts;  // the self-test record's names of the kinds
    std::span<const NetworkQuestionKind> kinds;    // kinds 1, 2, ... from index 0
    PixelArea box;                                 // the box over the formulas, filled blue
    int ready_row;                                 // "WHEN YOU ARE READY, ..."
    RowSpan blanked;                               // blanked for every question
    std::span<const FixedText> texts;              // what every question shows, in this order
    TextPlace task;                                // the kind's verb and task
    RowSpan answer_blanked;                        // blanked for the answer
    int answer_row;                                // "ANSWER =", and "ANOTHER Y/N?" two rows below
};

// A topic's fixed parts.
struct NetworkLayout {
    int row_count;                   // the rows Up and Down go through, wrapping round
    PixelArea (*row_area)(int row);  // where the highlight of a row shows
    // On entry, on the cleared work area: the circuits and the fixed texts.
    void (*draw_screen)(Screen& s);
    // The formulas and the row labels, on entry and with the self-test
    // switched off; the highlight is taken off meanwhile and put back whole.
    void (*show_formulas)(Screen& s);
    NetworkQuestions questions;
};

// What a topic does with its values, which it keeps itself: the hooks see
// them through what they capture.
struct NetworkValues {
    // The totals of the values set, in `colour` (black with the self-test on).
    std::function<void(Screen&, Colour colour)> show_results;
    // The values' read-outs, printed again before every key.
    std::function<void(Screen&)> show_inputs;
    // "+", "-", "*" or "/" on the selected row.
    std::function<void(int row, const KeyPress& key)> step;
    // The answer to a kind of question (from 1) for the values set.
    std::function<std::string(int kind)> answer_text;
};

// Enters the topic and runs it until "M" starts the main menu.
[[noreturn]] void run_network_topic(Screen& s, const NetworkLayout& layout, const NetworkValues& values);

}  // namespace vlab
