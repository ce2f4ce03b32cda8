// The user folder's lock: flock on a file in the folder. The system drops the lock when the
// process ends however it ends, so a crashed game never leaves the folder locked.
#include "app/user_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

UserFolderLock::~UserFolderLock() { release(); }

UserFolderLock::Result UserFolderLock::acquire(const std::string& folder) {
    release();
    const std::string path = folder + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::kUnavailable;
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::kBusy : Result::kUnavailable;
    }
    fd_ = fd;
    return Result::kLocked;
}

void UserFolderLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}
