#include "multiplex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../../common/frame/frame.h"
#include "../../common/kitscreen/textruns.h"

namespace vlab {

namespace {

constexpr int Slots = 4;
constexpr Colour SlowColour = LightRed;
constexpr Colour FastColour = Brown;

// The digit images of both rates, made once as the screen opens.
struct DigitImages {
    std::array<PixelBlock, 10> slow;
    std::array<PixelBlock, 10> fast;
    PixelBlock blank;
};

// The number stays within 0 to 9999, which keeps each slot's digit a valid index into the images.
struct MultiplexState {
    int number = 3456;
    bool slow = false;
};

// One text per slot, with the marks 12 columns apart like the slots, so each mark stands above its
// own digit.
constexpr const char* DigitOnPatterns[Slots] = {
    "1           0           0           0",
    "0           1           0           0",
    "0           0           1           0",
    "0           0           0           1",
};

// Text column of slot d (1..4).
int slot_column(int d) { return 15 + 12 * (d - 1); }

// Segments A to G of a small digit: x from 8c (c the slot's text column).
struct SmallSegment {
    // The x values are offsets from the slot's left edge, but the y values are absolute, since the
    // slots share one height.
    int dx1, y1, dx2, y2;
};
constexpr SmallSegment SmallDigit[SegmentCount] = {
    {24, 100, 68, 107}, {72, 102, 80, 157}, {72, 161, 80, 217}, {24, 212, 68, 219},
    {12, 161, 20, 217}, {12, 102, 20, 157}, {24, 156, 68, 162},
};

// A slot's image covers (8c + 10, 98)-(8c + 82, 220).
constexpr int ImageLeft = 10, ImageTop = 98, ImageWidth = 73, ImageHeight = 123;

// A digit image made as a block of its own: all 0 but the lit segments, the
// pixels that filling the slot with 0 and the segments in their colours
// (unlit ones in 0) and capturing it would give. The segments never overlap.
PixelBlock make_digit_image(const std::string& pattern, Colour colour) {
    PixelBlock image{ImageWidth, ImageHeight, std::vector<std::uint8_t>(ImageWidth * ImageHeight, 0)};
    for (int i = 0; i < SegmentCount; ++i) {
        if (!segment_on(pattern, i)) continue;
        const SmallSegment& seg = SmallDigit[i];
        for (int y = seg.y1; y <= seg.y2; ++y)
            std::fill_n(image.pixels.begin() + (y - ImageTop) * ImageWidth + (seg.dx1 - ImageLeft),
                        seg.dx2 - seg.dx1 + 1, static_cast<std::uint8_t>(colour_number(colour)));
    }
    return image;
}

DigitImages make_digit_images(const SegmentTable& table) {
    DigitImages images;
    for (int digit = 0; digit < 10; ++digit) {
        const std::string& pattern = segment_pattern(table, static_cast<char>('0' + digit));
        images.slow[static_cast<std::size_t>(digit)] = make_digit_image(pattern, SlowColour);
        images.fast[static_cast<std::size_t>(digit)] = make_digit_image(pattern, FastColour);
    }
    images.blank = make_digit_image("", Black);
    return images;
}

// Slot 1 holds the thousands: for 3456 and d = 2 the divisor becomes 100, 34 is left, and its last
// digit 4 is the result.
int digit_at(int number, int d) {
    int divisor = 1;
    for (int k = d; k < Slots; ++k) divisor *= 10;
    return number / divisor % 10;
}

// Leading zeros are kept, so 56 gives "0056" and the text always covers the one before it.
std::string number_digits(int number) {
    std::string digits;
    for (int d = 1; d <= Slots; ++d) digits += static_cast<char>('0' + digit_at(number, d));
    return digits;
}

void put_slot(Screen& s, int d, const PixelBlock& image) {
    put_block(s, 8 * slot_column(d) + ImageLeft, ImageTop, image, PutAction::Overwrite);
}

void light_slot(Screen& s, const DigitImages& images, const MultiplexState& state, int d) {
    const auto digit = static_cast<std::size_t>(digit_at(state.number, d));
    put_slot(s, d, state.slow ? images.slow[digit] : images.fast[digit]);
}

void blank_all_slots(Screen& s, const DigitImages& images) {
    for (int d = 1; d <= Slots; ++d) put_slot(s, d, images.blank);
}

void show_number_line(Screen& s, int number) {
    print_runs(s, 18, 26, {{"NUMBER BEING MULTIPLEXED ", LightGreen}, {number_digits(number), Yellow}});
}

void show_rate_line(Screen& s, bool slow) {
    print_runs(s, 19, 23, {{"MULTIPLEXING RATE DISPLAYED = ", LightGreen}, {slow ? "SLOW" : "FAST", Yellow}});
}

void draw_multiplex_screen(Screen& s, const MultiplexState& state) {
    clear_work_area(s);
    for (int d = 1; d <= Slots; ++d) {
        const int x = 8 * slot_column(d);
        draw_box(s, x + 2, 92, x + 90, 226, LightGreen);
    }
    print_at(s, 2, 23, "7-SEGMENT LED DISPLAY - MULTIPLEX", Yellow);
    print_runs(s, 3, 17,
               {{"CONTROLS: ", LightGreen}, {"MENU ", LightCyan}, {"M", Yellow}, {"   FAST/SLOW ", LightCyan},
                {"F", Yellow}, {"   DIGITS ", LightCyan}, {"1 to 4", Yellow}});
    print_at(s, 6, 3, "DIGIT ON LOGIC =", LightGreen);
    show_number_line(s, state.number);
    show_rate_line(s, state.slow);
    print_at(s, 22, 14, "FOR THE SAME VOLTAGE AND CURRENT RAPIDLY MULTIPLEXED", LightCyan);
    print_at(s, 23, 14, "DIGITS WILL ALWAYS APPEAR LESS BRIGHT THAN SLOW ONES", LightCyan);
}

// NowSlow and NowFast report a change of rate just made; a changed number still gives Nothing, so
// the slot goes on being held.
enum class KeyOutcome { Nothing, Leave, NowSlow, NowFast };

// One key while slot d is lit: the rate, the number (its lit slot redrawn
// at once, so no old digit stays lit for the rest of its second), leaving.
KeyOutcome handle_multiplex_key(Screen& s, const DigitImages& images, MultiplexState& state, int d,
                                const KeyPress& key) {
    if (key == KeyEnter || key.upper() == 'M') return KeyOutcome::Leave;
    if (key.upper() == 'F') {
        state.slow = !state.slow;
        show_rate_line(s, state.slow);
        if (state.slow) {
            // In fast mode the other slots still show their digits; slow mode needs them dark,
            // because it lights one at a time.
            blank_all_slots(s, images);
            return KeyOutcome::NowSlow;
        }
        // Replaces the bright slow image of the lit slot by the fast one at once.
        light_slot(s, images, state, d);
        return KeyOutcome::NowFast;
    }
    const int k = key.digit();
    if (k >= 1 && k <= Slots) {
        int step = 1;
        // Key 2 adds 100, so 3456 becomes 3556. A carry runs into the slots to the left, and the
        // remainder wraps the top: 9956 becomes 56, shown as "0056".
        for (int i = k; i < Slots; ++i) step *= 10;
        state.number = (state.number + step) % 10000;
        show_number_line(s, state.number);
        light_slot(s, images, state, d);
    }
    return KeyOutcome::Nothing;
}

// Slot d lit alone until the clock's seconds text changes, keys handled
// meanwhile; each poll that finds no key idles.
KeyOutcome hold_slow_slot(Screen& s, const DigitImages& images, MultiplexState& state, int d,
                          const std::string& seconds) {
    // The state of the backend is tested on every turn, so the wait also ends when the screen has
    // none.
    while (s.backend && time_of_day_text(s) == seconds) {
        const KeyOutcome outcome = handle_multiplex_key(s, images, state, d, poll_key(s));
        if (outcome != KeyOutcome::Nothing) return outcome;
    }
    // Reached only when the second is over; a change of rate or leaving returns above without
    // blanking.
    put_slot(s, d, images.blank);
    return KeyOutcome::Nothing;
}

}  // namespace

void run_multiplex(Screen& s, const SegmentTable& table) {
    const DigitImages images = make_digit_images(table);
    MultiplexState state;
    draw_multiplex_screen(s, state);
    for (int d = 1; s.backend; d = d % Slots + 1) {
        light_slot(s, images, state, d);
        print_at(s, 6, 21, DigitOnPatterns[d - 1], Yellow);
        const std::string seconds = time_of_day_text(s);
        KeyOutcome outcome = handle_multiplex_key(s, images, state, d, poll_key(s));
        if (outcome == KeyOutcome::Nothing && state.slow) outcome = hold_slow_slot(s, images, state, d, seconds);
        if (outcome == KeyOutcome::Leave) return;
        if (outcome == KeyOutcome::NowSlow) d = Slots;  // the cycle starts again at slot 1
    }
}

}  // namespace vlab
