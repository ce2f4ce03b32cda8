// Image records and the one image loader of a run: textures loaded from files or memory, empty
// and render-target textures, and saving, on the Direct3D 9 device (cImageDX) or the Direct3D 11
// one (cImageDX11).
#pragma once

#include <cstdint>
#include <memory>

class IDirect3DBaseTexture9;
class ID3D11ShaderResourceView;

class cImageData {
public:
    virtual ~cImageData() = default;
    virtual bool lock() { return true; }
    virtual bool unlock() { return true; }
    virtual void* bits() { return nullptr; }
    virtual int32_t pitch() { return 0; }

    int32_t number = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    uint8_t reservedFlag = 0;
    float uScale = 0.0f;
    float vScale = 0.0f;
    char fileName[256] = {};
    char lookupName[256] = {};
    uint8_t userFlag = 0;
};

class cImageDataDX : public cImageData {
public:
    ~cImageDataDX() override;
    bool lock() override;
    bool unlock() override;
    void* bits() override { return lockedBits; }
    int32_t pitch() override { return lockedPitch; }

    IDirect3DBaseTexture9* texture = nullptr;  // owned
    int32_t lockedPitch = 0;
    void* lockedBits = nullptr;
};

class cImageDataDX11 : public cImageData {
public:
    ~cImageDataDX11() override;
    ID3D11ShaderResourceView* view = nullptr;  // owned
    uint8_t renderTargetImage = 0;
};

// Colour depth of a Direct3D 9 format code; 0 for formats outside the table.
int imageFormatBits(int format);

class cImage {
public:
    virtual ~cImage() = default;
    virtual bool loadTexture(const char* name, int lockable, int type, int divisor, bool useMipCount, int mipCount) = 0;
    virtual std::unique_ptr<cImageData> createTexture(int width, int height, int levels, int format, int usage) = 0;
    virtual std::unique_ptr<cImageData> loadFromMemory(const char* name, int number, const void* bytes, int size,
                                                       int mipLevels) = 0;
    virtual std::unique_ptr<cImageData> load(const char* name, int number, int mode, int reserved, int divisor) = 0;
    virtual bool save(const char* fileName, cImageData* record, int compression) = 0;
    virtual std::unique_ptr<cImageData> loadSimple(const char* name) = 0;

    int32_t width = 0;
    int32_t height = 0;
};

struct imageInformation {
    uint32_t width = 0, height = 0, depth = 0, mipLevels = 0;
    int32_t format = 0, resourceType = 0, fileFormat = 0;
};

class cImageDX : public cImage {
public:
    cImageDX();
    ~cImageDX() override;
    bool loadTexture(const char* name, int lockable, int type, int divisor, bool useMipCount, int mipCount) override;
    std::unique_ptr<cImageData> createTexture(int width, int height, int levels, int format, int usage) override;
    std::unique_ptr<cImageData> loadFromMemory(const char* name, int number, const void* bytes, int size,
                                               int mipLevels) override;
    std::unique_ptr<cImageData> load(const char* name, int number, int mode, int reserved, int divisor) override;
    bool save(const char* fileName, cImageData* record, int compression) override;
    std::unique_ptr<cImageData> loadSimple(const char* name) override;

    IDirect3DBaseTexture9* texture = nullptr;  // made by the last loadTexture, until taken
    imageInformation* information = nullptr;
    int32_t textureFormat = 21;  // for files without an alpha channel of their own
    uint32_t colourKey = 0xFF000000u;
};

// Pictures are decoded by the framework's codecs and made into textures with their mip maps; a
// picture that does not load keeps its record without a view and draws as no texture.
class cImageDX11 : public cImage {
public:
    bool loadTexture(const char*, int, int, int, bool, int) override { return true; }
    std::unique_ptr<cImageData> createTexture(int width, int height, int levels, int format, int usage) override;
    std::unique_ptr<cImageData> loadFromMemory(const char* name, int number, const void* bytes, int size,
                                               int mipLevels) override;
    std::unique_ptr<cImageData> load(const char* name, int number, int mode, int reserved, int divisor) override;
    bool save(const char*, cImageData*, int) override { return true; }
    std::unique_ptr<cImageData> loadSimple(const char* name) override;
};
