// KPixelShader: the pixel shader that the window makes current for 2D drawing, loaded from a file
// (compiled bytecode on Direct3D 9, the text of a fragment program on OpenGL).
#pragma once

#include "framework/core/KObjectListable.h"

class KPixelShader : public KObjectListable {
public:
    ~KPixelShader() override = default;

    // False for a missing, unreadable or empty file (and where the renderer has no shaders).
    virtual bool load(const char* path) = 0;
    virtual void free() = 0;
};
