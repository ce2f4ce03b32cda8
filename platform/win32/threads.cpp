// Threads, critical sections and timed mutexes of the Windows interface, over the C++ thread
// library. A thread's shared state outlives both its handle and the thread itself.
#include "platform/win32/threads.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Runs Windows-style threads, locks and waits over the C++ thread library. CreateThread gives one
// ThreadState to both the new thread and its ThreadObject handle; at its end the thread writes its
// exit code there and wakes the waiters in WaitForSingleObject. Priority and affinity are only
// recorded in that state. Mutex handles take another path: WaitForSingleObject takes the
// MutexObject and ReleaseMutex gives it back. Handle kinds are told apart by dynamic_cast, so the
// invalid handle value has to be filtered out before a cast.
DWORD_PTR processAffinityMask() {
    cpu_set_t set;
    CPU_ZERO(&set);
    DWORD_PTR mask = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
            if (CPU_ISSET(cpu, &set)) mask |= DWORD_PTR{1} << cpu;
        }
    }
    return mask ? mask : DWORD_PTR{1};
}

DWORD nextThreadId() {
    static std::atomic<DWORD> counter{0};
    DWORD id = ++counter;
    if (id == 0) id = ++counter;  // ids are never 0
    return id;
}

// What the layer knows of one thread, shared by its handle, the thread itself and its waiters.
struct ThreadState {
    // Guards finished, exitCode, priority and affinity. The id is set at construction and not
    // changed, so it is read without the lock.
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    DWORD exitCode = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    // Starting from the process mask makes the first SetThreadAffinityMask return a non-zero
    // previous mask, as 0 means refusal there.
    DWORD_PTR affinity = processAffinityMask();
    DWORD id = nextThreadId();
};

// Set on threads we started; made on first use for any other thread (the main thread).
thread_local std::shared_ptr<ThreadState> tCurrentState;

// The pointer is thread-local, so making the state on first use needs no lock.
std::shared_ptr<ThreadState> currentState() {
    if (!tCurrentState) tCurrentState = std::make_shared<ThreadState>();
    return tCurrentState;
}

class ThreadObject final : public KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ThreadState> state) : state(std::move(state)) {}
    std::shared_ptr<ThreadState> state;
};

// Holds no state: stateOf knows it by its address and answers with the state of whichever thread
// asks.
class CurrentThreadObject final : public KernelObject {};

class MutexObject final : public KernelObject {
public:
    ~MutexObject() override {
        // A mutex closed by its owner is let go first; a locked std::timed_mutex must not die.
        if (owner == std::this_thread::get_id()) mutex.unlock();
    }

    DWORD wait(DWORD milliseconds) {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread can have stored its own id, so a match cannot change under it and depth
        // may be touched without a lock.
        if (owner.load() == self) {
            ++depth;
            return WAIT_OBJECT_0;
        }
        bool taken = false;
        // INFINITE is the largest DWORD; taken as a number it would end the wait after about 49.7
        // days.
        if (milliseconds == INFINITE) {
            mutex.lock();
            taken = true;
        } else if (milliseconds == 0) {
            taken = mutex.try_lock();
        } else {
            taken = mutex.try_lock_for(std::chrono::milliseconds(milliseconds));
        }
        if (!taken) return WAIT_TIMEOUT;
        owner = self;
        depth = 1;
        return WAIT_OBJECT_0;
    }

    bool release() {
        if (owner.load() != std::this_thread::get_id()) return false;
        // Two waits by the owner make depth 2; the first release leaves 1 and keeps the lock, the
        // second reaches 0 and frees it.
        if (--depth == 0) {
            // Cleared while the lock is still held. After the unlock another thread may already
            // have stored its id, which this would wipe out.
            owner = std::thread::id();
            mutex.unlock();
        }
        return true;
    }

private:
    std::timed_mutex mutex;
    std::atomic<std::thread::id> owner{};
    unsigned depth = 0;  // only touched by the owner
};

std::shared_ptr<ThreadState> stateOf(HANDLE thread) {
    if (!thread || thread == INVALID_HANDLE_VALUE) return nullptr;
    if (thread == GetCurrentThread()) return currentState();
    if (auto* object = dynamic_cast<ThreadObject*>(thread)) return object->state;
    return nullptr;
}

bool isKnownPriority(int priority) {
    switch (priority) {
        case THREAD_PRIORITY_IDLE:
        case THREAD_PRIORITY_LOWEST:
        case THREAD_PRIORITY_BELOW_NORMAL:
        case THREAD_PRIORITY_NORMAL:
        case THREAD_PRIORITY_ABOVE_NORMAL:
        case THREAD_PRIORITY_HIGHEST:
        case THREAD_PRIORITY_TIME_CRITICAL:
            return true;
        default:
            return false;
    }
}

std::recursive_mutex* lockOf(CRITICAL_SECTION* section) {
    return section ? static_cast<std::recursive_mutex*>(section->impl) : nullptr;
}

}  // namespace

HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE routine,
                    LPVOID parameter, DWORD flags, DWORD* threadId) {
    if (!routine) return nullptr;
    auto state = std::make_shared<ThreadState>();
    try {
        std::thread([state, routine, parameter] {
            // Set before the routine runs, so GetCurrentThread inside it leads to the same state
            // as the handle given to the creator.
            tCurrentState = state;
            DWORD code = routine(parameter);
            {
                // Under the lock a waiter cannot test finished, miss the change and then go to
                // sleep after the notification.
                std::lock_guard<std::mutex> hold(state->mutex);
                state->exitCode = code;
                state->finished = true;
            }
            state->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    if (threadId) *threadId = state->id;
    return new ThreadObject(std::move(state));
}

HANDLE GetCurrentThread() {
    static CurrentThreadObject pseudoHandle;
    return &pseudoHandle;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    auto state = stateOf(thread);
    if (!state || !isKnownPriority(priority)) return FALSE;
    std::lock_guard<std::mutex> hold(state->mutex);
    state->priority = priority;
    return TRUE;
}

DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask) {
    auto state = stateOf(thread);
    // With processors 0 and 1 allowed (mask 3), a request for 4 has a bit outside the mask and is
    // refused.
    if (!state || mask == 0 || (mask & ~processAffinityMask()) != 0) return 0;
    std::lock_guard<std::mutex> hold(state->mutex);
    DWORD_PTR previous = state->affinity;
    state->affinity = mask;
    return previous;
}

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    if (section) section->impl = new std::recursive_mutex();
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    if (auto* lock = lockOf(section)) lock->lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    if (auto* lock = lockOf(section)) lock->unlock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) {
    delete lockOf(section);
    if (section) section->impl = nullptr;
}

HANDLE CreateMutexA(void* security, BOOL initialOwner, LPCSTR name) {
    auto* mutex = new MutexObject();
    // Nobody else has the handle yet, so this returns at once with the caller as owner at depth 1.
    if (initialOwner) mutex->wait(INFINITE);
    return mutex;
}

BOOL ReleaseMutex(HANDLE mutex) {
    auto* object = dynamic_cast<MutexObject*>(mutex == INVALID_HANDLE_VALUE ? nullptr : mutex);
    return object && object->release() ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return WAIT_FAILED;
    if (auto* mutex = dynamic_cast<MutexObject*>(handle)) return mutex->wait(milliseconds);

    auto state = stateOf(handle);
    if (!state) return WAIT_FAILED;
    // A thread waiting for its own end would wait for ever.
    if (state == tCurrentState && milliseconds == INFINITE) return WAIT_FAILED;
    std::unique_lock<std::mutex> hold(state->mutex);
    // Tested under the lock before sleeping and after each wake-up, so a thread that has already
    // ended returns at once and a spurious wake-up does not count.
    auto done = [&] { return state->finished; };
    if (milliseconds == INFINITE) {
        state->ended.wait(hold, done);
        return WAIT_OBJECT_0;
    }
    return state->ended.wait_for(hold, std::chrono::milliseconds(milliseconds), done) ? WAIT_OBJECT_0
                                                                                       : WAIT_TIMEOUT;
}
