// The reference-counted object base and the result codes that the Direct3D 9 layer shares with its
// callers: IUnknown, HRESULT values and the SUCCEEDED / FAILED tests.
#pragma once

#include "platform/audio/dsound.h"    // HRESULT, GUID and D3DVECTOR live there already
#include "platform/win32/files.h"     // and S_OK and E_FAIL here
#include "platform/win32/win32_types.h"

constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// Every object of the layer counts its references: made with one, freed when Release reaches 0.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
