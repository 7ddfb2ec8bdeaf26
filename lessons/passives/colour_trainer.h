// Topic 1 of VLABA001: the chart of the ten digit colours and its self-test
// (digit questions answered with a digit key, slider questions answered by
// moving a slider over a shuffled colour list), with a score.
#pragma once

#include <array>

#include "../../common/screen/screen.h"
#include "../../common/kit/selftest.h"
#include "lesson_tables.h"

namespace vlab {

// Kept for the whole run: the cycle of question kinds, the previous question's
// number, the last shuffled digit and the slider carry over from one series
// of questions to the next; the self-test record, with its score, restarts
// with each series.
struct TrainerState {
    bool self_test = false;
    int question_cycle = 0;    // 0..7; 4..7 ask digit questions
    SelfTest test;             // of the current series
    int previous_number = 0;   // digit entry u (2..11) or asked list position a (0..9)
    int last_pick = 0;         // digit last placed in a shuffled list
    int previous_digit = -1;   // the digit the previous question asked about, of either kind
    std::array<bool, 10> used{};
    std::array<int, 10> order{};  // order[p]: the digit at list position p
    int slider = 0;            // -1..9, the list position the slider points at
};

// Runs the topic until "M" starts the main menu.
[[noreturn]] void run_colour_code_trainer(Screen& s, const ColourCodeTable& colours, TrainerState& trainer);

}  // namespace vlab
