// The reference-counted object base that the Direct3D 9 and Direct3D 11 layers share with their
// callers: IUnknown, HRESULT values and the SUCCEEDED / FAILED tests, and the counting that every
// object of those layers is built on.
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

// Every object of the layers counts its references: made with one, freed when Release reaches 0.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

namespace com {

// The answer of every QueryInterface in the layers: no other interface is offered.
inline HRESULT noInterface(void** object) {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
}

// Gives back the caller's reference, when it holds one, and forgets the object.
template <class T>
void release(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

// An object of the interface that counts its own references; Count is ULONG, or an atomic one
// where references are taken from several threads.
template <class Interface, class Count = ULONG>
class Counted : public Interface {
public:
    HRESULT QueryInterface(REFIID, void** object) override { return noInterface(object); }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    ~Counted() override = default;
    Count refs_{1};
};

}  // namespace com
