// The DirectX file interface: a reader of text and binary ".x" files for the retained-mode
// templates the engine imports. Data objects come out in file order with their children (data or
// references to named data); GetData gives a template's members packed in order (DWORD and float
// 4 bytes, WORD 2, a string as a char pointer that lives as long as the object).
//
// Template identifiers are this layer's own: a data object's template is known by its name in
// the file, and GetType answers the identifier of that name below.
#pragma once

#include <cstddef>

#include "platform/com/com.h"

// Our identifiers of the templates.
inline constexpr GUID TID_Frame{0x7801};
inline constexpr GUID TID_FrameTransformMatrix{0x7802};
inline constexpr GUID TID_Mesh{0x7803};
inline constexpr GUID TID_MeshNormals{0x7804};
inline constexpr GUID TID_MeshTextureCoords{0x7805};
inline constexpr GUID TID_MeshVertexColors{0x7806};
inline constexpr GUID TID_MeshMaterialList{0x7807};
inline constexpr GUID TID_Material{0x7808};
inline constexpr GUID TID_TextureFilename{0x7809};
inline constexpr GUID TID_FVFData{0x780A};
inline constexpr GUID TID_DeclData{0x780B};
inline constexpr GUID TID_XSkinMeshHeader{0x780C};
inline constexpr GUID TID_SkinWeights{0x780D};
inline constexpr GUID TID_AnimationSet{0x780E};
inline constexpr GUID TID_Animation{0x780F};
inline constexpr GUID TID_AnimationKey{0x7810};
inline constexpr GUID TID_AnimationOptions{0x7811};

inline constexpr GUID IID_IDirectXFileData{0x7880};
inline constexpr GUID IID_IDirectXFileDataReference{0x7881};

inline bool operator==(const GUID& a, const GUID& b) { return a.Data1 == b.Data1; }

constexpr DWORD DXFILELOAD_FROMFILE = 0;
constexpr DWORD DXFILELOAD_FROMMEMORY = 2;

struct DXFILELOADMEMORY {
    const void* lpMemory;
    DWORD dSize;
};

constexpr HRESULT DXFILE_OK = 0;
constexpr HRESULT DXFILEERR_BADVALUE = static_cast<HRESULT>(0x88760352);
constexpr HRESULT DXFILEERR_BADFILE = static_cast<HRESULT>(0x88760355);
constexpr HRESULT DXFILEERR_NOTFOUND = static_cast<HRESULT>(0x8876035A);
constexpr HRESULT DXFILEERR_NOMOREOBJECTS = static_cast<HRESULT>(0x88760363);
constexpr HRESULT DXFILEERR_NOMOREDATA = static_cast<HRESULT>(0x88760365);
constexpr HRESULT DXFILEERR_BADFILEVERSION = static_cast<HRESULT>(0x88760357);

class IDirectXFileObject : public IUnknown {
public:
    // The name ("$NoName$" for an unnamed object) with its terminator; size in, length out.
    virtual HRESULT GetName(char* name, DWORD* size) = 0;
};

class IDirectXFileData : public IDirectXFileObject {
public:
    // The members from the named one on (null: all), packed; size is their byte count.
    virtual HRESULT GetData(const char* member, DWORD* size, void** data) = 0;
    virtual HRESULT GetType(const GUID** type) = 0;
    // The next child: data (IID_IDirectXFileData) or a reference (IID_IDirectXFileDataReference).
    virtual HRESULT GetNextObject(IDirectXFileObject** child) = 0;
};

class IDirectXFileDataReference : public IDirectXFileObject {
public:
    virtual HRESULT Resolve(IDirectXFileData** data) = 0;
};

class IDirectXFileEnumObject : public IUnknown {
public:
    virtual HRESULT GetNextDataObject(IDirectXFileData** data) = 0;
};

class IDirectXFile : public IUnknown {
public:
    // source: a file name (DXFILELOAD_FROMFILE) or a DXFILELOADMEMORY.
    virtual HRESULT CreateEnumObject(const void* source, DWORD options, IDirectXFileEnumObject** enumObject) = 0;
    // A block of template definitions in either form; this reader knows its templates already and
    // only checks the block.
    virtual HRESULT RegisterTemplates(const void* data, DWORD size) = 0;
};

HRESULT DirectXFileCreate(IDirectXFile** file);
