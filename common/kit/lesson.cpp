#include "lesson.h"

#include <algorithm>
#include <string>

namespace vlab {

void begin_lesson(Screen& s, bool seed_from_clock) {
    start_lesson_screen(s);
    if (seed_from_clock) seed_random(s);
}

std::string_view selected_title(const TopicMenu& menu) {
    if (menu.sel < 0 || menu.sel >= static_cast<int>(menu.items.size())) return {};
    std::string_view title = menu.items[static_cast<std::size_t>(menu.sel)];
    title = title.substr(0, static_cast<std::size_t>(std::max(menu.title_width, 0)));
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return title;
}

void show_topic_not_ready(Screen& s, std::string_view title) {
    clear_work_area(s);
    const int colour = s.foreground;
    print_at(s, 10, 10, std::string(title), Yellow);
    print_at(s, 12, 10, "THIS TOPIC IS NOT IN THIS VERSION OF THE LESSON YET.", White);
    print_at(s, 15, 10, "PRESS ANY KEY TO GO BACK TO THE MENU.", LightCyan);
    set_colour(s, colour);
    const float start = seconds_since_midnight(s);
    while (s.backend) {
        if (!poll_key(s).empty()) break;
        const float now = seconds_since_midnight(s);
        if (now - start > 10 || now < start) break;
    }
}

}  // namespace vlab
