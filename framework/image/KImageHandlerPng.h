// KImageHandlerPng: the PNG picture codec, over libpng (also reads the CgBI variant).
#pragma once

#include "framework/image/KImageHandler.h"

class KImageHandlerPng : public KImageHandler {
public:
    bool decode(const unsigned char* data, std::size_t size, KImage* image) override;
    bool encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) override;
};
