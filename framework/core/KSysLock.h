// KSysLock: the framework's critical section, re-entrant for the thread that holds it.
#pragma once

#include "framework/core/KObjectBase.h"
#include "platform/win32/threads.h"

class KSysLock : public KObjectBase {
public:
    KSysLock();
    ~KSysLock() override;
    KSysLock(const KSysLock&) = delete;
    KSysLock& operator=(const KSysLock&) = delete;

    void acquire();
    void release();

private:
    CRITICAL_SECTION section_;
};

// Holds a KSysLock for one scope.
class KSysLockHold {
public:
    explicit KSysLockHold(KSysLock& lock) : lock_(lock) { lock_.acquire(); }
    ~KSysLockHold() { lock_.release(); }
    KSysLockHold(const KSysLockHold&) = delete;
    KSysLockHold& operator=(const KSysLockHold&) = delete;

private:
    KSysLock& lock_;
};
