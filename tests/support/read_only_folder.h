// A folder that cannot be written while one of these lives: its write permissions go, and a
// process of the superuser (whom permissions do not stop) gives up overriding them on this thread
// and on the threads it starts meanwhile. holds() says whether the folder really is read-only.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::error_code ec;
        old_ = std::filesystem::status(folder_, ec).permissions();
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec,
                                     ec);
        if (::geteuid() == 0 && syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            dropped_ = syscall(SYS_capset, &header_, lowered) == 0;
        }
        // Whether a file can still be made there.
        const std::string probe = (folder_ / ".write-probe").string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        holds_ = fd < 0;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
        std::error_code ec;
        std::filesystem::permissions(folder_, old_, ec);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool holds() const { return holds_; }

private:
    std::filesystem::path folder_;
    std::filesystem::perms old_ = std::filesystem::perms::owner_all;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
    bool holds_ = false;
};

}  // namespace testsupport
