// KSysDebug: the framework's handler of fatal faults: it names the fault, walks the stack and
// hands both to a crash callback, then ends the process.
#include "framework/core/KSysDebug.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "framework/core/KSysLock.h"

namespace {

// Set by setCrashCallback and read inside the signal handler; null while no handler is wanted.
KSysDebug::CrashCallback g_callback = nullptr;
KSysLock g_crashLock;  // serialises crash handling
// Installing and removing both walk this list, so a signal added here also needs a case in codeOf,
// which otherwise yields 0.
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
// A crash ends the process with a failure status: the Windows program ended it with 0, which would
// report a crash as success.
constexpr int kCrashExitCode = 1;

// Translates a POSIX signal and its si_code into a Windows-style exception code. An integer
// division by zero, for example, arrives as SIGFPE with FPE_INTDIV and becomes
// kExceptionIntDivideByZero. Without info each signal falls back to its general code.
std::uint32_t codeOf(int signal, const siginfo_t* info) {
    switch (signal) {
        case SIGSEGV: return kExceptionAccessViolation;
        case SIGBUS: return info && info->si_code == BUS_ADRALN ? kExceptionDatatypeMisalignment : kExceptionInPageError;
        case SIGILL: return info && (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG) ? kExceptionPrivInstruction
                                                                                              : kExceptionIllegalInstruction;
        case SIGTRAP: return info && info->si_code == TRAP_TRACE ? kExceptionSingleStep : kExceptionBreakpoint;
        case SIGFPE:
            if (!info) return kExceptionFltInvalidOperation;
            switch (info->si_code) {
                case FPE_INTDIV: return kExceptionIntDivideByZero;
                case FPE_INTOVF: return kExceptionIntOverflow;
                case FPE_FLTDIV: return kExceptionFltDivideByZero;
                case FPE_FLTOVF: return kExceptionFltOverflow;
                case FPE_FLTUND: return kExceptionFltUnderflow;
                case FPE_FLTRES: return kExceptionFltInexactResult;
                // FPE_FLTSUB reports a subscript out of range, hence the array bounds code among
                // the arithmetic ones.
                case FPE_FLTSUB: return kExceptionArrayBoundsExceeded;
                default: return kExceptionFltInvalidOperation;
            }
        default: return 0;
    }
}

void onFault(int signal, siginfo_t* info, void*) {
    const std::uint32_t code = codeOf(signal, info);
    const bool hasParameter = code == kExceptionAccessViolation;
    // Only an access violation carries a parameter: the address whose access failed.
    const std::uintptr_t parameter = hasParameter && info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    // Never released, because the process ends below. A thread that meanwhile faults with another
    // of the signals waits here and cannot overwrite the module table that the callback is
    // reading.
    g_crashLock.acquire();
    void* addresses[kCrashMaxFrames];
    const int frames = backtrace(addresses, kCrashMaxFrames);
    // Static storage keeps this table off the stack of the faulting thread; the lock above is what
    // makes sharing it possible.
    static char modules[kCrashMaxFrames][kCrashModuleNameSize];
    for (int i = 0; i < frames; i++) {
        Dl_info where{};
        const char* name = dladdr(addresses[i], &where) && where.dli_fname ? where.dli_fname : nullptr;
        const char* last = name ? std::strrchr(name, '/') : nullptr;
        // Only the part after the last slash is kept: /usr/lib/libm.so gives libm.so. An address
        // that belongs to no known module gets the question marks, so entry i always matches
        // address i.
        std::strncpy(modules[i], name ? (last ? last + 1 : name) : "????", kCrashModuleNameSize - 1);
        // strncpy writes no terminator when the name fills the space, so the last byte is set by
        // hand.
        modules[i][kCrashModuleNameSize - 1] = 0;
    }
    if (g_callback)
        g_callback(false, code, KSysDebug::exceptionName(code), hasParameter, parameter, nullptr, 0, frames, addresses,
                   modules);
    // _exit runs no exit handlers or static destructors and flushes no stdio buffers, so the
    // callback has to flush whatever it writes. It also keeps the handler from returning to the
    // faulting instruction.
    _exit(kCrashExitCode);
}

}  // namespace

// Covers more codes than codeOf produces, such as the stack overflow one. The results are string
// literals, so they need no freeing and stay valid throughout the crash callback.
const char* KSysDebug::exceptionName(std::uint32_t code) {
    switch (code) {
        case kExceptionAccessViolation: return "EXCEPTION_ACCESS_VIOLATION";
        case kExceptionArrayBoundsExceeded: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
        case kExceptionBreakpoint: return "EXCEPTION_BREAKPOINT";
        case kExceptionDatatypeMisalignment: return "EXCEPTION_DATATYPE_MISALIGNMENT";
        case kExceptionFltDenormalOperand: return "EXCEPTION_FLT_DENORMAL_OPERAND";
        case kExceptionFltDivideByZero: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
        case kExceptionFltInexactResult: return "EXCEPTION_FLT_INEXACT_RESULT";
        case kExceptionFltInvalidOperation: return "EXCEPTION_FLT_INVALID_OPERATION";
        case kExceptionFltOverflow: return "EXCEPTION_FLT_OVERFLOW";
        case kExceptionFltStackCheck: return "EXCEPTION_FLT_STACK_CHECK";
        case kExceptionFltUnderflow: return "EXCEPTION_FLT_UNDERFLOW";
        case kExceptionIllegalInstruction: return "EXCEPTION_ILLEGAL_INSTRUCTION";
        case kExceptionInPageError: return "EXCEPTION_IN_PAGE_ERROR";
        case kExceptionIntDivideByZero: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
        case kExceptionIntOverflow: return "EXCEPTION_INT_OVERFLOW";
        case kExceptionInvalidDisposition: return "EXCEPTION_INVALID_DISPOSITION";
        case kExceptionNoncontinuableException: return "EXCEPTION_NONCONTINUABLE_EXCEPTION";
        case kExceptionPrivInstruction: return "EXCEPTION_PRIV_INSTRUCTION";
        case kExceptionSingleStep: return "EXCEPTION_SINGLE_STEP";
        case kExceptionStackOverflow: return "EXCEPTION_STACK_OVERFLOW";
        default: return "UNKNOWN";
    }
}

void KSysDebug::setCrashCallback(CrashCallback callback) {
    // Stored before the handlers go in, so the first fault already finds it. When null is passed,
    // a fault that comes before the signals are reset meets the null test in onFault.
    g_callback = callback;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (callback) {
        action.sa_sigaction = onFault;
        // SA_SIGINFO selects the handler form with three arguments, which supplies si_code and
        // si_addr. SA_RESETHAND restores the default action on entry, so a second fault of the
        // same kind inside the handler or the callback ends the process instead of recursing.
        action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    } else {
        action.sa_handler = SIG_DFL;
    }
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}
