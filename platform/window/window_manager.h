// Whether a window manager carries out the window's fullscreen requests,
// and which X errors end the program. Apart from the other window code, as the X11 headers it reads define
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

// Called before SDL starts its video: from then on an X error on a
// SendEvent to a window that has gone (BadWindow) is ignored, and every other
// X error goes to the handler there was before, which by default prints it
// and ends the program. SDL wakes its own wait by sending an event to its
// window on a second connection; a key that closes the window can reach the
// server first on a busy machine, and the server's BadWindow for the wake-up,
// read when SDL closes that connection with the default handler back in
// place, would otherwise end a program that closed cleanly with status 1.
// Does nothing where libX11 is not there.
void ignore_sends_to_gone_windows();

}  // namespace vlab
