// Screens laid out in another GUI layout: this test program runs one of its own disabled tests in
// a child process under an X server of the size that makes the game choose that layout.
#pragma once

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace screentest {

inline constexpr const char* kLayoutDisplayVariable = "CORVANEL_LAYOUT_DISPLAY";   // "1600x900": the child's X server
inline constexpr const char* kLayoutExpectedVariable = "CORVANEL_LAYOUT_EXPECTED";   // the layout the child must get

// In the child, which runs under an X server of the asked size: SDL talks to that display before
// the window harness looks for one (the harness then keeps it rather than starting its own).
struct ChildDisplay {
    ChildDisplay() {
        if (std::getenv(kLayoutDisplayVariable) != nullptr && std::getenv("DISPLAY") != nullptr)
            SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
};
inline const ChildDisplay g_childDisplay;

// Runs this program's test (a gtest filter) on a display of the size; its exit status.
inline int runLayoutChild(const char* size, int layout, const char* testFilter) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kLayoutDisplayVariable, size, 1);
        setenv(kLayoutExpectedVariable, std::to_string(layout).c_str(), 1);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string screen = std::string("-screen 0 ") + size + "x24";
        const std::string filter = std::string("--gtest_filter=") + testFilter;
        execlp("xvfb-run", "xvfb-run", "-a", "-s", screen.c_str(), self.c_str(), "--gtest_also_run_disabled_tests",
               filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The layout a child test must get, or -1 outside a child.
inline int expectedChildLayout() {
    const char* expected = std::getenv(kLayoutExpectedVariable);
    return expected ? std::atoi(expected) : -1;
}

}  // namespace screentest
