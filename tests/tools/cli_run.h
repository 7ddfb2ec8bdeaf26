// Running vlab-run as a program from a test: a scratch directory to run
// it in and its status and both output streams.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/course_run.h"

namespace vlab::test {

// A fresh directory, removed with everything in it when destroyed.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("vlab-run-test-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CliRun {
    int status = -1;
    std::string out, err;
};

// Runs the build's vlab-run with the arguments from `cwd`, capturing both streams;
// `environment`: assignments put before the command ("TMPDIR=/x").
inline CliRun run_vlab_run(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                           const std::string& environment = "") {
    const ScratchDir streams;
    std::string command = "cd " + shell_quoted(cwd.string()) + " && " + environment + " " +
                          shell_quoted(course_directory() + "/vlab-run");
    for (const auto& arg : args) command += " " + shell_quoted(arg);
    command += " >" + shell_quoted((streams.path() / "out").string()) + " 2>" +
               shell_quoted((streams.path() / "err").string());
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = file_text(streams.path() / "out");
    run.err = file_text(streams.path() / "err");
    return run;
}

}  // namespace vlab::test
