// A typed answer in a field of fixed width: like read_typed_line, "? " at
// the cursor and the typed characters after it, but typing stops at the
// field's last cell (or the row's end), so an answer never runs over the
// drawing beside it.
#pragma once

#include <string>

#include "../screen/screen.h"

namespace vlab {

// Shows "? " at the cursor and reads at most `length` characters after it
// (Backspace takes the last one back, Enter ends; extended and control keys
// are ignored); the text cursor then goes to column 1 of the next row, as
// after read_typed_line. Without a backend the empty line comes at once.
std::string read_typed_field(Screen& s, int length);

// read_typed_field at (row, column).
std::string read_typed_field_at(Screen& s, int row, int column, int length);

}  // namespace vlab
