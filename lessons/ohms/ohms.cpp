#include "ohms.h"

#include <iterator>

#include "../../common/kit/lesson.h"
#include "../../common/screen/cp437.h"
#include "../../common/valuelists/preferred.h"
#include "ohms_lesson.h"

namespace vlab {

namespace {

void ohms_law_topic(Screen& s, OhmsTables& tables) { run_ohms_law(s, tables); }
void waveforms_topic(Screen& s, OhmsTables& tables) { run_waveforms(s, tables); }
void sine_values_topic(Screen& s, OhmsTables& tables) { run_sine_values(s, tables); }

// Topics 1 to 3: Ohm's law, frequency and waveforms, sine-wave values.
constexpr TopicRoutine<OhmsTables> OhmsTopics[] = {ohms_law_topic, waveforms_topic, sine_values_topic};

// The unit texts, the resistance table and the flow blocks, whose drawings
// the screen's clearing removes.
void build_ohms_tables(Screen& s, OhmsTables& tables) {
    tables.unit_letter = 'R';
    tables.root_text = std::string(1, cp437::RootSign);
    tables.blanks = std::string(78, ' ');
    build_resistance_table(tables);
    tables.blocks = make_flow_blocks(s);
    clear_screen(s);
}

}  // namespace

void build_resistance_table(OhmsTables& tables) {
    // One rounding per entry, so each holds the nearest single-precision
    // value of its resistance (910 and 910000 exactly, not 910.0001).
    float decade = 1.0f;  // 10^(g-1), exact in single precision
    for (int g = 0; g <= 8; ++g) {
        for (int h = 1; h <= 24; ++h) {
            const float tenths = static_cast<float>(E24Tenths[h - 1]);
            tables.ResistanceTable[static_cast<std::size_t>(24 * g + h)] = g == 0 ? tenths / 10.0f : tenths * decade;
        }
        if (g > 0) decade *= 10.0f;
    }
    tables.ResistanceTable[ResistanceEntries] = 1e9f;
}

int vlabb001_topic_count() { return static_cast<int>(std::size(OhmsTopics)); }

void run_vlabb001(Screen& s) {
    OhmsTables tables;
    // The notice stands higher than in the other lessons, and the topics draw
    // their whole screen: no frame.
    run_lesson(s, tables, {.notice = {8, 35}, .build = build_ohms_tables, .draw_frame = false},
               HandOverTopics<OhmsTables>{OhmsTopics});
}

}  // namespace vlab
