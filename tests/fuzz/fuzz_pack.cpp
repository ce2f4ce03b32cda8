// Fuzz target: the pack table reader. The input is written to a file of this process and opened
// as a pack; every entry that the table lets be read is read by its name and through a
// whole-file buffer.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "fuzz_pack_" + std::to_string(getpid()) + ".dat";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    K3D::cFilePack pack;
    check(pack.open(path.c_str()));
    check(pack.entries().size() * K3D::kPackEntrySize <= size);
    for (std::size_t i = 0; i < pack.entries().size(); ++i) {
        char name[K3D::kPackNameSize];
        std::snprintf(name, sizeof name, "%s", pack.entries()[i].name);
        const std::uint8_t* bytes = pack.read(name);
        if (!bytes) continue;
        check(pack.lastSize() >= 0 && static_cast<std::size_t>(pack.lastSize()) <= size);
        check(bytes[pack.lastSize()] == 0);
        // Found in the pack, the buffer is the pack's: no file of that name is looked for.
        K3D::cFileData file;
        check(file.loadFrom(&pack, name) && file.borrowed() && file.data()[file.size()] == 0);
    }
    pack.close();
    std::remove(path.c_str());
    return 0;
}
