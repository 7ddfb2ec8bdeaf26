#include "registry.h"

#include "../lessons/ohms/ohms.h"
#include "../lessons/passives/passives.h"
#include "../lessons/transistors/transistors.h"
#include "../mainmenu/mainmenu.h"

namespace vlab {

namespace {
const ProgramInfo Programs[] = {
    {"VLABMENU", run_vlabmenu},
    {"VLABB001", run_vlabb001},
    {"VLABA001", run_vlaba001},
    {"VLABD001", run_vlabd001},
};
}  // namespace

std::span<const ProgramInfo> course_programs() { return Programs; }

const ProgramInfo* find_program(std::string_view name) {
    for (const auto& program : Programs)
        if (name == program.name) return &program;
    return nullptr;
}

}  // namespace vlab
