// A small window with a Direct3D 9 device on it, for the tests of our Direct3D 9 layer.
#pragma once

#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"

namespace platformtest {

struct D3D9TestDevice {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS pp{};

    // A size x size window and device; with depth a D24S8 depth buffer, both sampled as samples
    // asks. False when any step fails.
    bool open(const char16_t* className, UINT size, bool depth, D3DMULTISAMPLE_TYPE samples = D3DMULTISAMPLE_NONE) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = className;
        RegisterClassExW(&wc);
        window = CreateWindowExW(0, className, className, WS_OVERLAPPED, 0, 0, static_cast<int>(size),
                                 static_cast<int>(size), nullptr, nullptr, nullptr, nullptr);
        if (!window) return false;
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        if (!d3d) return false;
        pp = {size, size, D3DFMT_X8R8G8B8, 1, samples, 0, D3DSWAPEFFECT_DISCARD, window, TRUE,
              depth ? TRUE : FALSE, depth ? D3DFMT_D24S8 : D3DFMT_UNKNOWN, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE};
        return d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp,
                                 &device) == D3D_OK;
    }
    // Releases the device, the interface and the window; answers the device's last reference
    // count (0 when nothing else held it).
    ULONG close() {
        ULONG left = 0;
        if (device) left = device->Release();
        device = nullptr;
        if (d3d) d3d->Release();
        d3d = nullptr;
        if (window) DestroyWindow(window);
        window = nullptr;
        return left;
    }
};

}  // namespace platformtest
