// The screen as a 4-bit palette PNG (index 0 shows the background colour),
// and reading such a file back into colour indices for image comparisons.
#pragma once

#include <string>

#include "../../common/screen/screen.h"

namespace vlab {

// False (with a message on stderr) when the file cannot be written.
bool write_screen_png(const Screen& s, const std::string& path);
// Reads a 640 x 350 palette PNG written by write_screen_png into the
// screen's pixels and background; false when it is not such a file.
bool read_screen_png(const std::string& path, Screen& s);

}  // namespace vlab
