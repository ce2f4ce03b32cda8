// CloseHandle over the KernelObject hierarchy: each kind releases its resources in its destructor.
#include "platform/win32/handles.h"

#include "platform/win32/threads.h"

BOOL CloseHandle(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return FALSE;
    // The current-thread pseudo handle is a shared object that nobody owns.
    if (handle == GetCurrentThread()) return TRUE;
    delete handle;
    return TRUE;
}
