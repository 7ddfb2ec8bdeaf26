/*
 * Prints a key list downwards, handing each entry to print_runs as a key run and a word run.
 */
#include "keylist.h"

#include "textruns.h"

namespace vlab {

void print_key_list(Screen& s, int first_row, int column, std::span<const KeyListEntry> entries,
                    KeyListColours colours) {
    int row = first_row;
    for (const KeyListEntry& entry : entries)
        print_runs(s, row++, column, {{entry.key, colours.key}, {entry.word, colours.word}});
}

}  // namespace vlab
