// KImageHandlerGif: the GIF picture decoder (our own; the first image of a file, no encoding).
#pragma once

#include "framework/image/KImageHandler.h"

class KImageHandlerGif : public KImageHandler {
public:
    bool decode(const unsigned char* data, std::size_t size, KImage* image) override;
    bool encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) override;
};
