// Helpers of the model tests: a little-endian byte writer for hand-made model files, the cube they
// share, and a picture, a batch and a window that record what a model asks of them.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/KMathTools.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/model3d/KModel.h"
#include "window_fake.h"

namespace model3dtest {

class Bytes {
public:
    Bytes& u8(std::uint8_t v) {
        data.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i8(std::int8_t v) { return u8(static_cast<std::uint8_t>(v)); }
    Bytes& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& i16(std::int16_t v) { return u16(static_cast<std::uint16_t>(v)); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Bytes& f32(float v) { return u32(std::bit_cast<std::uint32_t>(v)); }
    Bytes& f32s(std::initializer_list<float> vs) {
        for (float v : vs) f32(v);
        return *this;
    }
    Bytes& raw(const std::string& bytes) {
        data += bytes;
        return *this;
    }
    // The text and its NUL.
    Bytes& text(const std::string& s) { return raw(s).u8(0); }
    // A fixed-size field, NUL-padded (no NUL when the text fills it).
    Bytes& field(const std::string& s, std::size_t size) {
        std::string f = s.substr(0, size);
        f.resize(size, '\0');
        return raw(f);
    }
    std::size_t size() const { return data.size(); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(data.data()); }

    std::string data;
};

// The cube from (-1, -1, -1) to (1, 1, 1): vertex i has x = bit 0, y = bit 1, z = bit 2 (0 as -1).
inline std::vector<KVector3> cubeVertices() {
    std::vector<KVector3> v;
    for (int i = 0; i < 8; ++i) v.emplace_back((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return v;
}

// Its twelve triangles, counter-clockwise as seen from outside.
inline std::vector<std::array<int, 3>> cubeTriangles() {
    return {{0, 2, 3}, {0, 3, 1},   // z = -1, seen from -z
            {4, 5, 7}, {4, 7, 6},   // z = +1
            {0, 1, 5}, {0, 5, 4},   // y = -1
            {2, 6, 7}, {2, 7, 3},   // y = +1
            {0, 4, 6}, {0, 6, 2},   // x = -1
            {1, 3, 7}, {1, 7, 5}};  // x = +1
}

inline bool near3(const KVector3& a, float x, float y, float z, float tolerance = 1e-4f) {
    return std::fabs(a.x - x) <= tolerance && std::fabs(a.y - y) <= tolerance && std::fabs(a.z - z) <= tolerance;
}

#define EXPECT_VEC3(v, ex, ey, ez)                                                                       \
    EXPECT_TRUE(model3dtest::near3((v), (ex), (ey), (ez)))                                              \
        << #v << " = (" << (v).x << ", " << (v).y << ", " << (v).z << "), expected (" << (ex) << ", " \
        << (ey) << ", " << (ez) << ")"

// A picture that records what a model asks of it and counts the live pictures.
class FakePicture : public KGraphic {
public:
    static inline int live = 0;
    static inline int made = 0;
    static inline bool loadsSucceed = true;
    FakePicture() : serial(++made) { ++live; }
    ~FakePicture() override { --live; }
    bool loadPicture(const char* path, bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                     KGraphicTile* tiles) override {
        loads.push_back(std::string(path) + (trueColour ? " true" : " false") + (hasAlpha ? " alpha" : " opaque") +
                        (tiled ? " tiled" : " whole") + " mode " + std::to_string(loadMode) + (tiles ? " tiles" : ""));
        return loadsSucceed;
    }
    bool loadPictureWithMask(const char* path, const char* maskPath, bool trueColour, bool tiled, long loadMode,
                             KGraphicTile* tiles) override {
        loads.push_back(std::string(path) + " mask " + maskPath + (trueColour ? " true" : " false") +
                        (tiled ? " tiled" : " whole") + " mode " + std::to_string(loadMode) + (tiles ? " tiles" : ""));
        return loadsSucceed;
    }
    bool loadPictureFromPtr(const char*, const unsigned char*, std::size_t, bool, bool, bool, long, KGraphicTile*) override {
        return false;
    }
    bool makePictureFromArray(std::uint32_t*, long, long, bool, bool, bool, KGraphicTile*) override { return false; }
    float getWidth() override { return width; }
    float getHeight() override { return height; }
    float getTexCoordDivisorX() override { return divisorX; }
    float getTexCoordDivisorY() override { return divisorY; }
    void setTextureQuality(bool s) override { smooth = s; }
    void setTextureWrap(long mode) override { wrap = mode; }
    void setMipmaps(bool on) override { mipmaps = on; }
    void setAlphaMode(long) override {}
    void setBlitColor(float, float, float, float) override {}
    void blitAlphaRect(float, float, float, float, std::int16_t, std::int16_t, bool, bool) override {}

    const int serial;   // which picture this is, counted from the first one made
    bool smooth = false;
    bool mipmaps = false;
    long wrap = 0;
    float width = 100, height = 50;        // a picture in textures of 128 x 64
    float divisorX = 128, divisorY = 64;
    std::vector<std::string> loads;
};

// A batch that keeps the static vertices it is given and records the ranges drawn.
class FakeBatch : public KBatch {
public:
    struct Draw {
        std::int32_t first, count;
        KGraphic* picture;
    };
    static inline int live = 0;
    static inline bool allocationsSucceed = true;
    FakeBatch() { ++live; }
    ~FakeBatch() override { --live; }
    bool allocateBuffer(std::int32_t) override { return false; }
    bool allocateVertexBuffer(std::int32_t count, std::int32_t layout) override {
        allocations.push_back({count, layout});
        if (!allocationsSucceed) return false;
        vertices.assign(static_cast<std::size_t>(count), KModelVertex());
        return true;
    }
    void beginBatch(KGraphic*) override {}
    void endBatch() override {}
    void addBlitAlphaRectZoom(float, float, float, float, float, float, float, float, float, float) override {}
    void beginVertexUpdate() override { ++updates; }
    void setVertex(std::int32_t i, float x, float y, float z, float nx, float ny, float nz, float u, float v) override {
        ++written;
        if (i >= 0 && static_cast<std::size_t>(i) < vertices.size()) vertices[i] = KModelVertex{x, y, z, nx, ny, nz, u, v};
    }
    void endVertexUpdate() override {}
    void drawVertices(std::int32_t first, std::int32_t count, KGraphic* picture) override { draws.push_back({first, count, picture}); }
    bool isVertexBufferLost() override {
        bool was = lost;
        lost = false;
        return was;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> allocations;   // (vertices, layout)
    std::vector<KModelVertex> vertices;
    int updates = 0;
    int written = 0;
    bool lost = false;
    std::vector<Draw> draws;
};

inline KGraphic* makeFakePicture() { return new FakePicture(); }
inline KBatch* makeFakeBatch() { return new FakeBatch(); }
inline KGraphic* noPicture() { return nullptr; }
inline KBatch* noBatch() { return nullptr; }

// A window that also records the material colours it is given.
class MaterialWindow : public FakeWindow {
public:
    void setMaterial(float r, float g, float b, float a) override {
        calls.push_back("material " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                        std::to_string(a));
    }
};

// The framework log keeps only its first 8 KiB: a test that looks for its own lines runs in a
// process of its own (as ctest runs them), or is skipped when earlier tests filled the log.
#define SKIP_WHEN_LOG_IS_FULL()                                                        \
    do {                                                                               \
        if (KMiscTools::getEarlyLog().size() + 1024 > kEarlyLogSize)                   \
            GTEST_SKIP() << "the framework log is full of earlier tests' lines";       \
    } while (false)

// The model tests make no pictures or batches of the framework's renderer unless a test installs
// its fakes: window tests of the same program may have recorded one, whose objects need a context.
class NoDeviceEnvironment : public ::testing::Environment {
public:
    void SetUp() override { KModel::setFactories(noPicture, noBatch); }
};
inline const bool kNoDeviceEnvironment = (::testing::AddGlobalTestEnvironment(new NoDeviceEnvironment), true);

// Installs fake factories for one test.
struct FactoryScope {
    FactoryScope(KModel::PictureFactory picture, KModel::BatchFactory batch) {
        KModel::setFactories(picture ? picture : noPicture, batch ? batch : noBatch);
        FakePicture::loadsSucceed = true;
        FakeBatch::allocationsSucceed = true;
    }
    ~FactoryScope() { KModel::setFactories(noPicture, noBatch); }
};

}  // namespace model3dtest
