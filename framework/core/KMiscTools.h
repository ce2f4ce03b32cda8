// KMiscTools: the framework's process-wide services (start-up, timer, folders, log, boxes,
// folder listing, shell opening) and the factories of the renderer chosen at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/core/KObjectBase.h"

class KWindow;
class KGraphic;
class KBatch;
class KPixelShader;

// Sizes of the fixed buffers the services work in.
constexpr std::size_t kPathBufferSize = 260;
constexpr std::size_t kEarlyLogSize = 8192;
constexpr std::size_t kLogMessageSize = 2048;
constexpr std::size_t kLogLineSize = 2060;
constexpr std::size_t kMessageBufferSize = 1024;

class KMiscTools : public KObjectBase {
public:
    // The one instance is static and built before the program's entry point; it starts the
    // services and cleans up at process exit.
    KMiscTools();
    ~KMiscTools() override;

    static void initialize();
    static void initTimer();
    // Milliseconds since the timer started (the low 32 bits).
    static std::uint32_t getMilliseconds();
    static int getYear();

    // The executable folder joined with the name, '/' turned into '\\'; a drive path is copied
    // whole. The result lives in the shared path buffer until the next path call.
    static const char* makeFilePath(const char* name);
    static const char* getExecutableFolder();
    // The user's documents folder and roaming application-data folder, created if missing, in the
    // shared path buffer; the executable folder with a trailing backslash when there is none.
    static const char* getDocumentsFolder();
    static const char* getAppDataFolder();
    static const char* getUserName();
    static const char* getWindowsVersionText();

    // True when the folder was made (false also when it is already there).
    static bool createFolder(const char* path);
    // True for an existing file or folder.
    static bool fileExists(const char* path);
    // callback(entry name, is-folder flag, user data) for every entry, "." and ".." included,
    // until it returns false.
    using FolderCallback = bool (*)(const char* name, bool isFolder, void* userData);
    static void enumerateFolder(const char* folder, FolderCallback callback, void* userData);
    // Opens a file or URL with the desktop's handler; the shell's result is passed back.
    static std::intptr_t openUrl(const char* url, bool maximised);

    // A warning box that is shown on top and returns when closed.
    static void messageBox(const char* caption, const char* text);
    // The framework's own dialog showing the message buffer: 0 for the first button (and for
    // closing it), 1 for the second.
    static int dialogBox(const char* caption, const char* firstButton, const char* secondButton);
    // The 1024-character text that dialogBox shows.
    static char* getMessageBuffer();

    // One timestamped framework log line ("%02d:%02d:%02d: %s\n").
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The lines logged while no log file is open (at most 8192 bytes).
    static std::string_view getEarlyLog();
    static bool openLog(const char* logName, const char* filePath, const char* productText, bool console);
    // Whether log lines are mirrored to standard error (openLog with the console flag).
    static bool isLogMirrored();
    static bool activateRunningInstance(const char* gameName);
    // The class name that the game window registers (changed by activateRunningInstance).
    static const char16_t* getWindowClassName();

    // Music through the media control interface (a service nothing calls; no device here).
    static void playMusic(const char* path, long volume);
    static void setMusicVolume(long volume);
    static void stopMusic();
    // Turns every '/' of the name into '\\' in place; returns the name's length.
    static std::size_t convertSlashes(char* name);
    // Waits the milliseconds, pumping the current window's events on each pass when asked.
    static void wait(std::uint32_t milliseconds, bool pumpEvents);

    // Releases the shared TrueType library and the resource layer.
    static void cleanup();

    // The window that a back end registers while it exists (null otherwise).
    static void setCurrentWindow(KWindow* window);
    static KWindow* getCurrentWindow();
};

// The renderer type of a window: 1 or 5 OpenGL, 3 Direct3D 9, 4 Direct3D 11.
constexpr int kRendererOpenGL = 1;
constexpr int kRendererDirect3D9 = 3;
constexpr int kRendererDirect3D11 = 4;
constexpr int kRendererOpenGLAlt = 5;

// Makes the window of a renderer type and records the type for the factories below; null for a
// type with no window here (renderMode and the recorded type then stay as they were).
KWindow* createKWindow(int rendererType, bool wantDepthBuffer);
// Objects of the back end recorded by the last createKWindow; null when it has none.
KGraphic* createKGraphic();
KBatch* createKBatch();
KPixelShader* createKPixelShader();
// The type recorded by the last successful createKWindow (-1 before).
int getFactoryRendererType();

// The render mode that the 3D engine reads (0 before any window).
extern int renderMode;
