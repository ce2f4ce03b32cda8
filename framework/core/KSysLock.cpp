// KSysLock: the framework's critical section, re-entrant for the thread that holds it.
#include "framework/core/KSysLock.h"

KSysLock::KSysLock() {
    InitializeCriticalSection(&section_);
}

KSysLock::~KSysLock() {
    DeleteCriticalSection(&section_);
}

void KSysLock::acquire() {
    EnterCriticalSection(&section_);
}

void KSysLock::release() {
    LeaveCriticalSection(&section_);
}
