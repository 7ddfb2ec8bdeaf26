// Where the running program lies, for the desktop tools and backends that
// find the course's other programs beside it.
#pragma once

#include <filesystem>

namespace vlab {

// The directory of the running program (from /proc/self/exe); the current
// directory when that cannot be read.
std::filesystem::path program_directory();

}  // namespace vlab
