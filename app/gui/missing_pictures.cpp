// The list of pictures that could not be loaded (see missing_pictures.h).
#include "app/gui/missing_pictures.h"

#include <algorithm>

namespace {
std::vector<std::string> g_missing;
}  // namespace

std::string pictureKey(const std::string& path) {
    std::string key;
    key.reserve(path.size());
    for (char c : path) {
        const bool separator = c == '/' || c == '\\';
        if (separator && !key.empty() && key.back() == '/') continue;
        key += separator ? '/' : c;
    }
    return key;
}

void noteMissingPicture(const char* path) {
    if (path == nullptr || *path == '\0') return;
    std::string key = pictureKey(path);
    if (std::find(g_missing.begin(), g_missing.end(), key) == g_missing.end()) g_missing.push_back(std::move(key));
}

const std::vector<std::string>& missingPictures() { return g_missing; }

void forgetMissingPictures() { g_missing.clear(); }
