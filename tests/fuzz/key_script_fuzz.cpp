// vlab-run's key tokens (--keys and --keys-file): any bytes as a script.
// A script is refused with a message or parses into tokens the headless
// backend knows; and any code page 437 text (but the blank, which splits
// tokens) written in UTF-8 after "type:" types exactly its own bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/screen/cp437.h"
#include "fuzz_course.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void check_parsed_script(const std::string& bytes) {
    std::vector<std::string> tokens;
    if (const auto error = parse_key_script(bytes, tokens)) {
        if (error->empty()) fault("a script refused without a message");
        return;
    }
    for (const std::string& token : tokens) {
        if (starts_with(token, "shot:") || starts_with(token, "wait:")) continue;
        if (starts_with(token, "type:")) {
            if (token.size() == 5) fault("an empty type: token was accepted");
            continue;
        }
        if (key_of_token(token).empty()) fault("the parsed token \"" + token + "\" is no key");
    }
}

void check_typed_text_round_trip(const std::string& bytes) {
    std::string text;
    for (char c : bytes)
        if (c != '\0' && c != ' ') text += c;
    if (text.empty()) return;
    std::vector<std::string> tokens;
    const std::string script = "type:" + cp437::to_utf8(text);
    if (const auto error = parse_key_script(script, tokens)) fault("typing code page text was refused: " + *error);
    if (tokens.size() != 1 || tokens[0] != "type:" + text) fault("typed text did not come back byte for byte");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    check_parsed_script(bytes);
    check_typed_text_round_trip(bytes);
    return 0;
}
