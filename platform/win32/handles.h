// CloseHandle: closes any kernel object of the layer (thread, mutex, file mapping, serial port).
#pragma once

#include "platform/win32/win32_types.h"

// Frees the object behind the handle. Null and INVALID_HANDLE_VALUE give false; the pseudo handle
// of GetCurrentThread closes as a no-op, as it does on Windows. Closing a thread's handle does not
// stop the thread.
BOOL CloseHandle(HANDLE handle);
