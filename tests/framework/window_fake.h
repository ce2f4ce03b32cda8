// A window without a system window or device, for tests of the code that drives a KWindow: it
// records what it is asked to do.
#pragma once

#include <string>
#include <vector>

#include "framework/window/KWindow.h"

// Turns the drawing-state calls a test cares about into text lines in one shared list, so a test
// can check their order across different methods. Matrices and lights are also copied into lists
// of their own, since their text lines carry only a name or an index. The remaining overrides do
// nothing or return a fixed answer, apart from the frame rate cap, which is stored.
class FakeWindow : public KWindow {
public:
    // The size is written straight into the base's fields because createGameWindow here always
    // fails and sets nothing.
    FakeWindow(int width = 800, int height = 600) : KWindow(false) {
        gameWidth_ = width;
        gameHeight_ = height;
    }

    // Numbers go through std::to_string, so floats have six decimals: a zoom of 1 reads
    // "1.000000".
    std::vector<std::string> calls;
    std::vector<KMatrix> matrices;         // setMatrix's matrices, in order
    std::vector<KLightRecord> lights;      // setLight's records, in order
    std::vector<KMatrix> worldMatrices;    // setWorldMatrix's matrices, in order

    void setTouch(bool on) { touchMode_ = on; }

    bool createGameWindow(std::int32_t, std::int32_t, std::int32_t, bool, const char*) override { return false; }
    bool toggleFullScreen(bool) override { return true; }
    std::int32_t getVideoMemory() override { return 0; }
    std::int32_t getFreeVideoMemory() override { return 0; }
    void setMaxFrameRate(std::int32_t fps) override { frameRateCap_ = fps; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float x, float y, float angle, float zoom, bool clear) override {
        calls.push_back("worldView " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(angle) + " " +
                        std::to_string(zoom) + (clear ? " clear" : " keep"));
    }
    void setWorldMatrix(const KMatrix& m) override {
        calls.push_back("worldMatrix");
        worldMatrices.push_back(m);
    }
    void setClipRect(bool, float, float, float, float) override {}
    void begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cull) override {
        // The bools are written as 1 or 0: (true, false, 2) gives "begin3D 1 0 2".
        calls.push_back("begin3D " + std::to_string(clearDepth) + " " + std::to_string(depthWrite) + " " + std::to_string(cull));
    }
    void setMatrix(std::int32_t kind, const KMatrix& m) override {
        calls.push_back("matrix " + std::to_string(kind));
        matrices.push_back(m);
    }
    void setAmbientLight(float r, float g, float b, float a) override {
        calls.push_back("ambient " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                        std::to_string(a));
    }
    void setLight(std::int32_t index, const KLightRecord* light) override {
        calls.push_back("light " + std::to_string(index));
        // A null light leaves its text line but no record, so positions in lights can fall behind
        // the "light" lines: index 0 with a record, 1 with null and 2 with a record give three
        // lines but two records.
        if (light) lights.push_back(*light);
    }
    void setMaterial(float, float, float, float) override {}
    void end3DMode() override { calls.push_back("end3D"); }
    std::int32_t flipBackBuffer(bool) override { return 0; }
    bool saveBackBuffer(const char*, std::int32_t, std::int32_t, std::int32_t) override { return false; }
    void setPixelShader(KPixelShader*) override {}
    void setPixelShaderConstant(std::int32_t, const float*) override {}
};
