// The display-mode list, the override files, the adapter probe, the game size rule and the
// window creation with its renderer fallback.
#include "app/gui/display_setup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/app_settings.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "platform/win32/files.h"
#include "platform/win32/window.h"

// Works out the display mode the program starts with, reads overrides from small text files and
// creates the game window. DisplayModeList runs its modes through collecting, filtering with
// sorting, and choosing, in that order, because the choice relies on widths that rise through the
// list. A chosen number of 0 means that no game size fits inside the desktop, and chosenMode turns
// it into full screen. The free functions work beside the list: some turn file text or adapter
// names into a decision, others write to g_appSettings. createGameWindowFor asks g_windowFactory
// for a window per renderer and returns the first that opens.
DisplayModeList g_displayModes;
WindowFactory g_windowFactory = createKWindow;

namespace {

constexpr std::int32_t kMinModeWidth = 1024;
constexpr std::int32_t kFrameRateCap = 60;
constexpr int kSampleCounts[4] = {0, 2, 4, 8};
// No depth is given here, so the entries take the struct's default of 32 bits. That lets the sizes
// added by init pass the depth test in enumerateFrom.
constexpr DisplayModeSize kGameSizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}};

// Compares width and height but not depth, so a mode from the system matches whatever depth it
// reports.
bool isGameSize(const DisplayModeSize& m) {
    for (const auto& g : kGameSizes)
        if (g.width == m.width && g.height == m.height) return true;
    return false;
}

// Reads at most the given number of bytes from the start of the file. The exists flag tells a
// missing file from an empty one, since both give an empty string.
std::string readHead(const char* path, std::size_t bytes, bool& exists) {
    std::FILE* file = platform::openFile(path, "rb");
    exists = file != nullptr;
    if (!file) return {};
    std::string text(bytes, '\0');
    // A file shorter than the limit leaves part of the buffer unread, so the text is cut to the
    // count that fread returns.
    text.resize(std::fread(text.data(), 1, bytes, file));
    std::fclose(file);
    // Only the bytes up to a zero count as text.
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace

namespace {

// The system's modes for the primary display, in the order it reports them.
std::vector<DisplayModeSize> systemModes() {
    std::vector<DisplayModeSize> modes;
    DEVMODEW mode{};
    // The index rises from 0 until the call returns zero, which ends the list.
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &mode); ++i)
        modes.push_back({static_cast<std::int32_t>(mode.dmPelsWidth), static_cast<std::int32_t>(mode.dmPelsHeight),
                         static_cast<std::int32_t>(mode.dmBitsPerPel)});
    return modes;
}

bool sameSize(const DisplayModeSize& a, const DisplayModeSize& b) { return a.width == b.width && a.height == b.height; }

}  // namespace

int DisplayModeList::init() {
    std::vector<DisplayModeSize> modes = systemModes();
    // These are the primary screen's size in pixels, and the same values go on to initFrom as the
    // limits for choose.
    const std::int32_t dw = GetSystemMetrics(SM_CXSCREEN), dh = GetSystemMetrics(SM_CYSCREEN);
    // A window of any of the game sizes that fits the desktop can be opened, also where the system
    // lists the desktop's own mode only (virtual displays and many Linux drivers).
    for (const auto& g : kGameSizes)
        if (g.width < dw && g.height < dh) modes.push_back(g);
    // The added sizes may repeat modes the system already listed. The system's entries come first
    // and enumerateFrom drops the later duplicates.
    return initFrom(modes, dw, dh);
}

int DisplayModeList::initFrom(const std::vector<DisplayModeSize>& modes, std::int32_t desktopWidth,
                              std::int32_t desktopHeight) {
    // The order matters: filter sorts by width and clears chosen_, and choose needs the sorted
    // list and would lose its result if filter ran after it.
    enumerateFrom(modes);
    desktopWidth_ = desktopWidth;
    desktopHeight_ = desktopHeight;
    filter(0, 0);
    choose();
    return count();
}

void DisplayModeList::enumerate() { enumerateFrom(systemModes()); }

void DisplayModeList::enumerateFrom(const std::vector<DisplayModeSize>& modes) {
    modes_.clear();
    for (const auto& m : modes) {
        // The test looks at kept modes, which are 32-bit. A 16-bit 1280 x 720 therefore does not
        // block a 32-bit 1280 x 720 that comes later.
        if (std::any_of(modes_.begin(), modes_.end(), [&](const DisplayModeSize& o) { return sameSize(o, m); })) continue;
        if (m.bitsPerPixel == kColourDepth) modes_.push_back(m);
    }
}

int DisplayModeList::filter(std::int32_t maxWidth, std::int32_t maxHeight) {
    // Removing and sorting change what each number refers to, so an earlier choice would point at
    // another mode.
    chosen_ = 0;
    modes_.erase(std::remove_if(modes_.begin(), modes_.end(),
                                [&](const DisplayModeSize& m) {
                                    return m.width < kMinModeWidth || (maxWidth != 0 && m.width > maxWidth) ||
                                           (maxHeight != 0 && m.height > maxHeight);
                                }),
                 modes_.end());
    // Only a strictly narrower next mode moves up: modes of one width stay in the system's order.
    for (std::size_t pass = 0; pass + 1 < modes_.size(); ++pass)
        for (std::size_t i = 0; i + 1 < modes_.size() - pass; ++i)
            if (modes_[i + 1].width < modes_[i].width) std::swap(modes_[i], modes_[i + 1]);
    return count();
}

// The widest game size strictly inside the desktop, so that a window of it fits with its frame.
void DisplayModeList::choose() {
    chosen_ = 0;
    // Walks from the widest mode down, so the first match is the widest. With a 1920 x 1080
    // desktop, 1920 x 1080 is not strictly inside and 1280 x 720 is taken if listed.
    for (int i = count(); i >= 1; --i) {
        const auto& m = modes_[static_cast<std::size_t>(i - 1)];
        if (m.width < desktopWidth_ && m.height < desktopHeight_ && isGameSize(m)) {
            chosen_ = i;
            return;
        }
    }
}

int DisplayModeList::chosenMode(std::uint8_t& fullScreen) const {
    // Without a game size that fits inside the desktop the widest mode runs full screen: a window
    // as large as the desktop is not allowed.
    fullScreen = chosen_ == 0 ? 1 : 0;
    // Numbers start at 1, so 0 can stand for no choice. As the list is sorted by width, count() is
    // the number of the widest mode.
    return chosen_ != 0 ? chosen_ : count();
}

// Turns a 1-based number into an index after checking the range. On failure the outputs keep their
// old values.
bool DisplayModeList::modeSize(int number, std::int32_t& width, std::int32_t& height) const {
    if (number < 1 || number > count()) return false;
    width = modes_[static_cast<std::size_t>(number - 1)].width;
    height = modes_[static_cast<std::size_t>(number - 1)].height;
    return true;
}

bool DisplayModeList::modeSizeAndDepth(int number, std::int32_t& width, std::int32_t& height, std::int32_t& depth) const {
    if (!modeSize(number, width, height)) return false;
    // The list admits modes of this depth only, so the constant is the depth of any valid number.
    depth = kColourDepth;
    return true;
}

const char* DisplayModeList::modeText(int number) {
    std::int32_t w = 0, h = 0;
    // The text is stored in the object so that the returned pointer outlives the call. A number
    // out of range gives an empty string, not null.
    text_ = modeSize(number, w, h) ? std::to_string(w) + " x " + std::to_string(h) : std::string();
    return text_.c_str();
}

bool DisplayModeList::isRecommended(int number) const {
    return number >= 1 && number <= count() && isGameSize(modes_[static_cast<std::size_t>(number - 1)]);
}

GameSize recommendedScreenSize(std::int32_t windowWidth, std::int32_t windowHeight) {
    // The largest size is tested first because a 1920 wide window would also pass the 1280 test. A
    // 1600 x 900 window fails here and gets 1280 x 720 with class 1.
    if (windowWidth >= 1920 || windowHeight >= 1080) return {1920, 1080, 2};
    if (windowWidth >= 1280) return {1280, 720, 1};
    return {1024, 768, 0};
}

void applyVideoPreset(int preset, bool useMultisampleCount) {
    AppSettings& s = g_appSettings;
    const std::uint8_t n = useMultisampleCount && s.fullScreen ? static_cast<std::uint8_t>(std::size(kSampleCounts)) : 3;
    const std::uint8_t antiAliasingHigh = std::min<std::uint8_t>(3, n);
    // The bytes at bd.i offsets 11 to 17, 23, 26, 29 and 51.
    struct Preset {
        // The rows below fill these fields by position, so a change of order here must be made in
        // every row too.
        std::uint8_t antiAliasing, drawDistance, graphicsOption, depthOfField, realisticShadows, bigScreen, crowds,
            highTextureDetail, allTrees3d, realisticWeather, shadowDetail;
    };
    Preset p{};
    switch (preset) {
    case kVideoPresetLow: p = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}; break;
    case kVideoPresetMedium: p = {2, 3, 0, 0, 1, 0, 1, 1, 1, 0, 1}; break;
    case kVideoPresetHigh: p = {antiAliasingHigh, 3, 1, 1, 1, 1, 1, 1, 1, 0, 2}; break;
    case kVideoPresetHighest: p = {antiAliasingHigh, 3, 1, 1, 1, 1, 2, 1, 1, 1, 3}; break;
    // Returning before the assignments keeps an unknown number from writing the zeroed preset over
    // the settings.
    default: return;
    }
    s.antiAliasing = p.antiAliasing;
    s.drawDistance = p.drawDistance;
    s.graphicsOption = p.graphicsOption;
    s.depthOfField = p.depthOfField;
    s.realisticShadows = p.realisticShadows;
    s.bigScreen = p.bigScreen;
    s.crowds = p.crowds;
    s.highTextureDetail = p.highTextureDetail;
    s.allTrees3d = p.allTrees3d;
    s.realisticWeather = p.realisticWeather;
    s.shadowDetail = p.shadowDetail;
}

std::int32_t g_pendingScreenMode = 0;
std::uint8_t g_pendingFullScreen = 0;

void storePendingScreenMode() {
    // Without a chosen mode the full-screen flag is not stored either, so the two settings change
    // together or not at all.
    if (g_pendingScreenMode == 0) return;
    g_appSettings.displayMode = static_cast<std::uint32_t>(g_pendingScreenMode);
    g_appSettings.fullScreen = g_pendingFullScreen;
}

// Takes the first name that qualifies and ignores those after it. "GTX 970" gives 9, "GTX 1080"
// gives 10 and "GTX 970M" gives 4.
std::int32_t probeGraphicsAdapter(const std::vector<std::string>& adapterNames) {
    for (const std::string& name : adapterNames) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == "NVIDIA") continue;
        // GTX has to be looked for before GT, which it contains. Otherwise the position would stop
        // at the X and not at the number.
        std::size_t at = name.find("GTX");
        if (at != std::string::npos) at += 3;
        else if ((at = name.find("GT")) != std::string::npos) at += 2;
        else continue;
        while (at < name.size() && name[at] == ' ') ++at;
        // A name that ends after the prefix gives a negative value, which fails both tests below
        // and moves on to the next name.
        const int d = at < name.size() ? static_cast<unsigned char>(name[at]) - '0' : -'0';
        std::int32_t series = 0;
        if (d == 1) {
            // A leading 1 counts as series 10 only when exactly four characters remain, as in
            // "1080". A name such as "GT 120" leaves three and is passed over.
            if (name.size() - at != 4) continue;
            series = 10;
        } else if (d >= 4) {
            series = d;
        } else {
            continue;
        }
        // The search for an M starts at the number, so letters earlier in the name, such as those
        // of a maker, cannot trigger it.
        const std::string rest = name.substr(at);
        return rest.find_first_of("Mm") != std::string::npos ? 4 : series;
    }
    return 0;
}

std::vector<std::string> knownAdapterCaptions() {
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
    // Both keys are 11 characters long, so the value is the character at the found position plus
    // 11. The size test makes sure that there is one.
    if (mode != std::string::npos && mode + 11 < text.size()) {
        const int number = text[mode + 11] - '0';
        const std::size_t full = text.find("fullScreen=");
        // The flag changes only when both keys are present with a value. In all other cases the
        // caller's fullScreen stays as it was, although the result is still true for an existing
        // file.
        if (number > 0 && full != std::string::npos && full + 11 < text.size())
            fullScreen = (text[full + 11] == 'y' || text[full + 11] == 'Y') ? 1 : 0;
    }
    return true;
}

// Any type other than OpenGL takes the Direct3D path, where the flag alone decides whether 11 is
// tried before 9.
std::vector<int> rendererCandidates(int rendererType, bool noDirect3D11) {
    if (rendererType == kRendererOpenGL) return {kRendererOpenGL};
    if (noDirect3D11) return {kRendererDirect3D9};
    return {kRendererDirect3D11, kRendererDirect3D9};
}

// The returned window belongs to the caller. madeBy stays 0 when nothing opened, so it can be read
// together with a null result.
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
            // Settings 1 to 4 map to 0, 2, 4 and 8 samples, so 3 asks for 4. A value outside that
            // range leaves the window's own sample count.
            if (r.antiAliasing >= 1 && r.antiAliasing <= 4) window->antiAliasSamples = kSampleCounts[r.antiAliasing - 1];
            if (window->createGameWindow(r.width, r.height, r.depth, !r.fullScreen, r.title)) {
                madeBy = candidate;
                break;
            }
            // A window that failed to open is deleted before the next candidate, and the pointer
            // is cleared so that running out of candidates returns null.
            delete window;
            window = nullptr;
        }
    }
    // In the loop a Direct3D 11 window got its cap before it was created, while the other
    // renderers get theirs here, once the window exists.
    if (window && madeBy != kRendererDirect3D11) window->setMaxFrameRate(kFrameRateCap);
    return window;
}
