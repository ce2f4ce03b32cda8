// The fault handler: a crash reaches the crash callback with its name and stack, and ends the
// process with a failure status.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "framework/core/KSysDebug.h"

namespace {

// Checks the names given to fault codes and the path from a raised SIGSEGV to the installed crash
// callback. report writes to stderr because that is the stream a death test matches its pattern
// against.
void report(bool, std::uint32_t code, const char* name, bool hasParameter, std::uintptr_t, const char*, long,
            long frames, const void* const*, const char (*)[kCrashModuleNameSize]) {
    std::fprintf(stderr, "crash %s 0x%X param %d frames %s\n", name, code, hasParameter ? 1 : 0, frames > 0 ? "yes" : "no");
}

TEST(ThreadCrash, FaultCodesHaveTheirStandardNames) {
    EXPECT_STREQ(KSysDebug::exceptionName(kExceptionAccessViolation), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_STREQ(KSysDebug::exceptionName(kExceptionIntDivideByZero), "EXCEPTION_INT_DIVIDE_BY_ZERO");
    EXPECT_STREQ(KSysDebug::exceptionName(kExceptionStackOverflow), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_STREQ(KSysDebug::exceptionName(0x12345678), "UNKNOWN");
}

TEST(ThreadCrash, AnAccessViolationReachesTheCallbackAndEndsTheProcessWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The callback is installed inside the child process, so the parent keeps its own. Both the
    // exit code 1 and the stderr pattern must match; "frames yes" needs a stack of at least one
    // frame.
    EXPECT_EXIT(
        {
            KSysDebug::setCrashCallback(report);
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode(1), "crash EXCEPTION_ACCESS_VIOLATION 0xC0000005 param 1 frames yes");
}

}  // namespace
