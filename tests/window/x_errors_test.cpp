// Which X errors end a window program, on a real X server (run under
// Xvfb). Each case runs in a child process: the errors reach Xlib's
// handler, which by default prints them and ends the program with status 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/screen/screen.h"
#include "platform/window/window_backend.h"

// Last: its macros (KeyPress, None, Bool) would rename the course's names.
#include <X11/Xlib.h>

namespace vlab {
namespace {

// A window of a connection of our own, made and destroyed: a window that
// has gone, as the course's window is when a key closed it.
Window gone_window(Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

// Opens and closes the course's window around `request` on a gone window,
// sent on another connection of the process; its error is read when that
// connection closes, after the window and SDL have, as SDL's own wake-up
// connection is. Ends with status 0 if the program lives through it.
template <typename Request>
void close_after(Request request) {
    WindowBackend backend;
    std::string error;
    if (!backend.open("XERRORS", error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        std::exit(3);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) std::exit(4);
    request(display, gone_window(display));
    XFlush(display);
    backend.close();
    XCloseDisplay(display);
    std::exit(0);
}

TEST(WindowXErrors, AWakeUpSentToAWindowThatHasGoneDoesNotEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(close_after([](Display* display, Window window) {
                    XEvent event{};
                    event.xclient.type = ClientMessage;
                    event.xclient.window = window;
                    event.xclient.format = 8;
                    XSendEvent(display, window, False, NoEventMask, &event);
                }),
                ::testing::ExitedWithCode(0), "^$");
}

TEST(WindowXErrors, OtherErrorsStillEndTheProgramWithXlibsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(close_after([](Display* display, Window window) { XMapWindow(display, window); }),
                ::testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
}  // namespace vlab
