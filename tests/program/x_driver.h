// The shipped program as a player meets it: started as a child process on the test's own X
// server, driven by synthetic mouse and key events (the XTest extension) and read back from the
// screen, with nothing of the program linked into the test.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace programtest {

// An RGB picture of a window, rows from the top.
struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
    bool savePng(const std::string& path) const;
};

// The program running under its own per-user folder, until stop() or the end of the object.
class ProgramUnderTest {
public:
    ProgramUnderTest() = default;
    // On the X server named (":N") rather than the one DISPLAY names.
    explicit ProgramUnderTest(std::string displayName) : displayName_(std::move(displayName)) {}
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // Starts program (from its own folder) with HOME at home; false when it could not start.
    bool start(const std::string& program, const std::string& home);
    // Waits up to seconds for the program's window titled title to be on show.
    bool waitForWindow(const std::string& title, double seconds);
    bool running();
    // Asks the program to close its window and waits for it; it is killed when it does not end.
    void stop();

    // A left click at (x, y) of the window, held as a player holds it.
    void click(int x, int y);
    void key(const char* keySymbol);
    // A key held down for seconds, as a player holds it.
    void holdKey(const char* keySymbol, double seconds);
    bool grab(ScreenPicture& out);

private:
    std::string displayName_;
    pid_t pid_ = -1;
    void* display_ = nullptr;
    unsigned long window_ = 0;
    int windowX_ = 0, windowY_ = 0, width_ = 0, height_ = 0;
};

void pause(double seconds);

}  // namespace programtest
