// Framework threads and locks: a callback on its own thread, waiting for it, and re-entrant locking.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "framework/core/KSysLock.h"
#include "framework/core/KSysThread.h"

namespace {

// Runs callbacks on KSysThread objects and checks what they leave in a Shared or Counter on the
// test's own stack, passed as the void pointer. A thread must therefore be waited for or destroyed
// before its struct goes out of scope.
struct Shared {
    std::atomic<int> calls{0};
    std::atomic<int> param{0};
    std::atomic<bool> release{false};
};

void quick(void* data, std::int32_t param) {
    auto* shared = static_cast<Shared*>(data);
    shared->param = param;
    // Counted after param is stored, so whoever sees the new count also sees the argument.
    shared->calls++;
}

void waitForRelease(void* data, std::int32_t) {
    auto* shared = static_cast<Shared*>(data);
    while (!shared->release) KSysThread::sleep(1);
    shared->calls++;
}

}  // namespace

TEST(ThreadSys, CallbackRunsOnceWithItsArgumentsAndReportsFinished) {
    Shared shared;
    {
        KSysThread thread(&quick, &shared, -42);
        thread.wait();
        EXPECT_TRUE(thread.isFinished());
        EXPECT_EQ(shared.calls, 1);
        EXPECT_EQ(shared.param, -42);
    }  // deleting a finished thread returns at once
    EXPECT_EQ(shared.calls, 1);
}

TEST(ThreadSys, DestructorWaitsUntilTheCallbackReturns) {
    Shared shared;
    auto* thread = new KSysThread(&waitForRelease, &shared, 0);
    KSysThread::sleep(20);
    // Holds however late the thread starts, since the callback cannot return while release is
    // false.
    EXPECT_FALSE(thread->isFinished());

    // The owner asks the callback to end by its own means, then deletes the thread.
    shared.release = true;
    delete thread;
    EXPECT_EQ(shared.calls, 1);
}

TEST(ThreadSys, SleepWaitsAtLeastTheGivenTime) {
    auto start = std::chrono::steady_clock::now();
    KSysThread::sleep(30);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The cast drops fractions, so a sleep measured at 29.9 ms counts as 29 and still passes.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 29);
}

namespace {

struct Counter {
    KSysLock lock;
    long value = 0;
};

void addMany(void* data, std::int32_t times) {
    auto* counter = static_cast<Counter*>(data);
    for (int i = 0; i < times; i++) {
        counter->lock.acquire();
        counter->lock.acquire();  // the holder may enter again
        // value is a plain long, so only the lock keeps two threads from losing increments.
        counter->value++;
        counter->lock.release();
        counter->lock.release();
    }
}

void tryTakeOnce(void* data, std::int32_t) {
    auto* counter = static_cast<Counter*>(data);
    counter->lock.acquire();
    counter->value += 1000;
    counter->lock.release();
}

}  // namespace

TEST(ThreadLock, ReentrantLockSerialisesThreads) {
    Counter counter;
    {
        KSysThread a(&addMany, &counter, 20000);
        KSysThread b(&addMany, &counter, 20000);
    }
    // Both destructors have waited by the end of the block above, so the plain read is free of
    // races: 2 * 20000 = 40000.
    EXPECT_EQ(counter.value, 40000);
}

TEST(ThreadLock, TakenTwiceAndReleasedTwiceLeavesItFree) {
    Counter counter;
    counter.lock.acquire();
    counter.lock.acquire();
    // One release per acquire: with a level still held, the other thread would block and its wait
    // would never return.
    counter.lock.release();
    counter.lock.release();

    // Another thread can now take it.
    KSysThread other(&tryTakeOnce, &counter, 0);
    other.wait();
    EXPECT_EQ(counter.value, 1000);
}

TEST(ThreadLock, AnotherThreadWaitsWhileTheLockIsHeld) {
    Counter counter;
    counter.lock.acquire();
    KSysThread other(&tryTakeOnce, &counter, 0);
    KSysThread::sleep(30);
    EXPECT_FALSE(other.isFinished());
    // Must come before the wait, or this thread would wait for one that is itself waiting for the
    // lock.
    counter.lock.release();
    other.wait();
    EXPECT_EQ(counter.value, 1000);
}
