// The narrow interface between the portable screen layer and a platform.
//
// A backend presents the framebuffer, delivers keys, tells the time, yields
// when the program has nothing to do and starts programs. Everything else is
// portable code in screen.cpp. Implementations: platform/window (a desktop
// window), platform/headless (scripted keys and a virtual clock for tests and
// tools). A browser backend fits the same shape: `idle` yields to the page.
//
// Lesson code never includes this header; program mains and tools do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "screen.h"
#include "textfile.h"

namespace vlab {

// What a run's self-test answers are kept against (common/results): the
// running program, which whoever runs it names, and the topic the lesson kit
// has opened in it.
struct ResultsPlace {
    std::string program;     // empty: the run keeps no results
    std::string topic_line;  // the open topic's hand-over line; "-" for a topic chosen in the lesson's own menu
    std::string topic;       // its title, UTF-8
    bool failure_said = false;  // the results file could not be written, and the lesson has said so
};

class Backend {
public:
    virtual ~Backend() = default;
    // Show the screen; may skip the work when called again within one frame.
    virtual void present(const Screen& s) = 0;
    // The next key in the text model of KeyPress, or empty. Never blocks.
    virtual KeyPress poll_key(const Screen& s) = 0;
    // Nothing to do right now: yield for a moment (window: wait briefly for an
    // event; headless: advance the virtual clock by one step).
    virtual void idle(const Screen& s) = 0;
    // Seconds since midnight, at the platform's own resolution.
    virtual double clock_seconds() = 0;
    // The seed for seed_random: from the clock unless the run fixes one.
    virtual std::uint64_t random_seed(double clock) = 0;
    // Ends the program and runs `name` from the course directory instead.
    [[noreturn]] virtual void start_program(const Screen& s, const std::string& name) = 0;
    // Whether the course has a program of that name to start.
    virtual bool program_exists(const std::string& name) = 0;
    // Ends the program with an exit status after stop_program has put its
    // message on the screen (a window first waits for a key or its closing).
    [[noreturn]] virtual void end_program(const Screen& s, int status) = 0;

    // The course's files by plain name (see textfile.h). A desktop backend
    // keeps them in a directory, by default the current one; a browser
    // backend may keep them in a store of its own.
    virtual std::optional<std::string> read_file(const std::string& name) { return read_file_in(files_directory(), name); }
    virtual std::optional<FileWriteFailure> write_file(const std::string& name, std::string_view contents) {
        return write_file_in(files_directory(), name, contents);
    }
    // Adds `text` (whole lines, each with its line end) at the end of a course
    // file, after `heading` when the file is new or empty: see append_file_in.
    virtual std::optional<FileWriteFailure> append_file(const std::string& name, std::string_view text,
                                                        std::string_view heading) {
        return append_file_in(files_directory(), name, text, heading);
    }
    // Where the files are, for messages.
    virtual std::string files_location();

    ResultsPlace results;

protected:
    // The directory of the default file operations.
    virtual std::filesystem::path files_directory() { return "."; }
};

// RGB of the 16 standard colours.
struct Rgb {
    std::uint8_t r, g, b;
};
extern const Rgb StandardColours[16];
// The RGB a pixel index shows on screen (index 0 shows the background colour).
inline Rgb shown_colour(const Screen& s, int index) {
    return StandardColours[index == 0 ? colour_number(s.background) : (index & 15)];
}

}  // namespace vlab
