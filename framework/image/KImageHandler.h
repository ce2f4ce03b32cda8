// KImageHandler: the interface of one picture codec; one object serves one decode or encode.
#pragma once

#include <cstddef>

#include "framework/core/KObjectBase.h"

class KImage;

class KImageHandler : public KObjectBase {
public:
    ~KImageHandler() override = default;
    // On success sets width, height, has-alpha and a new pixel buffer in the image.
    virtual bool decode(const unsigned char* data, std::size_t size, KImage* image) = 0;
    // The buffer comes from array new and belongs to the caller.
    virtual bool encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) = 0;
};
