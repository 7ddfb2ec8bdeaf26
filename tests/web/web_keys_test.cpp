// KeyboardEvent.key values into the text model of KeyPress, as the window
// backend delivers the same keys.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include "common/screen/cp437.h"

namespace vlab {
namespace {

using web_keys::key_of_keydown;
using web_keys::Modifiers;

// The key text (the backend edge's form) of a keydown.
std::string key(std::string_view name, Modifiers modifiers = {}) { return key_of_keydown(name, modifiers).text(); }

TEST(WebKeys, NamedKeysAsNulAndTheScanCodeLetter) {
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"ArrowUp", {"\0H", 2}},   {"ArrowDown", {"\0P", 2}}, {"ArrowLeft", {"\0K", 2}}, {"ArrowRight", {"\0M", 2}},
        {"Home", {"\0G", 2}},      {"End", {"\0O", 2}},       {"PageUp", {"\0I", 2}},    {"PageDown", {"\0Q", 2}},
        {"Delete", {"\0S", 2}},    {"Insert", {"\0R", 2}},    {"F1", {"\0;", 2}},        {"F10", {"\0D", 2}},
        {"Enter", "\r"},           {"Escape", "\x1b"},        {"Backspace", "\b"},       {"Tab", "\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key(c.name), c.expected) << c.name;
        EXPECT_EQ(key(c.name, {.ctrl = false, .alt = false, .meta = false}), c.expected) << c.name;
    }
    EXPECT_EQ(key_of_keydown("ArrowUp", {}), KeyUp);
    EXPECT_EQ(key_of_keydown("Enter", {}), KeyEnter);
    EXPECT_EQ(key_of_keydown("m", {}).upper(), 'M');
}

TEST(WebKeys, PrintableCharactersAsTyped) {
    EXPECT_EQ(key("m"), "m");
    EXPECT_EQ(key("M"), "M");
    EXPECT_EQ(key("+"), "+");
    EXPECT_EQ(key("*"), "*");
    EXPECT_EQ(key(" "), " ");
    EXPECT_EQ(key("7"), "7");
    EXPECT_EQ(key("\xC2\xB5"), std::string(1, cp437::MicroSign));  // µ typed on a layout that has it
    EXPECT_EQ(key("\xC3\xA9"), "\x82");                               // é
}

TEST(WebKeys, CharactersOutsideTheCodePageAndOtherKeysGiveNothing) {
    for (const char* name : {"", "Shift", "Control", "Alt", "Meta", "CapsLock", "Dead", "Unidentified", "F11", "F12",
                             "Clear", "\xE2\x82\xAC" /* euro sign */, "\xE2\x98\xBA" /* smiling face: byte 1 */})
        EXPECT_TRUE(key(name).empty()) << name;
}

TEST(WebKeys, CtrlLettersAsControlCharacters) {
    EXPECT_EQ(key("c", {.ctrl = true}), "\x03");
    EXPECT_EQ(key("Z", {.ctrl = true}), "\x1a");
    EXPECT_TRUE(key("1", {.ctrl = true}).empty());
    EXPECT_EQ(key_of_keydown("ArrowUp", {.ctrl = true}), KeyUp);
}

TEST(WebKeys, AltAndMetaCombinationsStayTheBrowsers) {
    EXPECT_TRUE(key("m", {.alt = true}).empty());
    EXPECT_TRUE(key("m", {.meta = true}).empty());
    // AltGr reports Ctrl and Alt with the character it types.
    EXPECT_EQ(key("@", {.ctrl = true, .alt = true}), "@");
}

}  // namespace
}  // namespace vlab
