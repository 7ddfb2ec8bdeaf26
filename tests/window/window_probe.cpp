// A tiny window program for checking how programs start one another. What
// it does depends on the file name it runs from (copies of it are made):
//   STARTER  prints whether TARGET is installed, then starts TARGET
//   TARGET   prints "TARGET RUNS IN <current directory>" and ends
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/screen/screen.h"
#include "platform/window/window.h"

namespace {

void run_starter(vlab::Screen& s) {
    std::printf("TARGET INSTALLED: %s\n", vlab::program_installed(s, "TARGET") ? "YES" : "NO");
    vlab::print_at(s, 2, 2, "STARTING TARGET");
    vlab::start_program(s, "TARGET");
}

void run_target(vlab::Screen&) { std::printf("TARGET RUNS IN %s\n", std::filesystem::current_path().c_str()); }

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const std::string name = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    if (name == "STARTER") return vlab::run_in_window("STARTER", run_starter, argc, argv);
    if (name == "TARGET") return vlab::run_in_window("TARGET", run_target, argc, argv);
    std::fprintf(stderr, "window_probe: run me as STARTER or TARGET, not %s\n", name.c_str());
    return 2;
}
