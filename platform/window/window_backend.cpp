#include "window_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "window_keys.h"
#include "window_manager.h"

namespace vlab {

namespace fs = std::filesystem;

namespace {

constexpr int IdleWaitMs = 4;        // longest wait for an event in idle
constexpr int EndWaitMs = 100;       // wait step while a final message is shown
constexpr int FittingMargin = 48;    // room left for window decorations
// How long every look redraws the whole picture after a change of window
// mode: the window system resizes the window in its own time, and SDL may
// pass no event on when it does.
constexpr double ModeSettleSeconds = 0.5;

// Steady time never jumps when the system clock is set, so pacing is unaffected; clock_seconds
// reads the wall clock instead.
double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A name of the course's own programs: no path, nothing hidden.
bool plain_program_name(const std::string& name) {
    // Without the slash test an absolute name would replace the program directory in `dir / name`.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool is_executable_file(const fs::path& path) {
    // The error_code overload makes a missing or unreadable path give false instead of an
    // exception.
    std::error_code error;
    return fs::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

std::string upper_text(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string environment_text(const char* name) { return set_in_environment(name) ? std::getenv(name) : ""; }

// Drivers that show nothing on any screen: they count as a display only
// when SDL_VIDEODRIVER asks for one of them (as the tests do).
bool shows_a_display(const char* driver) {
    for (const char* none : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, none) == 0) return false;
    return true;
}

// Whether the Wayland client library can look for a compositor at all: it
// needs WAYLAND_SOCKET, an absolute WAYLAND_DISPLAY or an absolute
// XDG_RUNTIME_DIR, and otherwise writes its own complaint to stderr.
bool wayland_can_connect() {
    const std::string display = environment_text("WAYLAND_DISPLAY"), runtime = environment_text("XDG_RUNTIME_DIR");
    return set_in_environment("WAYLAND_SOCKET") || display.starts_with('/') || runtime.starts_with('/');
}

// The video drivers SDL may try when SDL_VIDEODRIVER names none: those that
// show a display, in SDL's order, as SDL_VIDEODRIVER's comma-separated list.
std::string display_drivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!shows_a_display(driver) || (SDL_strcasecmp(driver, "wayland") == 0 && !wayland_can_connect())) continue;
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

// What is missing when no video driver could start, in one line.
std::string missing_display(const std::string& reason) {
    const std::string x = environment_text("DISPLAY"), wayland = environment_text("WAYLAND_DISPLAY");
    std::string text;
    if (x.empty() && wayland.empty()) {
        text = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        text = "no display can be reached at";
        if (!x.empty()) text += " DISPLAY=" + x;
        if (!x.empty() && !wayland.empty()) text += " or";
        if (!wayland.empty()) text += " WAYLAND_DISPLAY=" + wayland;
    }
    return reason.empty() ? text : text + " (" + reason + ")";
}

// Starts SDL's video on a driver that shows a display, or on the one that
// SDL_VIDEODRIVER names; false with `error` set.
bool start_video(std::string& error) {
    if (!set_in_environment("SDL_VIDEODRIVER")) {
        const std::string drivers = display_drivers();
        if (drivers.empty()) {
            error = missing_display("");
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    ignore_sends_to_gone_windows();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    error = missing_display(SDL_GetError());
    return false;
}

// Whether the renderer is OpenGL (or OpenGL ES) on a rasteriser that runs
// on the processor. Its context is the current one right after creation.
bool opengl_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncasecmp(info.name, "opengl", 6) != 0) return false;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = get_string ? get_string(GlRenderer) : nullptr;
    return name && is_software_rasteriser(reinterpret_cast<const char*>(name));
}

bool draws_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_ACCELERATED) == 0 || opengl_in_software(renderer);
}

// Whether the video driver shows a window surface as it is (X11 through
// shared memory), rather than through a renderer of SDL's own. On X11 SDL
// would otherwise put it through OpenGL: the hint asks for the direct way.
bool takes_pixels_straight() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (SDL_strcasecmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return true;
    }
    return SDL_strcasecmp(driver, "dummy") == 0;
}

// Keeps the size when it fits or the display's bounds are unknown. Usable bounds of 800 x 600
// leave room for 752 x 552, so 960 x 720 becomes 736 x 552. The result is never shrunk below 320 x
// 240.
WindowSize fitted_size(WindowSize size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    const int room_w = usable.w - FittingMargin, room_h = usable.h - FittingMargin;
    if (room_w <= 0 || room_h <= 0 || (size.width <= room_w && size.height <= room_h)) return size;
    const PictureLayout fit = picture_layout(room_w, room_h);
    return {std::max(fit.width, 320), std::max(fit.height, 240)};
}

}  // namespace

bool is_software_rasteriser(const char* gl_renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader", "gdi generic"})
        if (SDL_strcasestr(gl_renderer, name)) return true;
    return false;
}

WindowBackend::~WindowBackend() { close(); }

bool WindowBackend::open(const std::string& title, std::string& error, WindowSize size) {
    title_ = title;
    if (!frame_clock) frame_clock = monotonic_seconds;
    if (!start_video(error)) return false;
    size = fitted_size(size);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_ || !choose_drawing()) {
        error = SDL_GetError();
        close();
        return false;
    }
    read_refresh_interval();
    SDL_StartTextInput();
    needs_redraw_ = true;
    return true;
}

void WindowBackend::close() {
    destroy_textures();
    if (picture_) SDL_FreeSurface(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    picture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    on_surface_ = false;
    if (SDL_WasInit(0) != 0) SDL_Quit();
}

// SDL's first choice of renderer, unless that draws with the processor
// (SDL's software renderer, or OpenGL on a software rasteriser, which SDL
// still calls accelerated) and the window system takes a window's pixels
// straight: then the picture is drawn here into the window's surface, where
// a change costs only the rows that show it. An SDL_RENDER_DRIVER set by
// the user is kept.
bool WindowBackend::choose_drawing() {
    constexpr Uint32 Flags = SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, Flags);
    const bool own_choice = !set_in_environment("SDL_RENDER_DRIVER");
    if (own_choice && takes_pixels_straight() && (!renderer_ || draws_in_software(renderer_))) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (SDL_GetWindowSurface(window_)) {
            on_surface_ = true;
            return true;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, Flags);
    }
    return renderer_ && make_textures();
}

bool WindowBackend::make_textures() {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                               ScreenHeight);
    if (!frame_) return false;
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    // 0 means no known limit. A largest texture of 8192 x 8192 gives min(8192 / 640, 8192 / 350) =
    // min(12, 23) = 12.
    max_scale_ = 0;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        max_scale_ = std::max(1, std::min(info.max_texture_width / ScreenWidth, info.max_texture_height / ScreenHeight));
    return true;
}

void WindowBackend::destroy_textures() {
    if (scaled_) SDL_DestroyTexture(scaled_);
    if (frame_) SDL_DestroyTexture(frame_);
    scaled_ = frame_ = nullptr;
    scale_ = 0;
    frame_current_ = scaled_current_ = false;
}

void WindowBackend::read_refresh_interval() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    int rate = 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) rate = mode.refresh_rate;
    // A failed query leaves the rate at 0, and SDL also reports 0 for an unspecified rate; both
    // fall back to 60 Hz.
    refresh_interval_ = 1.0 / (rate >= 24 && rate <= 500 ? rate : 60);
}

// ---- Presenting ---------------------------------------------------------------

// The runs of rows that differ from the screen last shown (none when it is
// the same); all of them when nothing was shown yet or the background colour
// changed.
std::vector<RowRun> WindowBackend::changed_rows(const Screen& s) const {
    if (colour_number(s.background) != shown_background_ || shown_pixels_.size() != s.pixels.size())
        return {{0, ScreenHeight}};
    std::vector<RowRun> runs;
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * ScreenWidth;
        if (std::memcmp(shown_pixels_.data() + at, s.pixels.data() + at, ScreenWidth) == 0) continue;
        if (!runs.empty() && runs.back().first + runs.back().count == y)
            ++runs.back().count;
        else
            runs.push_back({y, 1});
    }
    return runs;
}

void WindowBackend::present(const Screen& s) {
    if (!renderer_ && !on_surface_) return;
    // Looked at once per refresh interval: a change waits at most that long.
    const double now = frame_clock();
    if (now - last_look_ < refresh_interval_ && now >= last_look_) return;
    last_look_ = now;
    const bool whole = needs_redraw_ || now < redraw_until_;
    std::vector<RowRun> rows = changed_rows(s);
    if (!whole && rows.empty()) return;
    // converted_ (and frame_) may not hold the screen last shown: all rows again.
    if (!frame_current_) rows = {{0, ScreenHeight}};
    const bool drawn = on_surface_ ? draw_on_surface(s, rows, whole) : draw_with_renderer(s, rows);
    if (!drawn) return;
    shown_pixels_.assign(s.pixels.begin(), s.pixels.end());
    shown_background_ = colour_number(s.background);
    needs_redraw_ = false;
    ++presents;
}

void WindowBackend::convert_rows(const Screen& s, const std::vector<RowRun>& rows) {
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = shown_colour(s, i);
        palette[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    converted_.resize(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (const RowRun& run : rows) {
        const std::size_t start = static_cast<std::size_t>(run.first) * ScreenWidth;
        const std::size_t end = start + static_cast<std::size_t>(run.count) * ScreenWidth;
        for (std::size_t i = start; i < end; ++i) converted_[i] = palette[s.pixels[i] & 15];
    }
    uploaded_rows = rows;
    frame_current_ = true;
}

bool WindowBackend::draw_with_renderer(const Screen& s, const std::vector<RowRun>& rows) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PictureLayout layout = picture_layout(width, height, max_scale_);
    if (layout.width <= 0 || layout.height <= 0) return false;  // minimised
    convert_rows(s, rows);
    for (const RowRun& run : rows) {
        const SDL_Rect rect{0, run.first, ScreenWidth, run.count};
        const std::size_t start = static_cast<std::size_t>(run.first) * ScreenWidth;
        if (SDL_UpdateTexture(frame_, &rect, converted_.data() + start, ScreenWidth * 4) != 0) {
            frame_current_ = false;
            return false;
        }
    }
    if (layout.scale > 1 && (layout.scale != scale_ || !scaled_)) make_scaled(layout.scale);
    // At k = 1 the enlargement would be a plain copy: frame_ goes into the
    // window itself, with the linear filtering of the enlarged picture. With
    // no texture as large as k times, frame_ goes in with nearest filtering.
    const bool enlarged = layout.scale > 1 && scaled_;
    SDL_SetTextureScaleMode(frame_, layout.scale == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (enlarged) enlarge_rows(scaled_current_ ? rows : std::vector<RowRun>{{0, ScreenHeight}});
    scaled_current_ = enlarged;
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged ? scaled_ : frame_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
    window_rows = {{0, height}};
    return true;
}

// The picture rows that show the changed rows are drawn into the window's
// surface and only they are sent to the window; everything when `whole`,
// or when the window's size or the picture's surface changed.
bool WindowBackend::draw_on_surface(const Screen& s, const std::vector<RowRun>& rows, bool whole) {
    SDL_Surface* window = SDL_GetWindowSurface(window_);
    if (!window) return false;
    const PictureLayout layout = picture_layout(window->w, window->h);
    if (layout.width <= 0 || layout.height <= 0) return false;  // minimised
    if (!picture_ || !(taps_.layout == layout)) {
        if (picture_) SDL_FreeSurface(picture_);
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture_) return false;
        SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
        taps_ = picture_taps(layout);
        whole = true;
    }
    convert_rows(s, rows);
    const std::vector<RowRun> picture_rows = whole ? std::vector<RowRun>{{0, layout.height}} : picture_rows_showing(taps_, rows);
    if (whole) SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    std::vector<SDL_Rect> sent;
    for (const RowRun& run : picture_rows) {
        draw_picture_rows(taps_, converted_.data(), run, static_cast<std::uint32_t*>(picture_->pixels),
                          picture_->pitch / 4);
        SDL_Rect from{0, run.first, layout.width, run.count};
        SDL_Rect to{layout.x, layout.y + run.first, layout.width, run.count};
        SDL_BlitSurface(picture_, &from, window, &to);
        sent.push_back(to);
    }
    window_rows.clear();
    for (const SDL_Rect& rect : sent) window_rows.push_back({rect.y, rect.h});
    if (whole) window_rows = {{0, window->h}};
    const int status = whole ? SDL_UpdateWindowSurface(window_)
                             : SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    return status == 0;
}

void WindowBackend::enlarge_rows(const std::vector<RowRun>& rows) {
    SDL_SetRenderTarget(renderer_, scaled_);
    for (const RowRun& run : rows) {
        const SDL_Rect from{0, run.first, ScreenWidth, run.count};
        const SDL_Rect to{0, run.first * scale_, ScreenWidth * scale_, run.count * scale_};
        SDL_RenderCopy(renderer_, frame_, &from, &to);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
}

void WindowBackend::make_scaled(int scale) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenWidth * scale,
                                ScreenHeight * scale);
    scale_ = scaled_ ? scale : 0;
    scaled_current_ = false;
    if (scaled_) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
}

// ---- Events and keys ----------------------------------------------------------

void WindowBackend::pump_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event);
}

void WindowBackend::handle_event(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closing_ = true; break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closing_ = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: read_refresh_interval(); needs_redraw_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: needs_redraw_ = true; break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
        scaled_current_ = false;
        needs_redraw_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        if (!renderer_) break;
        destroy_textures();
        make_textures();
        needs_redraw_ = true;
        break;
    case SDL_KEYDOWN: {
        drop_keypad_text_ = false;
        const bool repeat = event.key.repeat != 0;
        text_repeats_ = repeat;
        if (event.key.keysym.sym == SDLK_F11) {
            if (!repeat) toggle_fullscreen();
            break;
        }
        KeyPress key = window_keys::key_of_keydown(event.key.keysym);
        drop_keypad_text_ = window_keys::is_keypad_movement(event.key.keysym);
        if (!key.empty() && window_keys::joins_queue(repeat, keys_.size())) keys_.push_back(std::move(key));
        break;
    }
    case SDL_KEYUP: text_repeats_ = false; break;
    case SDL_TEXTINPUT: handle_text(event.text.text); break;
    default: break;
    }
}

void WindowBackend::handle_text(const char* text) {
    const bool drop = drop_keypad_text_, repeat = text_repeats_;
    drop_keypad_text_ = text_repeats_ = false;
    // The keypad's own digit or point, already delivered as a movement key.
    if (drop && text[0] != '\0' && text[1] == '\0' && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.' ||
                                                       text[0] == ','))
        return;
    for (char c : window_keys::cp437_of_utf8(text))
        if (window_keys::joins_queue(repeat, keys_.size())) keys_.push_back(KeyPress::of_character(c));
}

void WindowBackend::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full || (!fills_screen_ && window_manager_runs(window_)))
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    else
        toggle_filling_screen();
    needs_redraw_ = true;
    redraw_until_ = frame_clock() + ModeSettleSeconds;
}

// Without a window manager a fullscreen request changes nothing but SDL's
// idea of the window's size; the window is moved and resized over the
// display instead (and back to where it was), which the X server carries
// out at once.
void WindowBackend::toggle_filling_screen() {
    if (fills_screen_) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        fills_screen_ = false;
        return;
    }
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    fills_screen_ = true;
}

void WindowBackend::exit_if_closing(int status) {
    if (closing_) exit_program(status);
}

void WindowBackend::exit_program(int status) {
    // std::exit does not destroy local objects such as the backend in run_in_window, so the window
    // is closed here.
    close();
    std::fflush(nullptr);
    std::exit(status);
}

// Hands over at most one key a call, in order of arrival, and an empty KeyPress when none waits. A
// closed window ends the program even if keys are still queued.
KeyPress WindowBackend::poll_key(const Screen& s) {
    pump_events();
    exit_if_closing(0);
    present(s);
    if (keys_.empty()) return {};
    KeyPress key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

// Waits even while keys are queued: a lesson that idles then does so on
// purpose (a clock-paced animation leaves typed keys for later), and would
// otherwise spin until its clock tick is over.
void WindowBackend::idle(const Screen& s) {
    present(s);
    SDL_WaitEventTimeout(nullptr, IdleWaitMs);
    pump_events();
    exit_if_closing(0);
}

// ---- Clock --------------------------------------------------------------------

double WindowBackend::clock_seconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // Seconds since local midnight: 14:30:15 gives 52215. A leap second, 23:59:60, would give
    // 86400 and is held at 86399, so the result stays below a full day.
    const int whole = std::min(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 86399);
    return whole + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Whole microseconds of the given clock: 52215.25 becomes 52215250000.
std::uint64_t WindowBackend::random_seed(double clock) { return static_cast<std::uint64_t>(clock * 1e6); }

// ---- Programs -----------------------------------------------------------------

bool WindowBackend::program_exists(const std::string& name) {
    return plain_program_name(name) && is_executable_file(program_directory() / name);
}

void WindowBackend::start_program(const Screen& s, const std::string& name) {
    const fs::path dir = program_directory();
    if (!program_exists(name))
        fail_to_start(s, "CANNOT START " + name + ": NO SUCH PROGRAM IN " + dir.string());
    const std::string path = (dir / name).string();
    // execv discards unwritten stdio buffers along with the process image.
    std::fflush(nullptr);
    close();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    // Reached only when execv has failed; errno is read at once, before open can change it.
    const std::string reason = upper_text(std::strerror(errno));
    std::string error;
    if (!open(title_, error)) {
        std::fprintf(stderr, "cannot start %s: %s; cannot open a window: %s\n", path.c_str(), reason.c_str(),
                     error.c_str());
        std::exit(1);
    }
    fail_to_start(s, "CANNOT START " + name + " FROM " + dir.string() + ": " + reason);
}

void WindowBackend::fail_to_start(const Screen& s, const std::string& message) {
    // stop_program shows the message and ends through end_program; it needs
    // a screen of its own to draw on.
    auto screen = copy_screen(s);
    screen->backend = this;
    stop_program(*screen, message);
}

void WindowBackend::end_program(const Screen& s, int status) {
    pump_events();
    keys_.clear();  // typed before the message was shown
    needs_redraw_ = true;
    // Moves the last look far into the past, so the message is shown at once rather than after a
    // refresh interval.
    last_look_ = -1e9;
    present(s);
    for (;;) {
        SDL_WaitEventTimeout(nullptr, EndWaitMs);
        pump_events();
        // A key or a closed window ends the wait, both with the caller's status. F11 queues no
        // key, so it still only switches full screen.
        if (closing_ || !keys_.empty()) exit_program(status);
        present(s);
    }
}

}  // namespace vlab
