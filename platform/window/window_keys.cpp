/*
 * Turns SDL keyboard input into KeyPress values and code page 437 bytes. A keydown is matched
 * first against the keypad by scancode, then against the named keys by sym, and last as Ctrl with
 * a letter; what matches none of these gives an empty key. No state is kept between calls, so the
 * caller must remember what one event means for the next and pass in the length of its queue.
 */
#include "window_keys.h"

#include <string_view>

#include "../../common/screen/cp437.h"

namespace vlab::window_keys {

namespace {

struct KeyName {
    SDL_Keycode sym;
    const KeyPress* key;
};

const KeyName NamedKeys[] = {
    {SDLK_RETURN, &KeyEnter},   {SDLK_KP_ENTER, &KeyEnter}, {SDLK_BACKSPACE, &KeyBackspace},
    {SDLK_TAB, &KeyTab},        {SDLK_ESCAPE, &KeyEscape},  {SDLK_UP, &KeyUp},
    {SDLK_DOWN, &KeyDown},      {SDLK_LEFT, &KeyLeft},      {SDLK_RIGHT, &KeyRight},
    {SDLK_HOME, &KeyHome},      {SDLK_END, &KeyEnd},        {SDLK_PAGEUP, &KeyPageUp},
    {SDLK_PAGEDOWN, &KeyPageDown}, {SDLK_INSERT, &KeyInsert}, {SDLK_DELETE, &KeyDelete},
    {SDLK_F1, &KeyF1},          {SDLK_F2, &KeyF2},             {SDLK_F3, &KeyF3},
    {SDLK_F4, &KeyF4},             {SDLK_F5, &KeyF5},             {SDLK_F6, &KeyF6},
    {SDLK_F7, &KeyF7},             {SDLK_F8, &KeyF8},             {SDLK_F9, &KeyF9},
    {SDLK_F10, &KeyF10},
};

struct KeypadKey {
    SDL_Scancode scancode;
    const KeyPress* key;
};

// The keypad as movement keys (NumLock off). Keypad 5 moves nothing.
const KeypadKey KeypadMovement[] = {
    {SDL_SCANCODE_KP_8, &KeyUp},     {SDL_SCANCODE_KP_2, &KeyDown},     {SDL_SCANCODE_KP_4, &KeyLeft},
    {SDL_SCANCODE_KP_6, &KeyRight},  {SDL_SCANCODE_KP_7, &KeyHome},     {SDL_SCANCODE_KP_1, &KeyEnd},
    {SDL_SCANCODE_KP_9, &KeyPageUp}, {SDL_SCANCODE_KP_3, &KeyPageDown}, {SDL_SCANCODE_KP_0, &KeyInsert},
    {SDL_SCANCODE_KP_PERIOD, &KeyDelete}, {SDL_SCANCODE_KP_5, nullptr},
};

const KeypadKey* keypad_entry(SDL_Scancode scancode) {
    for (const auto& entry : KeypadMovement)
        if (entry.scancode == scancode) return &entry;
    return nullptr;
}

bool numlock_on(const SDL_Keysym& key) { return (key.mod & KMOD_NUM) != 0; }

}  // namespace

KeyPress key_of_keydown(const SDL_Keysym& key) {
    // The keypad is settled first and never falls through: its keys give an empty result with
    // NumLock on, and keypad 5 does so with it off too. Keypad Enter is not in that table, so
    // NamedKeys finds it.
    if (const KeypadKey* pad = keypad_entry(key.scancode)) {
        if (numlock_on(key) || !pad->key) return {};
        return *pad->key;
    }
    for (const auto& named : NamedKeys)
        if (key.sym == named.sym) return *named.key;
    // Ctrl+A to Ctrl+Z become the bytes 1 to 26, so Ctrl+C gives 'c' - 'a' + 1 = 3. Alt or AltGr
    // rules this out, as some layouts report AltGr as Ctrl+Alt while typing a character.
    const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) return KeyPress::of_character(static_cast<char>(key.sym - SDLK_a + 1));
    return {};
}

// Tests for a table entry, not for its key, so keypad 5 counts as well although it gives no key.
bool is_keypad_movement(const SDL_Keysym& key) { return keypad_entry(key.scancode) && !numlock_on(key); }

std::string cp437_of_utf8(const char* text) {
    const std::string_view typed(text);
    std::string out;
    // The loop has no step of its own: next_utf8_character moves i past the character it reads.
    for (std::size_t i = 0; i < typed.size();) {
        const int b = cp437::from_unicode(cp437::next_utf8_character(typed, i));
        // Printable bytes only: the symbols of the control bytes would
        // otherwise type as control keys.
        if (b >= 0x20 && b != 0x7F) out.push_back(static_cast<char>(b));
    }
    return out;
}

bool joins_queue(bool repeat, std::size_t waiting) { return !repeat || waiting == 0; }

}  // namespace vlab::window_keys
