// Window backend: the course in a desktop window on SDL2.
//
// The 640 x 350 framebuffer goes through the palette into a streaming
// texture, is enlarged k times with nearest filtering (k = ceil(picture
// height / 350)) and then drawn with linear filtering into the largest 4:3
// rectangle of the window, letterboxed in black: even rows at every size.
// The window is resizable; F11 switches to and from full screen and never
// reaches the lesson (with no window manager to carry that out, on X11, the
// window itself is moved and resized over the display and back). Presenting
// happens at most once per display refresh interval (timed by the clock,
// not by vsync) and only when the screen has changed or the window needs
// redrawing, as for a moment after every change of window mode, while the
// window system resizes the window. Keys are queued as they arrive, so
// none is lost while a lesson animates; the repeats of a held key join the
// queue only while it is empty (window_keys.h), so a value that a held key
// steps stops within a frame of the key's release. Closing the window ends
// the program with status 0 at its next poll or idle.
//
// Starting a program replaces this process (execv of an absolute path in the
// directory of the running program; the current directory is kept). A
// missing program is reported on standard error and in the window.
//
// Limits: one window and one thread; POSIX only (exec, /proc/self/exe).
// All SDL use stays inside platform/window.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../common/screen/backend.h"
#include "../desktop/program_directory.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vlab {

// Where the screen goes in a window's drawable area of width x height.
struct PictureLayout {
    int x = 0, y = 0, width = 0, height = 0;  // the largest centred 4:3 rectangle
    int scale = 1;                            // k of the nearest-filtered enlargement
};
// max_scale (0: none) caps k at what the renderer's textures allow.
PictureLayout picture_layout(int width, int height, int max_scale = 0);

struct WindowSize {
    int width = 960;
    int height = 720;
};

class WindowBackend : public Backend {
public:
    WindowBackend() = default;
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Opens the window titled `title`; false with `error` set (one line,
    // naming what is missing) when there is no display to open it on. SDL's
    // drivers that show nothing (offscreen, dummy) count only when
    // SDL_VIDEODRIVER names them. The size shrinks to fit a smaller display.
    bool open(const std::string& title, std::string& error, WindowSize size = {});
    // Closes the window and shuts SDL down (open may be called again).
    void close();

    void present(const Screen& s) override;
    KeyPress poll_key(const Screen& s) override;
    void idle(const Screen& s) override;
    double clock_seconds() override;
    std::uint64_t random_seed(double clock) override;
    [[noreturn]] void start_program(const Screen& s, const std::string& name) override;
    bool program_exists(const std::string& name) override;
    [[noreturn]] void end_program(const Screen& s, int status) override;

    // The clock that paces presenting, in seconds (monotonic); tests replace it.
    std::function<double()> frame_clock;
    // How many times the window was actually redrawn; a guard for tests.
    std::uint64_t presents = 0;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    void pump_events();
    void handle_event(const SDL_Event& event);
    void handle_text(const char* text);
    void toggle_fullscreen();
    void toggle_filling_screen();
    void exit_if_closing(int status);
    [[noreturn]] void exit_program(int status);
    [[noreturn]] void fail_to_start(const Screen& s, const std::string& message);
    bool screen_changed(const Screen& s) const;
    void render(const Screen& s);
    bool fill_frame(const Screen& s);  // the screen through the palette into frame_
    void make_scaled(int scale);
    bool make_textures();
    void destroy_textures();
    void read_refresh_interval();

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;   // 640 x 350, streaming, nearest filtering
    SDL_Texture* scaled_ = nullptr;  // k times larger, render target, linear filtering
    int scale_ = 0;
    int max_scale_ = 0;

    std::deque<KeyPress> keys_;
    bool closing_ = false;
    bool drop_keypad_text_ = false;  // a keypad movement key's own text may follow
    bool text_repeats_ = false;      // the text that may follow is a held key's repeat

    bool needs_redraw_ = true;  // exposed, resized, or nothing shown yet
    double redraw_until_ = -1e9;  // every look redraws until then: the window mode is changing
    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
    };
    bool fills_screen_ = false;  // moved and resized over the display (no window manager)
    WindowPlace windowed_;       // where it was before
    std::vector<std::uint8_t> shown_pixels_;
    int shown_background_ = -1;
    double last_look_ = -1e9;  // when present last compared or drew the screen
    double refresh_interval_ = 1.0 / 60;
};

}  // namespace vlab
