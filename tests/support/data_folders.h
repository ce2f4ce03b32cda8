// The built data folder's pictures, fonts and world, reachable from the test programs' folder (the
// game reads its data beside the program), and the tests' renderer override.
#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/core/KMiscTools.h"

namespace testsupport {

inline void linkDataFolders() {
    namespace fs = std::filesystem;
    const fs::path here = KMiscTools::getExecutableFolder();
    if (here.empty()) return;
    // "3d" beside "3D": without its own link a lower-case name would resolve to the other folder.
    for (const char* name : {"gfx", "fonts", "db", "3D", "3d", "audio"}) {
        const fs::path from = fs::path(CORVANEL_BIN_DIR) / name, to = here / name;
        std::error_code ec;
        if (!fs::exists(from) || fs::exists(to, ec) || fs::is_symlink(to, ec)) continue;
        if (fs::is_directory(from)) fs::create_directory_symlink(from, to, ec);
        else fs::create_symlink(from, to, ec);
    }
    // The screen tests draw their windows with OpenGL (the race view's tests make Direct3D windows
    // of their own); the shipped program keeps the renderer order. A link to an override file the
    // build used to write goes.
    const fs::path renderer = here / "forcerenderer.txt";
    std::error_code ec;
    if (fs::is_symlink(renderer, ec)) fs::remove(renderer, ec);
    if (!fs::exists(renderer, ec))
        if (std::FILE* f = std::fopen(renderer.string().c_str(), "wb")) {
            std::fputs("opengl\n", f);
            std::fclose(f);
        }
}

}  // namespace testsupport
