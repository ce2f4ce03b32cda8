// Time calls of the Windows interface, over the monotonic clock and the local calendar.
#pragma once

#include "platform/win32/win32_types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* time);
// Waits at least ms milliseconds without spinning; Sleep(0) only yields.
void Sleep(DWORD ms);
