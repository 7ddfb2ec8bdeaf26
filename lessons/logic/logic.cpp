#include "logic.h"

#include <iterator>

#include "../../common/kit/lesson.h"
#include "converter.h"
#include "eight_bit.h"
#include "gate_screen.h"
#include "logic_lesson.h"
#include "number_tables.h"

namespace vlab {

namespace {

// Topics 1 to 4: gates, eight-bit logic, the converter, number tables.
constexpr TopicRoutine<LogicLesson> LogicTopics[] = {run_gate_screen, run_eight_bit_logic, run_converter, run_number_tables};

// The lesson's constant tables are compiled in and the number tables are read
// when their topic starts: nothing to build. The topics start in light cyan.
void prepare_logic_lesson(Screen& s, LogicLesson&) { set_colour(s, LightCyan); }

}  // namespace

int vlabc001_topic_count() { return static_cast<int>(std::size(LogicTopics)); }

void run_vlabc001(Screen& s) {
    LogicLesson lesson;
    run_lesson(s, lesson, {.build = prepare_logic_lesson}, HandOverTopics<LogicLesson>{LogicTopics});
}

}  // namespace vlab
