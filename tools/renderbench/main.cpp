// Frames of a course drawn by the frame renderer in a 1280 x 720 window: a flat ground of 16 x 16
// terrain tiles, scenery boxes standing on it, the weather raining and a rain emitter around the
// camera, with every display option on (shadows, depth of field, terrain normal maps, water) and
// with every one off, on the Direct3D 9 and the Direct3D 11 device. Prints the frames per second
// of each case. Needs a display (run under xvfb-run) and the built data folder (the corvanel_data
// target); RENDERBENCH_PICTURE=1 leaves each Direct3D 9 case's last frame in the temporary folder.
//   renderbench [objects] [frames] [dx9|dx11|both]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "course/terrain/terrain_manager.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "engine3d/render/render_dx11.h"
#include "engine3d/services/special_effect_dx.h"
#include "engine3d/weather/weather.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d11/d3d11.h"
#include "platform/win32/window.h"
#include "tools/common/bench_window.h"

namespace {

namespace fs = std::filesystem;
using clockType = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTiles = 16;
// The terrain bounds, the ground and the grid of boxes take their extent from this one length, so
// changing it keeps them in step. The camera path in runCase does not follow it.
constexpr float kCourseSize = 4000.0f;

// The course's ground as the race view hands it to the renderer, its light range fitted to the
// flat tiles and the boxes on them.
class benchTerrain : public cTerrainRenderLink {
public:
    using cTerrainRenderLink::cTerrainRenderLink;
    // The heights are fixed, not measured from the scene: boxes 12 high standing on flat ground
    // fit well between -10 and 100. Taller scenery or raised ground needs a wider range here, as
    // the light range is fitted to it.
    bool bounds(Vec3& minimum, Vec3& maximum) override {
        minimum = {0, -10, 0};
        maximum = {kCourseSize, 100, kCourseSize};
        return true;
    }
};

// The scene: only a rain emitter.
class benchScene : public K3D::cRenderScene {
public:
    // Left empty, so the scene itself hides no box by distance and the object count asked for on
    // the command line is what the renderer is given.
    void cullByDistance(int) override {}
    void updateRailGroups() override {}
    int skyObject() override { return 0; }
    // Hands out the address of a member, so the scene has to outlive the renderer's last frame.
    cParticleEmitter* rainEmitter() override { return &rain; }
    // The same image number that runCase loads the test picture under; the boxes are textured with
    // it too.
    int rainImage() override { return 1; }
    const std::vector<int>& nearRouteHidden() override { return none; }
    const std::vector<int>& shadowDecals() override { return none; }
    const std::vector<int>& railPieces() override { return none; }
    void showRailGroups(bool) override {}
    cParticleEmitter rain;
    // Backs three of the lists above, which return it by reference and so need a member, not a
    // local. An entry added here would appear in all three at once.
    std::vector<int> none;
};

fs::path writePicture() {
    // The name is fixed, so each case overwrites the file of the case before. The stream is a
    // local and closes on return, which means the picture is complete on disk before the caller
    // hands the path to imageLoad.
    const fs::path path = fs::temp_directory_path() / "renderbench.bmp";
    const unsigned char header[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                      0, 0, 1, 0, 24, 0};
    const unsigned char pixels[16] = {40, 120, 60, 0, 60, 140, 80, 0, 50, 130, 70, 0, 70, 150, 90, 0};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
    return path;
}

// The devices of one render mode on the window.
struct device {
    // One render mode fills its own part of these and the rest stay null; present, close and the
    // frame loop tell the modes apart by that. The struct owns the references, while the g_
    // globals set in open merely borrow them.
    IDirect3D9* d3d9 = nullptr;
    IDirect3DDevice9* device9 = nullptr;
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* device11 = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ID3D11RenderTargetView* backView = nullptr;
    ID3D11Texture2D* depth = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;

    bool open(HWND window, int mode) {
        if (mode == kRendererDirect3D9) {
            device9 = openBenchDevice9(window, kWidth, kHeight, d3d9);
            if (!device9) return false;
            g_d3d9Device = device9;
            return true;
        }
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferDesc = {kWidth, kHeight, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                           DXGI_MODE_SCALING_UNSPECIFIED};
        desc.SampleDesc = {1, 0};
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        // One buffer is enough because the zeroed description leaves the swap effect at
        // DXGI_SWAP_EFFECT_DISCARD, which copies to the window. A flip-model effect would need at
        // least two.
        desc.BufferCount = 1;
        desc.OutputWindow = window;
        desc.Windowed = TRUE;
        // With this as the sole level asked for, creation fails on lesser hardware instead of
        // falling back to a lower level.
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        if (D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
                                          &desc, &swapChain, &device11, nullptr, &context) != S_OK)
            return false;
        ID3D11Texture2D* back = nullptr;
        swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back));
        device11->CreateRenderTargetView(back, nullptr, &backView);
        // The view keeps its own reference to the back buffer, so this one can go at once; holding
        // on to it would keep the buffer alive after close.
        back->Release();
        const D3D11_TEXTURE2D_DESC depthDesc{kWidth, kHeight, 1, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0},
                                             D3D11_USAGE_DEFAULT, D3D11_BIND_DEPTH_STENCIL, 0, 0};
        device11->CreateTexture2D(&depthDesc, nullptr, &depth);
        device11->CreateDepthStencilView(depth, nullptr, &depthView);
        // Bound once for the whole case: no global receives these two views, and a copying swap
        // chain leaves the back buffer bound across Present.
        context->OMSetRenderTargets(1, &backView, depthView);
        g_d3d11Device = device11;
        g_d3d11Context = context;
        g_d3d11SwapChain = swapChain;
        return true;
    }

    void present() {
        if (device9) device9->Present(nullptr, nullptr, nullptr, nullptr);
        // A sync interval of 0 does not wait for the vertical blank, so the display's refresh rate
        // does not cap the result. On Direct3D 9 that choice belongs to the device's creation
        // parameters, not to the Present call.
        if (swapChain) swapChain->Present(0, 0);
    }

    void close() {
        g_d3d9Device = nullptr;
        g_d3d11Device = nullptr;
        g_d3d11Context = nullptr;
        g_d3d11SwapChain = nullptr;
        // Unbinds the views and whatever the renderer left bound, so the context no longer holds
        // references to them when they are released below.
        if (context) context->ClearState();
        // Children go before what made them: views, textures, context and swap chain, then the
        // devices, and the Direct3D 9 object last. Pointers the mode never filled are null and
        // skipped.
        for (IUnknown* u : std::initializer_list<IUnknown*>{depthView, depth, backView, context, swapChain, device11,
                                                            device9, d3d9})
            if (u) u->Release();
        *this = device();
    }
};


// The Direct3D 9 back buffer as a BMP, for a look at what a case drew.
void saveBackBuffer(IDirect3DDevice9* d, const char* name) {
    IDirect3DSurface9* back = nullptr;
    d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    IDirect3DTexture9* copy = nullptr;
    // GetRenderTargetData copies into system memory alone, and wants the same size and format as
    // the back buffer. Level 0 of this texture is that target, so locking the texture afterwards
    // reads the copied picture.
    d->CreateTexture(kWidth, kHeight, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
    IDirect3DSurface9* level = nullptr;
    copy->GetSurfaceLevel(0, &level);
    d->GetRenderTargetData(back, level);
    D3DLOCKED_RECT locked{};
    copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    std::ofstream out(name, std::ios::binary);
    // 54 + 1280 * 720 * 3 = 2764854 bytes. A row takes 3840 bytes, already a multiple of 4, so the
    // rows need no padding; a width that is not a multiple of 4 would.
    const uint32_t size = 54 + kWidth * kHeight * 3;
    unsigned char header[54] = {'B', 'M'};
    // Copies the number as it lies in memory, which matches the BMP's byte order on a
    // little-endian machine.
    auto put = [&](int at, uint32_t v) { std::memcpy(header + at, &v, 4); };
    put(2, size), put(10, 54), put(14, 40), put(18, kWidth), put(22, kHeight);
    header[26] = 1, header[28] = 24;
    out.write(reinterpret_cast<const char*>(header), 54);
    // A BMP with a positive height stores its bottom row first, so the copy runs from row 719 up
    // to row 0. Each locked pixel lies in memory as blue, green, red and an unused byte, so its
    // first three bytes are already in file order. Rows are stepped by Pitch, which may exceed
    // 1280 * 4.
    for (int y = kHeight - 1; y >= 0; --y)
        for (int x = 0; x < kWidth; ++x) out.write(static_cast<const char*>(locked.pBits) + y * locked.Pitch + x * 4, 3);
    copy->UnlockRect(0);
    level->Release();
    copy->Release();
    back->Release();
}

// One case: the course built, the renderer started, frames drawn; the frames per second.
double runCase(HWND window, int mode, bool optionsOn, int objects, int frames) {
    device dev;
    if (!dev.open(window, mode)) {
        std::fprintf(stderr, "renderbench: no device for render mode %d (is there a display?)\n", mode);
        return 0.0;
    }
    renderMode = mode;
    // The table outlives a case, so entries left by the previous one are cleared first. The
    // manager for Direct3D 11 is set after this and after the install, so that it is the one that
    // stays.
    renderModeClassTable[0] = renderModeClasses();
    renderModeClassTable[1] = renderModeClasses();
    if (mode == kRendererDirect3D11) {
        K3D::objectManagerDX11Install();
        renderModeClassTable[1].manager = K3D::objectManagerDX11WithoutBones;
    }
    engineSettings.screenWidth = kWidth;
    engineSettings.screenHeight = kHeight;
    K3D::Setup(82);
    // Written again after Setup, so the frames use this size whatever Setup leaves there.
    engineSettings.screenWidth = kWidth;
    engineSettings.screenHeight = kHeight;
    std::fill(std::begin(k3dCore.renderPaths), std::end(k3dCore.renderPaths), true);
    k3dCore.shadersSupported = true;
    k3dCore.maxTextureWidth = k3dCore.maxTextureHeight = 8192;
    // The one flag switches four options together, and it is the sole difference between the "on"
    // and "off" cases of a mode.
    k3dCore.realTimeShadowsOn = k3dCore.depthOfFieldOn = k3dCore.terrainNormalMappingOn = k3dCore.waterOn = optionsOn;
    k3dCore.horseNormalMappingOn = false;
    k3dSetShadowSettings(mode == kRendererDirect3D9 ? 1 : 2, mode == kRendererDirect3D9 ? 2500.0f : 5000.0f,
                         mode == kRendererDirect3D9 ? 6 : 5, mode == kRendererDirect3D9 ? 10 : 40, 14, 20);

    imageLoad(writePicture().string().c_str(), 1);
    {
        // Terrain is built on ground, and the renderer is given pointers to terrain and scene, so
        // they are created in this order and taken down in reverse below.
        auto ground = std::make_unique<cTerrainManager>(kTiles, kTiles, kCourseSize, kCourseSize);
        auto terrain = std::make_unique<benchTerrain>(*ground);
        benchScene scene;
        scene.rain.initBox(2000, -300, 0, -300, 300, 400, 300);
        scene.rain.active = 1;
        scene.rain.gravity = {0, -8, 0};
        // Scenery boxes over the ground, in rows.
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
        // One more gap than columns keeps the boxes off the edges. With 5000 objects there are 71
        // columns and a spacing of about 55.6: box 0 stands at (55.6, 55.6), box 4999 in column 30
        // of row 71 at about (1667, 3944). With no objects the spacing is 4000 and the loop, with
        // its division by columns, never runs.
        const float spacing = kCourseSize / static_cast<float>(columns + 1);
        auto renderer = K3D::renderCreate();
        for (int n = 0; n < objects; ++n) {
            const int number = 100 + n;
            objectMakeBox(number, 6, 12, 6);
            const float x = spacing * static_cast<float>(n % columns + 1), z = spacing * static_cast<float>(n / columns + 1);
            objectPosition(number, x, 6, z);
            objectTexture(number, 1);
            objectGet(number)->shaderKind = 18;
            renderer->addSceneryObject(number, false);
        }
        // Passed to init by address, so it is a named local that lives past the last frame.
        const uint8_t noHeadset = 0;
        renderer->init(terrain.get(), nullptr, &scene, nullptr, 2, &noHeadset, true);
        if (renderer->weather) {
            renderer->weather->init();
            renderer->weather->setTimeOfDay(0.5f);
            renderer->weather->setPrecipitation(0, 1.0f);
        }
        k3dRefreshWorldCentres();
        const int warmUp = 5;
        clockType::time_point start = clockType::now();
        for (int f = 0; f < warmUp + frames; ++f) {
            // The first five frames are drawn but not timed, so first-use costs stay out of the
            // rate. With 60 frames f runs from 0 to 64 and the clock restarts at 5, leaving 60
            // timed frames.
            if (f == warmUp) start = clockType::now();
            // The camera runs along the course, looking ahead and down.
            const float t = static_cast<float>(f) * 4.0f;
            // Moves 4 units a frame on both axes: at f = 64 the camera is at (556, 40, 556) and
            // looks at (756, 0, 956). The position is set first, as the aim depends on it.
            cameraSetPosition(0, 300 + t, 40, 300 + t);
            cameraPointAt(0, 500 + t, 0, 700 + t);
            if (dev.device9) dev.device9->BeginScene();
            renderer->frame();
            if (dev.device9) dev.device9->EndScene();
            // Taken before present, since a back buffer's contents may be lost afterwards. The
            // copy falls inside the timed span, so rates printed with RENDERBENCH_PICTURE set
            // include it.
            if (dev.device9 && f == warmUp + frames - 1 && std::getenv("RENDERBENCH_PICTURE"))
                saveBackBuffer(dev.device9, (fs::temp_directory_path() / (optionsOn ? "renderbench_dx9_on.bmp" : "renderbench_dx9_off.bmp")).string().c_str());
            dev.present();
        }
        const double seconds = std::chrono::duration<double>(clockType::now() - start).count();
        // The renderer, the ground and the engine's tables go while the device is still open, and
        // the device is closed last. Starting from fresh tables lets the next case use object
        // numbers from 100 again.
        renderer->cleanup();
        renderer.reset();
        terrain.reset();
        ground.reset();
        if (objectManager) objectManager->managerShutdown();
        k3dTables = engineTables();
        objectManager = nullptr;
        imageTableDestroy();
        cameraTableDestroy();
        dev.close();
        return frames / seconds;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0. A third argument other than dx9 or dx11 runs both
    // devices.
    const int objects = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::string which = argc > 3 ? argv[3] : "both";
    // The renderer's effect, shader and picture files are read from the built data folder.
    fs::current_path(CORVANEL_BIN_DIR);
    K3D::renderAssetPath = [](const char* name) { return name; };
    HWND window = openBenchWindow(u"renderbench", kWidth, kHeight);
    if (!window) {
        std::fprintf(stderr, "renderbench: no window (is there a display?)\n");
        return 1;
    }
    std::printf("renderbench: %d x %d tiles, %d objects, rain, %d x %d, %d frames a case\n", kTiles, kTiles, objects,
                kWidth, kHeight, frames);
    for (int mode : {kRendererDirect3D9, kRendererDirect3D11}) {
        if (which == "dx9" && mode != kRendererDirect3D9) continue;
        if (which == "dx11" && mode != kRendererDirect3D11) continue;
        for (bool on : {true, false}) {
            const double fps = runCase(window, mode, on, objects, frames);
            std::printf("  %-13s every option %-3s %8.2f frames per second\n",
                        mode == kRendererDirect3D9 ? "Direct3D 9" : "Direct3D 11", on ? "on" : "off", fps);
            // Shows each case's line as soon as it is done, even when the output goes to a pipe.
            std::fflush(stdout);
        }
    }
    DestroyWindow(window);
    return 0;
}
