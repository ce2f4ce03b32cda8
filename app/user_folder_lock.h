// One running game per user folder: an advisory lock on a file in the folder, held while the
// program runs, so that a second instance stops instead of writing the same saves.
#pragma once

#include <string>

class UserFolderLock {
public:
    static constexpr const char* kFileName = "corvanel.lock";
    static constexpr const char* kBusyText =
        "Corvanel is already running with this user folder. Close the other game first.";

    enum class Result { kLocked, kBusy, kUnavailable };

    UserFolderLock() = default;
    ~UserFolderLock();
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;

    // Takes the lock of the folder (a prefix such as ".../corvanel/"). kBusy when another
    // process, or another lock of this one, holds it; kUnavailable when the lock file cannot be
    // opened (a read-only folder: then nothing can be saved there either).
    Result acquire(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
