// The thread layer: threads and their handles, re-entrant critical sections, timed mutexes, the
// thread settings and closing handles.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/win32/threads.h"
#include "platform/win32/time.h"

namespace {

using Clock = std::chrono::steady_clock;

// The processors this process may run on, as a mask of the first 64.
DWORD_PTR processMaskFromSystem() {
    cpu_set_t set;
    CPU_ZERO(&set);
    DWORD_PTR mask = 0;
    // Process id 0 means the caller. On failure the result is 0, which no running thread can have
    // as its mask, so the test can tell the two apart.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    // Stops at the width of the mask. Processors 0 and 2 give binary 101, which is 5; the one
    // being shifted has the mask's type so that high processor numbers do not overflow an int.
    for (unsigned cpu = 0; cpu < sizeof(DWORD_PTR) * 8; ++cpu) {
        if (CPU_ISSET(cpu, &set)) mask |= DWORD_PTR{1} << cpu;
    }
    return mask;
}

// Whole milliseconds, rounded down: 59.9 ms counts as 59, so a lower bound of 60 is not met early.
long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Shared between a test and the thread it starts, hence the atomics. It lives on the test's stack,
// so the thread must be finished with it before the test returns.
struct Gate {
    std::atomic<bool> open{false};
    std::atomic<int> value{0};
};

DWORD storeParameter(LPVOID parameter) {
    auto* gate = static_cast<Gate*>(parameter);
    // An arbitrary value that shows the routine ran and received the right pointer.
    gate->value = 7;
    return 0;
}

DWORD waitForGate(LPVOID parameter) {
    auto* gate = static_cast<Gate*>(parameter);
    while (!gate->open) Sleep(1);
    // The last use of the gate, so a test that has seen the new value may let the gate go out of
    // scope. Counting up, not storing, would show a routine that ran twice.
    gate->value++;
    return 0;
}

}  // namespace

TEST(Threads, RoutineRunsWithItsParameterAndTheHandleWaitsForItsEnd) {
    Gate gate;
    DWORD firstId = 0, secondId = 0;
    HANDLE first = CreateThread(nullptr, 0, &storeParameter, &gate, 0, &firstId);
    ASSERT_NE(first, nullptr);
    // The value is read after this wait, so it must already be there when the wait returns.
    EXPECT_EQ(WaitForSingleObject(first, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(gate.value, 7);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);  // an ended thread stays signalled

    Gate blocked;
    HANDLE second = CreateThread(nullptr, 0, &waitForGate, &blocked, 0, &secondId);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(firstId, 0u);
    EXPECT_NE(secondId, firstId);

    auto start = Clock::now();
    // The gate is still closed, so the thread cannot end and the wait has to use up its 60 ms.
    EXPECT_EQ(WaitForSingleObject(second, 60), WAIT_TIMEOUT);
    EXPECT_GE(msSince(start), 60);
    EXPECT_LT(msSince(start), 1000);
    blocked.open = true;
    EXPECT_EQ(WaitForSingleObject(second, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(blocked.value, 1);

    EXPECT_TRUE(CloseHandle(first));
    EXPECT_TRUE(CloseHandle(second));
    // Without a routine there is nothing to run, and failure is a null handle, unlike the
    // INVALID_HANDLE_VALUE of CreateFileA.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

TEST(Threads, ClosingTheHandleDoesNotStopTheThread) {
    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, &waitForGate, &gate, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    // Opened after the handle was closed, so the count can change only if the thread outlived its
    // handle.
    gate.open = true;
    // With the handle gone there is nothing to wait on, so the test polls the gate and gives up
    // after five seconds.
    auto start = Clock::now();
    while (gate.value == 0 && msSince(start) < 5000) Sleep(1);
    EXPECT_EQ(gate.value, 1);
}

TEST(Threads, CriticalSectionIsReEntrantAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);  // the owner enters again without blocking

    std::atomic<bool> entered{false};
    std::thread other([&] {
        EnterCriticalSection(&section);
        entered = true;
        LeaveCriticalSection(&section);
    });
    // Gives the other thread time to reach the section. If it starts late the check below still
    // passes, so a slow machine causes no false failure.
    Sleep(30);
    EXPECT_FALSE(entered);
    // Two enters need two leaves: this takes the count from 2 to 1, and the section stays held.
    LeaveCriticalSection(&section);
    Sleep(30);
    EXPECT_FALSE(entered);  // still held once
    LeaveCriticalSection(&section);
    // The other thread must have left the section before it is deleted below.
    other.join();
    EXPECT_TRUE(entered);
    DeleteCriticalSection(&section);
    EXPECT_EQ(section.impl, nullptr);
}

TEST(Threads, MutexWaitTimesOutInAboutTheGivenTime) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, nullptr);  // held by this thread
    ASSERT_NE(mutex, nullptr);

    DWORD timedResult = 0, laterResult = 0;
    long long waitedMs = 0;
    std::atomic<bool> timedWaitDone{false};
    std::atomic<bool> released{false};
    // The plain result variables are written by this thread and read after join, which makes that
    // safe without atomics; the two flags are read while both threads run.
    std::thread other([&] {
        auto start = Clock::now();
        timedResult = WaitForSingleObject(mutex, 150);
        waitedMs = msSince(start);
        // The main thread holds the mutex until it sees this flag, so the timed wait cannot
        // succeed by a lucky release.
        timedWaitDone = true;
        while (!released) Sleep(1);
        laterResult = WaitForSingleObject(mutex, 3000);
        // A thread may release only what it owns, so a failed wait must not be followed by a
        // release.
        if (laterResult == WAIT_OBJECT_0) ReleaseMutex(mutex);
    });
    while (!timedWaitDone) Sleep(5);
    // Released before the flag is set, so the second wait starts on a free mutex.
    EXPECT_TRUE(ReleaseMutex(mutex));
    released = true;
    other.join();

    EXPECT_EQ(timedResult, WAIT_TIMEOUT);
    EXPECT_GE(waitedMs, 150);
    EXPECT_LT(waitedMs, 1000);
    EXPECT_EQ(laterResult, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(Threads, MutexBelongsToOneThreadAndCountsItsWaits) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_FALSE(ReleaseMutex(mutex));  // nobody owns it yet
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);  // the owner again

    // Both results start at the opposite of what is expected: TRUE, and 0, which equals
    // WAIT_OBJECT_0. The calls must overwrite them for the checks to pass.
    BOOL strangerRelease = TRUE;
    DWORD strangerWait = 0;
    std::thread([&] {
        strangerRelease = ReleaseMutex(mutex);
        strangerWait = WaitForSingleObject(mutex, 0);
    }).join();
    EXPECT_FALSE(strangerRelease);
    EXPECT_EQ(strangerWait, WAIT_TIMEOUT);

    EXPECT_TRUE(ReleaseMutex(mutex));
    DWORD stillHeld = 0;
    // Asked from another thread, because a wait by the owner would succeed and add one more
    // release to make.
    std::thread([&] { stillHeld = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(stillHeld, WAIT_TIMEOUT);  // one wait left to release
    EXPECT_TRUE(ReleaseMutex(mutex));
    // Two waits were matched by two releases, so a third finds no owner.
    EXPECT_FALSE(ReleaseMutex(mutex));

    DWORD nowFree = 0;
    std::thread([&] {
        nowFree = WaitForSingleObject(mutex, 0);
        // Gives the mutex back before the thread ends, so it is not closed below while owned by a
        // finished thread.
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(nowFree, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(Threads, AffinityAndPriorityAreRecordedPerThread) {
    HANDLE self = GetCurrentThread();
    const DWORD_PTR processMask = processMaskFromSystem();
    ASSERT_NE(processMask, 0u);
    // Mask 1 is the first processor alone. The call returns the mask it replaces, which is kept to
    // be put back further down.
    const DWORD_PTR original = SetThreadAffinityMask(self, 1);
    EXPECT_NE(original, 0u);
    EXPECT_EQ(SetThreadAffinityMask(self, processMask), 1u);  // gives back the previous mask
    // An empty mask is refused. Since the normal result is the previous mask, 0 is free to mean
    // failure.
    EXPECT_EQ(SetThreadAffinityMask(self, 0), 0u);
    // Processors outside the process's mask are refused too. With all bits set there are none, and
    // the complement would repeat the zero case above.
    if (~processMask != 0) {
        EXPECT_EQ(SetThreadAffinityMask(self, ~processMask), 0u);
    }
    EXPECT_EQ(SetThreadAffinityMask(self, processMask), processMask);  // unchanged by the refusals
    EXPECT_EQ(SetThreadAffinityMask(nullptr, 1), 0u);
    SetThreadAffinityMask(self, original);

    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, &waitForGate, &gate, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(SetThreadAffinityMask(thread, 1), processMask);  // its own record, from the process's
    struct Case {
        int priority;
        BOOL accepted;
    };
    // In Win32 the highest ordinary priority is 2 and the time-critical one 15, so 3 falls in the
    // gap between them; idle is -15, so -16 lies just below the range.
    for (Case c : {Case{THREAD_PRIORITY_HIGHEST, TRUE}, Case{THREAD_PRIORITY_IDLE, TRUE},
                   Case{THREAD_PRIORITY_TIME_CRITICAL, TRUE}, Case{THREAD_PRIORITY_NORMAL, TRUE},
                   Case{3, FALSE}, Case{-16, FALSE}}) {
        EXPECT_EQ(SetThreadPriority(thread, c.priority), c.accepted) << c.priority;
    }
    EXPECT_FALSE(SetThreadPriority(nullptr, THREAD_PRIORITY_NORMAL));
    // The thread loops until this is set, so it has to come before the wait.
    gate.open = true;
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(Threads, HandlesThatCannotBeWaitedOnOrClosed) {
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(INVALID_HANDLE_VALUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), INFINITE), WAIT_FAILED);  // would never end
    // With a time limit the wait on oneself does end, so it times out instead of being refused.
    EXPECT_EQ(WaitForSingleObject(GetCurrentThread(), 10), WAIT_TIMEOUT);
    EXPECT_FALSE(CloseHandle(nullptr));
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_TRUE(CloseHandle(GetCurrentThread()));
    EXPECT_EQ(GetCurrentThread(), GetCurrentThread());
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));  // still usable after closing
}
