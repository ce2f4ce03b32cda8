// Container files packed beside their final name and renamed into place.
#include "model/world/side_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/core/zip_container.h"

namespace gc {

namespace {

namespace fs = std::filesystem;

// The packer writes an archive through "<archive>.XXXXXX" beside it.
constexpr std::size_t kPackerTempSuffix = 6;

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

bool syncFile(const std::string& path) { return syncPath(path, O_RDONLY); }

void syncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    syncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

void removePackerLeftovers(const std::string& archivePath) {
    const fs::path target(archivePath);
    const std::string prefix = target.filename().string() + ".";
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + kPackerTempSuffix && name.compare(0, prefix.size(), prefix) == 0)
            removeQuietly(it->path().string());
    }
}

bool packContainer(const std::string& bytes, const std::string& archivePath) {
    // The packer never replaces an archive it can open: a leftover of a killed write goes first,
    // and with it the packer's own work files that a kill left.
    removeQuietly(archivePath);
    removePackerLeftovers(archivePath);
    const bool packed = gSaveZip.storeBytes(bytes, archivePath) && syncFile(archivePath);
    if (!packed) removeQuietly(archivePath);
    return packed;
}

bool replaceContainer(const std::string& bytes, const std::string& target) {
    const std::string fresh = target + ".new";
    if (!packContainer(bytes, fresh)) return false;
    std::error_code ec;
    fs::rename(fresh, target, ec);
    if (ec) {
        removeQuietly(fresh);
        return false;
    }
    syncFolderOf(target);
    return true;
}

}  // namespace gc
