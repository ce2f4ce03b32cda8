// Our effect file: a header of techniques, passes (with render and sampler states) and parameters
// (with semantics, defaults and annotations), then the line "glsl" and the GLSL source whose
// stages and entry points are chosen with #ifdef VERTEX_SHADER / PIXEL_SHADER / ENTRY_<name>.
//
//   parameter float4x4 WorldViewProj : WorldViewProjection
//     annotation string Object "view"
//   parameter texture BaseTX
//     annotation string ResourceName "base.tga"
//   parameter float4 Tint = 1 1 1 1
//   parameter static bool Skinned = false
//   technique Main
//     pass P0 vertex=VS pixel=PS
//       state CullMode NONE
//       sampler 0 MinFilter LINEAR
//       annotation string RenderColorTarget "SceneTarget"
//   glsl
//
// An annotation belongs to the parameter, technique or pass declared last. "//" starts a comment.
// A static parameter is no uniform: the GLSL sees a constant of its name, 0 or 1, and each pass
// is built for both values, so that a branch on it costs nothing at draw time.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d9/d3dx9.h"

namespace platform::d3d9::effect {

// Each static parameter doubles the programs a pass is built into.
constexpr int kMaxStaticParameters = 3;

struct Annotation {
    std::string name;
    D3DXPARAMETER_TYPE type = D3DXPT_STRING;
    std::string text;
    float number = 0.0f;
};

struct Parameter {
    std::string name;
    std::string semantic;
    D3DXPARAMETER_CLASS kind = D3DXPC_SCALAR;
    D3DXPARAMETER_TYPE type = D3DXPT_FLOAT;
    UINT rows = 1, columns = 1, elements = 0;
    std::vector<float> values;   // rows x columns x max(elements, 1), row by row
    std::string text;            // a string parameter's value
    std::vector<Annotation> annotations;
    // A static switch ("parameter static bool Name"): not a uniform but a constant of 0 or 1 built
    // into each program, which is built once for either value.
    bool isStatic = false;
    bool isTexture() const { return type >= D3DXPT_TEXTURE && type <= D3DXPT_TEXTURECUBE; }
    UINT floatCount() const { return rows * columns * (elements ? elements : 1); }
};

struct PassState {
    DWORD state = 0;
    DWORD value = 0;
};
struct SamplerState {
    DWORD sampler = 0;
    DWORD state = 0;
    DWORD value = 0;
};

struct Pass {
    std::string name;
    std::string vertexEntry, pixelEntry;
    std::vector<PassState> states;
    std::vector<SamplerState> samplerStates;
    std::vector<Annotation> annotations;
    int line = 0;
};

struct Technique {
    std::string name;
    std::vector<Pass> passes;
    std::vector<Annotation> annotations;
};

struct File {
    std::vector<Parameter> parameters;
    std::vector<Technique> techniques;
    std::string source;   // the GLSL after the "glsl" line
    int sourceLine = 0;   // the file line the source starts on
};

// Parses the text; false with "name(line): reason" in error.
bool parse(const std::string& text, const std::string& name, File& out, std::string& error);

// A render state or sampler state named as in the Direct3D state lists without their prefix
// ("CullMode", "MinFilter"), case ignored; false when unknown.
bool renderStateByName(const std::string& name, DWORD& state);
bool samplerStateByName(const std::string& name, DWORD& state);

}  // namespace platform::d3d9::effect
