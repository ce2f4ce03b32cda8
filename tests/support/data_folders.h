// The built data folder's pictures, fonts, world and renderer override, reachable from the test
// programs' folder (the game reads its data beside the program).
#pragma once

#include <filesystem>
#include <system_error>

#include "framework/core/KMiscTools.h"

namespace testsupport {

inline void linkDataFolders() {
    namespace fs = std::filesystem;
    const fs::path here = KMiscTools::getExecutableFolder();
    if (here.empty()) return;
    for (const char* name : {"gfx", "fonts", "db", "3D", "audio", "forcerenderer.txt"}) {
        const fs::path from = fs::path(CORVANEL_BIN_DIR) / name, to = here / name;
        std::error_code ec;
        if (!fs::exists(from) || fs::exists(to, ec) || fs::is_symlink(to, ec)) continue;
        if (fs::is_directory(from)) fs::create_directory_symlink(from, to, ec);
        else fs::create_symlink(from, to, ec);
    }
}

}  // namespace testsupport
