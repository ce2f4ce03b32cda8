// A screen laid out in another GUI layout: this test program runs one of its own disabled tests
// in a child process on an X server of the size that makes the game choose that layout.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <string>

#include "tests/support/private_display.h"

namespace screentest {

inline constexpr const char* kDisplayVariable = testsupport::kDisplaySizeVariable;   // "1600x900": the child's X server
inline constexpr const char* kLayoutVariable = "CORVANEL_LAYOUT_EXPECTED";   // the layout the child must get

// The display sizes that make the game choose layouts 0, 1 and 2.
struct LayoutDisplay {
    const char* display;
    int layout;
};
inline constexpr LayoutDisplay kLayoutDisplays[3] = {{"1280x1024", 0}, {"1600x900", 1}, {"2048x1200", 2}};

// Runs this program's test of the filter (a disabled one) on a display of the size; its exit
// status. The child's window harness starts its private X server at that size: a server of its
// own, whose number the server picks itself, so children of tests run side by side never race for
// a display number.
inline int runLayoutChild(const char* size, int layout, const char* filter) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(kDisplayVariable, size, 1);
        setenv(kLayoutVariable, std::to_string(layout).c_str(), 1);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string only = std::string("--gtest_filter=") + filter;
        execl(self.c_str(), self.c_str(), "--gtest_also_run_disabled_tests", only.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the child test of the filter in each of the layouts (0, 1, 2) and expects the screenshot it
// leaves there.
inline void expectShotInLayouts(std::initializer_list<int> layouts, const char* filter,
                                const std::function<std::filesystem::path(int)>& shot) {
    if (std::system("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
    if (std::getenv(kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (int layout : layouts) {
        const LayoutDisplay& c = kLayoutDisplays[layout];
        std::filesystem::remove(shot(c.layout));
        EXPECT_EQ(runLayoutChild(c.display, c.layout, filter), 0) << "layout " << c.layout;
        EXPECT_TRUE(std::filesystem::exists(shot(c.layout))) << shot(c.layout);
        std::cout << "layout " << c.layout << " screenshot: " << shot(c.layout).string() << "\n";
    }
}

// A test per layout (its parameter), for a child long enough that a parallel run should take the
// layouts side by side rather than one after another.
class EachLayout : public ::testing::TestWithParam<int> {};
inline std::string layoutName(const ::testing::TestParamInfo<int>& info) { return "Layout" + std::to_string(info.param); }
#define CORVANEL_EACH_LAYOUT(suite) INSTANTIATE_TEST_SUITE_P(Each, suite, ::testing::Values(0, 1, 2), screentest::layoutName)

inline void expectShotInEveryLayout(const char* filter, const std::function<std::filesystem::path(int)>& shot) {
    expectShotInLayouts({0, 1, 2}, filter, shot);
}

}  // namespace screentest
