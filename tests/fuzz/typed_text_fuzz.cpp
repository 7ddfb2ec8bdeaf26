// The window's typed text (SDL_TEXTINPUT, UTF-8) and the decoder it shares
// with vlab-run: any bytes decode without reading past the text, each
// character a code point, and the window types only printable code page
// 437 bytes, at most one per character, each the byte of its character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/screen/cp437.h"
#include "fuzz_course.h"
#include "platform/window/window_keys.h"

using namespace vlab;
using namespace vlab::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // SDL hands over a NUL-terminated text.
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));

    std::string expected;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t before = i;
        const char32_t c = cp437::next_utf8_character(text, i);
        if (i <= before || i > text.size()) fault("the decoder did not move on within the text");
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) fault("decoded a value that is no code point");
        const int b = cp437::from_unicode(c);
        if (b >= 0 && cp437::to_unicode(static_cast<unsigned char>(b)) != c && c != 0)
            fault("a byte that shows another character than it was found by");
        if (b >= 0x20 && b != 0x7F) expected.push_back(static_cast<char>(b));
    }
    if (window_keys::cp437_of_utf8(text.c_str()) != expected) fault("the window typed other bytes than the decoder gives");
    return 0;
}
