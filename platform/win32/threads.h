// Threads, critical sections and mutexes of the Windows interface, over std::thread,
// std::recursive_mutex and std::timed_mutex. Handles are closed with CloseHandle.
#pragma once

#include <cstddef>

#include "platform/win32/handles.h"
#include "platform/win32/win32_types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// Starts routine(parameter) on a new thread. The handle can be waited on (the thread's end) and
// must be closed; closing it does not stop the thread. The stack size and flags are not used.
// threadId, when given, receives a non-zero id unique in this process. Null when no thread could
// be started.
HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE routine,
                    LPVOID parameter, DWORD flags, DWORD* threadId);
// A pseudo handle that always stands for the calling thread; closing it does nothing.
HANDLE GetCurrentThread();
// Records the priority (one of THREAD_PRIORITY_*); the system scheduler is left alone, since an
// ordinary user may not raise a thread above normal here. False for other values.
BOOL SetThreadPriority(HANDLE thread, int priority);
// Records the mask and returns the previous one (at first: the processors this process may use).
// Threads are not pinned: the monotonic clock gives the same time on every processor. A mask that
// is zero or names processors the process may not use gives 0 and changes nothing.
DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);

// A re-entrant lock: the owning thread may enter it again.
struct CRITICAL_SECTION {
    void* impl = nullptr;
};
void InitializeCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);

// A mutex that can be waited on with a time-out; initialOwner takes it at once. As on Windows it
// is owned by a thread: the owner may take it again (each wait needs a release) and only the owner
// may release it. The name is not shared with other processes.
HANDLE CreateMutexA(void* security, BOOL initialOwner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

// Thread handles: waits for the thread's end. Mutex handles: takes the mutex. WAIT_TIMEOUT once
// milliseconds have passed (INFINITE: no limit); WAIT_FAILED for handles that cannot be waited on.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
