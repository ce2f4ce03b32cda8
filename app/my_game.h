// MyGame: the program's application object. It answers the framework's questions, builds the
// application when asked for a window, runs the main loop and tears everything down.
#pragma once

#include <cstdint>

#include "framework/core/KGame.h"

struct KEvent;

class MyGame : public KGame {
public:
    MyGame() = default;
    ~MyGame() override = default;

    const char* gameName() override { return "Corvanel"; }
    const char* stateFolderName() override { return ""; }
    const char* developerName() override { return ""; }
    const char* versionText() override { return "1.0"; }
    KWindow* createWindow() override;
    void runMainLoop() override;
    void deleteWindow(KWindow* window) override;

    bool startUp();
    // One frame of game logic; true when the program must quit.
    bool frame();
    void shutDown();

    std::int32_t framesPerSecond() const { return framesPerSecond_; }

private:
    bool firstFrameDone_ = false;
    std::int32_t framesPerSecond_ = 0;
};

extern MyGame* g_myGame;

// The window's event handler: keys released, activation and deactivation.
bool onWindowEvent(KEvent* event);
// Shows the frame at once, at most once per frame (long operations that show progress).
void flipNow();
// Lets the next flipNow show again (long operations flip once per step).
void clearFrameShown();
// Runs the whole program; the entry point's body.
int runGame();
