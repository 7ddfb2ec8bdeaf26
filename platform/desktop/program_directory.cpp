/*
 * Finds the running program's directory by reading the /proc/self/exe link and dropping the file
 * name from its target.
 */
#include "program_directory.h"

#include <unistd.h>

#include <climits>

namespace vlab {

std::filesystem::path program_directory() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::filesystem::current_path();
    // readlink adds no terminating null; the byte held back from its size leaves room for this
    // one.
    buffer[length] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

}  // namespace vlab
