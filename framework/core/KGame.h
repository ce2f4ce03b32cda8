// KGame: the framework's application base class. It builds the per-user state folder, asks the
// game for its window, runs the game's main loop and supplies its pieces: the fixed 10 ms logic
// steps, the frame flip and the framework's built-in texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/KObjectBase.h"

class KWindow;

constexpr double kLogicStepMilliseconds = 10.0;
constexpr double kMaxTimeDebt = 200.0;
constexpr std::size_t kStatePathSize = 260;
constexpr std::size_t kCrashAddressSize = 256;
constexpr int kMaxCrashFrames = 40;
constexpr std::size_t kCrashModuleNameLength = 260;

// Encodings of a strings table.
constexpr std::int32_t kStringsAnsi = 0;
constexpr std::int32_t kStringsUtf8 = 1;
constexpr std::int32_t kStringsUtf16 = 3;

class KGame : public KObjectBase {
public:
    KGame();
    ~KGame() override;
    KGame(const KGame&) = delete;
    KGame& operator=(const KGame&) = delete;

    virtual const char* gameName() = 0;
    virtual const char* stateFolderName() = 0;
    virtual const char* developerName() = 0;
    virtual const char* versionText() = 0;
    // Creates and returns the game's window; null means no window (the program then ends).
    virtual KWindow* createWindow() = 0;
    // The game's main loop; returns when the game ends.
    virtual void runMainLoop() = 0;
    virtual void deleteWindow(KWindow* window) = 0;
    // The framework's texts by id; null (and a log line) for an unknown id.
    virtual const char* builtinString(const char* id);
    // Drawing hook of flipFrame.
    virtual void drawFrame() {}
    // Reports a file that cannot be read and ends the process.
    virtual void fatalFileError(const char* path);

    // The whole application: state folder, window, main loop, window gone.
    void run();
    const char* getStatePath() const { return statePath_; }
    // Before the first frame: restarts the frame-time measurement and the time debt.
    void resetFrameTimer();
    // Once per frame before the game's step: pumps events and turns the frame time into steps.
    void updateFrameTimer();
    // Once per frame after the game's step: presents the frame.
    std::int32_t flipFrame();

    // Ids of the strings table; null with a log line when the id is not there.
    const char* getString(const char* id);
    bool loadStringsTable(const char* path);
    std::int32_t getStringsEncoding() const { return stringsEncoding_; }
    std::int32_t getStringCount() const { return static_cast<std::int32_t>(stringIds_.size()); }
    void enableCrashReport(bool on, const char* address);
    const char* getCrashReportAddress() const { return crashAddress_; }
    // Builds the crash report from the texts, logs and shows it, offers to mail it, ends the process.
    void handleCrash(bool assertion, std::uint32_t code, const char* codeName, bool hasParameter, std::uintptr_t parameter,
                     const char* file, long line, long frameCount, const void* const* addresses,
                     const char (*modules)[kCrashModuleNameLength]);

    KWindow* getWindow() const { return window_; }
    std::int32_t getStepCount() const { return stepCount_; }
    double getLastFrameTime() const { return lastFrameTime_; }
    double getTimeDebt() const { return timeDebt_; }

    // The fixed-step arithmetic of updateFrameTimer: the frame time t against the debt.
    static std::int32_t stepsFor(double frameTime, double& debt);

protected:
    KWindow* window_ = nullptr;

private:
    void freeStringsTable();

    char statePath_[kStatePathSize] = {};
    std::int32_t stringsEncoding_ = kStringsAnsi;
    std::vector<std::string> stringIds_;
    std::vector<std::string> stringTexts_;   // each ends in a zero character of the encoding
    double timeDebt_ = 0.0;
    double lastFrameTime_ = 0.0;
    std::int32_t stepCount_ = 0;
    char crashAddress_[kCrashAddressSize] = {};
};

// The one KGame instance (null when there is none).
extern KGame* g_kGame;
KGame* getKGame();
