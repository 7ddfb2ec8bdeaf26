// Every program of the course by name, for running them in-process
// (vlab-run and the tests) and for the window programs' mains, and the
// course map of their topics.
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

// One topic of the course map (vlab_add_topic beside each program's
// vlab_add_program), for vlab-run --list-topics and everything that goes
// through every topic.
struct CourseTopic {
    const char* program;
    const char* name;   // short, unique in its program: names benchmarks and files
    int line;           // the hand-over file's first line that opens it; -1: none
    const char* title;  // as the menu that leads to it shows it
    const char* enter;  // key tokens that open it once the program has started; may be empty
    const char* leave;  // every key that leaves it, as key tokens
};

std::span<const ProgramInfo> course_programs();
// The program of that name, or nullptr.
const ProgramInfo* find_program(std::string_view name);

// Every topic of the course, in the course's order.
std::span<const CourseTopic> course_topics();
// The topic `name` of `program`, or nullptr.
const CourseTopic* find_topic(std::string_view program, std::string_view name);

}  // namespace vlab
