#include "mainmenu.h"

namespace vlab {

void run_vlabmenu(Screen& s) {
    clear_screen(s);
    set_colour(s, 15, 1);
    for (;;) {
        const KeyPress key = upper_key(poll_key(s));
        if (key == "Q" || key == KeyEscape) return;
    }
}

}  // namespace vlab
