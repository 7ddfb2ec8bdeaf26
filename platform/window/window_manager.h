// Whether a window manager carries out the window's fullscreen requests.
// Apart from the other window code, as the X11 headers it reads define
// names (KeyPress, None, ...) that the course uses for its own.
#pragma once

struct SDL_Window;

namespace vlab {

// False only on X11 with no window manager running (no EWMH
// _NET_SUPPORTING_WM_CHECK window): then nothing resizes the window for a
// fullscreen request, and the window must fill the screen itself. Xlib is
// reached through the copy SDL has loaded, so the programs link no X
// library of their own.
bool window_manager_runs(SDL_Window* window);

}  // namespace vlab
