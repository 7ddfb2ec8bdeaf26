// A typed answer limited to its field on the screen.
#pragma once

#include <string>

#include "../screen/screen.h"

namespace vlab {

// read_typed_line with at most `max_length` characters: "? " at the cursor,
// then typed characters echoed until Enter; Backspace removes the last one
// and characters past the limit are ignored, so neither the echo nor any
// later reprint of the answer runs out of its field. Gives the line as typed.
std::string read_typed_field(Screen& s, int max_length);

}  // namespace vlab
