// The window backend in-process on SDL's dummy video driver: what keys give,
// what the window shows, when it is redrawn, and how the program ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keytext.h"

#include "common/screen/backend.h"
#include "common/screen/screen.h"
#include "platform/window/window_backend.h"

namespace vlab {
namespace {

using test::KeyText;

// Opens a real backend on a video driver that needs no display and lets the test set the time.
// `backend` is declared after `screen` and so is destroyed first, while the screen that points to
// it still exists.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before open_window, as SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        screen = std::make_unique<Screen>();
        open_window({});
    }
    // Also used to replace the window in the middle of a test. An ASSERT that fails in here leaves
    // this helper and not the test that called it.
    void open_window(WindowSize size) {
        backend = std::make_unique<WindowBackend>();
        // The backend takes its redraw times from `now`, so a test decides how much time has
        // passed between two calls. The lambda reads the member anew at each call.
        backend->frame_clock = [this] { return now; };
        std::string error;
        ASSERT_TRUE(backend->open("WINDOWTEST", error, size)) << error;
        screen->backend = backend.get();
    }
    // Polls until a poll gives no key. Everything waiting is taken, so the next case in a table
    // starts with an empty queue.
    std::vector<KeyText> drain_keys() {
        std::vector<KeyText> keys;
        for (KeyPress k = backend->poll_key(*screen); !k.empty(); k = backend->poll_key(*screen)) keys.push_back(k);
        return keys;
    }

    // Seconds. The starting value has no meaning of its own; the tests add to it to step over a
    // refresh interval.
    double now = 100.0;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<WindowBackend> backend;
};

// ---- Keys ---------------------------------------------------------------------

struct KeyEvent {
    SDL_Keycode sym = SDLK_UNKNOWN;  // a KEYDOWN when not SDLK_UNKNOWN or scancode set
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    Uint16 mod = KMOD_NONE;
    const char* text = nullptr;  // a TEXTINPUT when set
    bool repeat = false;         // a KEYDOWN the keyboard repeats for a held key
};

// Sends a text event if `text` is set and a key-down otherwise. SDL reports a typed character as
// both, so a test that wants the whole keystroke pushes two events.
void push(const KeyEvent& e) {
    SDL_Event event{};
    if (e.text) {
        event.type = SDL_TEXTINPUT;
        // Copies the characters into the event, cut to its fixed buffer and terminated, so the
        // caller's string need not outlive the call.
        SDL_strlcpy(event.text.text, e.text, sizeof event.text.text);
    } else {
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = e.sym;
        event.key.keysym.scancode = e.scancode;
        event.key.keysym.mod = e.mod;
        event.key.repeat = e.repeat ? 1 : 0;
    }
    // SDL returns 1 for an event that was queued; 0 means a filter took it, and a negative number
    // is an error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Text without a key-down before it, as an input method may deliver it.
KeyEvent text(const char* t) { return {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, t}; }
KeyEvent down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {sym, SDL_GetScancodeFromKey(sym), mod, nullptr}; }
// Starts from the scan code, since that names the keypad key whatever it types. `mod` carries the
// NumLock state, which decides between a digit and a movement.
KeyEvent keypad(SDL_Scancode code, Uint16 mod) { return {SDL_GetKeyFromScancode(code), code, mod, nullptr}; }

// Works on its own copy, so the event passed in stays a first press.
KeyEvent repeated(KeyEvent e) {
    e.repeat = true;
    return e;
}
// The release of a key, which gives no key text itself.
void push_up(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A key without a character, named by its scan code letter: '<' is F2, '?' is F5 and 'D' is F10.
KeyPress ext(char scan) { return KeyPress::of_scan_code(scan); }

// All `events` are pushed before the first poll, and `keys` is what the polls must then give, in
// order.
struct KeyCase {
    const char* what;
    std::vector<KeyEvent> events;
    std::vector<KeyText> keys;
};

TEST_F(WindowTest, KeysArriveInTheTextModel) {
    // Characters come from text events, control and movement keys from key-downs. With NumLock
    // off, keypad 8 gives Up and the "8" that follows is dropped; after keypad 4 an "x" comes
    // first, so the later "4" counts as typed. The literal "a\xE2\x82\xAC" "b" is split because
    // the b would otherwise be read as a further hex digit.
    const KeyCase cases[] = {
        {"plain text", {text("a"), text("Z"), text("+")}, {"a", "Z", "+"}},
        {"accented letters, pound and micro as code page 437",
         {text("\xC3\xA9"), text("\xC2\xA3"), text("\xC2\xB5"), text("\xCE\xA9")},
         {"\x82", "\x9C", "\xE6", "\xEA"}},
        {"characters with no code page 437 form dropped", {text("a\xE2\x82\xAC" "b"), text("\xE2\x98\x83")}, {"a", "b"}},
        {"symbols of control bytes and broken UTF-8 never type a control key",
         {text("\xE2\x98\xBA"), text("\xE2\x8C\x82"), text("\xC3" "x"), text("y\xE2\x82")}, {"x", "y"}},
        {"control keys", {down(SDLK_RETURN), down(SDLK_KP_ENTER), down(SDLK_BACKSPACE), down(SDLK_TAB), down(SDLK_ESCAPE)},
         {"\r", "\r", "\b", "\t", "\x1b"}},
        {"movement keys",
         {down(SDLK_UP), down(SDLK_DOWN), down(SDLK_LEFT), down(SDLK_RIGHT), down(SDLK_HOME), down(SDLK_END),
          down(SDLK_PAGEUP), down(SDLK_PAGEDOWN), down(SDLK_INSERT), down(SDLK_DELETE)},
         {KeyUp, KeyDown, KeyLeft, KeyRight, KeyHome, KeyEnd, KeyPageUp, KeyPageDown, KeyInsert, KeyDelete}},
        {"function keys", {down(SDLK_F1), down(SDLK_F2), down(SDLK_F5), down(SDLK_F10)}, {KeyF1, ext('<'), ext('?'), ext('D')}},
        {"F11 is the window's own", {down(SDLK_F11), text("q")}, {"q"}},
        {"ctrl+letter", {down(SDLK_c, KMOD_LCTRL), down(SDLK_a, KMOD_RCTRL), down(SDLK_z, KMOD_LCTRL)}, {"\x03", "\x01", "\x1a"}},
        {"ctrl+alt+letter is no control key", {down(SDLK_c, KMOD_LCTRL | KMOD_LALT)}, {}},
        {"a letter's keydown alone types nothing", {down(SDLK_a), down(SDLK_a, KMOD_LSHIFT)}, {}},
        {"keypad with NumLock off moves, its digit text dropped",
         {keypad(SDL_SCANCODE_KP_8, KMOD_NONE), text("8"), keypad(SDL_SCANCODE_KP_3, KMOD_NONE),
          keypad(SDL_SCANCODE_KP_PERIOD, KMOD_NONE), text("."), keypad(SDL_SCANCODE_KP_0, KMOD_NONE)},
         {KeyUp, KeyPageDown, KeyDelete, KeyInsert}},
        {"keypad 5 with NumLock off gives nothing", {keypad(SDL_SCANCODE_KP_5, KMOD_NONE), text("5")}, {}},
        {"keypad with NumLock on types digits once",
         {keypad(SDL_SCANCODE_KP_8, KMOD_NUM), text("8"), keypad(SDL_SCANCODE_KP_PERIOD, KMOD_NUM), text(".")},
         {"8", "."}},
        {"only the keypad's own text is dropped",
         {keypad(SDL_SCANCODE_KP_4, KMOD_NONE), text("x"), text("4")}, {KeyLeft, "x", "4"}},
    };
    for (const auto& c : cases) {
        for (const auto& e : c.events) push(e);
        EXPECT_EQ(drain_keys(), c.keys) << c.what;
    }
}

// "+" held down: its key-down and text, then `repeats` repeated ones.
std::vector<KeyEvent> held_plus(int repeats) {
    // held_plus(0) is one fresh press of two events; held_plus(20) is that and 40 more. The repeat
    // mark sits on the key-down, as SDL's text events have none, so the backend must carry it over
    // to the text that follows.
    std::vector<KeyEvent> events{down(SDLK_PLUS), text("+")};
    for (int i = 0; i < repeats; ++i) {
        events.push_back(repeated(down(SDLK_PLUS)));
        events.push_back(text("+"));
    }
    return events;
}

// `a` is taken by value, as it is extended and returned.
std::vector<KeyEvent> joined(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(WindowTest, AHeldKeyRepeatsOnlyIntoAnEmptyQueue) {
    // A repeat is accepted if no key is waiting, and dropped otherwise. Two repeats into an empty
    // queue therefore give one "+": the first joins, the second finds it waiting. Fresh presses
    // join whatever waits, so three of them give three.
    const KeyCase cases[] = {
        {"the repeats of a held \"+\" behind a waiting key are dropped", held_plus(20), {"+"}},
        {"so are those of a held movement key",
         {down(SDLK_UP), repeated(down(SDLK_UP)), repeated(down(SDLK_UP)), repeated(down(SDLK_UP))}, {KeyUp}},
        {"a repeat into an empty queue joins it",
         {repeated(down(SDLK_PLUS)), text("+"), repeated(down(SDLK_PLUS)), text("+")}, {"+"}},
        {"keys typed anew are never dropped", joined(held_plus(0), joined(held_plus(0), held_plus(0))), {"+", "+", "+"}},
        {"a key typed anew after the repeats joins",
         joined(held_plus(5), {down(SDLK_a), text("a"), down(SDLK_DOWN), repeated(down(SDLK_DOWN))}), {"+", "a", KeyDown}},
        {"plain text with no key-down before it is no repeat", joined(held_plus(3), {text("x"), text("y")}), {"+", "x", "y"}},
    };
    for (const auto& c : cases) {
        for (const auto& e : c.events) push(e);
        EXPECT_EQ(drain_keys(), c.keys) << c.what;
    }
}

TEST_F(WindowTest, AHeldKeyStopsWithinAFrameOfItsRelease) {
    // An animated lesson takes one key a frame while the keyboard repeats
    // "+" three times a frame.
    push(down(SDLK_PLUS));
    push(text("+"));
    // Each frame pushes three repeats and takes one key. From the second frame on, the first
    // repeat finds the queue empty and joins, and the other two are dropped, so of 91 presses
    // pushed 30 are delivered and none is left over.
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 3; ++i) {
            push(repeated(down(SDLK_PLUS)));
            push(text("+"));
        }
        EXPECT_EQ(KeyText(backend->poll_key(*screen)), KeyText("+")) << "frame " << frame;
    }
    // If the repeats had piled up, about sixty of them would still come out after this release.
    push_up(SDLK_PLUS);
    EXPECT_TRUE(drain_keys().empty()) << "no backlog of repeats after the release";
}

TEST_F(WindowTest, KeysWaitInOrderWhileTheLessonIsBusy) {
    std::vector<KeyText> typed;
    for (int i = 0; i < 300; ++i) {
        const char c[2] = {static_cast<char>('a' + i % 26), '\0'};
        push(text(c));
        typed.emplace_back(c);
        // Some keys are thus met during idle and others at the polls after the loop; the order
        // must hold across both, with none of the 300 lost.
        if (i % 50 == 0) backend->idle(*screen);  // an animation pass between the keys
    }
    // A movement key at the end shows that keys from key-downs and from text share one order.
    push(down(SDLK_UP));
    typed.push_back(KeyUp);
    EXPECT_EQ(drain_keys(), typed);
}

TEST_F(WindowTest, F11SwitchesFullScreen) {
    const auto full = [&] {
        // Compares with the whole mask, because the desktop full-screen flag consists of two bits
        // and shares one of them with the ordinary full-screen flag.
        return (SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    ASSERT_FALSE(full());
    push(down(SDLK_F11));
    // The switch happens inside the poll that meets F11, and the lesson gets no key for it.
    EXPECT_TRUE(drain_keys().empty());
    EXPECT_TRUE(full());
    push(down(SDLK_F11));
    drain_keys();
    EXPECT_FALSE(full());
}

// ---- What the window shows ----------------------------------------------------

// A lesson-like screen: frame lines, text, a filled box, single-pixel lines
// of different colours side by side, isolated pixels and a background.
void draw_test_screen(Screen& s) {
    // A blue background makes pixels of index 0 differ from the black bars around the picture.
    set_colour(s, White, Blue);
    clear_screen(s);
    draw_box(s, 2, 2, 637, 347, White);
    draw_box(s, 5, 5, 634, 344, LightGrey);
    print_at(s, 3, 4, "OHM'S LAW  V = I x R   4.7k\xEA  12.0V  2.55mA", Yellow);
    print_at(s, 5, 4, "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", LightCyan);
    fill_box(s, 100, 120, 199, 199, Red);
    // Neighbouring rows in eight different colours: a row lost, doubled or shifted in the
    // enlargement shows up as a wrong sample. The columns on the next line do the same sideways.
    for (int i = 0; i < 8; ++i) draw_line(s, 300, 120 + i, 500, 120 + i, colour_of_index(8 + i));  // adjacent rows
    for (int i = 0; i < 8; ++i) draw_line(s, 520 + i, 120, 520 + i, 200, colour_of_index(2 + i));  // adjacent columns
    draw_circle(s, 400, 260, 60, LightGreen);
    for (int i = 0; i < 30; ++i) set_pixel(s, 20 + 7 * i, 300 + i % 3 * 9, LightMagenta);
}

// What the window shows, as ARGB pixels: read back from its renderer, or
// from its surface where the backend draws there itself.
std::vector<std::uint32_t> read_window(const WindowBackend& backend, int& width, int& height) {
    // A backend without a renderer draws into the window's surface. `width` and `height` are set
    // from whichever of the two is read.
    if (SDL_Renderer* renderer = backend.renderer()) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // The pitch is in bytes, four for each ARGB pixel.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4), 0)
            << SDL_GetError();
        return out;
    }
    // Asked for only when there is no renderer, since SDL does not allow a window's surface and
    // its renderer to be used together.
    SDL_Surface* surface = SDL_GetWindowSurface(backend.window());
    if (!surface) {
        ADD_FAILURE() << "the window has neither a renderer nor a surface: " << SDL_GetError();
        return {};
    }
    width = surface->w;
    height = surface->h;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The surface has whatever format the driver chose; converting it gives both ways of drawing
    // the same form to compare.
    EXPECT_EQ(SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                                SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4),
              0)
        << SDL_GetError();
    return out;
}

// The enlargement blends colours at pixel edges, so a sample need not be an exact standard colour.
// The smallest squared distance in red, green and blue wins, and on a tie the lower index.
int nearest_standard_colour(std::uint32_t argb) {
    const int r = argb >> 16 & 255, g = argb >> 8 & 255, b = argb & 255;
    int best = 0, best_distance = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = r - StandardColours[i].r, dg = g - StandardColours[i].g, db = b - StandardColours[i].b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

// Pixels of index 0 show the background colour; the other indices show themselves.
int shown_index(const Screen& s, int x, int y) {
    const int i = s.pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
    return i == 0 ? colour_number(s.background) : i;
}

struct Picture {
    // The part of the window that shows the screen, in window pixels, without the bars.
    int x, y, width, height;
};

// Screen pixels whose centre, sampled in the window, shows another colour.
int wrong_samples(const Screen& s, const std::vector<std::uint32_t>& window, int width, const Picture& p) {
    int wrong = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            // Adding 0.5 samples the middle of the screen pixel, away from the blended edges. In a
            // picture 960 wide, x = 0 gives 0.75 and so column 0, and x = 639 gives 959.25 and so
            // column 959.
            const int wx = p.x + static_cast<int>((x + 0.5) * p.width / ScreenWidth);
            const int wy = p.y + static_cast<int>((y + 0.5) * p.height / ScreenHeight);
            const std::uint32_t c = window[static_cast<std::size_t>(wy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(wx)];
            if (nearest_standard_colour(c) != shown_index(s, x, y)) ++wrong;
        }
    return wrong;
}

// The window's picture drawn both ways: by the backend itself into the
// window's surface, as it chooses on the dummy driver (and wherever no
// renderer draws in hardware), and through SDL's software renderer, which
// SDL_RENDER_DRIVER names as a user may.
class PictureTest : public WindowTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The variable must be settled before WindowTest::SetUp opens the window, as the driver is
    // chosen there. An empty parameter removes it and leaves the choice to the backend.
    void SetUp() override {
        if (GetParam().empty())
            unsetenv("SDL_RENDER_DRIVER");
        else
            setenv("SDL_RENDER_DRIVER", GetParam().c_str(), 1);
        WindowTest::SetUp();
    }
    // The environment belongs to the whole process, so the variable would otherwise reach the
    // tests that run after this one.
    void TearDown() override { unsetenv("SDL_RENDER_DRIVER"); }
    bool on_surface() const { return GetParam().empty(); }
};

INSTANTIATE_TEST_SUITE_P(Drawing, PictureTest, ::testing::Values("", "software"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // A test name may not be empty and may hold only letters, digits and
                             // underscores, so the empty parameter gets a word of its own.
                             return param.param.empty() ? std::string("OnTheSurface") : "Renderer_" + param.param;
                         });

TEST(PictureLayout, LargestCentredFourByThreeAndEnlargement) {
    struct Case {
        int width, height, max_scale;
        PictureLayout expected;
    };
    // The picture is the largest 4:3 area, rounded down and centred: 700 x 350 allows 350 * 4 / 3
    // = 466 columns, with (700 - 466) / 2 = 117 to the left. The scale is the ratio to the screen
    // rounded up: 720 / 350 is just over 2, so 3. A `max_scale` of 2 caps the 7 of the largest
    // window, and 0 sets no cap.
    const Case cases[] = {
        {960, 720, 0, {0, 0, 960, 720, 3}},      {1280, 720, 0, {160, 0, 960, 720, 3}},
        {960, 1000, 0, {0, 140, 960, 720, 3}},   {640, 480, 0, {0, 0, 640, 480, 2}},
        {1920, 1080, 0, {240, 0, 1440, 1080, 4}}, {700, 350, 0, {117, 0, 466, 350, 1}},
        {401, 301, 0, {0, 0, 401, 300, 1}},      {3840, 2160, 2, {480, 0, 2880, 2160, 2}},
        {100, 50, 0, {17, 0, 66, 50, 1}},
    };
    for (const auto& c : cases) {
        const PictureLayout got = picture_layout(c.width, c.height, c.max_scale);
        // Put into vectors so that a failure prints all five numbers.
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.width, got.height, got.scale}),
                  (std::vector<int>{c.expected.x, c.expected.y, c.expected.width, c.expected.height, c.expected.scale}))
            << c.width << " x " << c.height;
    }
    // A window without any area gives an empty picture.
    EXPECT_EQ(picture_layout(0, 0).width, 0);
}

TEST_P(PictureTest, ShowsTheScreenInFourByThreeLetterboxedAtEverySize) {
    struct Size {
        int width, height;
        Picture picture;
    };
    // Wide, tall, and scales that are no whole multiple of the screen.
    const Size sizes[] = {
        {960, 720, {0, 0, 960, 720}},
        {976, 600, {88, 0, 800, 600}},
        {800, 700, {0, 50, 800, 600}},
        {970, 700, {18, 0, 933, 700}},
    };
    draw_test_screen(*screen);
    for (const auto& size : sizes) {
        SDL_SetWindowSize(backend->window(), size.width, size.height);
        // More than a refresh interval, so the redraw is not held back.
        now += 1;
        backend->poll_key(*screen);  // sees the new size and redraws
        int width = 0, height = 0;
        const auto window = read_window(*backend, width, height);
        // The samples are indexed by the expected size, so a window of another size must stop the
        // test here.
        ASSERT_EQ(width, size.width);
        ASSERT_EQ(height, size.height);
        EXPECT_EQ(wrong_samples(*screen, window, width, size.picture), 0) << size.width << " x " << size.height;
        const Picture& p = size.picture;
        // Samples the middle of the left bar. The mask takes the alpha byte out of the comparison.
        if (p.x > 0) {
            EXPECT_EQ(window[static_cast<std::size_t>(height / 2 * width + p.x / 2)] & 0xFFFFFF, 0u) << "left bar";
        }
        if (p.y > 0) {
            // Two rows below the picture, clear of its last row.
            EXPECT_EQ(window[static_cast<std::size_t>((p.y + p.height + 2) * width + width / 2)] & 0xFFFFFF, 0u)
                << "bottom bar";
        }
    }
}

TEST_P(PictureTest, BackgroundColourRecoloursIndexZero) {
    draw_test_screen(*screen);
    backend->present(*screen);
    // No pixel index changes here, only the colour that index 0 stands for, so comparing pixels
    // alone would miss the change.
    set_colour(*screen, White, Red);
    now += 1;
    backend->present(*screen);
    int width = 0, height = 0;
    const auto window = read_window(*backend, width, height);
    EXPECT_EQ(wrong_samples(*screen, window, width, {0, 0, 960, 720}), 0);
    // Window pixel (20, 360) shows screen pixel (13, 175), inside the inner frame and clear of the
    // drawings, so it must be red, index 4.
    EXPECT_EQ(nearest_standard_colour(window[static_cast<std::size_t>(360 * width + 20)]), 4);
}

TEST_P(PictureTest, RedrawsOnlyWhenSomethingChangedAndAtMostOncePerRefresh) {
    backend->present(*screen);
    EXPECT_EQ(backend->presents, 1u);
    set_pixel(*screen, 10, 10, Yellow);
    // One millisecond is less than a refresh interval: neither present nor idle may draw yet, and
    // the change has to be kept for later.
    now += 0.001;
    backend->present(*screen);
    backend->idle(*screen);
    EXPECT_EQ(backend->presents, 1u) << "within one refresh interval";
    now += 0.05;
    backend->poll_key(*screen);
    EXPECT_EQ(backend->presents, 2u) << "the change shows at the next poll";
    now += 1;
    backend->present(*screen);
    // Time alone causes no redraw, however much of it has passed.
    EXPECT_EQ(backend->presents, 2u) << "nothing changed";
    now += 1;
    set_colour(*screen, White, Green);
    backend->idle(*screen);
    EXPECT_EQ(backend->presents, 3u) << "a new background colour";
    now += 1;
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Names the window the event is meant for, as SDL does with its own window events.
    exposed.window.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&exposed);
    backend->poll_key(*screen);
    // Two polls with time between them, and a total of exactly 4: the exposure must lead to one
    // redraw, and not to another at each poll.
    now += 1;
    backend->poll_key(*screen);
    EXPECT_EQ(backend->presents, 4u) << "the window was exposed";
}

TEST_P(PictureTest, RedrawsTheWholePictureForAMomentAfterEveryChangeOfWindowMode) {
    // The window system resizes the window in its own time after F11, and
    // SDL may pass no event on when it does: the unchanged screen is drawn
    // again at every look until the window has settled.
    draw_test_screen(*screen);
    backend->present(*screen);
    // Once into full screen and once back.
    for (int change = 0; change < 2; ++change) {
        now += 1;
        push(down(SDLK_F11));
        backend->poll_key(*screen);
        // Counted after the switch, so whatever the switch itself drew does not matter.
        const std::uint64_t after_switch = backend->presents;
        // Twenty steps of 0.02 s cover 0.4 s. Nothing on the screen changes, so each added redraw
        // comes from the recent change of mode.
        for (int look = 1; look <= 20; ++look) {
            now += 0.02;
            backend->idle(*screen);
        }
        EXPECT_EQ(backend->presents, after_switch + 20) << "change " << change << ": every look within 0.4 s";
        now += 1;
        // This present may or may not still draw; the count is taken after it, and the one that
        // follows must draw nothing.
        backend->present(*screen);
        const std::uint64_t settled = backend->presents;
        now += 1;
        backend->present(*screen);
        EXPECT_EQ(backend->presents, settled) << "change " << change << ": nothing more once settled";
    }
}

TEST_P(PictureTest, TheRendererIsTheUsersWhereSheNamesOne) {
    // With no driver named, the test expects no renderer at all, and read_window depends on that
    // null pointer to pick the surface.
    if (on_surface()) {
        EXPECT_EQ(backend->renderer(), nullptr) << "no renderer draws in hardware here: the backend draws itself";
        return;
    }
    SDL_RendererInfo info;
    ASSERT_NE(backend->renderer(), nullptr);
    ASSERT_EQ(SDL_GetRendererInfo(backend->renderer(), &info), 0);
    EXPECT_STREQ(info.name, GetParam().c_str());
}

// The window rows that show screen rows first .. first + count - 1 in a
// 720-row picture, with a row to spare at each end for the blending.
bool within_rows_showing(const RowRun& window, const RowRun& screen_rows) {
    // The first row is rounded down and the end is rounded up. Screen rows 100 to 120 give 205 - 1
    // = 204 and 249 + 1 = 250, so window rows from 204 up to but not including 250 are allowed.
    const int top = screen_rows.first * 720 / ScreenHeight - 1;
    const int bottom = ((screen_rows.first + screen_rows.count) * 720 + ScreenHeight - 1) / ScreenHeight + 1;
    return window.first >= top && window.first + window.count <= bottom;
}

// Checks both sides of a partial redraw: that no more than the changed rows are touched, and that
// the result equals a full drawing.
TEST_P(PictureTest, OnlyTheChangedRowsAreConvertedAndUploaded) {
    struct Change {
        const char* what;
        void (*change)(Screen&);
        // Each run is a first row and a count, so a box over rows 100 to 120 is {100, 21}.
        std::vector<RowRun> rows;
    };
    const Change changes[] = {
        {"a box over rows 100 to 120", [](Screen& s) { fill_box(s, 30, 100, 90, 120, Yellow); }, {{100, 21}}},
        {"two separate changes",
         [](Screen& s) {
             // Rows 28 to 41 are 14 rows. The pixel far below them has to stay a run of its own,
             // and the rows between are not converted.
             fill_box(s, 400, 28, 420, 41, LightRed);
             set_pixel(s, 600, 300, Green);
         },
         {{28, 14}, {300, 1}}},
        {"the first and the last row",
         [](Screen& s) {
             // The two ends of the screen, where a run must not reach beyond row 0 or row 349.
             draw_line(s, 0, 0, 639, 0, Red);
             draw_line(s, 0, 349, 9, 349, Red);
         },
         {{0, 1}, {349, 1}}},
        {"a new background colour", [](Screen& s) { set_colour(s, White, Cyan); }, {{0, ScreenHeight}}},
    };
    // Swaps the window for a new one and keeps the screen with what is drawn on it. The new
    // backend has no earlier picture to compare with, so it must convert all 350 rows.
    const auto reopen_and_present = [&] {
        backend.reset();
        open_window({});
        backend->present(*screen);
        ASSERT_EQ(backend->uploaded_rows, (std::vector<RowRun>{{0, ScreenHeight}})) << "a new window's first picture is whole";
    };
    for (const Change& c : changes) {
        // Draws the test screen again and resets the background, so the changes of the earlier
        // cases do not remain.
        draw_test_screen(*screen);
        reopen_and_present();
        c.change(*screen);
        now += 1;
        backend->present(*screen);
        EXPECT_EQ(backend->uploaded_rows, c.rows) << c.what;
        // The window rows are checked for drawing on the surface, and not for the change of
        // background, which touches the full height.
        if (on_surface() && c.rows.size() < 3 && c.rows[0].count < ScreenHeight) {
            // Only the rows that show the change go to the window.
            ASSERT_EQ(backend->window_rows.size(), c.rows.size()) << c.what;
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                EXPECT_TRUE(within_rows_showing(backend->window_rows[i], c.rows[i]))
                    << c.what << ": window rows " << backend->window_rows[i].first << " + " << backend->window_rows[i].count;
        }
        int width = 0, height = 0;
        // Keeps the picture made by the partial redraw before the window that holds it is closed.
        const auto changed = read_window(*backend, width, height);
        reopen_and_present();  // the same screen uploaded whole
        // EXPECT_TRUE with == rather than EXPECT_EQ, so a failure does not print 691200 pixels.
        EXPECT_TRUE(read_window(*backend, width, height) == changed) << c.what << ": not as uploaded whole";
    }
}

TEST_P(PictureTest, AnExposedWindowIsDrawnAgainWithoutUploadingTheUnchangedScreen) {
    draw_test_screen(*screen);
    backend->present(*screen);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend->window());
    SDL_PushEvent(&exposed);
    now += 1;
    backend->poll_key(*screen);
    EXPECT_EQ(backend->presents, 2u);
    // The screen was already converted and has not changed, so the backend must draw from what it
    // kept; the count of two presents above shows that it did draw.
    EXPECT_TRUE(backend->uploaded_rows.empty());
    EXPECT_EQ(backend->window_rows, (std::vector<RowRun>{{0, 720}})) << "the whole window drawn again";
}

// ---- The picture drawn with the processor ---------------------------------------

// A screen of random colour indices: every pixel a neighbour of others.
std::vector<std::uint32_t> random_screen(std::uint32_t seed) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    for (auto& p : argb) {
        // A simple generator on unsigned numbers, where overflow wraps by definition. The same
        // seed gives the same screen again.
        seed = seed * 1664525u + 1013904223u;
        // The top four bits choose one of the 16 colours; the low bits of such a generator repeat
        // after a few steps.
        const Rgb c = StandardColours[seed >> 28];
        p = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    return argb;
}

// Draws every row into a buffer of just the picture's size, so the bars play no part and a row is
// `layout.width` pixels long.
std::vector<std::uint32_t> whole_picture(const PictureTaps& taps, const std::vector<std::uint32_t>& screen) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(taps.layout.width) * static_cast<std::size_t>(taps.layout.height));
    draw_picture_rows(taps, screen.data(), {0, taps.layout.height}, picture.data(), taps.layout.width);
    return picture;
}

// The window checks' sizes and others: k from 1 to 4, wide and narrow.
const PictureLayout PictureSizes[] = {
    picture_layout(960, 720), picture_layout(1024, 768), picture_layout(1003, 741), picture_layout(800, 600),
    picture_layout(970, 700), picture_layout(1440, 1080), picture_layout(466, 350), picture_layout(401, 300),
};

// Works out each picture pixel anew in floating point and compares it with what draw_picture_rows
// gives.
TEST(PictureDrawing, IsTheNearestEnlargementFilteredLinearly) {
    // The two steps as a renderer takes them: the screen k times larger
    // with nearest filtering, sampled at each picture pixel's centre with
    // linear filtering (edges clamped).
    const auto screen = random_screen(1);
    for (const PictureLayout& layout : PictureSizes) {
        const PictureTaps taps = picture_taps(layout);
        const auto picture = whole_picture(taps, screen);
        const int k = layout.scale;
        // One colour channel of the screen enlarged k times, without building it: dividing by k
        // finds the screen pixel. Positions outside are moved to the edge.
        const auto enlarged = [&](int i, int j, int shift) {
            i = std::clamp(i, 0, ScreenWidth * k - 1), j = std::clamp(j, 0, ScreenHeight * k - 1);
            return static_cast<double>(screen[static_cast<std::size_t>(j / k * ScreenWidth + i / k)] >> shift & 255);
        };
        int worst = 0;
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                // The picture pixel's centre as a position between enlarged pixels. At 960 columns
                // and k = 3, x = 1 gives 1.5 * 2 - 0.5 = 2.5: half of enlarged pixel 2 and half of
                // 3, which are screen pixels 0 and 1. The max keeps the value from going below 0,
                // where the cast would round up.
                const double u = std::max((x + 0.5) * ScreenWidth * k / layout.width - 0.5, 0.0);
                const double v = std::max((y + 0.5) * ScreenHeight * k / layout.height - 0.5, 0.0);
                const int i = static_cast<int>(u), j = static_cast<int>(v);
                const double fu = u - i, fv = v - j;
                // Blue, green and red, from the low byte upwards.
                for (int shift : {0, 8, 16}) {
                    const double expected =
                        (1 - fv) * ((1 - fu) * enlarged(i, j, shift) + fu * enlarged(i + 1, j, shift)) +
                        fv * ((1 - fu) * enlarged(i, j + 1, shift) + fu * enlarged(i + 1, j + 1, shift));
                    const int got = static_cast<int>(picture[static_cast<std::size_t>(y * layout.width + x)] >> shift & 255);
                    worst = std::max(worst, static_cast<int>(std::lround(std::fabs(got - expected))));
                }
            }
        // Two steps of 255 leave room for rounding in the drawing, while a wrong neighbour would
        // be off by far more.
        EXPECT_LE(worst, 2) << layout.width << " x " << layout.height << ": off by " << worst << " of 255";
    }
}

TEST(PictureDrawing, TheRowsShowingAChangeDrawnAloneGiveTheWholeDrawing) {
    struct Change {
        int top, bottom;  // screen rows, inclusive
    };
    // Single rows at both edges, a band, the whole screen, two touching rows given as separate
    // runs, and three bands far apart.
    const std::vector<Change> changes[] = {
        {{0, 0}}, {{349, 349}}, {{100, 113}}, {{0, 349}}, {{20, 20}, {21, 21}}, {{5, 40}, {200, 201}, {340, 349}},
    };
    for (const PictureLayout& layout : PictureSizes) {
        const PictureTaps taps = picture_taps(layout);
        // Goes up with each screen made, so the old and the new contents differ and no change
        // repeats an earlier one.
        std::uint32_t seed = 7;
        for (const auto& change : changes) {
            auto screen = random_screen(seed++);
            auto picture = whole_picture(taps, screen);
            // Supplies the new contents: its rows are copied over the changed ones, and the other
            // rows of `screen` stay as they were drawn.
            const auto other = random_screen(seed++);
            std::vector<RowRun> rows;
            for (const Change& c : change) {
                for (int y = c.top; y <= c.bottom; ++y)
                    for (int x = 0; x < ScreenWidth; ++x) screen[static_cast<std::size_t>(y * ScreenWidth + x)] = other[static_cast<std::size_t>(y * ScreenWidth + x)];
                // From inclusive rows to a first row and a count: 100 to 113 becomes {100, 14}.
                rows.push_back({c.top, c.bottom + 1 - c.top});
            }
            // Because of the blending, picture rows next to the changed ones can depend on them
            // too; leaving one out would make the comparison below fail.
            const std::vector<RowRun> redrawn = picture_rows_showing(taps, rows);
            for (const RowRun& run : redrawn) draw_picture_rows(taps, screen.data(), run, picture.data(), layout.width);
            EXPECT_TRUE(picture == whole_picture(taps, screen))
                << layout.width << " x " << layout.height << ", change from row " << change[0].top;
            int count = 0;
            for (const RowRun& run : redrawn) count += run.count;
            // Redrawing everything would pass the comparison as well, so small single changes also
            // get a limit: one screen row in a picture of 720 rows may redraw 720 / 350 + 3 = 5
            // rows.
            if (rows.size() == 1 && rows[0].count < 10) {
                EXPECT_LE(count, rows[0].count * layout.height / ScreenHeight + 3) << "no more than the rows showing it";
            }
        }
    }
}

TEST(SoftwareRasteriser, IsToldFromHardwareByItsOpenGlRendererName) {
    struct Case {
        const char* gl_renderer;
        bool software;
    };
    // The letters "LLVM" cannot be the sign to go by: they stand in the first name, which is
    // software, and also in one of the hardware names.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_software_rasteriser(c.gl_renderer), c.software) << c.gl_renderer;
}

// ---- Ending -------------------------------------------------------------------

void push_type(Uint32 type, Uint8 window_event = 0) {
    // The rest of the event stays zero, the window number included, so a close has to work without
    // one.
    SDL_Event event{};
    event.type = type;
    event.window.event = window_event;
    SDL_PushEvent(&event);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    // The loop has no way out but the end of the process, which is why it may run only inside
    // EXPECT_EXIT, in a child process.
    const auto quit_then_poll = [&] {
        push_type(SDL_QUIT);
        for (;;) backend->poll_key(*screen);
    };
    // The other request and the other call: an animated lesson that is between polls must end too.
    const auto close_then_idle = [&] {
        push_type(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
        for (;;) backend->idle(*screen);
    };
    EXPECT_EXIT(quit_then_poll(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(close_then_idle(), ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowTest, EndProgramWaitsForANewKeyThenExitsWithItsStatus) {
    const auto stale_keys_then_end = [&] {
        // Typed before the message was shown: no answer to it, whether
        // already taken from SDL or not.
        push(text("a"));
        push(down(SDLK_UP));
        // Takes the first key from the backend, so the keys before and after this poll can wait in
        // different places when the program ends.
        backend->poll_key(*screen);
        push(text("c"));
        // SIGALRM kills the child after a second. That is the expected outcome here: it shows that
        // end_program was still waiting and took none of the old keys.
        alarm(1);
        backend->end_program(*screen, 3);
    };
    const auto end_then_key = [&] {
        alarm(5);  // no hang if the key goes unseen
        // The timer runs on a thread of its own, from which SDL allows events to be pushed. The
        // 200 ms let end_program begin its wait first, and returning 0 keeps the timer from firing
        // again.
        SDL_AddTimer(
            200,
            [](Uint32, void*) -> Uint32 {
                push(text("b"));  // typed while the message shows
                return 0;
            },
            nullptr);
        backend->end_program(*screen, 3);
    };
    const auto close_then_end = [&] {
        // With the close already queued, end_program must not wait for a key, and the status is
        // the program's own 5 and not the 0 of a close during a lesson.
        push_type(SDL_QUIT);
        backend->end_program(*screen, 5);
    };
    EXPECT_EXIT(stale_keys_then_end(), ::testing::KilledBySignal(SIGALRM), "");
    EXPECT_EXIT(end_then_key(), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(close_then_end(), ::testing::ExitedWithCode(5), "");
}

TEST_F(WindowTest, StartingAMissingProgramSaysWhereItLooked) {
    const std::string dir = program_directory().string();
    EXPECT_FALSE(backend->program_exists("NOSUCH"));
    // A name that leads out of the program directory is not accepted as a program.
    EXPECT_FALSE(backend->program_exists("../tests"));
    const auto start_missing = [&] {
        // Ends the wait after the message, which would otherwise last until a key came. The exit
        // status is still 1.
        push_type(SDL_QUIT);
        backend->start_program(*screen, "NOSUCH");
    };
    // The text is matched as a regular expression against what the child wrote to standard error,
    // so the directory's characters are read as a pattern too.
    EXPECT_EXIT(start_missing(), ::testing::ExitedWithCode(1), "CANNOT START NOSUCH: NO SUCH PROGRAM IN " + dir);
}

// ---- Clock ----------------------------------------------------------------------

TEST_F(WindowTest, ClockIsLocalTimeOfDayWithFineResolution) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const double clock = backend->clock_seconds();
    // Seconds since midnight, so a day's 86400 is already outside the range.
    ASSERT_GE(clock, 0.0);
    ASSERT_LT(clock, 86400.0);
    const double apart = std::fabs(clock - expected);
    // Midnight may fall between the two readings: 86399 against 0.5 is 86398.5 apart one way round
    // and 1.5 the other, so the shorter way counts.
    EXPECT_LT(std::min(apart, 86400 - apart), 2.0);

    // Starts at a whole second and takes the smallest step seen, so one fine step among the
    // hundred is enough and a pause of the machine does no harm.
    double finest = 1;
    for (int i = 0; i < 100; ++i) {
        const double a = backend->clock_seconds();
        double b = a;
        while (b == a) b = backend->clock_seconds();
        // At midnight the clock falls back to 0 and the difference is negative; such a step is
        // left out.
        if (b > a) finest = std::min(finest, b - a);
    }
    EXPECT_LT(finest, 0.001);
}

}  // namespace
}  // namespace vlab
