// Choosing how the program shows itself: the display-mode list, the override files beside the
// program, the adapter probe, the game size, and creating the window with renderer fallback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class KWindow;

struct DisplayModeSize {
    std::int32_t width = 0, height = 0;
};

// The machine's 32-bit display modes (unique sizes, widths under 1024 dropped, sorted by width)
// and the desktop size.
class DisplayModeList {
public:
    // Enumerates the modes, measures the desktop and chooses the preferred mode; the count.
    int init();
    // Builds the list from given modes and desktop (what init does after enumerating).
    int initFrom(const std::vector<DisplayModeSize>& modes, std::int32_t desktopWidth, std::int32_t desktopHeight);
    // The preferred mode's number with full screen 0; 0 with full screen 1 when the list is empty.
    int preferredMode(std::uint8_t& fullScreen) const;
    bool modeSize(int number, std::int32_t& width, std::int32_t& height, std::int32_t& depth) const;
    const char* modeText(int number);
    bool isRecommended(int number) const;
    int count() const { return static_cast<int>(modes_.size()); }
    std::int32_t desktopWidth() const { return desktopWidth_; }
    std::int32_t desktopHeight() const { return desktopHeight_; }

private:
    std::vector<DisplayModeSize> modes_;
    std::int32_t desktopWidth_ = 0, desktopHeight_ = 0;
    int preferred_ = 0;
    std::string text_;
};

extern DisplayModeList g_displayModes;

// The game area and screen class for a window size.
struct GameSize {
    std::int32_t width = 1024, height = 768;
    std::int32_t screenClass = 0;
};
GameSize recommendedScreenSize(std::int32_t windowWidth, std::int32_t windowHeight);

// The adapter's series number from the video adapter names (0 when none qualifies).
std::int32_t probeGraphicsAdapter(const std::vector<std::string>& adapterNames);
// The names of the machine's video adapters.
std::vector<std::string> gpuCaptions();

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
