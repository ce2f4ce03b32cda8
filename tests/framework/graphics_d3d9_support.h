// Helpers of the Direct3D 9 window, picture and batch tests: a Direct3D 9 game window of a known
// size, and one frame of the shared scene drawn on a renderer and read back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "graphics_scene.h"
#include "window_test_support.h"

namespace graphicstest {

inline std::unique_ptr<KWindow> openRendererWindow(int renderer, int width, int height, int antiAliasSamples = 0) {
    parkPointer();
    std::unique_ptr<KWindow> window(createKWindow(renderer, true));
    if (window) window->antiAliasSamples = antiAliasSamples;
    if (!window || !window->createGameWindow(width, height, -1, true, "Corvanel test window")) return nullptr;
    return window;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// Draws the scene twice on a window of the renderer (the second frame must come out as the
// first), saves the second into path and reads it back into frame; bands gets where the text lies.
inline void drawSceneFrame(int renderer, const std::string& path, KImage& frame,
                           std::vector<graphicsscene::TextBand>& bands) {
    auto window = openRendererWindow(renderer, graphicsscene::kSceneWidth, graphicsscene::kSceneHeight);
    ASSERT_TRUE(window) << "no window of renderer " << renderer;
    settleWindow(window.get());
    graphicsscene::Scene scene;
    ASSERT_TRUE(scene.setUp());
    for (int i = 0; i < 2; ++i) {
        scene.draw(*window);
        if (i == 1) {
            ASSERT_TRUE(window->saveBackBuffer(path.c_str(), kImageFormatPng, 0, 0));
        }
        window->flipBackBuffer(false);
    }
    bands = scene.textBands();
    ASSERT_TRUE(graphicsscene::loadFrame(path.c_str(), frame));
}

}  // namespace graphicstest
