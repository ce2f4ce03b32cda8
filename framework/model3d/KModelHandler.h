// KModelHandler: the interface of the model file readers. Each reader lives for one load.
#pragma once

#include <cstddef>

#include "framework/core/KObjectBase.h"

class KModel;

class KModelHandler : public KObjectBase {
public:
    ~KModelHandler() override;
    // Reads size bytes at data (the file named by path) into the model; true on success.
    virtual bool load(const char* path, const unsigned char* data, std::size_t size, KModel* model) = 0;
};
