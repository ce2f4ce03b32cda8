// The display-mode list, the override files, the adapter probe, the game size rule and the
// window creation with its renderer fallback.
#include "app/gui/display_setup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/win32/files.h"
#include "platform/win32/window.h"

DisplayModeList g_displayModes;
WindowFactory g_windowFactory = createKWindow;

namespace {

constexpr std::int32_t kMinModeWidth = 1024;
constexpr std::int32_t kFrameRateCap = 60;
constexpr int kSampleCounts[4] = {0, 2, 4, 8};
constexpr DisplayModeSize kGameSizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}};

bool isGameSize(const DisplayModeSize& m) {
    for (const auto& g : kGameSizes)
        if (g.width == m.width && g.height == m.height) return true;
    return false;
}

std::string readHead(const char* path, std::size_t bytes, bool& exists) {
    std::FILE* file = platform::openFile(path, "rb");
    exists = file != nullptr;
    if (!file) return {};
    std::string text(bytes, '\0');
    text.resize(std::fread(text.data(), 1, bytes, file));
    std::fclose(file);
    // Only the bytes up to a zero count as text.
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

int DisplayModeList::init() {
    std::vector<DisplayModeSize> modes;
    DEVMODEW mode{};
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        modes.push_back({static_cast<std::int32_t>(mode.dmPelsWidth), static_cast<std::int32_t>(mode.dmPelsHeight)});
    std::int32_t dw = GetSystemMetrics(SM_CXSCREEN), dh = GetSystemMetrics(SM_CYSCREEN);
    // A window of any of the game sizes that fits the desktop can be opened, also where the system
    // lists the desktop's own mode only (virtual displays and many Linux drivers).
    for (const auto& g : kGameSizes)
        if (g.width < dw && g.height < dh) modes.push_back(g);
    return initFrom(modes, dw, dh);
}

int DisplayModeList::initFrom(const std::vector<DisplayModeSize>& modes, std::int32_t desktopWidth,
                              std::int32_t desktopHeight) {
    modes_.clear();
    for (const auto& m : modes) {
        if (m.width < kMinModeWidth) continue;
        const bool seen = std::any_of(modes_.begin(), modes_.end(),
                                      [&](const DisplayModeSize& o) { return o.width == m.width && o.height == m.height; });
        if (!seen) modes_.push_back(m);
    }
    std::stable_sort(modes_.begin(), modes_.end(), [](const DisplayModeSize& a, const DisplayModeSize& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    desktopWidth_ = desktopWidth;
    desktopHeight_ = desktopHeight;
    preferred_ = count();
    for (int i = count(); i >= 1; --i) {
        const auto& m = modes_[static_cast<std::size_t>(i - 1)];
        if (m.width < desktopWidth && m.height < desktopHeight && isGameSize(m)) {
            preferred_ = i;
            break;
        }
    }
    return count();
}

int DisplayModeList::preferredMode(std::uint8_t& fullScreen) const {
    if (modes_.empty()) {
        fullScreen = 1;
        return 0;
    }
    fullScreen = 0;
    return preferred_;
}

bool DisplayModeList::modeSize(int number, std::int32_t& width, std::int32_t& height, std::int32_t& depth) const {
    if (number < 1 || number > count()) return false;
    width = modes_[static_cast<std::size_t>(number - 1)].width;
    height = modes_[static_cast<std::size_t>(number - 1)].height;
    depth = 32;
    return true;
}

const char* DisplayModeList::modeText(int number) {
    std::int32_t w = 0, h = 0, d = 0;
    text_ = modeSize(number, w, h, d) ? std::to_string(w) + " x " + std::to_string(h) : std::string();
    return text_.c_str();
}

bool DisplayModeList::isRecommended(int number) const {
    return number >= 1 && number <= count() && isGameSize(modes_[static_cast<std::size_t>(number - 1)]);
}

GameSize recommendedScreenSize(std::int32_t windowWidth, std::int32_t windowHeight) {
    if (windowWidth >= 1920 || windowHeight >= 1080) return {1920, 1080, 2};
    if (windowWidth >= 1280) return {1280, 720, 1};
    return {1024, 768, 0};
}

std::int32_t probeGraphicsAdapter(const std::vector<std::string>& adapterNames) {
    for (const std::string& name : adapterNames) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == "NVIDIA") continue;
        std::size_t at = name.find("GTX");
        if (at != std::string::npos) at += 3;
        else if ((at = name.find("GT")) != std::string::npos) at += 2;
        else continue;
        while (at < name.size() && name[at] == ' ') ++at;
        const int d = at < name.size() ? static_cast<unsigned char>(name[at]) - '0' : -'0';
        std::int32_t series = 0;
        if (d == 1) {
            if (name.size() - at != 4) continue;
            series = 10;
        } else if (d >= 4) {
            series = d;
        } else {
            continue;
        }
        const std::string rest = name.substr(at);
        return rest.find_first_of("Mm") != std::string::npos ? 4 : series;
    }
    return 0;
}

std::vector<std::string> gpuCaptions() {
    // The machine's adapter names are read by the 3D engine's video-card query; until it is here
    // no adapter is known, so Direct3D 11 stays off on a first start.
    return {};
}

bool readForcedRenderer(const char* path) {
    bool exists = false;
    std::string text = readHead(path, 12, exists);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find("opengl") != std::string::npos;
}

bool readForcedScreenMode(const char* path, std::uint8_t& fullScreen) {
    bool exists = false;
    const std::string text = readHead(path, 63, exists);
    if (!exists) return false;
    const std::size_t mode = text.find("force_mode=");
    if (mode != std::string::npos && mode + 11 < text.size()) {
        const int number = text[mode + 11] - '0';
        const std::size_t full = text.find("fullScreen=");
        if (number > 0 && full != std::string::npos && full + 11 < text.size())
            fullScreen = (text[full + 11] == 'y' || text[full + 11] == 'Y') ? 1 : 0;
    }
    return true;
}

std::vector<int> rendererCandidates(int rendererType, bool noDirect3D11) {
    if (rendererType == kRendererOpenGL) return {kRendererOpenGL};
    if (noDirect3D11) return {kRendererDirect3D9};
    return {kRendererDirect3D11, kRendererDirect3D9};
}

KWindow* createGameWindowFor(const WindowRequest& r, int& madeBy) {
    madeBy = 0;
    KWindow* window = nullptr;
    if (r.forcedMode) {
        window = g_windowFactory(r.rendererType, false);
        if (window) {
            window->antiAliasSamples = r.antiAliasing - 1;
            if (window->createGameWindow(r.width, r.height, static_cast<std::int32_t>(r.depth), !r.fullScreen, r.title)) {
                madeBy = r.rendererType;
            } else {
                delete window;
                window = nullptr;
            }
        }
    } else {
        for (int candidate : rendererCandidates(r.rendererType, r.noDirect3D11)) {
            window = g_windowFactory(candidate, true);
            if (!window) continue;
            if (candidate == kRendererDirect3D11) window->setMaxFrameRate(kFrameRateCap);
            if (r.antiAliasing >= 1 && r.antiAliasing <= 4) window->antiAliasSamples = kSampleCounts[r.antiAliasing - 1];
            if (window->createGameWindow(r.width, r.height, r.depth, !r.fullScreen, r.title)) {
                madeBy = candidate;
                break;
            }
            delete window;
            window = nullptr;
        }
    }
    if (window && madeBy != kRendererDirect3D11) window->setMaxFrameRate(kFrameRateCap);
    return window;
}
