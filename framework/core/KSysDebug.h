// KSysDebug: the framework's handler of fatal faults (the unhandled-exception filter of the
// Windows program): it names the fault, walks the stack and hands both to a crash callback.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/KObjectBase.h"

constexpr int kCrashMaxFrames = 40;
constexpr std::size_t kCrashModuleNameSize = 260;

// Fault codes as the Windows program knows them.
constexpr std::uint32_t kExceptionAccessViolation = 0xC0000005;
constexpr std::uint32_t kExceptionDatatypeMisalignment = 0x80000002;
constexpr std::uint32_t kExceptionBreakpoint = 0x80000003;
constexpr std::uint32_t kExceptionSingleStep = 0x80000004;
constexpr std::uint32_t kExceptionArrayBoundsExceeded = 0xC000008C;
constexpr std::uint32_t kExceptionFltDenormalOperand = 0xC000008D;
constexpr std::uint32_t kExceptionFltDivideByZero = 0xC000008E;
constexpr std::uint32_t kExceptionFltInexactResult = 0xC000008F;
constexpr std::uint32_t kExceptionFltInvalidOperation = 0xC0000090;
constexpr std::uint32_t kExceptionFltOverflow = 0xC0000091;
constexpr std::uint32_t kExceptionFltStackCheck = 0xC0000092;
constexpr std::uint32_t kExceptionFltUnderflow = 0xC0000093;
constexpr std::uint32_t kExceptionIntDivideByZero = 0xC0000094;
constexpr std::uint32_t kExceptionIntOverflow = 0xC0000095;
constexpr std::uint32_t kExceptionPrivInstruction = 0xC0000096;
constexpr std::uint32_t kExceptionInPageError = 0xC0000006;
constexpr std::uint32_t kExceptionIllegalInstruction = 0xC000001D;
constexpr std::uint32_t kExceptionNoncontinuableException = 0xC0000025;
constexpr std::uint32_t kExceptionStackOverflow = 0xC00000FD;
constexpr std::uint32_t kExceptionInvalidDisposition = 0xC0000026;

class KSysDebug : public KObjectBase {
public:
    using CrashCallback = void (*)(bool assertion, std::uint32_t code, const char* name, bool hasParameter,
                                   std::uintptr_t parameter, const char* file, long line, long frameCount,
                                   const void* const* addresses, const char (*modules)[kCrashModuleNameSize]);

    // A callback installs the handler for fatal faults; null removes both.
    static void setCrashCallback(CrashCallback callback);
    // The standard name of a fault code, "UNKNOWN" for any other.
    static const char* exceptionName(std::uint32_t code);
};
