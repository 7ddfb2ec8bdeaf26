/*
 * Lights the segments of a large digit for each key pressed and prints their turn-on bits under
 * the letters A to G. run_segment_principle draws the fixed texts once, shows an 8, then repaints
 * for each key until Enter or an empty key ends the topic. show_key looks the pattern up in the
 * caller's table and rewrites the bits, segments, key field and message, so nothing has to be
 * remembered between keys.
 */
#include "segment_principle.h"

#include <string>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"
#include "../../common/screen/cp437.h"

namespace vlab {

namespace {

constexpr int BitRow = 22;
constexpr int MessageRow = 23;
constexpr int MessageColumn = 22;
constexpr const char* NotFeasibleText = " NOT FEASIBLE WITH 7-SEGMENT DISPLAY";

void draw_principle_screen(Screen& s) {
    clear_work_area(s);
    print_at(s, 2, 23, "7-SEGMENT DISPLAY - BASIC PRINCIPLE", Yellow);
    print_runs(s, 4, 12, {{"MENU - PRESS <ENTER> ", Yellow}, {"(ALL OTHER KEYS ARE FOR THE DISPLAY)", LightCyan}});
    print_at(s, 21, 34, "A B C D E F G", LightGreen);
}

// The two cells after "TURN-ON LOGIC FOR ": the character and a blank, so
// nothing of an earlier key stays. An extended key is no character: the
// cursor keys show their arrow, the others nothing.
std::string key_field(const KeyPress& key) {
    if (!key.is_extended()) return std::string(1, shown_character(key.character())) + " ";
    if (key == KeyUp) return std::string(1, cp437::UpArrow) + " ";
    if (key == KeyDown) return std::string(1, cp437::DownArrow) + " ";
    if (key == KeyLeft) return std::string(1, cp437::LeftArrow) + " ";
    if (key == KeyRight) return std::string(1, cp437::RightArrow) + " ";
    return "  ";
}

void show_key(Screen& s, const SegmentTable& table, const KeyPress& key) {
    static const std::string NoPattern;
    // Both arms are lasting strings, so the reference binds without a copy. An extended key gets
    // the empty pattern, which turns every segment off.
    const std::string& pattern =
        key.is_extended() ? NoPattern : segment_pattern(table, shown_character(key.character()));
    for (int i = 0; i < SegmentCount; ++i) {
        const bool on = segment_on(pattern, i);
        print_at(s, BitRow, 2 * i + 34, on ? "1" : "0", Yellow);
        // An off segment is painted Black, box and letter, to remove what the previous key lit.
        draw_large_segment(s, i, on ? Yellow : Black, on ? LightGreen : Black);
    }
    print_runs(s, 20, 31, {{"TURN-ON LOGIC FOR ", LightCyan}, {key_field(key), White}});
    if (pattern_feasible(pattern)) {
        print_at(s, MessageRow, MessageColumn, std::string(38, ' '));
    } else {
        print_at(s, MessageRow, MessageColumn, NotFeasibleText, Yellow);
        // The bits were printed in the loop above; columns 32 to 47 cover all seven of them at 34
        // to 46.
        print_at(s, BitRow, 32, std::string(16, ' '));
    }
}

}  // namespace

void run_segment_principle(Screen& s, const SegmentTable& table) {
    draw_principle_screen(s);
    show_key(s, table, KeyPress::of_character('8'));
    for (;;) {
        const KeyPress key = wait_key(s);
        if (key.empty() || key == KeyEnter) return;
        show_key(s, table, key);
    }
}

}  // namespace vlab
