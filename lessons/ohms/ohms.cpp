#include "ohms.h"

#include <cmath>

#include "../../common/frame/frame.h"
#include "../../common/screen/cp437.h"
#include "ohms_lesson.h"

namespace vlab {

namespace {

// The 24 preferred values of one decade.
constexpr float PreferredDecade[24] = {1.0f, 1.1f, 1.2f, 1.3f, 1.5f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.7f, 3.0f,
                                       3.3f, 3.6f, 3.9f, 4.3f, 4.7f, 5.1f, 5.6f, 6.2f, 6.8f, 7.5f, 8.2f, 9.1f};

// Where the set-up notice of this lesson stands.
constexpr int NoticeRow = 8;
constexpr int NoticeColumn = 35;

}  // namespace

void build_resistance_table(OhmsTables& tables) {
    float decade = 1.0f;
    for (int g = 0; g <= 8; ++g) {
        for (int h = 1; h <= 24; ++h) {
            float value = PreferredDecade[h - 1] * decade;
            // 9.1 x 10^5 comes out a little above 910000 in single precision.
            if (std::floor(value) == 910000.0f) value = 910000.0f;
            tables.ResistanceTable[static_cast<std::size_t>(24 * g + h)] = value;
        }
        decade *= 10.0f;
    }
    tables.ResistanceTable[ResistanceEntries] = 1e9f;
}

void run_vlabb001(Screen& s) {
    start_lesson_screen(s);
    clear_screen(s);
    seed_random(s);

    OhmsTables tables;
    tables.unit_letter = 'R';
    tables.root_text = std::string(1, cp437::RootSign);
    tables.blanks = std::string(78, ' ');

    show_setup_notice(s, NoticeRow, NoticeColumn);
    build_resistance_table(tables);
    tables.blocks = make_flow_blocks(s);
    clear_screen(s);
    remove_setup_notice(s, NoticeRow, NoticeColumn);

    const int topic = take_topic_number(s);
    if (topic == 1) run_ohms_law(s, tables);
    exit_to_main_menu(s);
}

}  // namespace vlab
