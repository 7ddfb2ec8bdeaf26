// Keys of the web backend: a browser `keydown` in the text model of
// KeyPress, the same model as the window backend's. Portable code (no
// Emscripten), so the mapping is tested natively.
//
// The browser's KeyboardEvent.key names the key: a printable key gives the
// character as typed (Shift and the keyboard layout applied), which becomes
// its code page 437 byte; named keys ("ArrowUp", "Enter", ...) become the
// control character or NUL plus the scan-code letter; Ctrl+letter gives the
// control character. The keypad needs no special case: with NumLock off the
// browser already names its keys ArrowUp, Home, Delete and so on.
#pragma once

#include <string_view>

#include "../../common/screen/screen.h"

namespace vlab::web_keys {

struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The key a keydown with KeyboardEvent.key `key` (UTF-8) gives, or empty:
// keys of no code page 437 character, lone modifiers, dead keys, F11 (the
// browser's full screen) and Alt or Meta combinations.
KeyPress key_of_keydown(std::string_view key, Modifiers modifiers);

}  // namespace vlab::web_keys
