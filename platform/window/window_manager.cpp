#include "window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace vlab {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The few Xlib functions needed, from the libX11 that SDL's X11 driver loaded.
struct Xlib {
    void* library = nullptr;
    Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
    int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                               unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
};

template <typename F>
bool load(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool load_xlib(Xlib& x) {
    x.library = SDL_LoadObject("libX11.so.6");
    if (!x.library) return false;
    return load(x.library, "XInternAtom", x.intern_atom) &&
           load(x.library, "XGetWindowProperty", x.get_window_property) && load(x.library, "XFree", x.free) &&
           load(x.library, "XSync", x.sync) && load(x.library, "XSetErrorHandler", x.set_error_handler);
}

int ignore_error(Display*, XErrorEvent*) { return 0; }

// The window that `owner`'s _NET_SUPPORTING_WM_CHECK names, or 0.
Window named_check_window(const Xlib& x, Display* display, Window owner, Atom check) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (x.get_window_property(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        data) {
        // Format-32 properties come as an array of long.
        if (type == XA_WINDOW && format == 32 && count == 1) named = static_cast<Window>(*reinterpret_cast<long*>(data));
        x.free(data);
    }
    return named;
}

// EWMH: the root window names a window of the window manager's, which
// names itself; a manager that has gone leaves the root's name behind, and
// reading the window it names then fails (the error is ignored).
bool ewmh_manager_runs(const Xlib& x, Display* display) {
    const Atom check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window manager = named_check_window(x, display, DefaultRootWindow(display), check);
    if (manager == 0) return false;
    x.sync(display, False);
    const XErrorHandler previous = x.set_error_handler(ignore_error);
    const bool runs = named_check_window(x, display, manager, check) == manager;
    x.sync(display, False);
    x.set_error_handler(previous);
    return runs;
}

}  // namespace

bool window_manager_runs(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Xlib x;
    const bool runs = !load_xlib(x) || ewmh_manager_runs(x, info.info.x11.display);
    if (x.library) SDL_UnloadObject(x.library);
    return runs;
}

namespace {

// The handler that was in place before ours; Xlib's handlers are the
// process's own, so this is too.
XErrorHandler handler_before = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
    constexpr unsigned char SendEventRequest = 25;  // X_SendEvent
    if (error->request_code == SendEventRequest && error->error_code == BadWindow) return 0;
    return handler_before ? handler_before(display, error) : 0;
}

}  // namespace

void ignore_sends_to_gone_windows() {
    static bool installed = false;
    if (installed) return;
    // The library stays loaded: the handler is kept in it.
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return;
    XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
    if (!load(library, "XSetErrorHandler", set_error_handler)) {
        SDL_UnloadObject(library);
        return;
    }
    handler_before = set_error_handler(on_x_error);
    installed = true;
}

#else

bool window_manager_runs(SDL_Window*) { return true; }
void ignore_sends_to_gone_windows() {}

#endif

}  // namespace vlab
