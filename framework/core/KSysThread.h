// KSysThread: a thread that runs one callback once and reports when it has returned.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/KObjectBase.h"
#include "platform/win32/win32_types.h"

class KSysThread : public KObjectBase {
public:
    using Callback = void (*)(void* userData, std::int32_t userParam);

    // Starts the thread at once; it calls callback(userData, userParam) and then ends.
    KSysThread(Callback callback, void* userData, std::int32_t userParam);
    // Waits without limit for the thread: the owner must make the callback return first.
    ~KSysThread() override;
    KSysThread(const KSysThread&) = delete;
    KSysThread& operator=(const KSysThread&) = delete;

    // True when there is no thread, else once the callback has returned.
    bool isFinished() const;
    // Waits without limit for the thread to end; nothing without a thread.
    void wait();
    // The platform handle (null when the thread could not be made), for its priority.
    HANDLE getHandle() const { return thread_; }

    // Suspends the calling thread.
    static void sleep(std::uint32_t milliseconds);

private:
    static DWORD threadMain(LPVOID self);

    HANDLE thread_ = nullptr;
    Callback callback_;
    void* userData_;
    std::int32_t userParam_;
    std::atomic<bool> finished_{false};  // written by the thread, read by its owner
};
