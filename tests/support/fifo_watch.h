// A watch over a FIFO that the code under test must never open for reading. Such an open blocks
// until a writer comes; while the watch lives, a reader still blocked after a long grace is let
// go (a writer opens and closes the FIFO, so the reader meets its end), and the watch remembers
// it, so that the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testsupport {

class FifoWatch {
public:
    explicit FifoWatch(std::filesystem::path fifo) : fifo_(std::move(fifo)), watcher_([this] { watch(); }) {}
    ~FifoWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    // Whether a reader had to be let go.
    bool unblocked() const { return unblocked_; }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Far longer than any look at a file takes: only a reader that waits for a writer is this slow.
        if (wake_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return;
        while (!done_) {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                unblocked_ = true;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::filesystem::path fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> unblocked_{false};
    std::thread watcher_;
};

}  // namespace testsupport
