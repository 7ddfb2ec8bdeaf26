// The programs of the tests of the whole course: every program of the
// registry.
#include "test_programs.h"

namespace vlab::test {

std::span<const ProgramInfo> test_programs() { return course_programs(); }

}  // namespace vlab::test
