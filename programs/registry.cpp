#include "registry.h"

// The table of every program that vlab_add_program registered (the course
// map's topics are in course_map.cpp).
#include "registry_table.inc"

namespace vlab {

std::span<const ProgramInfo> course_programs() { return Programs; }

const ProgramInfo* find_program(std::string_view name) {
    for (const auto& program : Programs)
        if (name == program.name) return &program;
    return nullptr;
}

}  // namespace vlab
