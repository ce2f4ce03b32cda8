// The zip container: one work file or buffer in, one password-protected archive out, and back.
#include "model/core/zip_container.h"

#include "model/core/zip_password.h"
#include "platform/zip/secure_wipe.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Shared by the whole process, zipMemoryFile::open included, so each read or readSide through it
// replaces the entry names and comment kept from the one before.
zipContainer gSaveZip;

namespace {

// "data/horses.zip" gives "horses.zip"; a path without a slash is returned whole.
std::string ownEntryName(const std::string& archivePath) {
    std::string::size_type slash = archivePath.rfind('/');
    return slash == std::string::npos ? archivePath : archivePath.substr(slash + 1);
}

zipReadResult resultOf(ZipArchive::ReadFailure why) {
    // There is no default case, so a compiler can warn when a failure is added without a result
    // here. Damaged leaves the switch and shares the final return.
    switch (why) {
    case ZipArchive::ReadFailure::None: return zipReadResult::ok;
    case ZipArchive::ReadFailure::NoEntry: return zipReadResult::noEntry;
    case ZipArchive::ReadFailure::TooLarge: return zipReadResult::tooLarge;
    case ZipArchive::ReadFailure::NoMemory: return zipReadResult::noMemory;
    case ZipArchive::ReadFailure::NotOpen: return zipReadResult::noArchive;
    case ZipArchive::ReadFailure::Damaged: break;
    }
    return zipReadResult::damaged;
}

}  // namespace

// On success the archive stays open, and the calling method must close it once it has read its
// entries.
bool zipContainer::openForReading(const std::string& archivePath, bool alternative) {
    std::string password = zipPassword(alternative);
    const bool opened = zip_.open(archivePath.c_str(), password.c_str(), false);
    // Wiped straight after the open, before its result is looked at, so the password is cleared
    // from this string on success and failure alike.
    zipsecret::wipe(password);
    // Cleared even when the open failed, so that names and comment of an earlier archive are not
    // taken for this one's.
    lastNames_.clear();
    lastComment_.clear();
    if (opened) {
        for (int i = 0; i < zip_.entryCount(); ++i) lastNames_.emplace_back(zip_.entryName(i));
        lastComment_ = zip_.comment();
    }
    return opened;
}

bool zipContainer::extract(const std::string& archivePath, const std::string& workFile,
                           bool alternative) {
    if (!isEnabled()) return true;
    // Since the answer is true even when no entry came out, a work file left from before would
    // pass for the archive's contents.
    std::remove(workFile.c_str());

    if (!openForReading(archivePath, alternative)) return false;

    if (!zip_.extract(kEntryName, workFile.c_str())) {
        // Some containers name their entry after the archive file itself.
        zip_.extract(ownEntryName(archivePath).c_str(), workFile.c_str());
    }
    zip_.close();
    return true;
}

zipReadResult zipContainer::read(const std::string& archivePath, std::vector<std::uint8_t>& bytes,
                                 std::size_t limit, bool alternative, const char* sideName,
                                 std::vector<std::uint8_t>* sideBytes, bool* sideFound) {
    // All outputs are reset before the first return, so a failed open cannot leave the data of an
    // earlier read in them.
    bytes.clear();
    if (sideBytes) sideBytes->clear();
    if (sideFound) *sideFound = false;
    if (!openForReading(archivePath, alternative)) return zipReadResult::noArchive;

    bool whole = zip_.read(kEntryName, bytes, limit);
    // The second name is tried only when "save.txt" is absent; one that is damaged or above the
    // limit is reported as such.
    if (!whole && zip_.lastFailure() == ZipArchive::ReadFailure::NoEntry)
        whole = zip_.read(ownEntryName(archivePath).c_str(), bytes, limit);
    zipReadResult result = whole ? zipReadResult::ok : resultOf(zip_.lastFailure());
    // The side entry is read only after a good main entry, and only when both its name and a place
    // for it are given; sideFound is optional.
    if (whole && sideName && sideBytes) {
        if (zip_.read(sideName, *sideBytes, kSideEntryLimit)) {
            if (sideFound) *sideFound = true;
        } else if (zip_.lastFailure() != ZipArchive::ReadFailure::NoEntry) {
            // A side entry that is there but cannot be read is damage like any other.
            result = resultOf(zip_.lastFailure());
            // tooLarge is kept for the main entry and the caller's limit; the side limit is fixed.
            // bytes stays filled in this case, so callers must go by the result.
            if (result == zipReadResult::tooLarge) result = zipReadResult::damaged;
        }
    }
    zip_.close();
    return result;
}

// Uses the password of zipPassword(false) and tries no second name. Unlike in read, a side entry
// above kSideEntryLimit comes back as tooLarge.
zipReadResult zipContainer::readSide(const std::string& archivePath, const char* sideName,
                                     std::vector<std::uint8_t>& sideBytes) {
    sideBytes.clear();
    if (!openForReading(archivePath, false)) return zipReadResult::noArchive;
    const zipReadResult result =
        zip_.read(sideName, sideBytes, kSideEntryLimit) ? zipReadResult::ok : resultOf(zip_.lastFailure());
    zip_.close();
    return result;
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

    // Deleted only after a good close, because until then the archive may not be written and the
    // work file is the only copy.
    if (stored && deleteWork) std::remove(workFile.c_str());
    return stored;
}

bool zipContainer::storeBytes(std::string_view bytes, const std::string& archivePath,
                              const char* sideName, std::string_view sideBytes, const std::string& comment) {
    std::string password = zipPassword(false);
    bool stored = zip_.open(archivePath.c_str(), password.c_str(), true);
    zipsecret::wipe(password);
    // The game's own files are written at the fastest level: a save waits on the deflate, and
    // the larger file reads back as quickly.
    stored = stored && zip_.addBytes(kEntryName, bytes.data(), bytes.size(), ZipArchive::kFastestLevel);
    // The steps are chained through stored, so after one failure the later ones are skipped and
    // only the close still runs.
    if (!comment.empty()) stored = stored && zip_.setComment(comment);
    if (sideName) stored = stored && zip_.addBytes(sideName, sideBytes.data(), sideBytes.size());
    // close stands first in the condition on purpose: the other way round, a failure before it
    // would skip the call and leave the archive open.
    stored = zip_.close() && stored;
    return stored;
}

zipReadResult zipMemoryFile::open(const std::string& archivePath, std::size_t limit, bool alternative) {
    // Drops the previous contents first, so after a failed open path() is empty and does not name
    // the old file.
    close();
    std::vector<std::uint8_t> bytes;
    const zipReadResult read = gSaveZip.read(archivePath, bytes, limit, alternative);
    if (read != zipReadResult::ok) return read;
    // MFD_CLOEXEC keeps the descriptor from being inherited by programs started through exec.
    const int fd = ::memfd_create("container", MFD_CLOEXEC);
    if (fd < 0) return zipReadResult::noMemory;
    // write may take only part of the data, so the loop goes on from done. An interrupted call is
    // repeated without advancing, and an empty entry skips the loop and gives an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, since a write that makes no progress would loop forever.
        if (n <= 0) {
            ::close(fd);
            return zipReadResult::noMemory;
        }
        done += static_cast<std::size_t>(n);
    }
    // Set only once all bytes are written, so fd_ and path_ always describe a complete file. On
    // the earlier failures the local descriptor is closed instead.
    fd_ = fd;
    // Opening the descriptor's own name gives a fresh reader from the first byte.
    path_ = "/proc/self/fd/" + std::to_string(fd);
    return zipReadResult::ok;
}

// Can be called repeatedly, as open and the destructor do: fd_ is -1 afterwards. Readers must have
// opened the path before this, since the name goes with the descriptor.
void zipMemoryFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}
