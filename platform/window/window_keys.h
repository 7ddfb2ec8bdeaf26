// Keys of the window backend: SDL keyboard events in the text model of
// KeyPress. Printable characters come from SDL_TEXTINPUT (it carries Shift
// and the keyboard layout) as code page 437 bytes; Enter, Backspace, Tab,
// Escape, Ctrl+letter and the extended keys come from SDL_KEYDOWN.
//
// A held key repeats faster than an animated lesson takes keys (one a
// frame); its repeats join the queue only when no key waits in it, so the
// lesson never works through a backlog after the key is released.
//
// The keypad: with NumLock off its digit keys are movement keys (8 Up, 2
// Down, 7 Home, 0 Insert, . Delete, ...) and any text SDL also sends for
// them is dropped; with NumLock on the digits come as text only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "../../common/screen/screen.h"

namespace vlab::window_keys {

// The key a KEYDOWN gives, or empty (printable keys arrive as text, F11
// belongs to the window).
KeyPress key_of_keydown(const SDL_Keysym& key);
// Whether a KEYDOWN is a keypad digit or point read as a movement key; the
// text SDL may send right after it is then not a key of its own.
bool is_keypad_movement(const SDL_Keysym& key);
// The code page 437 bytes of UTF-8 text, one byte a character; characters
// with no code page 437 form (and control characters) are dropped.
std::string cp437_of_utf8(const char* text);
// Whether a key joins the queue that already holds `waiting` keys: a
// repeat of a held key only into an empty queue, a key typed anew always.
bool joins_queue(bool repeat, std::size_t waiting);

}  // namespace vlab::window_keys
