// The zip container: one work file in, one password-protected archive out, and back.
#include "model/core/zip_container.h"

#include "model/core/zip_password.h"
#include "platform/zip/secure_wipe.h"

#include <cstdio>

zipContainer gSaveZip;

bool zipContainer::extract(const std::string& archivePath, const std::string& workFile,
                           bool alternative) {
    if (!isEnabled()) return true;
    std::remove(workFile.c_str());

    std::string password = zipPassword(alternative);
    bool opened = zip_.open(archivePath.c_str(), password.c_str(), false);
    zipsecret::wipe(password);
    if (!opened) return false;

    if (!zip_.extract(kEntryName, workFile.c_str())) {
        // Some containers name their entry after the archive file itself.
        std::string::size_type slash = archivePath.rfind('/');
        std::string ownName = slash == std::string::npos ? archivePath : archivePath.substr(slash + 1);
        zip_.extract(ownName.c_str(), workFile.c_str());
    }
    zip_.close();
    return true;
}

bool zipContainer::store(const std::string& workFile, const std::string& archivePath,
                         bool deleteWork) {
    if (!isEnabled()) return true;

    std::string password = zipPassword(false);
    bool stored = zip_.open(archivePath.c_str(), password.c_str(), true);
    zipsecret::wipe(password);
    stored = stored && zip_.addFile(workFile.c_str(), kEntryName);
    // Closing writes the archive; it must run even after a failure, to release the archive.
    stored = zip_.close() && stored;

    if (stored && deleteWork) std::remove(workFile.c_str());
    return stored;
}
