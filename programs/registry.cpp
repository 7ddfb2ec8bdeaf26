#include "registry.h"

// The tables of every program that vlab_add_program registered and every
// topic that vlab_add_topic put in the course map.
#include "registry_table.inc"

namespace vlab {

std::span<const ProgramInfo> course_programs() { return Programs; }

const ProgramInfo* find_program(std::string_view name) {
    for (const auto& program : Programs)
        if (name == program.name) return &program;
    return nullptr;
}

std::span<const CourseTopic> course_topics() { return Topics; }

const CourseTopic* find_topic(std::string_view program, std::string_view name) {
    for (const auto& topic : Topics)
        if (program == topic.program && name == topic.name) return &topic;
    return nullptr;
}

}  // namespace vlab
