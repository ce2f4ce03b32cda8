// KImageHandlerJpg: the JPEG picture codec, over libjpeg.
#pragma once

#include "framework/image/KImageHandler.h"

class KImageHandlerJpg : public KImageHandler {
public:
    bool decode(const unsigned char* data, std::size_t size, KImage* image) override;
    bool encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) override;
};
