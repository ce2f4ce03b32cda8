// zippack: stores a plain file as a zip container of the game, protected with the game's password
// (the setting CORVANEL_ZIP_PASSWORD, or the default), replacing any archive of that name.
#include "model/core/zip_container.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zippack <plain file> <archive>\n");
        return 2;
    }
    const char* plainFile = argv[1];
    const char* archive = argv[2];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plainFile, ec)) {
        std::fprintf(stderr, "zippack: cannot read %s\n", plainFile);
        return 1;
    }
    // The container never replaces an archive it can open, so the old one goes first.
    std::filesystem::remove(archive, ec);
    if (!gSaveZip.store(plainFile, archive, false)) {
        std::fprintf(stderr, "zippack: cannot write %s\n", archive);
        return 1;
    }
    return 0;
}
