// The base of the engine's shader objects.
#pragma once

#include "engine3d/core/maths_matrix.h"

struct objectRecord;

namespace K3D {

class cShader {
public:
    virtual ~cShader() = default;
    // The per-camera constants.
    virtual void setViewProjection(const Mat4& view, const Mat4& projection) = 0;
    // The per-object constants of a world matrix.
    virtual void setWorld(const Mat4& world) = 0;
    // setWorld with the object's world matrix.
    virtual void setObjectWorld(objectRecord* object) = 0;
};

}  // namespace K3D
