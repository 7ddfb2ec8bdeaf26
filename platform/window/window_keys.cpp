#include "window_keys.h"

#include <array>

#include "../../common/screen/cp437.h"

namespace vlab::window_keys {

namespace {

struct KeyName {
    SDL_Keycode sym;
    const KeyPress* key;
};

const KeyPress F2{"\0<", 2}, F3{"\0=", 2}, F4{"\0>", 2}, F5{"\0?", 2}, F6{"\0@", 2};
const KeyPress F7{"\0A", 2}, F8{"\0B", 2}, F9{"\0C", 2}, F10{"\0D", 2};

const KeyName NamedKeys[] = {
    {SDLK_RETURN, &KeyEnter},   {SDLK_KP_ENTER, &KeyEnter}, {SDLK_BACKSPACE, &KeyBackspace},
    {SDLK_TAB, &KeyTab},        {SDLK_ESCAPE, &KeyEscape},  {SDLK_UP, &KeyUp},
    {SDLK_DOWN, &KeyDown},      {SDLK_LEFT, &KeyLeft},      {SDLK_RIGHT, &KeyRight},
    {SDLK_HOME, &KeyHome},      {SDLK_END, &KeyEnd},        {SDLK_PAGEUP, &KeyPageUp},
    {SDLK_PAGEDOWN, &KeyPageDown}, {SDLK_INSERT, &KeyInsert}, {SDLK_DELETE, &KeyDelete},
    {SDLK_F1, &KeyF1},          {SDLK_F2, &F2},             {SDLK_F3, &F3},
    {SDLK_F4, &F4},             {SDLK_F5, &F5},             {SDLK_F6, &F6},
    {SDLK_F7, &F7},             {SDLK_F8, &F8},             {SDLK_F9, &F9},
    {SDLK_F10, &F10},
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

// Code page 437 byte of each Unicode character from 128 up, for the inverse
// lookup (the control-symbol forms of bytes 1..31 and 127 are left out).
struct Cp437Entry {
    char32_t unicode;
    unsigned char byte;
};
using Cp437Table = std::array<Cp437Entry, 128>;

Cp437Table make_cp437_table() {
    Cp437Table table{};
    for (int b = 128; b < 256; ++b)
        table[static_cast<std::size_t>(b - 128)] = {cp437::to_unicode(static_cast<unsigned char>(b)),
                                                    static_cast<unsigned char>(b)};
    return table;
}

int cp437_of_unicode(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    static const Cp437Table table = make_cp437_table();
    for (const auto& entry : table)
        if (entry.unicode == c) return entry.byte;
    return -1;
}

// Decodes one UTF-8 character at text[i] and moves i past it; a malformed
// sequence gives U+FFFD and moves one byte on.
char32_t next_character(const unsigned char* text, std::size_t& i) {
    const unsigned char lead = text[i];
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((text[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (text[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

KeyPress key_of_keydown(const SDL_Keysym& key) {
    if (const KeypadKey* pad = keypad_entry(key.scancode)) {
        if (numlock_on(key) || !pad->key) return {};
        return *pad->key;
    }
    for (const auto& named : NamedKeys)
        if (key.sym == named.sym) return *named.key;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z) return KeyPress(1, static_cast<char>(key.sym - SDLK_a + 1));
    return {};
}

bool is_keypad_movement(const SDL_Keysym& key) { return keypad_entry(key.scancode) && !numlock_on(key); }

std::string cp437_of_utf8(const char* text) {
    std::string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (bytes[i] != 0) {
        const int b = cp437_of_unicode(next_character(bytes, i));
        if (b >= 0) out.push_back(static_cast<char>(b));
    }
    return out;
}

}  // namespace vlab::window_keys
