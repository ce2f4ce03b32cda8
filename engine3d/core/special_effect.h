// The engine's view of a shader effect: loading, the per-mesh set-up and the parameter setters.
// This base has no effect interface behind it: loading answers false ("not available") until a
// render mode installs its effect class.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine3d/core/maths_matrix.h"

namespace K3D {

class cMesh;

class cSpecialEffect {
public:
    virtual ~cSpecialEffect() = default;
    // madeHere is 1 when the caller made the object's box itself.
    virtual bool load(const char* file, int madeHere, bool flag);
    // False when the effect cannot serve the mesh.
    virtual bool setupMesh(cMesh* mesh);
    virtual bool hasDeviceEffect() const { return false; }
    virtual bool setTechnique(const char*) { return false; }
    virtual void releaseParameter(const char*) {}
    virtual void setBool(const char*, bool) {}
    virtual void setInt(const char*, int) {}
    virtual void setFloat(const char*, float) {}
    virtual void setVector(const char*, const Vec4&) {}
    virtual void setMatrix(const char*, const Mat4&) {}
    virtual void onLostDevice() {}
    virtual void onResetDevice() {}

    uint8_t transpose = 0;  // the engine's matrices are transposed before they are passed
    int32_t counter = 0;
    int32_t textureCount = 0;
    std::string fileName;
};

}  // namespace K3D

// The render mode's effect class; none makes the Direct3D 9 effect while that device exists, else
// the base.
extern std::unique_ptr<K3D::cSpecialEffect> (*specialEffectMaker)();
std::unique_ptr<K3D::cSpecialEffect> specialEffectCreate();
