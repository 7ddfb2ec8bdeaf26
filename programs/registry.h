// Every program of the course by name, for running them in-process
// (vlab-run and the tests) and for the window programs' mains.
#pragma once

#include <span>
#include <string_view>

#include "../common/screen/screen.h"

namespace vlab {

// A program: runs from start-up until it starts another program.
using ProgramEntry = void (*)(Screen&);

struct ProgramInfo {
    const char* name;
    ProgramEntry entry;
    // How many topics it takes from the hand-over file (topic lines 0 to that
    // number - 1): its own topic table's size. Null for a program that reads
    // no topic from the file (the main menu, and the lessons with a topic
    // menu of their own).
    int (*handed_over_topics)() = nullptr;
};

std::span<const ProgramInfo> course_programs();
// The program of that name, or nullptr.
const ProgramInfo* find_program(std::string_view name);

}  // namespace vlab
