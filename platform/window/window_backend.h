// Window backend: the course in a desktop window on SDL2.
//
// The 640 x 350 framebuffer goes through the palette and is drawn into the
// largest 4:3 rectangle of the window, letterboxed in black, as if enlarged
// k times with nearest filtering (k = ceil(picture height / 350)) and that
// drawn with linear filtering: even rows at every size. Presenting costs
// what changed: only the rows that differ from the last present are
// converted and uploaded. Where SDL's renderer draws in hardware, they go
// into a streaming texture, the rows enlarged again into a k times larger
// target (at k = 1 the texture goes into the window directly) and that
// into the window. Where it would draw with the processor (SDL's software
// renderer, or OpenGL on a software rasteriser such as Mesa's llvmpipe,
// which SDL still calls accelerated) and the window system takes a window's
// pixels as they are (X11), no renderer is kept: the backend draws the
// picture rows that show the changed rows into the window's surface itself
// (window_picture.h) and sends only those to the window. An SDL_RENDER_DRIVER
// set by the user always gets that renderer.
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
#include "window_picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace vlab {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
// runs on the processor.
bool is_software_rasteriser(const char* gl_renderer);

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
    // The screen rows the last redraw converted and uploaded (none when only
    // the window needed drawing again), and the window rows it sent to the
    // window system; for tests.
    std::vector<RowRun> uploaded_rows;
    std::vector<RowRun> window_rows;
    SDL_Window* window() const { return window_; }
    // Null where the backend draws into the window's surface itself.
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
    std::vector<RowRun> changed_rows(const Screen& s) const;
    // The rows of the screen through the palette into converted_.
    void convert_rows(const Screen& s, const std::vector<RowRun>& rows);
    bool draw_with_renderer(const Screen& s, const std::vector<RowRun>& rows);
    bool draw_on_surface(const Screen& s, const std::vector<RowRun>& rows, bool whole);
    void enlarge_rows(const std::vector<RowRun>& rows);  // frame_ into scaled_
    void make_scaled(int scale);
    bool choose_drawing();
    bool make_textures();
    void destroy_textures();
    void read_refresh_interval();

    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;   // 640 x 350, streaming, nearest filtering
    SDL_Texture* scaled_ = nullptr;  // k times larger, render target, linear filtering
    int scale_ = 0;
    bool frame_current_ = false;   // converted_ (and frame_) hold shown_pixels_ in shown_background_'s colours
    bool scaled_current_ = false;  // scaled_ holds frame_ enlarged
    std::vector<std::uint32_t> converted_;  // the screen through the palette
    // With no renderer: the picture drawn here, into the window's surface.
    bool on_surface_ = false;
    SDL_Surface* picture_ = nullptr;  // the 4:3 picture, ARGB
    PictureTaps taps_;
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
