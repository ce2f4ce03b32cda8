// A real OpenGL game window for tests that need a display (skipped without one), and synthetic
// SDL events for it.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/win32/events.h"
#include "platform/win32/window_internal.h"

// Test processes run side by side on one virtual display, where windows of one process would take
// the focus from another's (and an inactive game window waits in its flip until it is in front
// again). So each test process that opens windows gets a virtual display of its own when it can.
class PrivateDisplay {
public:
    static void use() {
        static PrivateDisplay display;
    }

private:
    PrivateDisplay() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return;   // too late: SDL already talks to a display
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);   // the server ends with the test, however it ends
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            waitpid(pid, nullptr, 0);   // it could not start: stay on the shared display
            return;
        }
        server_ = pid;
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~PrivateDisplay() {
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    pid_t server_ = -1;
};

#define SKIP_WITHOUT_DISPLAY()                                                     \
    do {                                                                           \
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";    \
        PrivateDisplay::use();                                                     \
    } while (0)

// Test windows share one display, where the keyboard focus follows the pointer: it is kept in a
// corner that no window covers, so that no window takes the focus from another test's window (an
// inactive game window waits in its flip until it is in front again).
inline void parkPointer() {
    if (platform::detail::ensureVideo()) SDL_WarpMouseGlobal(0, 0);
}

inline std::unique_ptr<KWindow> openTestWindow(int width = 320, int height = 240) {
    parkPointer();
    std::unique_ptr<KWindow> window(createKWindow(kRendererOpenGL, true));
    if (!window || !window->createGameWindow(width, height, -1, true, "Corvanel test window")) return nullptr;
    return window;
}

// Lets the display's own events for a new window (mapping, focus) arrive and pass; SDL holds
// focus changes back for 200 ms.
inline void settleWindow(KWindow* window) {
    for (int i = 0; i < 15; ++i) {
        SDL_Delay(20);
        window->processEvents();
    }
    // A quit message that an earlier test's window posted would end waits at once.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

inline Uint32 sdlWindowId(KWindow* window) { return window->getWindowHandle()->sdlId; }

inline void pushEvent(SDL_Event e) { SDL_PushEvent(&e); }

inline void pushButton(KWindow* w, bool down, Uint8 button, int x, int y, Uint8 clicks) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = sdlWindowId(w);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    pushEvent(e);
}

inline void pushMotion(KWindow* w, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = sdlWindowId(w);
    e.motion.x = x;
    e.motion.y = y;
    pushEvent(e);
}

inline void pushKey(KWindow* w, bool down, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = sdlWindowId(w);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    pushEvent(e);
}

inline void pushText(KWindow* w, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = sdlWindowId(w);
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    pushEvent(e);
}

inline void pushWindowEvent(KWindow* w, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = sdlWindowId(w);
    e.window.event = what;
    pushEvent(e);
}

inline void pushWheel(KWindow* w, int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = sdlWindowId(w);
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    pushEvent(e);
}
