// The fatal stop: crash report, system-modal box, the running game deleted, process ended.
#include "model/core/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "model/core/user_folder.h"
#include "platform/win32/files.h"

namespace {

constexpr const char* kFatalPrefix = "LIB::FATAL ERROR: ";
constexpr const char* kSuffixSeparator = ",  ";
// The text is composed in a buffer of this size, so at most one byte less is text.
constexpr std::size_t kFatalBufferSize = 500;
constexpr const char* kCrashReportName = "crashRep.txt";
constexpr const char* kCrashBlockName = "crashRep_class.txt";
constexpr const char* kBoxTitle = "ERROR!";
// A failure must not look like success to whoever started the program.
constexpr int kFatalExitCode = 1;

std::function<void()>& cleanupHook() {
    static std::function<void()> hook;
    return hook;
}

LIB::MessageHook& messageHook() {
    static LIB::MessageHook hook;
    return hook;
}

bool writeWholeFile(const std::string& path, const void* bytes, std::size_t length) {
    std::FILE* f = platform::openFile(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = length == 0 || std::fwrite(bytes, 1, length, f) == length;
    return std::fclose(f) == 0 && ok;
}

// "LIB::FATAL ERROR: " + message + suffix + "\n", cut so that the line feed always fits.
std::string composeFatalText(const char* message, const std::string& suffix) {
    std::string text = kFatalPrefix;
    text += message != nullptr ? message : "";
    text += suffix;
    const std::size_t maxBeforeNewline = kFatalBufferSize - 2;
    if (text.size() > maxBeforeNewline) text.resize(maxBeforeNewline);
    text += '\n';
    return text;
}

[[noreturn]] void fatalStop(const char* message, const std::string& suffix) {
    // A fatal stop met while the game is being deleted must not loop back into the cleanup.
    static bool stopping = false;
    const std::string text = composeFatalText(message, suffix);
    const bool firstStop = !stopping;
    stopping = true;
    if (firstStop) {
        writeCrashReport(text.c_str(), nullptr, 0);
        if (cleanupHook()) cleanupHook()();
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    std::exit(kFatalExitCode);
}

}  // namespace

namespace LIB {

void fatalError(const char* message) { fatalStop(message, ""); }

void fatalErrorFile(const char* message, const char* text) {
    fatalStop(message, std::string(kSuffixSeparator) + (text != nullptr ? text : ""));
}

void fatalErrorRef(const char* message, int n) {
    fatalStop(message, std::string(kSuffixSeparator) + std::to_string(n));
}

void setFatalCleanup(std::function<void()> cleanup) { cleanupHook() = std::move(cleanup); }

void setMessageHook(MessageHook hook) { messageHook() = std::move(hook); }

void reportMessage(const char* text, const char* title, bool systemModal) {
    const char* shown = text != nullptr ? text : "";
    if (messageHook()) {
        messageHook()(shown, title != nullptr ? title : "", systemModal);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title != nullptr ? title : "", shown);
}

}  // namespace LIB

void writeCrashReport(const char* text, const void* block, int blockLength) {
    const char* shown = text != nullptr ? text : "";
    const std::string& folder = LIB::userFolder();
    // The box is shown even when the report cannot be written.
    writeWholeFile(folder + kCrashReportName, shown, std::strlen(shown));
    if (block != nullptr && blockLength > 0)
        writeWholeFile(folder + kCrashBlockName, block, static_cast<std::size_t>(blockLength));
    LIB::reportMessage(shown, kBoxTitle, true);
}

void writeExceptionReport(int ref, const char* text) {
    const std::string report = std::string("ExceptionNULL( ") + (text != nullptr ? text : "") +
                               " )ref:" + std::to_string(ref);
    writeWholeFile(LIB::userFolder() + kCrashReportName, report.data(), report.size());
}
