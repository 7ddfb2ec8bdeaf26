/*
 * Runs a lesson's entry function against a scripted backend and gathers what came of it, and
 * prepares course directories for such runs. A run can keep its files in memory through an
 * overlay, or work on a real temporary copy. The two directory classes undo their work in their
 * destructors, so scope decides how long a copy or a changed directory lasts.
 */
#include "run.h"

#include <fstream>
#include <random>
#include <system_error>

#include "headless.h"

namespace vlab {

namespace fs = std::filesystem;

HeadlessResult run_headless(void (*entry)(Screen&), const std::vector<std::string>& script,
                            std::optional<std::uint64_t> seed, std::function<bool(const std::string&)> installed,
                            const fs::path& course_dir, const PictureStyle& picture,
                            std::optional<CourseOverlay> overlay, const std::string& program) {
    HeadlessResult result;
    result.screen = std::make_unique<Screen>();
    HeadlessBackend backend(script, seed);
    backend.exists = std::move(installed);
    backend.course_dir = course_dir;
    backend.picture = picture;
    backend.overlay = std::move(overlay);
    backend.results.program = program;
    result.screen->backend = &backend;
    try {
        // A plain return leaves both `started` and `exit_status` as they were made; any exception
        // but these three passes on to the caller.
        entry(*result.screen);
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        result.started = started.name;
    } catch (const ProgramEnded& ended) {
        result.exit_status = ended.status;
    }
    // The screen outlives this call inside the result while the backend is a local, so the pointer
    // must be cleared before returning.
    result.screen->backend = nullptr;
    result.errors = backend.errors;
    result.empty_polls = backend.empty_polls;
    return result;
}

CourseOverlay topic_line_overlay(const std::optional<std::string>& topic_line) {
    CourseOverlay overlay;
    if (topic_line) overlay.files.emplace("VLABPATH.TXT", *topic_line + "\n");
    return overlay;
}

TemporaryCourse::TemporaryCourse(const fs::path& course_dir, const std::optional<std::string>& topic_line) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("vlab-course-" + std::to_string(entropy()));
        std::error_code error;
        // create_directory returns false for a directory that already exists, so another run's
        // directory is never adopted; a new number is tried instead.
        if (fs::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) throw fs::filesystem_error("cannot make a temporary course directory", std::error_code{});
    std::error_code error;
    // With an error code, a directory that cannot be opened yields no items rather than an
    // exception.
    for (const auto& item : fs::directory_iterator(course_dir, error)) {
        // A fresh course: no topic but the one given, and no answers kept yet.
        if (!course_data_file_status(course_dir, item.path().filename().string())) continue;
        fs::copy_file(item.path(), path_ / item.path().filename(), error);
    }
    if (topic_line) std::ofstream(path_ / "VLABPATH.TXT") << *topic_line << "\n";
}

TemporaryCourse::~TemporaryCourse() {
    std::error_code error;
    fs::remove_all(path_, error);
}

// The old directory is stored before the change, and a failed change throws. The current directory
// belongs to the whole process, so nested changes must end in reverse order.
DirectoryChange::DirectoryChange(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }

DirectoryChange::~DirectoryChange() {
    // The error code keeps a failed return from throwing out of the destructor.
    std::error_code error;
    fs::current_path(previous_, error);
}

}  // namespace vlab
