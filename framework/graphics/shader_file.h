// A shader's file read whole through the resource reader, as the pixel shaders of every renderer
// load it.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/KResource.h"

// The file's bytes in elements of T, followed by `spare` zero elements (a terminator for the
// compiler that reads it); false when it cannot be opened, sized or read, or is empty.
template <class T>
bool readShaderFile(const char* path, std::vector<T>& out, std::size_t spare) {
    KResource file;
    if (!path || file.open(path) != kResourceOk) return false;
    long size = 0;
    bool ok = file.seek(2, 0) == kResourceOk && file.tell(size) == kResourceOk && size > 0 &&
              file.seek(0, 0) == kResourceOk;
    if (ok) {
        auto bytes = static_cast<std::size_t>(size);
        out.assign(bytes / sizeof(T) + spare, T{});
        ok = file.read(out.data(), bytes) == kResourceOk;
    }
    file.close();
    return ok;
}
