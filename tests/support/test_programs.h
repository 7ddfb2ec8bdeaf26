// The programs a test program runs by name (run_course_program). A lesson's
// tests have their lesson's own, from a table that vlab_add_lesson_test
// makes out of the lesson's vlab_add_program, so they link no other lesson;
// the tests of the whole course have every program of the registry
// (course_programs.cpp). Each test program links exactly one definition.
#pragma once

#include <span>
#include <string_view>

#include "programs/registry.h"

namespace vlab::test {

std::span<const ProgramInfo> test_programs();

// The program of that name among them, or nullptr.
inline const ProgramInfo* find_test_program(std::string_view name) {
    for (const ProgramInfo& program : test_programs())
        if (name == program.name) return &program;
    return nullptr;
}

}  // namespace vlab::test
