// The dot patterns: any bytes as VLABMTRX.TXT. Every pattern kept has the
// 35 dots of its form, the note about skipped lines fits its row and shows
// there, and the matrix screen shows the characters the file names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/frame/frame.h"
#include "common/screen/textread.h"
#include "fuzz_course.h"
#include "lessons/displays/matrix.h"

using namespace vlab;
using namespace vlab::fuzz;

namespace {

constexpr std::size_t NoteWidth = 76;
constexpr int NoteRow = 24;
constexpr int NoteColumn = 4;
constexpr std::size_t TypedCharacters = 12;

// The first character of each of the file's first lines, typed on the
// matrix screen.
std::vector<std::string> keys_of_lines(const std::string& file) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < file.size() && keys.size() < TypedCharacters;) {
        keys.push_back(std::string(1, file[i]));
        const std::size_t end = file.find('\n', i);
        if (end == std::string::npos) break;
        i = end + 1;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    auto files = shipped_files();
    files[MatrixFile] = file;

    auto s = std::make_unique<Screen>();
    auto matrix = std::make_unique<MatrixPatterns>();
    MemoryCourseBackend backend(keys_of_lines(file), files);
    s->backend = &backend;
    load_matrix_patterns(*s, *matrix);
    for (const std::string& pattern : matrix->patterns)
        if (!pattern.empty() && (pattern.size() != MatrixDots || pattern.find_first_not_of("01") != std::string::npos))
            fault("a pattern kept in another form: \"" + pattern + "\"");
    const std::string note = matrix_file_note(*matrix);
    if (note.size() > NoteWidth) fault("the note is " + std::to_string(note.size()) + " characters: " + note);
    if (matrix->skipped_lines > 0 && note.empty()) fault("skipped lines without a note");

    draw_lesson_frame(*s);
    try {
        run_matrix_displays(*s, *matrix);
    } catch (const ScriptFinished&) {
    }
    s->backend = nullptr;
    if (read_text(*s, NoteRow, NoteColumn, static_cast<int>(note.size())) != note)
        fault("the note does not read back from row 24: " + note);
    check_screen_colours(*s);
    return 0;
}
