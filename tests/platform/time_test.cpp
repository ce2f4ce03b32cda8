// The time layer: a monotonic counter, the tick count, the local calendar and sleeping without spinning.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/win32/time.h"

namespace {

// CPU time charged to the calling thread, in milliseconds: 1 s and 500,000,000 ns give 1500. Time
// spent blocked is not charged, which lets the sleep test tell waiting from spinning.
double threadCpuMs() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6;
}

LONGLONG counterNow() {
    LARGE_INTEGER now{};
    EXPECT_TRUE(QueryPerformanceCounter(&now));
    return now.QuadPart;
}

}  // namespace

TEST(TimeCalls, CounterIsMonotonicAndConvertsToMilliseconds) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    ASSERT_GT(frequency.QuadPart, 0);

    LONGLONG previous = counterNow();
    for (int i = 0; i < 10000; ++i) {
        LONGLONG now = counterNow();
        // Equal readings pass, since two calls in quick succession may land on the same count.
        ASSERT_GE(now, previous);
        previous = now;
    }

    // The callers' conversion: ms = delta * 1000 / frequency.
    LONGLONG start = counterNow();
    DWORD ticksBefore = GetTickCount();
    Sleep(50);
    // Multiplying before dividing keeps the milliseconds: at a frequency of 10,000,000 a delta of
    // 500,000 gives 50, while dividing first would give 0.
    LONGLONG elapsedMs = (counterNow() - start) * 1000 / frequency.QuadPart;
    // Unsigned subtraction wraps modulo 2^32, so the difference holds even if the tick count
    // passes its maximum between the readings: 5 - 0xFFFFFFF0 gives 21.
    DWORD tickElapsed = GetTickCount() - ticksBefore;
    EXPECT_GE(elapsedMs, 50);
    EXPECT_LT(elapsedMs, 1000);
    // One millisecond of slack below the 50 slept, as the tick count is read apart from the
    // counter.
    EXPECT_GE(tickElapsed, 49u);
    EXPECT_LT(tickElapsed, 1000u);

    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST(TimeCalls, SleepWaitsWithoutSpinning) {
    double cpuBefore = threadCpuMs();
    LONGLONG start = counterNow();
    Sleep(100);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    EXPECT_GE((counterNow() - start) * 1000 / frequency.QuadPart, 100);
    // A loop polling the clock would charge this thread close to the full 100 ms.
    EXPECT_LT(threadCpuMs() - cpuBefore, 20.0);

    start = counterNow();
    Sleep(0);  // only gives up the processor
    EXPECT_LT((counterNow() - start) * 1000 / frequency.QuadPart, 50);
}

TEST(TimeCalls, LocalTimeIsTheCalendarsNow) {
    // Retried across a minute boundary between the two readings.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        if (local.tm_min != now.wMinute) continue;
        EXPECT_EQ(now.wYear, local.tm_year + 1900);
        EXPECT_EQ(now.wMonth, local.tm_mon + 1);
        EXPECT_EQ(now.wDay, local.tm_mday);
        EXPECT_EQ(now.wDayOfWeek, local.tm_wday);
        EXPECT_EQ(now.wHour, local.tm_hour);
        EXPECT_LE(now.wSecond, 59);
        EXPECT_LE(now.wMilliseconds, 999);
        return;
    }
    FAIL() << "the minute kept changing";
}
