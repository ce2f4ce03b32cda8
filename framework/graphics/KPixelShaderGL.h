// KPixelShaderGL: a pixel shader on OpenGL: the text of an ARB fragment program loaded into one
// program object, with its local parameters as the shader's constants.
#pragma once

#include <cstdint>

#include "framework/core/KList.h"
#include "framework/graphics/KPixelShader.h"

class KPixelShaderGL : public KPixelShader {
public:
    KPixelShaderGL();
    ~KPixelShaderGL() override;
    KPixelShaderGL(const KPixelShaderGL&) = delete;
    KPixelShaderGL& operator=(const KPixelShaderGL&) = delete;

    bool load(const char* path) override;
    void free() override;
    // Program-local parameter `index` of the fragment-program target.
    void setConstant(std::int32_t index, const float* values);

    // The ARB program name; -1 while none is loaded.
    std::int32_t getProgram() const { return program_; }

    // What the OpenGL window's setPixelShader does with a shader (null: fixed-function drawing).
    static void makeCurrent(KPixelShader* shader);
    static KList<KPixelShaderGL>& shaders();

private:
    std::int32_t program_ = -1;
};
