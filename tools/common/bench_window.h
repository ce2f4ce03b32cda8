// The benchmark tools' windows, opened one way by every bench: a plain window of the tool's own
// class with a Direct3D 9 device on it (the engine and course benches), or the framework's game
// window on a renderer with no frame pacing (the graphics and race benches). Needs a display.
#pragma once

#include <cstdio>
#include <memory>

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"

// A window of its own class, named after the tool; null without a display.
inline HWND openBenchWindow(const char16_t* name, int width, int height) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, name, name, WS_OVERLAPPED, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

// A windowed Direct3D 9 device of the window's size with a depth buffer and no vertical sync;
// null without one. d3d receives the Direct3D object the device was made from.
inline IDirect3DDevice9* openBenchDevice9(HWND window, int width, int height, IDirect3D9*& d3d) {
    d3d = window ? Direct3DCreate9(D3D_SDK_VERSION) : nullptr;
    D3DPRESENT_PARAMETERS pp{static_cast<UINT>(width), static_cast<UINT>(height), D3DFMT_X8R8G8B8, 1,
                             D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD, window, TRUE, TRUE, D3DFMT_D24S8, 0, 0,
                             D3DPRESENT_INTERVAL_IMMEDIATE};
    IDirect3DDevice9* device = nullptr;
    if (!d3d || d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                  &device) != D3D_OK)
        return nullptr;
    return device;
}

// The framework's game window on the renderer at the size, windowed, neither paced nor waiting
// for the vertical blank; null, after a line naming the tool and renderer, without one.
inline std::unique_ptr<KWindow> openBenchGameWindow(const char* tool, const char* rendererName, int renderer,
                                                    bool depthBuffer, int width, int height, const char* title,
                                                    int antiAliasSamples = 0) {
    std::unique_ptr<KWindow> window(createKWindow(renderer, depthBuffer));
    if (window && antiAliasSamples > 0) window->antiAliasSamples = antiAliasSamples;
    if (!window || !window->createGameWindow(width, height, -1, true, title)) {
        std::fprintf(stderr, "%s: no %s window (is there a display?)\n", tool, rendererName);
        return nullptr;
    }
    window->setMaxFrameRate(-1);
    return window;
}
