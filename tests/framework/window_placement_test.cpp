// The placement every renderer's window shares: a windowed game window has the game's size and
// stands centred on the desktop; and each window logs under its own label (the Direct3D 11 window
// keeps the label of the Direct3D 9 window it follows).
#include <gtest/gtest.h>

#include <string>

#include "framework/core/KMiscTools.h"
#include "graphics_d3d11_support.h"
#include "graphics_d3d9_support.h"
#include "window_test_support.h"

namespace {

struct Renderer {
    int type;
    const char* label;
};

// Direct3D 9 logs the most, so it comes last: the early log keeps only its first 8 KB.
constexpr Renderer kRenderers[] = {
    {kRendererDirect3D11, "D3D9"},
    {kRendererOpenGL, "OpenGL"},
    {kRendererDirect3D9, "D3D9"},
};

TEST(WindowPlacement, AWindowedGameStandsCentredAtItsSizeAndLogsUnderItsWindowsLabel) {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(graphicstest::InProgramFolder::shadersPresent()) << "build the data folder (target corvanel_data)";
    graphicstest::InProgramFolder folder;
    for (const Renderer& r : kRenderers) {
        SCOPED_TRACE(r.label);
        const std::size_t logBefore = KMiscTools::getEarlyLog().size();
        auto window = graphicstest::openRendererWindow(r.type, 320, 240);
        ASSERT_TRUE(window);
        RECT outer{};
        ASSERT_TRUE(GetWindowRect(window->getWindowHandle(), &outer));
        EXPECT_EQ(outer.right - outer.left, 320);
        EXPECT_EQ(outer.bottom - outer.top, 240);
        EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 320) / 2);
        EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 240) / 2);
        window.reset();
        if (logBefore + 2000 >= kEarlyLogSize) continue;
        const std::string logged(KMiscTools::getEarlyLog().substr(logBefore));
        const std::string label = std::string(r.label) + ": ";
        EXPECT_NE(logged.find(label + "game window successfully created, actual size is 320x240"), std::string::npos)
            << logged;
        EXPECT_NE(logged.find(label + "cleaned up"), std::string::npos) << logged;
        for (const Renderer& other : kRenderers)
            if (std::string(other.label) != r.label) {
                EXPECT_EQ(logged.find(std::string(": ") + other.label + ": "), std::string::npos) << logged;
            }
    }
}

}  // namespace
