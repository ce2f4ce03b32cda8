// The shader "compiler" and blobs of D3DX 11 over our GLSL shader files: a file holds every entry
// point of one effect, each stage selected by the entry's name (see d3d11_shader.cpp).
#pragma once

#include "platform/d3d11/d3d11.h"

// Compiled code or the compiler's error text.
class ID3D10Blob : public IUnknown {
public:
    virtual void* GetBufferPointer() = 0;
    virtual std::size_t GetBufferSize() = 0;
};
using ID3DBlob = ID3D10Blob;

struct D3D10_SHADER_MACRO {
    LPCSTR Name;
    LPCSTR Definition;
};
class ID3D10Include;
class ID3DX11ThreadPump;

constexpr UINT D3D10_SHADER_ENABLE_STRICTNESS = 0x800;

// Reads the file (relative to the working folder), prepares the entry point for the profile's
// stage ("vs_4_0", "ps_4_0" and the other vs_/ps_ profiles) and, when a device's context is
// current, compiles it to check it. On failure *errors (when asked for) holds the reason as text.
HRESULT D3DX11CompileFromFileW(const WCHAR* file, const D3D10_SHADER_MACRO* defines, ID3D10Include* include,
                               LPCSTR entryPoint, LPCSTR profile, UINT flags1, UINT flags2, ID3DX11ThreadPump* pump,
                               ID3D10Blob** shader, ID3D10Blob** errors, HRESULT* result);
HRESULT D3DX11CompileFromFileA(LPCSTR file, const D3D10_SHADER_MACRO* defines, ID3D10Include* include,
                               LPCSTR entryPoint, LPCSTR profile, UINT flags1, UINT flags2, ID3DX11ThreadPump* pump,
                               ID3D10Blob** shader, ID3D10Blob** errors, HRESULT* result);
// A blob of that many bytes (zeroed).
HRESULT D3DCreateBlob(std::size_t size, ID3D10Blob** blob);
