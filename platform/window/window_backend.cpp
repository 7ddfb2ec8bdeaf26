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

double monotonic_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A name of the course's own programs: no path, nothing hidden.
bool plain_program_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool is_executable_file(const fs::path& path) {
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
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    error = missing_display(SDL_GetError());
    return false;
}

WindowSize fitted_size(WindowSize size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    const int room_w = usable.w - FittingMargin, room_h = usable.h - FittingMargin;
    if (room_w <= 0 || room_h <= 0 || (size.width <= room_w && size.height <= room_h)) return size;
    const PictureLayout fit = picture_layout(room_w, room_h);
    return {std::max(fit.width, 320), std::max(fit.height, 240)};
}

}  // namespace

PictureLayout picture_layout(int width, int height, int max_scale) {
    PictureLayout layout;
    if (width <= 0 || height <= 0) return layout;
    if (static_cast<long long>(width) * 3 >= static_cast<long long>(height) * 4) {
        layout.height = height;
        layout.width = static_cast<int>(static_cast<long long>(height) * 4 / 3);
    } else {
        layout.width = width;
        layout.height = static_cast<int>(static_cast<long long>(width) * 3 / 4);
    }
    layout.x = (width - layout.width) / 2;
    layout.y = (height - layout.height) / 2;
    layout.scale = std::max(1, (layout.height + ScreenHeight - 1) / ScreenHeight);
    if (max_scale > 0) layout.scale = std::min(layout.scale, max_scale);
    return layout;
}

WindowBackend::~WindowBackend() { close(); }

bool WindowBackend::open(const std::string& title, std::string& error, WindowSize size) {
    title_ = title;
    if (!frame_clock) frame_clock = monotonic_seconds;
    if (!start_video(error)) return false;
    size = fitted_size(size);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_ || !make_textures()) {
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
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(0) != 0) SDL_Quit();
}

bool WindowBackend::make_textures() {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                               ScreenHeight);
    if (!frame_) return false;
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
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
}

void WindowBackend::read_refresh_interval() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    int rate = 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) rate = mode.refresh_rate;
    refresh_interval_ = 1.0 / (rate >= 24 && rate <= 500 ? rate : 60);
}

// ---- Presenting ---------------------------------------------------------------

bool WindowBackend::screen_changed(const Screen& s) const {
    return colour_number(s.background) != shown_background_ || shown_pixels_.size() != s.pixels.size() ||
           std::memcmp(shown_pixels_.data(), s.pixels.data(), s.pixels.size()) != 0;
}

void WindowBackend::present(const Screen& s) {
    if (!renderer_) return;
    // Looked at once per refresh interval: a change waits at most that long.
    const double now = frame_clock();
    if (now - last_look_ < refresh_interval_ && now >= last_look_) return;
    last_look_ = now;
    if (needs_redraw_ || now < redraw_until_ || screen_changed(s)) render(s);
}

void WindowBackend::render(const Screen& s) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PictureLayout layout = picture_layout(width, height, max_scale_);
    if (layout.width <= 0 || layout.height <= 0) return;  // minimised
    if (!fill_frame(s)) return;
    if (layout.scale != scale_ || !scaled_) make_scaled(layout.scale);
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (scaled_) {
        SDL_SetRenderTarget(renderer_, scaled_);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, scaled_, nullptr, &picture);
    } else {  // no texture that large: plain nearest scaling
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frame_, nullptr, &picture);
    }
    SDL_RenderPresent(renderer_);
    shown_pixels_.assign(s.pixels.begin(), s.pixels.end());
    shown_background_ = colour_number(s.background);
    needs_redraw_ = false;
    ++presents;
}

bool WindowBackend::fill_frame(const Screen& s) {
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = shown_colour(s, i);
        palette[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    void* locked = nullptr;
    int pitch = 0;
    if (!frame_ || SDL_LockTexture(frame_, nullptr, &locked, &pitch) != 0) return false;
    for (int y = 0; y < ScreenHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) + y * pitch);
        const std::uint8_t* in = s.pixels.data() + y * ScreenWidth;
        for (int x = 0; x < ScreenWidth; ++x) row[x] = palette[in[x] & 15];
    }
    SDL_UnlockTexture(frame_);
    return true;
}

void WindowBackend::make_scaled(int scale) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ScreenWidth * scale,
                                ScreenHeight * scale);
    scale_ = scaled_ ? scale : 0;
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
    case SDL_RENDER_TARGETS_RESET: needs_redraw_ = true; break;
    case SDL_RENDER_DEVICE_RESET:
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
    close();
    std::fflush(nullptr);
    std::exit(status);
}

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
    const int whole = std::min(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, 86399);
    return whole + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    std::fflush(nullptr);
    close();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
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
    last_look_ = -1e9;
    present(s);
    for (;;) {
        SDL_WaitEventTimeout(nullptr, EndWaitMs);
        pump_events();
        if (closing_ || !keys_.empty()) exit_program(status);
        present(s);
    }
}

}  // namespace vlab
