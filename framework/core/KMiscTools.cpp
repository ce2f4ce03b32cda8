// KMiscTools: start-up, timer, folders, the framework log, boxes and folder listing.
#include "framework/core/KMiscTools.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/KResource.h"
#include "framework/core/KClockRate.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"
#include "platform/win32/shell.h"
#include "platform/win32/system.h"
#include "platform/win32/threads.h"
#include "platform/win32/time.h"

namespace {

constexpr std::size_t kTextSize = 256;
constexpr std::size_t kMusicCommandSize = 1024;

bool g_started = false;

// Chosen once by initTimer: true means elapsed time comes from the performance counter and its
// frequency, false means from GetTickCount and g_tickStart.
bool g_useCounter = false;
std::int64_t g_counterFrequency = 0;
std::int64_t g_counterStart = 0;
std::uint32_t g_tickStart = 0;
bool g_timerStarted = false;

char g_executableFolder[kPathBufferSize];
char g_versionText[kTextSize];
char g_userName[kTextSize];
char g_pathBuffer[kPathBufferSize];
HICON g_warningIcon = nullptr;
KWindow* g_currentWindow = nullptr;

std::FILE* g_logFile = nullptr;
bool g_consoleMirror = false;
bool g_logCloseRegistered = false;
char g_earlyLog[kEarlyLogSize];
// The number of bytes in use. The early log has no terminating zero, so this length must go along
// with the buffer.
std::size_t g_earlyLogFill = 0;
char g_logMessage[kLogMessageSize];
// Room for the longest message: 10 characters of time prefix, 2047 of message, a newline and the
// terminator make 2059 of the 2060 bytes.
char g_logLine[kLogLineSize];

char g_messageBuffer[kMessageBufferSize];
char16_t g_windowClassName[kTextSize] = u"__morva_default_wclass_";
char g_musicAlias[kPathBufferSize];
bool g_musicOpen = false;

// Copies at most size - 1 characters and terminates.
template <std::size_t N>
void copyCut(char (&target)[N], const std::string& text) {
    std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

void writeLogLine(const char* line, std::size_t length) {
    if (g_logFile) {
        std::fwrite(line, 1, length, g_logFile);
        // Flushing after each line hands it to the system at once, so a process that dies later
        // still leaves its last lines in the file.
        std::fflush(g_logFile);
    } else {
        // Once the early buffer is full, later lines are dropped; a line is cut at its end.
        std::size_t room = kEarlyLogSize - g_earlyLogFill;
        // With 8190 bytes filled, a 40-byte line keeps its first 2 bytes; from then on n is 0.
        std::size_t n = std::min(room, length);
        std::memcpy(g_earlyLog + g_earlyLogFill, line, n);
        g_earlyLogFill += n;
    }
    if (g_consoleMirror) {
        std::fwrite(line, 1, length, stderr);
        std::fflush(stderr);
    }
}

void closeLogAtExit() {
    if (!g_logFile) return;
    // The closing line has to be logged while the file is still open. Clearing the pointer after
    // fclose sends later log calls back to the early buffer instead of a closed file.
    KMiscTools::log("End log");
    std::fclose(g_logFile);
    g_logFile = nullptr;
}

const char* windowsName(const OSVERSIONINFOEXA& v) {
    bool workstation = v.wProductType == VER_NT_WORKSTATION;
    switch (v.dwMajorVersion) {
    case 4:
        return v.dwMinorVersion == 0 ? "Windows 95" : v.dwMinorVersion == 90 ? "Windows ME" : "Windows 98";
    case 5:
        return v.dwMinorVersion == 0 ? "Windows 2000" : v.dwMinorVersion == 2 ? "Windows Server 2003" : "Windows XP";
    case 6:
        if (v.dwMinorVersion == 0) return workstation ? "Windows Vista" : "Windows Server 2008";
        if (v.dwMinorVersion == 1) return workstation ? "Windows 7" : "Windows Server 2008 RC2";
        return "Windows Vista";
    default:
        return "Windows";
    }
}

void sendMusicCommand(const char* format, ...) __attribute__((format(printf, 1, 2)));
void sendMusicCommand(const char* format, ...) {
    char command[kMusicCommandSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(command, sizeof command, format, args);
    va_end(args);
    mciSendStringA(command, nullptr, 0, nullptr);   // replies are not read
}

}  // namespace

// Built during static initialisation, before the program's entry point.
static KMiscTools g_kMiscTools;

KMiscTools::KMiscTools() { initialize(); }

KMiscTools::~KMiscTools() { cleanup(); }

void KMiscTools::initialize() {
    // The flag is constant-initialised, so it can be relied on even during static initialisation,
    // and a second call does nothing.
    if (g_started) return;
    g_started = true;

    // A version that cannot be read leaves the name "Windows" and zero numbers.
    OSVERSIONINFOEXA version{};
    // GetVersionExA reads this size to learn which structure it was given and fails without it.
    version.dwOSVersionInfoSize = sizeof version;
    std::string nameText = "Windows";
    if (GetVersionExA(&version)) {
        nameText = windowsName(version);
        if (version.szCSDVersion[0]) nameText += std::string(" ") + version.szCSDVersion;
    }
    std::snprintf(g_versionText, sizeof g_versionText, "Windows %d.%d build %d (%s)",
                  static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion),
                  static_cast<int>(version.dwBuildNumber), nameText.c_str());
    // No log file is open this early in start-up, so the lines from here on collect in the early
    // buffer until openLog writes them out.
    log("System: running on %s", g_versionText);

    initTimer();

    char module[kPathBufferSize] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    // A path that is cut to the buffer size may come back without a terminator, so the last byte
    // is forced to zero.
    module[kPathBufferSize - 1] = '\0';
    // The later of the two separators ends the folder, so "C:\Games/demo\game.exe" becomes
    // "C:\Games/demo".
    char* last = std::max(std::strrchr(module, '/'), std::strrchr(module, '\\'));
    if (last) *last = '\0';
    std::snprintf(g_executableFolder, sizeof g_executableFolder, "%s", module);
    log("System: data path is %s", g_executableFolder);

    g_userName[0] = '\0';
    // Looked up at run time, so a missing library or function just leaves the user name empty. The
    // function pointer must not be used after FreeLibrary.
    if (HMODULE advapi = LoadLibraryA("advapi32.dll")) {
        using GetUserNameFunction = BOOL (*)(char*, DWORD*);
        if (auto getUserName = reinterpret_cast<GetUserNameFunction>(GetProcAddress(advapi, "GetUserNameA"))) {
            DWORD size = kTextSize - 1;
            if (!getUserName(g_userName, &size)) g_userName[0] = '\0';
            g_userName[kTextSize - 1] = '\0';
        }
        FreeLibrary(advapi);
    }

    if (HMODULE imm = LoadLibraryA("imm32.dll")) {
        using DisableFunction = BOOL (*)(DWORD);
        // The argument 0 stands for the calling thread, so input method editors are switched off
        // for that thread.
        if (auto disable = reinterpret_cast<DisableFunction>(GetProcAddress(imm, "ImmDisableIME"))) disable(0);
        FreeLibrary(imm);
    }

    g_warningIcon = LoadIconA(nullptr, IDI_WARNING);

    // Comes last, when the log, the timer and the executable folder are ready.
    KResource::initialize();
}

void KMiscTools::initTimer() {
    if (g_timerStarted) return;
    g_timerStarted = true;
    g_counterFrequency = 0;
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        g_useCounter = true;
        g_counterFrequency = frequency.QuadPart;
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        g_counterStart = start.QuadPart;
        log("System: using high-performance counter");
        // Pinning the thread makes all its counter readings come from one processor. The call
        // returns the mask in force before, so 1 means that the thread was already bound to the
        // first one.
        DWORD_PTR previous = SetThreadAffinityMask(GetCurrentThread(), 1);
        if (previous == 1) log("System: cpu mask is 0x%X", 1u);
        else log("System: main thread bound to first cpu; cpu mask is 0x%X", static_cast<unsigned>(previous));
    } else {
        g_useCounter = false;
        log("System: using system time");
        g_tickStart = GetTickCount();
    }
}

namespace {

std::uint32_t realMilliseconds() {
    if (g_useCounter) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Multiplying before dividing keeps the fraction of a second: at 10,000,000 ticks a
        // second, 25,000 ticks give 2 ms, where dividing first would give 0.
        std::int64_t elapsed = (now.QuadPart - g_counterStart) * 1000 / g_counterFrequency;
        return static_cast<std::uint32_t>(elapsed);
    }
    // The unsigned difference stays right when the tick count wraps past 32 bits between the two
    // readings.
    return GetTickCount() - g_tickStart;
}

// The clock's rate against real time, and the readings (real and given out) where it last changed.
std::atomic<std::uint32_t> g_clockRate{1}, g_rateSetAtReal{0}, g_rateSetAtClock{0};
// While held, the clock reads g_rateSetAtClock and moves only when stepped.
std::atomic<bool> g_clockHeld{false};

}  // namespace

// Gives out the framework's clock, which kSetClockRate, kHoldClock and kAdvanceClock can make
// differ from real time. The timer starts on first use if initialize has not started it.
std::uint32_t KMiscTools::getMilliseconds() {
    if (!g_timerStarted) initTimer();
    if (g_clockHeld) return g_rateSetAtClock;
    const std::uint32_t real = realMilliseconds();
    const std::uint32_t rate = g_clockRate, atReal = g_rateSetAtReal, atClock = g_rateSetAtClock;
    if (rate == 1 && atReal == atClock) return real;
    // Real time since the last rate change, scaled and added to the reading at that change: rate 3
    // set when both stood at 1000 gives 1000 + 200 * 3 = 1600 at real time 1200.
    return atClock + (real - atReal) * rate;
}

void kSetClockRate(std::uint32_t rate) {
    // Read under the old rate, or from the held value, before any mark changes, so the clock goes
    // on from its present reading without a jump. The call also starts the timer, which
    // realMilliseconds does not do.
    const std::uint32_t clock = KMiscTools::getMilliseconds();
    g_rateSetAtReal = realMilliseconds();
    g_rateSetAtClock = clock;
    // A rate of 0 is taken as 1; stopping the clock is the job of kHoldClock.
    g_clockRate = rate == 0 ? 1 : rate;
    g_clockHeld = false;
}

void kHoldClock() {
    // The reading is stored before the flag is set, so whoever sees the clock held also finds the
    // value to return. Holding a held clock changes nothing.
    g_rateSetAtClock = KMiscTools::getMilliseconds();
    g_clockHeld = true;
}

// Meant for a held clock, which moves by exactly this amount; a running clock is shifted forward
// by the same span.
void kAdvanceClock(std::uint32_t milliseconds) { g_rateSetAtClock += milliseconds; }

int KMiscTools::getYear() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wYear;
}

const char* KMiscTools::makeFilePath(const char* name) {
    const char* n = name ? name : "";
    // Drops one leading separator or colon, so "/data/a.png" and "data/a.png" give the same path.
    // A null or empty name yields the folder with a trailing backslash.
    if (*n == '/' || *n == ':' || *n == '\\') n++;
    if (n[0] && n[1] == ':') std::snprintf(g_pathBuffer, sizeof g_pathBuffer, "%s", n);
    else copyCut(g_pathBuffer, std::string(g_executableFolder) + "/" + n);
    convertSlashes(g_pathBuffer);
    return g_pathBuffer;
}

const char* KMiscTools::getExecutableFolder() { return g_executableFolder; }

const char* KMiscTools::getDocumentsFolder() {
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, g_pathBuffer) == S_OK) return g_pathBuffer;
    return makeFilePath("");
}

const char* KMiscTools::getAppDataFolder() {
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, g_pathBuffer) == S_OK) return g_pathBuffer;
    return makeFilePath("");
}

const char* KMiscTools::getUserName() { return g_userName; }

const char* KMiscTools::getWindowsVersionText() { return g_versionText; }

bool KMiscTools::createFolder(const char* path) { return path && CreateDirectoryA(path, nullptr) != 0; }

bool KMiscTools::fileExists(const char* path) {
    return path && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void KMiscTools::enumerateFolder(const char* folder, FolderCallback callback, void* userData) {
    if (!folder || !callback) return;
    char pattern[kPathBufferSize];
    std::snprintf(pattern, sizeof pattern, "%s\\*.*", folder);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(pattern, &entry);
    if (find == INVALID_HANDLE_VALUE || !find) return;
    do {
        // The name points into entry, which FindNextFileA overwrites, so a callback that keeps it
        // must copy it. Stopping early still reaches FindClose.
        if (!callback(entry.cFileName, (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, userData)) break;
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

std::intptr_t KMiscTools::openUrl(const char* url, bool maximised) {
    // By the shell's convention a value above 32 means success, and smaller ones are error codes.
    HINSTANCE result = ShellExecuteA(nullptr, "open", url, nullptr, nullptr, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return reinterpret_cast<std::intptr_t>(result);
}

void KMiscTools::messageBox(const char* caption, const char* text) {
    // The cursor's state is remembered first, so that it is hidden again afterwards only if it was
    // hidden before.
    bool hidden = isMouseCursorHidden();
    if (hidden) {
        setMouseCursorHiddenFlag(false);
        showSystemCursor();
    }
    if (g_currentWindow) g_currentWindow->suspendFullScreen();
    // The box has no owner window, so the game's window is not disabled while it is open.
    MessageBoxA(nullptr, text, caption, MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
    if (hidden) {
        setMouseCursorHiddenFlag(true);
        hideSystemCursor();
    }
}

// The caller fills getMessageBuffer with the text first. Unlike messageBox, this shows and hides
// the system cursor without touching the hidden flag.
int KMiscTools::dialogBox(const char* caption, const char* firstButton, const char* secondButton) {
    // The text as lines: carriage returns skipped.
    char text[kMessageBufferSize];
    std::size_t n = 0;
    // The bound leaves room for the terminator. Dropping '\r' turns "\r\n" into a single line
    // break.
    for (const char* p = g_messageBuffer; *p && n + 1 < sizeof text; ++p)
        if (*p != '\r') text[n++] = *p;
    text[n] = '\0';
    bool hidden = isMouseCursorHidden();
    if (hidden) showSystemCursor();
    if (g_currentWindow) g_currentWindow->suspendFullScreen();
    MessageBeep(MB_ICONEXCLAMATION);
    int result = platform::showButtonDialog(caption, text, firstButton, secondButton);
    if (hidden) hideSystemCursor();
    return result;
}

char* KMiscTools::getMessageBuffer() { return g_messageBuffer; }

void KMiscTools::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_logMessage, sizeof g_logMessage, format ? format : "", args);
    va_end(args);
    SYSTEMTIME now;
    GetLocalTime(&now);
    int length = std::snprintf(g_logLine, sizeof g_logLine, "%02d:%02d:%02d: %s\n", now.wHour, now.wMinute,
                               now.wSecond, g_logMessage);
    // snprintf returns the length it wanted to write, or a negative value on failure, so the count
    // is held between 0 and 2059 before it is used to read the buffer.
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), sizeof g_logLine - 1);
    writeLogLine(g_logLine, n);
}

bool KMiscTools::isLogMirrored() { return g_consoleMirror; }

std::string_view KMiscTools::getEarlyLog() { return std::string_view(g_earlyLog, g_earlyLogFill); }

bool KMiscTools::openLog(const char* logName, const char* filePath, const char* productText, bool console) {
    if (g_logFile) {
        log("End log");
        std::fclose(g_logFile);
        g_logFile = nullptr;
    }
    // Set before the path is checked, so a call with a null path returns false but still switches
    // mirroring on or off.
    g_consoleMirror = console;   // standard error is this program's console
    if (!filePath) return false;
    std::FILE* file = std::fopen(platform::nativePath(filePath).c_str(), "w");
    if (!file) return false;
    g_logFile = file;
    // Goes straight to the new file, so the start line stands above the early lines although they
    // were logged before it.
    log("Start log: %s %s", logName ? logName : "", productText ? productText : "");
    std::fwrite(g_earlyLog, 1, g_earlyLogFill, g_logFile);
    std::fflush(g_logFile);
    if (g_consoleMirror) {
        std::fwrite(g_earlyLog, 1, g_earlyLogFill, stderr);
        std::fflush(stderr);
    }
    // Empties the early buffer once its text is in the file, so opening another log does not write
    // the same lines again.
    g_earlyLogFill = 0;
    // openLog may run several times, but the exit handler must be registered once.
    if (!g_logCloseRegistered) {
        g_logCloseRegistered = true;
        std::atexit(closeLogAtExit);
    }
    return true;
}

// Also sets the class name that getWindowClassName returns, whether or not a window is found, so
// it has to run before the game's window class is registered.
bool KMiscTools::activateRunningInstance(const char* gameName) {
    char name[kTextSize];
    std::snprintf(name, sizeof name, "__morva_wclass_%s__", gameName ? gameName : "");
    std::size_t i = 0;
    // Going through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (; name[i] && i + 1 < kTextSize; ++i) g_windowClassName[i] = static_cast<unsigned char>(name[i]);
    g_windowClassName[i] = u'\0';
    // Only this process's windows can be seen here.
    HWND other = FindWindowW(g_windowClassName, nullptr);
    if (!other) return false;
    // If the found window has a dialog open, that popup is the one to bring forward.
    HWND popup = GetLastActivePopup(other);
    SetForegroundWindow(popup ? popup : other);
    if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
    return true;
}

const char16_t* KMiscTools::getWindowClassName() { return g_windowClassName; }

void KMiscTools::playMusic(const char* path, long volume) {
    stopMusic();
    if (!path) return;
    std::snprintf(g_musicAlias, sizeof g_musicAlias, "%s", path);
    sendMusicCommand("open %s type mp3audio alias %s", g_musicAlias, g_musicAlias);
    sendMusicCommand("play %s repeat from 0", g_musicAlias);
    // The media control interface counts volume from 0 to 1000, so callers pass 0 to 100: 75 is
    // sent as 750.
    sendMusicCommand("setaudio %s volume to %ld", g_musicAlias, volume * 10);
    // Records that the commands were sent, not that the device accepted them; setMusicVolume and
    // stopMusic do nothing while it is false.
    g_musicOpen = true;
}

void KMiscTools::setMusicVolume(long volume) {
    if (g_musicOpen) sendMusicCommand("setaudio %s volume to %ld", g_musicAlias, volume * 10);
}

void KMiscTools::stopMusic() {
    if (!g_musicOpen) return;
    sendMusicCommand("stop %s", g_musicAlias);
    sendMusicCommand("unload %s", g_musicAlias);
    g_musicOpen = false;
}

std::size_t KMiscTools::convertSlashes(char* name) {
    if (!name) return 0;
    std::size_t n = 0;
    for (; name[n]; ++n)
        if (name[n] == '/') name[n] = '\\';
    return n;
}

void KMiscTools::wait(std::uint32_t milliseconds, bool pumpEvents) {
    if (g_clockHeld) {   // a held clock never moves on: wait the span in real time
        if (pumpEvents && g_currentWindow) g_currentWindow->processEvents();
        // Events are pumped once, before the whole span is slept in one piece.
        Sleep(milliseconds);
        return;
    }
    std::uint32_t start = getMilliseconds();
    for (;;) {
        // The unsigned difference survives a wrap of the clock: from 4294967290 to 4 is 10 ms. A
        // clock that has gone backwards gives a negative value, which ends the wait.
        auto elapsed = static_cast<std::int32_t>(getMilliseconds() - start);
        if (elapsed < 0 || static_cast<std::uint32_t>(elapsed) >= milliseconds) break;
        if (pumpEvents && g_currentWindow) g_currentWindow->processEvents();
        // Yields the processor between checks. The span is counted on the framework's clock, so at
        // rate 3 a wait of 300 ends after about 100 real milliseconds.
        Sleep(1);
    }
}

void KMiscTools::cleanup() {
    KResource::cleanup();
}

// Just a pointer, not ownership. It must be set to null before the window is destroyed, because
// messageBox, dialogBox and wait call through it.
void KMiscTools::setCurrentWindow(KWindow* window) { g_currentWindow = window; }

KWindow* KMiscTools::getCurrentWindow() { return g_currentWindow; }
