#include "web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../../common/frame/frame.h"
#include "../../common/results/results.h"
#include "web_keys.h"

// ---- The page's side (page.js defines VlabPage) ------------------------------

// clang-format off
// The RGBA frame, of which the rectangle (x, y, w, h) changed.
EM_JS(void, vlab_web_show, (const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h), {
    VlabPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h);
});
// Whether the page has yet to draw the last frame shown.
EM_JS(int, vlab_web_frame_waiting, (), { return VlabPage.frameWaiting() ? 1 : 0; });
// The next queued key: its KeyboardEvent.key in `buffer` and the modifier
// bits (1 Ctrl, 2 Alt, 4 Meta), or -1 when no key waits.
EM_JS(int, vlab_web_take_key, (char* buffer, int size), {
    const key = VlabPage.takeKey();
    if (!key) return -1;
    stringToUTF8(key.key, buffer, size);
    return (key.ctrl ? 1 : 0) | (key.alt ? 2 : 0) | (key.meta ? 4 : 0);
});
// The text mirror: the 25 rows, a line each, and each row's first and last
// highlighted column (0 and 0 for none), 50 numbers.
EM_JS(void, vlab_web_show_text, (const char* text, const int* highlights), {
    VlabPage.showText(UTF8ToString(text), Array.from(HEAP32.subarray(highlights >> 2, (highlights >> 2) + 50)));
});
EM_JS(void, vlab_web_clear_keys, (), { VlabPage.keys.length = 0; });
// Looks in a row that found nothing new, and whether the text mirror has
// yet to read the screen shown.
EM_JS(void, vlab_web_report_looks, (int looks, int mirror_behind), {
    VlabPage.quiet = looks;
    VlabPage.textBehind = mirror_behind !== 0;
});
EM_JS(double, vlab_web_clock, (), {
    const now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
});
// The stored text of `name` as bytes (one per character code): its length,
// or -1 when the storage has none; copies at most `size` bytes to `buffer`.
EM_JS(int, vlab_web_stored, (const char* name, char* buffer, int size), {
    const text = VlabPage.loadItem(UTF8ToString(name));
    if (text === null) return -1;
    for (let i = 0; i < text.length && i < size; ++i) HEAPU8[buffer + i] = text.charCodeAt(i) & 255;
    return text.length;
});
// Stores `length` bytes as the text of `name`; 0, or 1 when the storage
// refused them (none, or full).
EM_JS(int, vlab_web_store, (const char* name, const char* bytes, int length), {
    let text = "";
    for (let i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
    return VlabPage.storeItem(UTF8ToString(name), text) ? 0 : 1;
});
// Removes the stored `name`; 0, or 1 when the storage refused.
EM_JS(int, vlab_web_unstore, (const char* name), { return VlabPage.removeItem(UTF8ToString(name)) ? 0 : 1; });
// The hand-over file's text has been written: `length` bytes.
EM_JS(void, vlab_web_handed_over, (const char* bytes, int length), {
    let text = "";
    for (let i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
    VlabPage.handedOver(text);
});
// An answer has been recorded: the fields of its line, UTF-8.
EM_JS(void, vlab_web_recorded, (const char* date, const char* time, const char* program, const char* topic_line,
                                const char* topic, const char* question, const char* answer, const char* right,
                                const char* shown), {
    VlabPage.recorded({
        date: UTF8ToString(date), time: UTF8ToString(time), program: UTF8ToString(program),
        topicLine: UTF8ToString(topic_line), topic: UTF8ToString(topic), question: UTF8ToString(question),
        answer: UTF8ToString(answer), right: UTF8ToString(right), shown: UTF8ToString(shown)
    });
});
// Sleeps `ms` milliseconds, or less when a key comes first.
EM_ASYNC_JS(void, vlab_web_rest, (int ms), { await VlabPage.rest(ms); });
EM_JS(void, vlab_web_go, (const char* program), { VlabPage.go(UTF8ToString(program)); });
EM_JS(void, vlab_web_ended, (int status), { VlabPage.ended(status); });
// clang-format on

namespace vlab {

namespace {

constexpr int IdleSleepMs = 4;        // one yield to the page (the browser's timer step)
constexpr int RestSleepMs = 50;       // a yield once the screen has been still a while: about one clock tick
constexpr int QuietLooksForRest = 30; // about half a second of looks that found nothing new
constexpr int EndSleepMs = 50;        // wait step while a final message is shown
constexpr int ParkedSleepMs = 60000;  // asleep for good while the next page loads
constexpr double LookIntervalMs = 1000.0 / 60;
constexpr double MirrorReadMs = 100;  // the text mirror reads a changing screen at most this often

bool plain_program_name(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\.?#&%") == std::string::npos;
}

[[noreturn]] void sleep_for_good() {
    for (;;) emscripten_sleep(ParkedSleepMs);
}

std::optional<std::string> stored_file(const std::string& name) {
    const int length = vlab_web_stored(name.c_str(), nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    vlab_web_stored(name.c_str(), bytes.data(), length);
    return bytes;
}

// Each answer of `lines` (the results file's lines just added) to the page,
// its fields as the file holds them.
void tell_recorded(std::string_view lines) {
    for (const ResultRecord& r : parse_results(lines).records)
        vlab_web_recorded(r.date.c_str(), r.time.c_str(), r.program.c_str(), r.topic_line.c_str(), r.topic.c_str(),
                          r.question.c_str(), r.answer.c_str(), r.right ? "1" : "0", r.shown ? "1" : "0");
}

}  // namespace

bool is_stored_file(std::string_view name) { return name == HandOverFile || name == ResultsFile; }

std::optional<std::string> stored_results() { return stored_file(ResultsFile); }

bool clear_stored_results() { return vlab_web_unstore(ResultsFile) == 0; }

WebBackend::WebBackend(std::vector<std::string> programs, std::optional<std::uint64_t> seed)
    : programs_(std::move(programs)), seed_(seed) {}

// ---- Presenting ----------------------------------------------------------------

// The smallest rectangle holding every pixel that differs from the screen
// shown (all of it before the first and when the background changed).
WebBackend::PixelRect WebBackend::changed_rect(const Screen& s) const {
    if (colour_number(s.background) != shown_background_ || shown_pixels_.size() != s.pixels.size())
        return {0, 0, ScreenWidth, ScreenHeight};
    int top = -1, bottom = -1, left = ScreenWidth, right = -1;
    for (int y = 0; y < ScreenHeight; ++y) {
        const std::uint8_t* now = s.pixels.data() + y * ScreenWidth;
        const std::uint8_t* was = shown_pixels_.data() + y * ScreenWidth;
        if (std::memcmp(now, was, ScreenWidth) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0, last = ScreenWidth - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// One look a refresh interval, and none while the page has yet to draw the
// last one: the page draws once an animation frame, so a look it could not
// draw before the next would be work for nothing.
void WebBackend::present(const Screen& s) {
    const double now = emscripten_get_now();
    if (now - last_look_ < LookIntervalMs && now >= last_look_) return;
    if (vlab_web_frame_waiting()) return;
    last_look_ = now;
    if (render(s)) {
        quiet_looks_ = 0;
        mirror_behind_ = true;
    } else {
        ++quiet_looks_;
    }
    if (mirror_behind_ && (now - last_mirror_ >= MirrorReadMs || now < last_mirror_)) update_mirror(s, now);
    vlab_web_report_looks(quiet_looks_, mirror_behind_);
}

// The page gets the rows only when they read differently: it judges from
// the changes how often each row changes.
void WebBackend::update_mirror(const Screen& s, double now) {
    mirror_behind_ = false;
    last_mirror_ = now;
    vlab_web_report_looks(quiet_looks_, 0);
    const MirrorRows rows = read_mirror(s);
    if (mirror_sent_ && rows == mirror_) return;
    mirror_ = rows;
    mirror_sent_ = true;
    std::string text;
    int highlights[2 * TextRows];
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += rows[i].text;
        text += '\n';
        highlights[2 * i] = rows[i].highlight_first;
        highlights[2 * i + 1] = rows[i].highlight_last;
    }
    vlab_web_show_text(text.c_str(), highlights);
}

// Hands the page the part of the screen that changed since the last
// render; false when nothing did.
bool WebBackend::render(const Screen& s) {
    const PixelRect changed = changed_rect(s);
    if (changed.width <= 0 || changed.height <= 0) return false;
    // RGBA bytes in memory order: R, G, B, A (little-endian words).
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = shown_colour(s, i);
        palette[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
    }
    rgba_.resize(s.pixels.size());
    shown_pixels_.resize(s.pixels.size());
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
        const std::size_t from = static_cast<std::size_t>(y) * ScreenWidth + changed.x;
        const auto row = s.pixels.begin() + static_cast<std::ptrdiff_t>(from);
        std::transform(row, row + changed.width, rgba_.begin() + static_cast<std::ptrdiff_t>(from),
                       [&](std::uint8_t p) { return palette[p & 15]; });
        std::copy(row, row + changed.width, shown_pixels_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    shown_background_ = colour_number(s.background);
    vlab_web_show(rgba_.data(), ScreenWidth, ScreenHeight, changed.x, changed.y, changed.width, changed.height);
    return true;
}

// ---- Keys and idling -------------------------------------------------------------

KeyPress WebBackend::poll_key(const Screen&) {
    char buffer[64];
    for (;;) {
        const int modifiers = vlab_web_take_key(buffer, sizeof buffer);
        if (modifiers < 0) return {};
        quiet_looks_ = 0;
        last_look_ = -1e9;  // the key's effect is shown at the next look, not a frame later
        const web_keys::Modifiers held{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0};
        KeyPress key = web_keys::key_of_keydown(buffer, held);
        if (!key.empty()) return key;  // else Shift, Dead and the like: look at the next one
    }
}

// A screen that changes keeps the short step; one that has been still for a
// while (a lesson waiting for a key) rests about a clock tick at a time, woken early by
// a key, so an idle page costs next to nothing and keys still answer at once.
void WebBackend::idle(const Screen& s) {
    present(s);
    if (quiet_looks_ < QuietLooksForRest)
        emscripten_sleep(IdleSleepMs);
    else
        vlab_web_rest(RestSleepMs);
}

// ---- Clock ---------------------------------------------------------------------

double WebBackend::clock_seconds() { return std::min(vlab_web_clock(), 86399.999); }

std::uint64_t WebBackend::random_seed(double clock) {
    return seed_ ? *seed_ : static_cast<std::uint64_t>(clock * 1e6);
}

// ---- Programs ------------------------------------------------------------------

bool WebBackend::program_exists(const std::string& name) {
    return plain_program_name(name) && std::find(programs_.begin(), programs_.end(), name) != programs_.end();
}

void WebBackend::start_program(const Screen& s, const std::string& name) {
    if (!program_exists(name)) fail_to_start(s, "CANNOT START " + name + ": THE COURSE HAS NO PAGE FOR IT");
    vlab_web_go(name.c_str());
    sleep_for_good();
}

void WebBackend::fail_to_start(const Screen& s, const std::string& message) {
    // stop_program shows the message and ends through end_program; it needs
    // a screen of its own to draw on.
    auto screen = copy_screen(s);
    screen->backend = this;
    stop_program(*screen, message);
}

void WebBackend::end_program(const Screen& s, int status) {
    vlab_web_clear_keys();  // typed before the message was shown
    render(s);
    update_mirror(s, emscripten_get_now());
    char buffer[64];
    for (;;) {
        emscripten_sleep(EndSleepMs);
        const int modifiers = vlab_web_take_key(buffer, sizeof buffer);
        if (modifiers >= 0 && !web_keys::key_of_keydown(buffer, {(modifiers & 1) != 0, (modifiers & 2) != 0,
                                                                 (modifiers & 4) != 0})
                                   .empty())
            break;
    }
    finish(s, status);
    sleep_for_good();
}

void WebBackend::finish(const Screen& s, int status) {
    render(s);
    update_mirror(s, emscripten_get_now());
    std::fflush(nullptr);
    vlab_web_ended(status);
}

// ---- Files ---------------------------------------------------------------------

void WebBackend::hand_over(const std::string& contents) {
    if (write_file(HandOverFile, contents)) kept_hand_over_ = contents;
}

std::optional<std::string> WebBackend::read_file(const std::string& name) {
    if (!is_stored_file(name)) return Backend::read_file(name);
    if (name == HandOverFile && kept_hand_over_) return kept_hand_over_;
    return stored_file(name);
}

std::optional<FileWriteFailure> WebBackend::write_file(const std::string& name, std::string_view contents) {
    if (!is_stored_file(name)) return Backend::write_file(name, contents);
    const bool stored = vlab_web_store(name.c_str(), contents.data(), static_cast<int>(contents.size())) == 0;
    if (name == HandOverFile) {
        if (stored) kept_hand_over_.reset();
        vlab_web_handed_over(contents.data(), static_cast<int>(contents.size()));
    }
    if (!stored) return FileWriteFailure{false, "the browser's local storage refused it"};
    return std::nullopt;
}

// The stored text is read and replaced whole: the storage keeps all of it or
// none of it, so the lines stay whole.
std::optional<FileWriteFailure> WebBackend::append_file(const std::string& name, std::string_view text,
                                                        std::string_view heading) {
    if (!is_stored_file(name)) return Backend::append_file(name, text, heading);
    std::string whole = read_file(name).value_or("");
    if (whole.empty()) whole = heading;
    else if (whole.back() != '\n') whole += "\r\n";  // a last line cut short stays a line of its own
    whole += text;
    const std::optional<FileWriteFailure> failure = write_file(name, whole);
    if (name == ResultsFile) tell_recorded(text);
    return failure;
}

std::string WebBackend::files_location() { return "THE BROWSER'S LOCAL STORAGE"; }

std::filesystem::path WebBackend::files_directory() { return WebCourseDirectory; }

}  // namespace vlab
