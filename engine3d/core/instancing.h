// Instancing objects: one record of six floats per copy of a mesh drawn many times in one call.
// Under Direct3D 9 the records sit in a vertex buffer bound as a second stream; under Direct3D 11
// they stay in memory for the manager to copy into its own instance buffer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9/d3d9.h"

namespace K3D {

class cInstance {
public:
    explicit cInstance(int count) : count(count < 0 ? 0 : count) {}
    virtual ~cInstance() = default;
    cInstance(const cInstance&) = delete;
    cInstance& operator=(const cInstance&) = delete;

    virtual bool lock() = 0;
    virtual bool setInstance(int index, float a, float b, float c, float d, float e, float f) = 0;
    virtual bool unlock() = 0;
    // count -1 draws every instance.
    virtual bool bind(int drawCount) = 0;
    virtual bool unbind() = 0;

    int32_t count;
};

constexpr int kInstanceBytes = 24;
// The seventh float the Direct3D 11 manager fills; the start values run 0..593.
constexpr int kInstanceStartValues = 594;

class cInstanceDX : public cInstance {
public:
    explicit cInstanceDX(int count);
    ~cInstanceDX() override;

    bool lock() override;
    bool setInstance(int index, float a, float b, float c, float d, float e, float f) override;
    bool unlock() override;
    bool bind(int drawCount) override;
    bool unbind() override;

    IDirect3DVertexBuffer9* buffer = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    float* data = nullptr;  // while locked
};

// The declaration of an instanced mesh: position and one texture pair on stream 0, the six
// instance floats as tangent and binormal on stream 1.
extern const D3DVERTEXELEMENT9 kInstanceDeclaration[5];

class cInstanceDX11 : public cInstance {
public:
    explicit cInstanceDX11(int count);

    bool lock() override { return true; }
    bool setInstance(int index, float a, float b, float c, float d, float e, float f) override;
    bool unlock() override { return true; }
    bool bind(int) override { return true; }
    bool unbind() override { return true; }

    std::vector<std::array<float, 7>> records;
    std::vector<float> startValues;
};

// The render mode's instancing object; none under any other mode.
std::unique_ptr<cInstance> instanceCreate(int count);

}  // namespace K3D
