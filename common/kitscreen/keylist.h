// A screen's command keys, one to a row down a column: each key in one
// colour with its word after it in another.
//
//   constexpr KeyListEntry ScaleKeys[] = {{"X", " SCALE"}, {"S", " SELFTEST"}, {"M", " MENU"}};
//   print_key_list(s, 2, 64, ScaleKeys, {LightCyan, White});
#pragma once

#include <span>

#include "../screen/screen.h"

namespace vlab {

struct KeyListEntry {
    const char* key;
    const char* word;  // printed straight after the key, its leading blank included
};

struct KeyListColours {
    Colour key;
    Colour word;
};

// The entries from (first_row, column) down; the word colour stays in force.
void print_key_list(Screen& s, int first_row, int column, std::span<const KeyListEntry> entries,
                    KeyListColours colours);

}  // namespace vlab
