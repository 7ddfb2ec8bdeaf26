/*
 * Runs one course program on a headless backend whose course files live in a map, so whatever the
 * program writes stays in memory. shipped_files supplies the starting contents, the backend serves
 * key polls, idling and file calls, and run_program turns the way the program stopped into a
 * RunEnd. Broken expectations, such as a hang or a pixel outside the palette, go through fault,
 * which aborts the process.
 */
#include "fuzz_course.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "programs/registry.h"

namespace vlab::fuzz {

namespace fs = std::filesystem;

namespace {
constexpr double IdleStepSeconds = 0.001;  // the headless backend's clock step

std::map<std::string, std::string> read_course_directory(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::directory_iterator(dir)) {
        if (!item.is_regular_file()) continue;
        // Files with the owner-execute bit are left out, so the map holds data files and not
        // binaries.
        if ((item.status().permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
        std::ifstream in(item.path(), std::ios::binary);
        files[item.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A hand-over file left in the directory by an earlier run would otherwise become part of
    // every starting state.
    files.erase("VLABPATH.TXT");
    return files;
}
}  // namespace

const std::map<std::string, std::string>& shipped_files() {
    // The directory is read once per process, on the first call; later calls return the same map.
    static const std::map<std::string, std::string> files = [] {
        auto read = read_course_directory(VLAB_COURSE_DIR);
        if (!read.contains("VLABRES1") || !read.contains("VLABMTRX.TXT"))
            fault(std::string("the data files are missing from ") + VLAB_COURSE_DIR + ": build the course first");
        return read;
    }();
    return files;
}

MemoryCourseBackend::MemoryCourseBackend(std::vector<std::string> script, std::map<std::string, std::string> course_files)
    : HeadlessBackend(std::move(script), std::uint64_t{1}), files(std::move(course_files)) {
    exists = [](const std::string& name) { return find_program(name) != nullptr; };
}

KeyPress MemoryCourseBackend::poll_key(const Screen& s) {
    idle_steps_since_poll_ = 0;
    return HeadlessBackend::poll_key(s);
}

void MemoryCourseBackend::idle(const Screen& s) {
    // Counts idle steps since the last key poll: at 0.001 s a step, 1000 steps make one virtual
    // second. A program that idles between polls is fine, since poll_key sets the count back to
    // zero.
    if (static_cast<double>(++idle_steps_since_poll_) * IdleStepSeconds > HangSeconds)
        fault("hang: no poll for a key in " + std::to_string(static_cast<int>(HangSeconds)) + " virtual seconds");
    HeadlessBackend::idle(s);
}

std::optional<std::string> MemoryCourseBackend::read_file(const std::string& name) {
    if (!is_course_file_name(name)) return std::nullopt;
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

std::optional<FileWriteFailure> MemoryCourseBackend::write_file(const std::string& name, std::string_view contents) {
    // A refused name returns a failure for the program to handle; an empty optional means the
    // write succeeded.
    if (!is_course_file_name(name)) return FileWriteFailure{false, "not a course file name: " + name};
    files[name] = std::string(contents);
    return std::nullopt;
}

void fault(const std::string& what) {
    std::fprintf(stderr, "FUZZ FAULT: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

RunEnd run_program(const std::string& program, Screen& s, MemoryCourseBackend& backend) {
    const ProgramInfo* info = find_program(program);
    if (!info) fault("no program " + program);
    s.backend = &backend;
    // Keeps its defaults when the program returns by itself or the script runs out of keys.
    RunEnd end;
    try {
        info->entry(s);  // the main menu returns when the student ends the course
    } catch (const ScriptFinished&) {
    } catch (const ProgramStarted& started) {
        end.started = started.name;
    } catch (const ProgramEnded& ended) {
        end.exit_status = ended.status;
    }
    s.backend = nullptr;
    return end;
}

void check_screen_colours(const Screen& s) {
    for (const auto p : s.pixels)
        if (p > 15) fault("a pixel of colour index " + std::to_string(p));
    if (colour_number(s.background) > 15) fault("background colour " + std::to_string(colour_number(s.background)));
}

}  // namespace vlab::fuzz
