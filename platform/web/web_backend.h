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
// refresh interval (1/60 s), and at once after a key, but not while the page
// has yet to draw the last look; only the rectangle of the pixels that
// changed goes through the palette and to the page, which draws it at the
// next animation frame (putImageData with that dirty rectangle, and the
// same rectangle enlarged onto the canvas), so a small moving part costs
// little and the canvas is drawn at most once a frame.
//
// Idling: `idle` yields to the page for 4 ms while the screen changes; once
// it has been still for about half a second it rests 50 ms at a time (a
// clock tick), ended early by a key, so a page waiting for a key costs next
// to no processor time.
//
// Text mirror: after a change the screen's 25 text rows are read as
// web_mirror.h reads them (drawings as blanks, highlighted characters
// marked), at most every MirrorReadMs while it keeps changing, and go to the
// page whenever they read differently. The page (page.js) keeps them under
// the canvas for screen readers and copying, and paces what it announces.
//
// Keys: the page queues every keydown typed on the screen (web_keys.h turns
// it into a KeyPress), except F5, F11 and F12, which stay the browser's
// (F11: the browser's full screen; the page has a button for it too). The
// repeats of a held key (KeyboardEvent.repeat) join the queue only while it
// is empty, so a lesson that takes one key a frame never works through a
// backlog after the key is released.
//
// Files (the course-file service of backend.h): the hand-over file
// VLABPATH.TXT and the self-tests' results RESULTS.CSV live in the page's
// localStorage, which every program's page of the course shares, under
// their names, one character a byte (the file's bytes as character codes
// 0 to 255: RESULTS.CSV holds the desktop file's UTF-8 bytes, CR LF line
// ends and all); the data files are built into the module (its virtual file
// system's /course), and any other file written goes there too, for the
// life of the page. A link to a topic (web_links.h) writes the hand-over
// file before the program starts; where the storage refuses it, the page's
// program still reads it.
//
// RESULTS.CSV grows as on the desktop (append_file_in): its heading first
// in a new or empty file, each answer's line added whole (the stored text is
// replaced in one step, so a line is kept whole or not at all), a line end
// first after a last line cut short. Every answer recorded and every
// hand-over file written is told to the page (its vlab-result and
// vlab-handover events: page.js), whether or not the storage kept it. The
// page's Results view reads and clears the stored results through
// stored_results and clear_stored_results (web.cpp).
//
// The module holds every program; the page names the one to run (web.cpp).
// Starting a program loads that program's page (NAME.html beside this one);
// the running program never returns and stays asleep until the page goes.
// A program that ends (its entry returns, as the main menu's "Q" does, or
// end_program after its message and a key) leaves the last screen standing
// with a note under it; the next key typed anew (no repeat of the key that
// ended it) loads the main menu's page. Limits: one page, one program; no
// unwinding of the stack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/screen/backend.h"
#include "web_mirror.h"

namespace vlab {

class WebBackend : public Backend {
public:
    // `programs`: the course's programs that have a page, e.g. "VLABMENU";
    // `seed`: the random seed when the page fixes one (else from the clock).
    explicit WebBackend(std::vector<std::string> programs, std::optional<std::uint64_t> seed = {});

    void present(const Screen& s) override;
    KeyPress poll_key(const Screen& s) override;
    void idle(const Screen& s) override;
    double clock_seconds() override;
    std::uint64_t random_seed(double clock) override;
    [[noreturn]] void start_program(const Screen& s, const std::string& name) override;
    bool program_exists(const std::string& name) override;
    [[noreturn]] void end_program(const Screen& s, int status) override;
    std::optional<std::string> read_file(const std::string& name) override;
    std::optional<FileWriteFailure> write_file(const std::string& name, std::string_view contents) override;
    std::optional<FileWriteFailure> append_file(const std::string& name, std::string_view text,
                                                std::string_view heading) override;
    std::string files_location() override;
    // The program has ended with `status` (its entry returned, or after
    // end_program's key): the last screen stays, the page notes the end and
    // loads the main menu's page at the next key typed anew.
    void finish(const Screen& s, int status);
    // Writes the hand-over file a link asks for (web_links.h); kept for this
    // page's program when the storage refuses it.
    void hand_over(const std::string& contents);

protected:
    std::filesystem::path files_directory() override;

private:
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    PixelRect changed_rect(const Screen& s) const;
    bool render(const Screen& s);
    void update_mirror(const Screen& s, double now);
    [[noreturn]] void fail_to_start(const Screen& s, const std::string& message);

    std::vector<std::string> programs_;
    std::optional<std::uint64_t> seed_;
    std::vector<std::uint8_t> shown_pixels_;
    int shown_background_ = -1;
    std::vector<std::uint32_t> rgba_;  // the RGBA frame handed to the page, as shown_pixels_
    double last_look_ = -1e9;          // ms, when present last looked at the screen
    int quiet_looks_ = 0;              // looks in a row that found nothing new to show
    bool mirror_behind_ = false;       // the text mirror has not yet read the shown screen
    double last_mirror_ = -1e9;        // ms, when the mirror last read the screen
    MirrorRows mirror_;                // the rows last sent to the page
    bool mirror_sent_ = false;
    std::optional<std::string> kept_hand_over_;  // a link's hand-over the storage refused
};

// Where the data files are built into each program.
inline constexpr const char* WebCourseDirectory = "/course";
// Whether a course file lives in the page's storage (the hand-over file
// and the results).
bool is_stored_file(std::string_view name);
// The results file as the page's storage holds it; nothing when it holds
// none (or there is no storage).
std::optional<std::string> stored_results();
// Removes the results file from the page's storage; false when the storage
// refused.
bool clear_stored_results();

}  // namespace vlab
