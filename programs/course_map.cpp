#include "registry.h"

// The table of every topic that vlab_add_topic put in the course map.
#include "course_map_table.inc"

namespace vlab {

std::span<const CourseTopic> course_topics() { return Topics; }

const CourseTopic* find_topic(std::string_view program, std::string_view name) {
    for (const auto& topic : Topics)
        if (program == topic.program && name == topic.name) return &topic;
    return nullptr;
}

}  // namespace vlab
