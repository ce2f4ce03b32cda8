// Switches, log, clock, random numbers, keys, folders and the fatal error box.
#include "engine3d/core/engine_commands.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine3d/core/effect_table.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/win32/files.h"
#include "platform/win32/keys.h"
#include "platform/win32/message_box.h"

engineCoreState k3dCore;
// The clock behind the time, the frame rate and the random seed; it is a pointer, so another
// millisecond source can be put in its place.
uint32_t (*k3dMilliseconds)() = KMiscTools::getMilliseconds;

namespace {

// Virtual-key codes of the 99 key slots; shift and control take two slots each.
constexpr int kKeySlotKeys[kKeySlotCount] = {
    0x25, 0x26, 0x28, 0x27, 0x20, 0x10, 0x10, 0x0D, 0x11, 0x11,                          // 0-9
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B,              // 10-21 F1-F12
    0x08, 0x09, 0x1B,                                                                    // 22-24
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,        // 25-37 A-M
    0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A,        // 38-50 N-Z
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,                          // 51-60
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,                          // 61-70 pad
    0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0x0C, 0x12, 0x5B, 0x5C, 0x90, 0x91,                    // 71-81
    0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE,                    // 82-92
    0x23, 0x24, 0x2E, 0x2D, 0x2C, 0x21,                                                  // 93-98
};

// The top bit tells whether the key is down at this moment; the other bits are ignored.
bool keyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

void copyText(char* buffer, size_t size, const char* text) {
    // Text that is too long is cut to fit with its terminator, and null becomes empty text. Going
    // through "%s" keeps percent signs in the text from being read as formats.
    std::snprintf(buffer, size, "%s", text ? text : "");
}

void logText(const char* text) { logWrite(text, false); }

[[noreturn]] void showBoxAndExit(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK | MB_TOPMOST);
    std::exit(0);
}

void showPreparedError() { fatalErrorBox(); }

void fatalErrorHook(const char* text) { k3dFatalErrorShow(text); }

}  // namespace

// Closes the log first, since the assignment would lose its handle. The closed mark is cleared
// too, so the next log opened starts empty instead of being continued.
void engineCommandsReset() {
    if (k3dCore.logFile) std::fclose(k3dCore.logFile);
    k3dCore = engineCoreState();
}

// Connects the window classes to this file's log and error functions. The Direct3D 9 hook shows
// the text stored by fatalErrorPrepare, while the Direct3D 11 hook brings its own text.
void engineCommandsInstall() {
    engineLogWrite = logText;
    KD3D9EngineHooks hooks9;
    hooks9.fatalErrorPending = fatalErrorPending;
    hooks9.showFatalError = showPreparedError;
    KWindowD3D9::setEngineHooks(hooks9);
    KD3D11EngineHooks hooks11;
    hooks11.logWrite = logText;
    hooks11.fatalErrorPending = fatalErrorPending;
    hooks11.fatalError = fatalErrorHook;
    KWindowD3D11::setEngineHooks(hooks11);
}

// ---------------------------------------------------------------- switches

void k3dSetRenderPaths(bool p0, bool p1, bool p2, bool p3, bool p4, bool p5, bool p6, bool p7, bool p8, bool p9,
                       bool p10, bool p11) {
    const bool paths[kRenderPathCount] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11};
    std::memcpy(k3dCore.renderPaths, paths, sizeof paths);
}

void k3dSetNight(bool on) { k3dCore.night = on; }
bool k3dNight() { return k3dCore.night; }
void k3dSetCloudCover(float cover) { k3dCore.cloudCover = std::clamp(cover, 0.0f, 1.0f); }
float k3dCloudCover() { return k3dCore.cloudCover; }
float k3dSunShadowShare() { return 1.0f - 0.8f * k3dCore.cloudCover; }
void k3dSetLightMaps(bool on) { k3dCore.lightMaps = on; }

void k3dSetAnimatedCrowd(bool on, float distance) {
    k3dCore.animatedCrowd = on;
    k3dCore.animatedCrowdDistance = distance;
}

bool k3dAnimatedCrowd() { return k3dCore.animatedCrowd; }
float k3dAnimatedCrowdDistance() { return k3dCore.animatedCrowdDistance; }
void k3dSetShadowLightDirection(float x, float y, float z) { k3dCore.shadowLightDirection = Vec3(x, y, z); }

void k3dSetSceneEffects(int mainEffect, int shadowEffect) {
    k3dCore.sceneEffect = mainEffect;
    k3dCore.shadowEffect = shadowEffect;
}

void k3dReadDeviceCaps() {
    if (renderMode != kRendererDirect3D9) {
        // Other renderers are taken to have shaders without asking a device, and the texture
        // limits keep their values.
        k3dCore.shadersSupported = true;
        return;
    }
    D3DCAPS9 caps{};
    // With no device or a failed query the earlier values stay as they are.
    if (!g_d3d9Device || FAILED(g_d3d9Device->GetDeviceCaps(&caps))) return;
    // Both shader types need version 3.0. The major version sits in the second lowest byte, so
    // pixel shader 2.0 reports 0xFFFF0200 and falls below the limit.
    k3dCore.shadersSupported = caps.PixelShaderVersion >= 0xFFFF0300u && caps.VertexShaderVersion >= 0xFFFE0300u;
    k3dCore.maxTextureWidth = static_cast<int32_t>(caps.MaxTextureWidth);
    k3dCore.maxTextureHeight = static_cast<int32_t>(caps.MaxTextureHeight);
}

void k3dSetShaderOptions(bool water, bool realTimeShadows, bool horseNormalMapping, bool terrainNormalMapping,
                         bool depthOfField) {
    logWrite("\n\n", false);
    // Relies on k3dReadDeviceCaps having run before. Without shader support the requested options
    // are not stored, and the earlier ones stay.
    if (k3dCore.shadersSupported) {
        k3dCore.waterOn = water;
        k3dCore.realTimeShadowsOn = realTimeShadows;
        k3dCore.horseNormalMappingOn = horseNormalMapping;
        k3dCore.terrainNormalMappingOn = terrainNormalMapping;
        k3dCore.depthOfFieldOn = depthOfField;
        logWrite("Shaders supported\n", false);
        const struct {
            bool on;
            const char* line;
        } options[] = {{water, "\tWater on\n"},
                       {realTimeShadows, "\tReal time shadows on\n"},
                       {horseNormalMapping, "\tHorse and jockey normal mapping on\n"},
                       {terrainNormalMapping, "\tTerrain normal mapping on\n"},
                       {depthOfField, "\tDepth of field on\n"}};
        for (const auto& option : options)
            if (option.on) logWrite(option.line, false);
        logWrite("\n\n", false);
    } else {
        logWrite("Shaders not supported\n", false);
    }
    logWrite("\n\n", false);
}

void antiAliasModesReset() {
    k3dCore.antiAliasSamples9 = {0, 2, 4, 8};
    k3dCore.antiAliasSamples11 = {0, 2, 4, 8};
}

// ---------------------------------------------------------------- log

FILE* logOpen(const char* fileName) {
    char folder[MAX_PATH] = {};
    std::string base;
    // The log goes below the user's documents folder; if Windows can't name it, the program's own
    // file path is the base.
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, folder) >= 0 && folder[0])
        base = folder;
    else
        base = KMiscTools::makeFilePath("");
    const std::string path = base + "\\Trevassa6\\" + (fileName ? fileName : "");
    // Only one log is open at a time, so opening another closes the current one.
    if (k3dCore.logFile) std::fclose(k3dCore.logFile);
    // After a deliberate close the same log is continued, not emptied.
    k3dCore.logFile = platform::openFile(path.c_str(), k3dCore.logClosed ? "at" : "wt");
    return k3dCore.logFile;
}

void logWrite(const char* message, bool newline) {
    // The first write opens the log by itself. If that fails the message is dropped, and the next
    // write tries again.
    if (!k3dCore.logFile && !logOpen("log.txt")) return;
    // Written whole: a long line is neither cut nor split.
    std::fprintf(k3dCore.logFile, newline ? "%s\n" : "%s", message ? message : "");
    // Flushed after every message, so what was logged is still in the file if the program crashes.
    std::fflush(k3dCore.logFile);
}

void logClose() {
    if (!k3dCore.logFile) return;
    std::fclose(k3dCore.logFile);
    k3dCore.logFile = nullptr;
    // Tells the next logOpen to append, so a write after closing reopens the file without losing
    // its earlier lines.
    k3dCore.logClosed = true;
}

// ---------------------------------------------------------------- clock and rate

void k3dUpdateTime() {
    k3dCore.lastTime = static_cast<double>(k3dMilliseconds());
    // A start time of 0 means not started, so the first update sets it and gives 0 elapsed. With a
    // first update at 5000 ms and another at 6500 ms, elapsed is 1500 and k3dTimeSeconds gives
    // 1.5.
    if (k3dCore.startTime == 0.0) k3dCore.startTime = k3dCore.lastTime;
    k3dCore.elapsed = k3dCore.lastTime - k3dCore.startTime;
}

// Uses the time of the last update, not the clock, and leaves elapsed alone; k3dTimeSeconds starts
// again only after the next k3dUpdateTime.
void k3dResetTime() { k3dCore.startTime = k3dCore.lastTime; }
float k3dTimeSeconds() { return static_cast<float>(k3dCore.elapsed / 1000.0); }

// Counts its own calls, so it has to be called exactly once a frame. The result holds for about a
// second, and is the initial rate until the first second has passed.
int k3dFrameRate() {
    const uint32_t now = k3dMilliseconds();
    if (!k3dCore.rateStarted) {
        k3dCore.rateStarted = true;
        k3dCore.rateSampleTime = now;
    }
    ++k3dCore.rateFrames;
    // The unsigned difference stays right when the millisecond counter wraps round to 0.
    if (now - k3dCore.rateSampleTime >= 1000u) {
        k3dCore.rateSampleTime = now;
        k3dCore.rate = k3dCore.rateFrames;
        k3dCore.rateFrames = 0;
    }
    return k3dCore.rate;
}

// ---------------------------------------------------------------- random numbers

int randomNext() {
    // The unsigned product wraps at 32 bits, which is part of the generator. From state 0 the next
    // state is 2531011, and the number returned is its upper half, 38.
    k3dCore.randomState = k3dCore.randomState * 214013u + 2531011u;
    // The upper 16 bits are used because the low bits of such a generator repeat after short
    // cycles; the result is 0..65535.
    return static_cast<int>((k3dCore.randomState >> 16) & 0xFFFFu);
}

void randomSeed() { k3dCore.randomState = k3dMilliseconds(); }

unsigned randomInt(unsigned low, unsigned high) {
    // randomNext gives no more than 65535, so a higher bound could not be reached.
    if (high > 65535u) high = 65535u;
    // Reversed bounds would make the span below wrap, so the low bound drops to 0: randomInt(10,
    // 5) draws from 0..5.
    if (low > high) low = 0;
    // Both bounds are included: for 3 and 7 the remainder is 0..4, which gives 3..7.
    return low + static_cast<unsigned>(randomNext()) % (high - low + 1);
}

// Draws from the C library's generator, so randomSeed has no influence on it. Masking to 15 bits
// keeps the result within 0..1, both ends included.
float randomUnit() { return static_cast<float>(std::rand() & 0x7FFF) / 32767.0f; }

float randomFloat(float low, float high) { return randomUnit() * (high - low) + low; }

// ---------------------------------------------------------------- keys

void keyPoll() {
    // A slot goes from 0 to 1 when its key is down and from 1 to 2 when it is up again. It stays
    // at 2 until keyReleased takes it or the key goes down once more, so a release is kept between
    // polls.
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        const int key = kKeySlotKeys[slot];
        if (keyDown(key)) k3dCore.keySlots[slot] = 1;
        if (k3dCore.keySlots[slot] == 1 && !keyDown(key)) k3dCore.keySlots[slot] = 2;
    }
}

// A key that is still held goes back to 1 at the next poll, so its release is reported after all.
void keyClearAll() { std::memset(k3dCore.keySlots, 0, sizeof k3dCore.keySlots); }

int keyState(int slot) { return slot >= 0 && slot < kKeySlotCount ? k3dCore.keySlots[slot] : 0; }

int keyReleased(int slot) {
    if (keyState(slot) != 2) return 0;
    // Taking the release empties the slot, so each one is reported to a single caller only.
    k3dCore.keySlots[slot] = 0;
    return 1;
}

int keySlotVirtualKey(int slot) { return slot >= 0 && slot < kKeySlotCount ? kKeySlotKeys[slot] : 0; }

// ---------------------------------------------------------------- folders and files

void k3dSaveCurrentDirectory() {
    // When the buffer is too small the call returns the size it needs, so a result this large
    // means no usable path, and an empty one is kept.
    if (GetCurrentDirectoryA(kDirectoryBufferSize, k3dCore.savedDirectory) >= kDirectoryBufferSize)
        k3dCore.savedDirectory[0] = '\0';
}

const char* k3dSavedDirectory() { return k3dCore.savedDirectory; }

// Remembers one folder only, so a second push before the pop overwrites the first. The folder is
// stored even if the change fails, and a pop then just sets the same folder again.
bool k3dPushDirectory(const char* folder) {
    if (GetCurrentDirectoryA(kDirectoryBufferSize, k3dCore.pushedDirectory) >= kDirectoryBufferSize)
        k3dCore.pushedDirectory[0] = '\0';
    return folder && SetCurrentDirectoryA(folder);
}

void k3dPopDirectory() {
    // The stored folder is not cleared, so another pop returns to it again.
    if (k3dCore.pushedDirectory[0]) SetCurrentDirectoryA(k3dCore.pushedDirectory);
}

bool fileExists(const char* name) {
    if (!name || !*name) return false;
    std::error_code error;
    const std::filesystem::path path(platform::nativePath(name));
    // The error code overloads report a bad path as false instead of throwing, and a folder
    // doesn't count as a file.
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

bool fileReadAll(const char* name, std::vector<char>& out) {
    FILE* file = name ? platform::openFile(name, "rb") : nullptr;
    if (!file) return false;
    // Collected in a local vector, so the caller's buffer stays untouched when the file can't be
    // opened.
    std::vector<char> data;
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) data.insert(data.end(), chunk, chunk + got);
    std::fclose(file);
    // The terminator lets the data be used as C text, and makes the size one more than the bytes
    // read: an empty file gives size 1.
    data.push_back('\0');
    out = std::move(data);
    return true;
}

// ---------------------------------------------------------------- fatal errors

std::string k3dFatalErrorText(const char* text) {
    std::string shown = text ? text : "";
    if (renderMode == kRendererDirect3D9) shown += " - DirectX 9";
    if (renderMode == kRendererDirect3D11) shown += " - DirectX 11";
    // Leaves room for a terminator within the buffer size. The cut is made at the end, so a very
    // long text loses its renderer name first.
    if (shown.size() >= kFatalErrorBufferSize) shown.resize(kFatalErrorBufferSize - 1);
    return shown;
}

void k3dFatalErrorShow(const char* text) {
    const std::string shown = k3dFatalErrorText(text);
    // Set before the box opens, because the box keeps handling window messages and code run by
    // them can then see that an error is pending.
    k3dCore.fatalErrorSet = true;
    showBoxAndExit(shown.c_str());
}

// Stores the text without showing it; the window code can ask fatalErrorPending and show it later
// through its hook. This text gets no renderer name.
void fatalErrorPrepare(const char* text) {
    copyText(k3dCore.fatalErrorText, sizeof k3dCore.fatalErrorText, text);
    k3dCore.fatalErrorSet = true;
}

bool fatalErrorPending() { return k3dCore.fatalErrorSet; }

void fatalErrorBox() { showBoxAndExit(k3dCore.fatalErrorText); }

// ---------------------------------------------------------------- others

int k3dNextId() { return k3dCore.runningId++; }

// Finds the lowest empty slot but doesn't reserve it, so the same number comes back until
// effectLoad fills it. A full table gives 101, which effectLoad refuses.
int effectFreeNumber() {
    for (int number = 1; number <= kMaxEffects; ++number)
        if (!effectTable[number - 1]) return number;
    return kMaxEffects + 1;
}

const std::vector<std::string>& gpuCaptions() {
    // The card's name is the renderer string of the current GL context; none without a context.
    k3dCore.gpuCaptionList.clear();
    // The name is copied into the list, which is rebuilt on each call, so references to its
    // entries from an earlier call no longer hold.
    if (const GLubyte* name = glGetString(GL_RENDERER))
        k3dCore.gpuCaptionList.emplace_back(reinterpret_cast<const char*>(name));
    return k3dCore.gpuCaptionList;
}
