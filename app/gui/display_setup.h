// Choosing how the program shows itself: the display-mode list, the override files beside the
// program, the adapter probe, the game size, and creating the window with renderer fallback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KWindow;

struct DisplayModeSize {
    std::int32_t width = 0, height = 0;
    std::int32_t bitsPerPixel = 32;   // as the system reports it; only 32-bit modes are listed
};

// The machine's full-screen modes the window size is chosen from: 32-bit, unique sizes, at least
// 1024 wide, sorted by width; and the desktop size. Mode numbers are 1-based.
class DisplayModeList {
public:
    static constexpr std::int32_t kColourDepth = 32;

    // Enumerates, measures the desktop, filters with no limits and chooses the start mode; the count.
    int init();
    // What init does after asking the system: the given modes and desktop.
    int initFrom(const std::vector<DisplayModeSize>& modes, std::int32_t desktopWidth, std::int32_t desktopHeight);
    // Refills the list from the system's modes (unique sizes of 32 bits, in the system's order).
    void enumerate();
    void enumerateFrom(const std::vector<DisplayModeSize>& modes);
    // Drops modes under 1024 wide or over the limits (0: no limit) and sorts them by width, modes of
    // equal width keeping their order; forgets the chosen mode. The new count.
    int filter(std::int32_t maxWidth, std::int32_t maxHeight);
    // The start mode: the chosen one with fullScreen 0, or, when none was chosen, the widest with
    // fullScreen 1 (0 with fullScreen 1 when the list is empty).
    int chosenMode(std::uint8_t& fullScreen) const;
    bool modeSize(int number, std::int32_t& width, std::int32_t& height) const;
    bool modeSizeAndDepth(int number, std::int32_t& width, std::int32_t& height, std::int32_t& depth) const;
    // "1280 x 720"; valid until the next call.
    const char* modeText(int number);
    // 1024 x 768, 1280 x 720 and 1920 x 1080: the sizes the GUI is laid out for.
    bool isRecommended(int number) const;
    int count() const { return static_cast<int>(modes_.size()); }
    std::int32_t desktopWidth() const { return desktopWidth_; }
    std::int32_t desktopHeight() const { return desktopHeight_; }

private:
    void choose();

    std::vector<DisplayModeSize> modes_;
    std::int32_t desktopWidth_ = 0, desktopHeight_ = 0;
    int chosen_ = 0;
    std::string text_;
};

extern DisplayModeList g_displayModes;

// The game area and screen class for a window size.
struct GameSize {
    std::int32_t width = 1024, height = 768;
    std::int32_t screenClass = 0;
};
GameSize recommendedScreenSize(std::int32_t windowWidth, std::int32_t windowHeight);

// The quality presets of the display-quality settings.
constexpr int kVideoPresetLow = 352;
constexpr int kVideoPresetHigh = 353;
constexpr int kVideoPresetMedium = 354;
constexpr int kVideoPresetHighest = 355;
// Sets the display-quality settings to a preset (other numbers change nothing); with
// useMultisampleCount in full screen the anti-aliasing is capped by the renderer's sample levels.
void applyVideoPreset(int preset, bool useMultisampleCount);

// A display mode chosen on the screen modes page, stored into the settings when the program quits
// (0: none chosen).
extern std::int32_t g_pendingScreenMode;
extern std::uint8_t g_pendingFullScreen;
// The quit step's part: the pending mode and its full-screen flag into the settings.
void storePendingScreenMode();

// The adapter's series number from the video adapter names (0 when none qualifies).
std::int32_t probeGraphicsAdapter(const std::vector<std::string>& adapterNames);
// The names of the machine's video adapters.
std::vector<std::string> knownAdapterCaptions();

// forcerenderer.txt: true when its first 12 bytes hold "opengl" in any case.
bool readForcedRenderer(const char* path);
// forceScreenMode.txt: true when the file exists; may set fullScreen.
bool readForcedScreenMode(const char* path, std::uint8_t& fullScreen);

// The renderers tried in order: [1] when OpenGL is forced, else [4, 3], or [3] without Direct3D 11.
std::vector<int> rendererCandidates(int rendererType, bool noDirect3D11);

// How windows are made (createKWindow unless a test puts its own here).
using WindowFactory = KWindow* (*)(int rendererType, bool wantDepthBuffer);
extern WindowFactory g_windowFactory;

struct WindowRequest {
    std::int32_t width = 0, height = 0, depth = 32;
    bool fullScreen = false;
    std::uint8_t antiAliasing = 0;
    bool forcedMode = false;
    int rendererType = 4;
    bool noDirect3D11 = true;
    const char* title = "";
};

// Creates the game window by the normal path (fallback over the candidates) or the forced path
// (one try); madeBy is the renderer that made it. Null when every try failed.
KWindow* createGameWindowFor(const WindowRequest& request, int& madeBy);
