// KGame: the application sequence, the fixed-step frame timer, the frame flip, built-in texts,
// the optional strings table and the crash report.
#include "framework/core/KGame.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/core/KSysDebug.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"
#include "platform/win32/shell.h"
#include "platform/win32/time.h"
#include "platform/win32/window.h"

// Carries an application from start to end: run prepares the state folders, creates the window,
// stays in the main loop and then releases the window and texts. Within the loop, updateFrameTimer
// turns measured time into whole logic steps and flipFrame draws and shows a frame. Texts come
// from a fixed built-in table or from a strings file, which is also handed to the text renderer.
// This pointer is set by the constructor and lets the crash callback, a plain function, reach the
// game object.
KGame* g_kGame = nullptr;

KGame* getKGame() { return g_kGame; }

namespace {

struct BuiltinText {
    const char* id;
    const char* text;
};

// The ids are matched exactly by builtinString. handleCrash and fatalFileError format their
// messages from literals of their own, so a new wording for those has to be made there as well.
constexpr BuiltinText kBuiltinTexts[] = {
    {"BUILTIN_ERR_FILE", "Error opening file: %s"},
    {"BUILTIN_REPORT_CAPTION", "Crash report"},
    {"BUILTIN_ASSERTION", "Assertion failed at %s:%d"},
    {"BUILTIN_CRASH", "Exception 0x%08x (%s)"},
    {"BUILTIN_CRASH_PARAM", "Exception data: 0x%08x"},
    {"BUILTIN_REPORT_BODY", "OS: %s\nRenderer: %s\n\nStack trace:"},
    {"BUILTIN_REPORT_SEND", "Report to developer"},
    {"BUILTIN_REPORT_QUIT", "Quit"},
    {"BUILTIN_REPORT_EMAIL_SUBJECT", "%s crash report"},
};

void toBackslashes(char* text) {
    for (; *text; ++text)
        if (*text == '/') *text = '\\';
}

// Appends formatted text to a zero-terminated buffer without going past its size.
void appendFormat(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void appendFormat(char* buffer, std::size_t size, const char* format, ...) {
    std::size_t used = std::strlen(buffer);
    // Leaves when only the terminator's place is left, which also keeps size - used from wrapping.
    // With 10 characters in a 16-byte buffer, 5 more fit before the terminator and the rest is
    // cut.
    if (used + 1 >= size) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer + used, size - used, format, args);
    va_end(args);
}

const char* rendererName(int type) {
    switch (type) {
    case 0: return "DirectX8";
    case 1: return "OpenGL";
    case 3: return "DirectX9";
    default: return "Unknown";
    }
}

// One character of a strings table: a byte, or a UTF-16 unit.
struct TableReader {
    const unsigned char* data;
    std::size_t size;
    bool wide;
    std::size_t pos = 0;

    // A wide character needs two bytes, so a single odd byte at the end counts as the end: at pos
    // 4 of 5 bytes, 4 + 1 >= 5. Call this before peek, which does no check of its own.
    bool atEnd() const { return pos + (wide ? 1 : 0) >= size; }
    std::uint32_t peek() const { return wide ? static_cast<std::uint32_t>(data[pos] | (data[pos + 1] << 8)) : data[pos]; }
    void next() { pos += wide ? 2 : 1; }
};

// Wide characters are kept as two bytes, low byte first, inside an ordinary std::string.
void appendCharacter(std::string& text, std::uint32_t c, bool wide) {
    text += static_cast<char>(c & 0xFF);
    if (wide) text += static_cast<char>((c >> 8) & 0xFF);
}

}  // namespace

KGame::KGame() { g_kGame = this; }

KGame::~KGame() {
    if (window_) {
        delete window_;
        window_ = nullptr;
    }
    freeStringsTable();
    // Cleared only if it still points here, so destroying an earlier game object does not unhook a
    // later one.
    if (g_kGame == this) g_kGame = nullptr;
}

// The encoding goes back to ANSI because loadStringsTable sets it only when it finds a byte-order
// mark. Pointers handed out by getString are no longer valid after this.
void KGame::freeStringsTable() {
    stringIds_.clear();
    stringTexts_.clear();
    stringsEncoding_ = kStringsAnsi;
}

// A window left from an earlier run is removed first. The state path is built in two stages,
// developer folder and then game folder, and each is created before going on, so the parent exists
// when the child is made. Without a window it returns before the main loop.
void KGame::run() {
    if (window_) {
        deleteWindow(window_);
        window_ = nullptr;
    }
    char roaming[kStatePathSize];
    std::snprintf(roaming, sizeof roaming, "%s", KMiscTools::getAppDataFolder());
    std::string path = std::string(roaming) + "/" + developerName();
    // Cuts the path to leave room for the terminator, which memcpy does not add.
    std::size_t n = std::min(path.size(), kStatePathSize - 1);
    std::memcpy(statePath_, path.data(), n);
    statePath_[n] = '\0';
    toBackslashes(statePath_);
    KMiscTools::createFolder(statePath_);
    appendFormat(statePath_, sizeof statePath_, "/%s", stateFolderName());
    // Needed a second time, as the part just appended brought in a new forward slash.
    toBackslashes(statePath_);
    KMiscTools::createFolder(statePath_);
    KMiscTools::log("Game: state path is %s", statePath_);

    window_ = createWindow();
    if (!window_) return;
    runMainLoop();
    freeStringsTable();
    deleteWindow(window_);
    window_ = nullptr;
}

// Clears the carried remainder along with the window's own measure, so that time owed from before
// the reset does not add to the next frame's steps.
void KGame::resetFrameTimer() {
    if (window_) window_->resetFrameTime();
    timeDebt_ = 0.0;
}

// Debt is negative while time is still owed to the logic. If a step were 10 ms, a debt of -4 and a
// frame of 27 ms would make -31: 3 steps are returned and -1 is carried over. The carried part
// keeps the logic's speed independent of the frame rate.
std::int32_t KGame::stepsFor(double frameTime, double& debt) {
    debt -= frameTime;
    // Caps the time owed, so one very long frame cannot ask for an unlimited number of steps; time
    // beyond the cap is dropped.
    if (debt < -kMaxTimeDebt) debt = -kMaxTimeDebt;
    if (debt >= 0.0) return 0;
    auto steps = static_cast<std::int32_t>(std::trunc(-debt / kLogicStepMilliseconds));
    debt += kLogicStepMilliseconds * steps;
    return steps;
}

void KGame::updateFrameTimer() {
    if (!window_) return;
    window_->processEvents();
    double t = window_->getFrameTime();
    // Keeps the measured time as it is, before the cap and the rounding to steps.
    lastFrameTime_ = t;
    stepCount_ = stepsFor(t, timeDebt_);
}

// Resets the world view before drawing, so a view set during the last frame does not carry over.
// Sleep(0) offers the rest of the time slice to other ready threads. Without a window drawFrame is
// still called, and the result is 0.
std::int32_t KGame::flipFrame() {
    if (window_) window_->setWorldView(0, 0, 0, 1.0f, false);
    drawFrame();
    Sleep(0);
    return window_ ? window_->flipBackBuffer(true) : 0;
}

// Returns null for an unknown or null id, after logging it, so a caller must be ready for that.
const char* KGame::builtinString(const char* id) {
    if (id) {
        for (const BuiltinText& entry : kBuiltinTexts)
            if (std::strcmp(entry.id, id) == 0) return entry.text;
    }
    KMiscTools::log("Game: unknown built-in string ID '%s'", id ? id : "");
    return nullptr;
}

// Does not return: the process ends here once the dialog is closed. The text goes into the shared
// message buffer before dialogBox is called.
void KGame::fatalFileError(const char* path) {
    char* message = KMiscTools::getMessageBuffer();
    std::snprintf(message, kMessageBufferSize, "Error opening file: %s", path ? path : "");
    KMiscTools::log("Game: error opening file: %s", path ? path : "");
    KMiscTools::dialogBox(gameName(), builtinString("BUILTIN_REPORT_QUIT"), nullptr);
    std::exit(0);
}

// Searches from the front, so with duplicate ids the first entry in the file wins. The pointer
// belongs to the table and holds until it is freed or reloaded. For a UTF-16 table it points to
// two-byte units, not to ordinary characters.
const char* KGame::getString(const char* id) {
    if (id) {
        for (std::size_t i = 0; i < stringIds_.size(); ++i)
            if (stringIds_[i] == id) return stringTexts_[i].c_str();
    }
    KMiscTools::log("Game: unknown string ID '%s'", id ? id : "");
    return nullptr;
}

// Reads one entry per line: an id, blanks, then the text, bare or in quotes. The line TITLE "Say
// ""go""" gives the id TITLE and the text Say "go". The old table is dropped only after the new
// file has been loaded. Without a byte-order mark the bytes are kept as ANSI.
bool KGame::loadStringsTable(const char* path) {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!KResource::loadResource(path, data, size)) {
        fatalFileError(path);
        return false;
    }
    freeStringsTable();
    std::size_t start = 0;
    bool wide = false;
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        stringsEncoding_ = kStringsUtf8;
        start = 3;
    } else if (size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) {
        // Bytes FE FF 00 41 become FF FE 41 00, so peek reads 0x0041. The mark is swapped too, but
        // start already lies behind it.
        if (data[0] == 0xFE) {
            // Big-endian: swapped in place, then read as little-endian.
            for (std::size_t i = 0; i + 1 < size; i += 2) std::swap(data[i], data[i + 1]);
        }
        stringsEncoding_ = kStringsUtf16;
        start = 2;
        wide = true;
    }

    TableReader in{data, size, wide, start};
    auto isLineEnd = [](std::uint32_t c) { return c == '\r' || c == '\n'; };
    auto isBlank = [](std::uint32_t c) { return c == ' ' || c == '\t'; };
    while (!in.atEnd()) {
        while (!in.atEnd() && isLineEnd(in.peek())) in.next();
        if (in.atEnd()) break;
        std::string id;
        while (!in.atEnd() && !isLineEnd(in.peek()) && !isBlank(in.peek())) {
            std::uint32_t c = in.peek();
            // Ids are kept in single bytes; a character from 256 up becomes '?', so ids that
            // differ only in such characters end up equal.
            id += c < 256 ? static_cast<char>(c) : '?';
            in.next();
        }
        while (!in.atEnd() && isBlank(in.peek())) in.next();
        std::string text;
        if (!in.atEnd() && in.peek() == '"') {
            in.next();
            while (!in.atEnd()) {
                std::uint32_t c = in.peek();
                in.next();
                if (c == '"') {
                    // Two quotes in a row stand for one quote in the text; a single one ends it.
                    if (!in.atEnd() && in.peek() == '"') {
                        appendCharacter(text, '"', wide);
                        in.next();
                        continue;
                    }
                    break;
                }
                // Quoted text may run over several lines. Dropping the carriage return leaves a CR
                // LF pair as a plain line feed.
                if (c != '\r') appendCharacter(text, c, wide);
            }
            while (!in.atEnd() && !isLineEnd(in.peek())) in.next();   // anything after the closing quote
        } else {
            // Bare text runs to the end of the line, trailing blanks included, and is empty when
            // the line holds only an id.
            while (!in.atEnd() && !isLineEnd(in.peek())) {
                appendCharacter(text, in.peek(), wide);
                in.next();
            }
        }
        if (wide) text += '\0';   // with the string's own terminator, a zero unit of two bytes
        // The two lists are matched by position, so they must grow together.
        stringIds_.push_back(id);
        stringTexts_.push_back(text);
    }
    delete[] data;

    const char* encodingName = stringsEncoding_ == kStringsUtf8 ? "utf8" : stringsEncoding_ == kStringsUtf16 ? "utf16" : "ansi";
    KMiscTools::log("Game: strings table read, %d entries, %s encoding", static_cast<int>(stringIds_.size()), encodingName);
    std::vector<const char*> texts;
    texts.reserve(stringTexts_.size());
    // The pointers are gathered only now that the list is complete, since a push_back can move the
    // strings and leave earlier pointers dangling.
    for (const std::string& t : stringTexts_) texts.push_back(t.c_str());
    KTrueText::setCharacterSet(static_cast<long>(texts.size()), texts.data(), stringsEncoding_);
    return true;
}

namespace {
// Passing modules on compiles only while kCrashModuleNameSize and kCrashModuleNameLength are
// equal, as the array length is part of the pointer's type.
void crashCallback(bool assertion, std::uint32_t code, const char* name, bool hasParameter, std::uintptr_t parameter,
                   const char* file, long line, long frameCount, const void* const* addresses,
                   const char (*modules)[kCrashModuleNameSize]) {
    if (g_kGame) g_kGame->handleCrash(assertion, code, name, hasParameter, parameter, file, line, frameCount, addresses, modules);
}
}  // namespace

// The address is copied, cut to the buffer if need be, so the caller's string need not outlive the
// call. Switching off empties it as well as removing the callback.
void KGame::enableCrashReport(bool on, const char* address) {
    if (on) {
        std::snprintf(crashAddress_, sizeof crashAddress_, "%s", address ? address : "");
        KSysDebug::setCrashCallback(&crashCallback);
    } else {
        crashAddress_[0] = '\0';
        KSysDebug::setCrashCallback(nullptr);
    }
}

// Builds the report in the shared message buffer, logs it, asks the user and ends the process, so
// it does not return to the code that failed.
void KGame::handleCrash(bool assertion, std::uint32_t code, const char* codeName, bool hasParameter, std::uintptr_t parameter,
                        const char* file, long line, long frameCount, const void* const* addresses,
                        const char (*modules)[kCrashModuleNameLength]) {
    if (window_) {
        // Detached first, so messages handled while the dialog is open do not call back into a
        // game whose state may be broken.
        window_->setMessageHook(nullptr);
        window_->setEventHandler(nullptr);
    }
    char* report = KMiscTools::getMessageBuffer();
    // appendFormat finds its place with strlen, so the buffer must start as an empty string.
    report[0] = '\0';
    if (assertion) {
        appendFormat(report, kMessageBufferSize, "Assertion failed at %s:%d\n", file ? file : "", static_cast<int>(line));
    } else {
        appendFormat(report, kMessageBufferSize, "Exception 0x%08x (%s)\n", code, codeName ? codeName : "UNKNOWN");
        if (hasParameter)
            appendFormat(report, kMessageBufferSize, "Exception data: 0x%08x\n", static_cast<unsigned>(parameter));
    }
    appendFormat(report, kMessageBufferSize, "OS: %s\nRenderer: %s\n\nStack trace:\n", KMiscTools::getWindowsVersionText(),
                 rendererName(getFactoryRendererType()));
    // Stops at the shorter of the frames given and kMaxCrashFrames, and prints none when there is
    // no address list. A missing or empty module name is shown as question marks.
    for (long i = 0; i < frameCount && i < kMaxCrashFrames && addresses; ++i)
        appendFormat(report, kMessageBufferSize, "%ld: 0x%08lx (%s)\n", i,
                     static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(addresses[i])),
                     modules && modules[i][0] ? modules[i] : "????");
    // Logged before the dialog, so the report is kept whichever button is chosen.
    KMiscTools::log("Game: crash\n\n%s", report);
    int choice = KMiscTools::dialogBox(builtinString("BUILTIN_REPORT_CAPTION"), builtinString("BUILTIN_REPORT_SEND"),
                                       builtinString("BUILTIN_REPORT_QUIT"));
    // Choice 0 is the send button, the first of the two passed. With no address set, nothing is
    // sent.
    if (choice == 0 && crashAddress_[0]) {
        char subject[kMessageBufferSize];
        std::snprintf(subject, sizeof subject, "%s crash report", gameName());
        std::string body;
        for (const char* p = report; *p; ++p) {
            auto c = static_cast<unsigned char>(*p);
            // Control characters cannot stand in a mailto link as they are, so a line feed becomes
            // %0A. Three characters and the terminator fill escaped exactly.
            if (c < 32) {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", c);
                body += escaped;
            } else {
                body += static_cast<char>(c);
            }
        }
        std::string mail = std::string("mailto:") + crashAddress_ + "?subject=" + subject + "&body=" + body;
        // The body comes last in the link, so an overlong report loses the end of its stack trace
        // and keeps the address and subject.
        mail.resize(std::min<std::size_t>(mail.size(), kMessageBufferSize - 1));
        ShellExecuteA(nullptr, "open", mail.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    std::exit(0);
}
