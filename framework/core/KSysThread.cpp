// KSysThread: a thread that runs one callback once and reports when it has returned.
#include "framework/core/KSysThread.h"

#include "platform/win32/threads.h"
#include "platform/win32/time.h"

// Runs one callback on a new thread that receives the object itself as its argument; the
// destructor waits for that thread before closing the handle, so the object outlives the thread's
// use of it.
KSysThread::KSysThread(Callback callback, void* userData, std::int32_t userParam)
    : callback_(callback), userData_(userData), userParam_(userParam) {
    thread_ = CreateThread(nullptr, 0, &KSysThread::threadMain, this, 0, nullptr);
}

KSysThread::~KSysThread() {
    wait();
    if (thread_) {
        CloseHandle(thread_);
        thread_ = nullptr;
    }
}

DWORD KSysThread::threadMain(LPVOID self) {
    auto* thread = static_cast<KSysThread*>(self);
    if (thread->callback_) thread->callback_(thread->userData_, thread->userParam_);
    // Pairs with the acquire load in isFinished(): an owner that reads true also sees what the
    // callback wrote.
    thread->finished_.store(true, std::memory_order_release);
    return 0;
}

bool KSysThread::isFinished() const {
    if (!thread_) return true;
    return finished_.load(std::memory_order_acquire);
}

void KSysThread::wait() {
    if (thread_) WaitForSingleObject(thread_, INFINITE);
}

void KSysThread::sleep(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}
