// Web backend: the course in a browser page, built with Emscripten.
//
// The lessons keep their blocking key loops: the program is linked with
// -sASYNCIFY and `idle` yields to the page with emscripten_sleep, so the
// browser paints, delivers keys and runs its timers while a lesson waits.
//
// Presenting: the 640 x 350 framebuffer goes through the palette (the
// window backend's StandardColours, index 0 showing the background colour)
// into an RGBA frame that the page (page.js) copies k times enlarged with
// nearest filtering into the page's canvas: every screen pixel is a k x k
// square of canvas pixels, k = ceil(picture height / 350) in device pixels.
// The canvas is shown as the largest 4:3 rectangle of the page in whole
// device pixels (the browser's smoothing only takes it down to that size, as
// the window backend's linear step does). The screen is looked at once per
// refresh interval (1/60 s) and drawn only when it changed.
//
// Keys: the page queues every keydown (web_keys.h turns it into a KeyPress),
// except F5, F11 and F12, which stay the browser's.
//
// Files: the course's data files are embedded in the program's virtual file
// system under /course, the current directory. The hand-over file
// VLABPATH.TXT is kept in the page's localStorage: loaded into /course at
// start-up, saved from there when a program starts another one.
//
// Starting a program loads that program's page (NAME.html beside this one);
// the running program never returns and stays asleep until the page goes.
// end_program waits for a key, then leaves the last screen standing with a
// note under it. Limits: one page, one program; no unwinding of the stack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../../common/screen/backend.h"

namespace vlab {

class WebBackend : public Backend {
public:
    // `programs`: the course's programs that have a page, e.g. "VLABMENU".
    explicit WebBackend(std::vector<std::string> programs);

    void present(const Screen& s) override;
    KeyPress poll_key(const Screen& s) override;
    void idle(const Screen& s) override;
    double clock_seconds() override;
    std::uint64_t random_seed(double clock) override;
    [[noreturn]] void start_program(const Screen& s, const std::string& name) override;
    bool program_exists(const std::string& name) override;
    [[noreturn]] void end_program(const Screen& s, int status) override;

private:
    bool screen_changed(const Screen& s) const;
    void render(const Screen& s);
    [[noreturn]] void fail_to_start(const Screen& s, const std::string& message);

    std::vector<std::string> programs_;
    std::vector<std::uint8_t> shown_pixels_;
    int shown_background_ = -1;
    std::vector<std::uint32_t> rgba_;  // the RGBA frame handed to the page
    double last_look_ = -1e9;          // ms, when present last looked at the screen
    int quiet_looks_ = 0;              // looks in a row that found nothing new to show
};

// The hand-over files kept in the page's storage between programs.
inline constexpr const char* StoredFiles[] = {"VLABPATH.TXT"};
// Copies the stored hand-over files into the current directory (a file
// the storage does not hold is removed), and back.
void load_stored_files();
void save_stored_files();

}  // namespace vlab
