// Draws a scene of scenery meshes through the Direct3D 9 or the Direct3D 11 object manager in a
// 1280 x 720 window and prints the frames per second and the time of each step: the frame
// preparation (uploads, culling and list building), the list drawing (states and draw calls into
// the device layer) and the present (where the GL driver finishes the frame).
//   managerbench [meshes] [frames] [--dx11] [--actors N] [--model N]
// --actors adds N horse-class actors of 1,200 vertices over 24 bones, posed from a baked bone set
// written beside the program: under Direct3D 11 by the horse shader, under Direct3D 9 by the
// actor effect (horse2_new.fx) the manager hands the set's palette. --model loads a
// 50,000-triangle .k3d model, timing the load, and draws N instances of it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/services/k3d_file.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d11/d3d11.h"
#include "platform/win32/window.h"
#include "tools/common/bench_window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using clockType = std::chrono::steady_clock;

double millisecondsSince(clockType::time_point start) {
    return std::chrono::duration<double, std::milli>(clockType::now() - start).count();
}

// A 2 x 2 picture for the meshes' texture.
std::filesystem::path writePicture() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "managerbench.bmp";
    const unsigned char header[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                      0, 0, 1, 0, 24, 0};
    const unsigned char pixels[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels), sizeof pixels);
    return path;
}

constexpr int kActorBones = 24;
constexpr int kActorEffect = 1;
constexpr int kActorFrames = 30;
constexpr int kActorVertexBytes = 88;  // the horse shader's vertex: position, normal, uv, two spares, weights, bones

// The horse set beside the program, as the asset tools bake it: frame f bends bone b by a small
// turn about z, each matrix stored transposed as the shaders take it.
K3D::boneMatrixSet horse, jockey;
bool writeBoneSets() {
    horse.bonesPerFrame[0] = kActorBones;
    for (int f = 0; f < kActorFrames; ++f)
        for (int b = 0; b < kActorBones; ++b) {
            Mat4 r, t;
            mat4RotationZ(r, std::sin(static_cast<float>(f) * 0.2f + static_cast<float>(b)) * 0.2f);
            mat4Transpose(t, r);
            horse.sets[0].push_back(t);
        }
    const std::string folder = std::string(KMiscTools::getExecutableFolder()) + "/3D/race";
    std::filesystem::create_directories(folder);
    return K3D::boneMatrixFileWrite(horse, (folder + "/horse.dat").c_str()) &&
           K3D::boneMatrixFileWrite(jockey, (folder + "/jockey.dat").c_str());
}

// A horse-class actor: a sphere of 1,200 vertices, its rows bound to the 24 bones; under
// Direct3D 11 its vertices take the horse shader's layout.
void makeActor(int number, float x, float z) {
    objectMakeSphereEx(number, 6, 29, 39);
    objectPosition(number, x, -10.0f, z);
    objectTexture(number, 1);
    objectRecord* o = objectGet(number);
    if (!o || o->meshes.empty()) return;
    o->shaderKind = 1;
    o->animationMode = 3;
    K3D::cMesh* m = o->meshes.front();
    m->meshKind = 5;
    m->boneCount = kActorBones;
    if (renderMode != kRendererDirect3D11) {
        // The rows' bones as the mesh's own; the effect gives the vertices their blend data.
        m->bones.assign(kActorBones, boneInfluence());
        m->boneFrames.assign(kActorBones, nullptr);
        for (int v = 0; v < m->vertexCount; ++v) {
            boneInfluence& b = m->bones[static_cast<size_t>(v * kActorBones / m->vertexCount)];
            b.vertexIndices.push_back(v);
            b.weights.push_back(1.0f);
            b.vertexCount = static_cast<int32_t>(b.vertexIndices.size());
        }
        objectSetEffect(number, kActorEffect);
        return;
    }
    std::vector<uint8_t> out(static_cast<size_t>(m->vertexCount) * kActorVertexBytes, 0);
    for (int v = 0; v < m->vertexCount; ++v) {
        const auto* from = reinterpret_cast<const float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
        auto* to = reinterpret_cast<float*>(out.data() + static_cast<size_t>(v) * kActorVertexBytes);
        for (int k = 0; k < 8; ++k) to[k] = from[k];  // position, normal, uv
        to[14] = 1.0f;
        to[18] = static_cast<float>(v * kActorBones / m->vertexCount);
    }
    m->vertices = out;
    m->baseVertices = out;
    m->vertexSize = kActorVertexBytes;
    m->fvf = 0;
    o->geometryDirty = 1;
}

// A model of 50,000 triangles, a sphere of 125 rows and 200 columns: made as object number, its
// .k3d image built and the object deleted again.
std::vector<uint8_t> modelImage(int number) {
    std::vector<uint8_t> image;
    if (objectMakeSphereEx(number, 16, 125, 200)) k3dBuildImage(objectGet(number), image);
    objectDelete(number);
    return image;
}

struct Dx11Device {
    IDXGISwapChain* swapChain = nullptr;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ID3D11RenderTargetView* target = nullptr;
    ID3D11Texture2D* depth = nullptr;
    ID3D11DepthStencilView* depthView = nullptr;

    bool make(HWND window) {
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferDesc = {kWidth, kHeight, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                           DXGI_MODE_SCALING_UNSPECIFIED};
        desc.SampleDesc = {1, 0};
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = 1;
        desc.OutputWindow = window;
        desc.Windowed = TRUE;
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        if (D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
                                          &desc, &swapChain, &device, nullptr, &context) != S_OK)
            return false;
        ID3D11Texture2D* back = nullptr;
        if (swapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)) != S_OK) return false;
        device->CreateRenderTargetView(back, nullptr, &target);
        back->Release();
        D3D11_TEXTURE2D_DESC d{};
        d.Width = kWidth;
        d.Height = kHeight;
        d.MipLevels = d.ArraySize = 1;
        d.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
        d.SampleDesc = {1, 0};
        d.Usage = D3D11_USAGE_DEFAULT;
        d.BindFlags = D3D11_BIND_DEPTH_STENCIL;
        device->CreateTexture2D(&d, nullptr, &depth);
        if (depth) device->CreateDepthStencilView(depth, nullptr, &depthView);
        return target && depthView;
    }
    void begin() {
        context->OMSetRenderTargets(1, &target, depthView);
        const D3D11_VIEWPORT viewport{0, 0, kWidth, kHeight, 0, 1};
        context->RSSetViewports(1, &viewport);
        const float backdrop[4] = {0.19f, 0.25f, 0.38f, 1};
        context->ClearRenderTargetView(target, backdrop);
        context->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    }
    void release() {
        if (context) context->ClearState();
        for (IUnknown* u : std::initializer_list<IUnknown*>{depthView, depth, target, context, swapChain, device})
            if (u) u->Release();
    }
};

}  // namespace

int main(int argc, char** argv) {
    int meshes = 5000, frames = 100, actors = 0, modelInstances = 0;
    bool dx11 = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dx11") {
            dx11 = true;
        } else if (a == "--actors" && i + 1 < argc) {
            actors = std::atoi(argv[++i]);
        } else if (a == "--model" && i + 1 < argc) {
            modelInstances = std::atoi(argv[++i]);
        } else if (positional++ == 0) {
            meshes = std::atoi(argv[i]);
        } else {
            frames = std::atoi(argv[i]);
        }
    }
    HWND window = openBenchWindow(u"managerbench", kWidth, kHeight);
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    Dx11Device device11;
    if (dx11) {
        if (!window || !device11.make(window)) {
            std::fprintf(stderr, "managerbench: no Direct3D 11 device (is there a display?)\n");
            return 1;
        }
        g_d3d11Device = device11.device;
        g_d3d11Context = device11.context;
        renderMode = kRendererDirect3D11;
        // The shaders are read from the data folder; the bone sets from beside the program.
        std::filesystem::current_path(CORVANEL_BIN_DIR);
        if (!writeBoneSets()) {
            std::fprintf(stderr, "managerbench: the bone sets cannot be written beside the program\n");
            return 1;
        }
    } else {
        device = openBenchDevice9(window, kWidth, kHeight, d3d);
        if (!device) {
            std::fprintf(stderr, "managerbench: no Direct3D 9 device (is there a display?)\n");
            return 1;
        }
        g_d3d9Device = device;
        renderMode = kRendererDirect3D9;
    }
    engineSettings.screenWidth = kWidth;
    engineSettings.screenHeight = kHeight;
    K3D::Setup(82);
    if (!objectManager) {
        std::fprintf(stderr, "managerbench: no object manager\n");
        return 1;
    }
    cameraSetRange(0, 1, 5000);
    renderPass = K3D::kPassScene;
    imageLoad(writePicture().string().c_str(), 1);
    // A field of boxes ahead of the camera, every one in view.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(meshes))));
    for (int n = 0; n < meshes; ++n) {
        const int number = n + 1;
        objectMakeBox(number, 4, 4, 4);
        const float x = static_cast<float>(n % columns - columns / 2) * 8.0f;
        const float z = 60.0f + static_cast<float>(n / columns) * 8.0f;
        objectPosition(number, x, -20.0f, z);
        objectTexture(number, 1);
    }
    // The actors in a row of eight before the field.
    const int firstActor = meshes + 1;
    if (!dx11 && actors > 0) {
        std::filesystem::current_path(CORVANEL_BIN_DIR);
        writeBoneSets();
        objectManager->horseMatrices = std::make_unique<K3D::boneMatrixSet>(horse);
        if (!effectLoad("3d/shaders/horse2_new.fx", kActorEffect, 0)) {
            std::fprintf(stderr, "managerbench: the actor effect does not load\n");
            return 1;
        }
    }
    for (int a = 0; a < actors; ++a)
        makeActor(firstActor + a, static_cast<float>(a % 8 - 4) * 10.0f, 40.0f + static_cast<float>(a / 8) * 10.0f);
    double loadMs = 0;
    const int firstModel = firstActor + actors;
    if (modelInstances > 0) {
        const std::string path = (std::filesystem::temp_directory_path() / "managerbench_model.k3d").string();
        const std::vector<uint8_t> image = modelImage(firstModel);
        if (image.empty() || !k3dWriteFile(image, path.c_str())) {
            std::fprintf(stderr, "managerbench: the model cannot be written\n");
            return 1;
        }
        const auto t = clockType::now();
        if (!objectLoad(path.c_str(), firstModel)) {
            std::fprintf(stderr, "managerbench: the model does not load\n");
            return 1;
        }
        loadMs = millisecondsSince(t);
        std::remove(path.c_str());
        objectTexture(firstModel, 1);
        objectPosition(firstModel, 0, -500, 0);  // the master stays out of sight
        const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(modelInstances))));
        for (int i = 0; i < modelInstances; ++i) {
            objectInstance(firstModel + 1 + i, firstModel);
            objectPosition(firstModel + 1 + i, static_cast<float>(i % across - across / 2) * 45.0f, -30.0f,
                           80.0f + static_cast<float>(i / across) * 20.0f);
        }
    }
    if (cCameraBase* c = cameraGet(0)) c->update();
    double prepare = 0, draw = 0, present = 0;
    int measured = 0;
    const int warmUp = 5;
    int triangles = 0, drawCalls = 0;
    const auto all = clockType::now();
    clockType::time_point measuredStart = all;
    for (int f = 0; f < warmUp + frames; ++f) {
        if (f == warmUp) measuredStart = clockType::now();
        for (int a = 0; a < actors; ++a)
            if (objectRecord* o = objectGet(firstActor + a)) o->frame = static_cast<float>((f + a) % kActorFrames);
        if (dx11) {
            device11.begin();
        } else {
            device->BeginScene();
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF304060, 1.0f, 0);
        }
        engineSettings.trianglesDrawn = 0;
        auto t = clockType::now();
        k3dPrepareFrame();
        // Once the scene is in: the Direct3D 11 manager gives every object its shader.
        if (f == 0) objectManager->createDeviceResources();
        const double p = millisecondsSince(t);
        t = clockType::now();
        k3dDrawObjects();
        const double d = millisecondsSince(t);
        t = clockType::now();
        if (dx11) {
            device11.swapChain->Present(0, 0);
        } else {
            device->EndScene();
            device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        const double s = millisecondsSince(t);
        if (f < warmUp) continue;
        prepare += p, draw += d, present += s;
        triangles = engineSettings.trianglesDrawn;
        drawCalls = engineSettings.drawCounter;
        ++measured;
    }
    const double total = millisecondsSince(measuredStart);
    std::printf("managerbench: %s, %d meshes, %d actors, %d model instances, %d x %d, %d frames\n",
                dx11 ? "Direct3D 11" : "Direct3D 9", meshes, actors, modelInstances, kWidth, kHeight, measured);
    if (modelInstances > 0) std::printf("  model load          %8.3f ms (50,000 triangles)\n", loadMs);
    std::printf("  frames per second   %8.2f\n", measured * 1000.0 / total);
    std::printf("  per frame           %8.3f ms\n", total / measured);
    std::printf("    prepare           %8.3f ms (uploads, candidates, culling, lists)\n", prepare / measured);
    std::printf("    draw lists        %8.3f ms (states and draw calls)\n", draw / measured);
    std::printf("    present           %8.3f ms (the driver finishing the frame)\n", present / measured);
    std::printf("  triangles per frame %8d, draw calls %d\n", triangles, drawCalls);
    if (objectManager) objectManager->managerShutdown();
    k3dTables = engineTables();
    objectManager = nullptr;
    imageTableDestroy();
    cameraTableDestroy();
    g_d3d9Device = nullptr;
    g_d3d11Device = nullptr;
    g_d3d11Context = nullptr;
    if (device) device->Release();
    if (d3d) d3d->Release();
    device11.release();
    DestroyWindow(window);
    return 0;
}
