// The list of pictures that could not be loaded (see missing_pictures.h).
#include "app/gui/missing_pictures.h"

#include <algorithm>

namespace {
// Never destroyed: a picture may still be asked for while the program's statics are torn down.
std::vector<std::string>& missing() {
    static auto* list = new std::vector<std::string>;
    return *list;
}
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
    std::vector<std::string>& list = missing();
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(std::move(key));
}

const std::vector<std::string>& missingPictures() { return missing(); }

void forgetMissingPictures() { missing().clear(); }
