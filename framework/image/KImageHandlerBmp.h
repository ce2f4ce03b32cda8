// KImageHandlerBmp: the BMP picture codec (our own reader and writer).
#pragma once

#include "framework/image/KImageHandler.h"

class KImageHandlerBmp : public KImageHandler {
public:
    bool decode(const unsigned char* data, std::size_t size, KImage* image) override;
    bool encode(unsigned char*& buffer, std::size_t& size, KImage* image, long quality) override;
};
