// The few framework services the model readers call, standing alone so that the fuzz targets
// build from the readers' sources only: a silent log, a resource layer that serves one library
// text, and factories that make no pictures or batches.
#include <cstring>
#include <string>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "fuzz_support.h"

namespace fuzzmodel {

std::string& libraryText() {
    static std::string text;
    return text;
}

}  // namespace fuzzmodel

void KMiscTools::log(const char*, ...) {}

bool KResource::loadResource(const char*, unsigned char*& buffer, std::size_t& size) {
    const std::string& text = fuzzmodel::libraryText();
    if (text.empty()) return false;
    buffer = new unsigned char[text.size()];
    std::memcpy(buffer, text.data(), text.size());
    size = text.size();
    return true;
}

KGraphic* createKGraphic() { return nullptr; }
KBatch* createKBatch() { return nullptr; }
