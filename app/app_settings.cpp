// Reading and writing bd.i field by field, its defaults and checks, and the per-user data folder.
#include "app/app_settings.h"

#include <cstdio>
#include <cstring>

#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

// Keeps the options in one global record and moves it to and from a 130-byte file, field after
// field without padding. visitFields alone sets the layout; encodeSettings and decodeSettings both
// walk it, so a change there alters both directions and shifts the offsets of what follows.
// readSettings decodes the file, checks it and falls back to applyDefaults, while setSlotDay
// writes the record out again at once. The folder has to be set before a read or write, since the
// path is built from it.
AppSettings g_appSettings;
bool g_settingsFirstRun = false;
const std::uint8_t* g_shadowDetailSetting = nullptr;

namespace {

std::string g_dataFolder;

constexpr const char* kSettingsName = "saves/bd.i";

// Walks the fields of bd.i in file order; the same walk serves writing and reading.
template <typename Visit>
void visitFields(AppSettings& s, std::uint8_t& scratch24, Visit&& visit) {
    visit(s.displayMode);
    visit(s.fullScreen);
    visit(s.colourDepth);
    visit(s.jockeyShoutouts);
    visit(s.tutorialTips);
    visit(s.antiAliasing);
    visit(s.drawDistance);
    visit(s.graphicsOption);
    visit(s.depthOfField);
    visit(s.realisticShadows);
    visit(s.bigScreen);
    visit(s.crowds);
    visit(s.reserved18);
    visit(s.raceViewValue);
    visit(s.highTextureDetail);
    // Holds the place of offset 24, which belongs to no setting; without this step everything
    // after it would move up a byte.
    visit(scratch24);
    visit(s.raceViewFlag);
    visit(s.allTrees3d);
    visit(s.raceViewGraphicsOption);
    visit(s.raceViewOption28);
    visit(s.realisticWeather);
    visit(s.viewpoint);
    for (std::int32_t& v : s.highScoreSeasons) visit(v);
    visit(s.shadowDetail);
    visit(s.noDirect3D11);
    visit(s.runCounter);
    visit(s.mainMenuCounter);
    visit(s.realisticJockeyMode);
    visit(s.titleOption);
    visit(s.raceViewOption60);
    visit(s.pictureBackgrounds);
    visit(s.spokenMessages);
    visit(s.formBookSize);
    visit(s.raceGraphicsSwitch);
    visit(s.flatulenceOff);
    for (std::int32_t& v : s.slotDays) visit(v);
}

std::string settingsPath() { return g_dataFolder + kSettingsName; }

// The defaults of a missing file; fields without a default keep their values.
void applyDefaults(AppSettings& s) {
    // displayMode and slotDays are among the fields left alone, so after a rejected file they
    // still hold what was decoded from it.
    s.fullScreen = 0;
    s.jockeyShoutouts = 0;
    s.tutorialTips = 1;
    s.antiAliasing = 2;
    s.drawDistance = 3;
    s.graphicsOption = 0;
    s.depthOfField = 0;
    s.realisticShadows = 1;
    s.bigScreen = 0;
    s.crowds = 1;
    s.raceViewValue = 0;
    s.highTextureDetail = 1;
    s.raceViewFlag = 0;
    s.allTrees3d = 1;
    s.raceViewGraphicsOption = 0;
    s.realisticWeather = 0;
    s.viewpoint = 12;
    s.highScoreSeasons.fill(0);
    s.shadowDetail = 2;
    s.noDirect3D11 = 1;
    s.runCounter = 0;
    s.realisticJockeyMode = 0;
    s.titleOption = 0;
    s.spokenMessages = 1;
    s.formBookSize = 1;
    s.raceGraphicsSwitch = 1;
}

bool isGoodFile(const AppSettings& s) {
    // An empty file at the first read leaves antiAliasing at 0 and fails here, as does a stored
    // drawDistance of 4.
    return s.antiAliasing >= 1 && s.antiAliasing <= 4 && s.drawDistance >= 1 && s.drawDistance <= 3 && s.crowds < 3;
}

}  // namespace

const std::string& dataFolder() { return g_dataFolder; }

// The folder must end in a slash, because settingsPath appends the file name directly.
void setDataFolder(const std::string& folder) {
    g_dataFolder = folder;
    GameFacade::setUserDataFolder(folder);
}

void makeDataFolders() {
    std::string folder = KMiscTools::getDocumentsFolder();
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    folder += "/corvanel/";
    setDataFolder(folder);
    KMiscTools::createFolder(folder.c_str());
    KMiscTools::createFolder((folder + "saves/").c_str());
    KMiscTools::createFolder((folder + "c/").c_str());
}

std::array<std::uint8_t, kSettingsFileSize> encodeSettings(const AppSettings& settings) {
    std::array<std::uint8_t, kSettingsFileSize> bytes{};
    AppSettings copy = settings;
    std::uint8_t zero = 0;   // offset 24 is always written as 0
    std::size_t at = 0;
    visitFields(copy, zero, [&](auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        auto value = static_cast<std::make_unsigned_t<T>>(field);
        // Low byte first, whatever the machine's own order: runCounter 1500 becomes 220, 5, 0, 0
        // (5 * 256 + 220). The unsigned type keeps the shifts of negative values well defined.
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
    });
    return bytes;
}

std::size_t decodeSettings(const std::uint8_t* bytes, std::size_t size, AppSettings& settings) {
    std::uint8_t scratch = 0;
    std::size_t at = 0;
    visitFields(settings, scratch, [&](auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        if (at + sizeof(T) > size) return;   // a short file: the field keeps what it held
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<std::make_unsigned_t<T>>(value | (static_cast<std::make_unsigned_t<T>>(bytes[at + i]) << (8 * i)));
        field = static_cast<T>(value);
        at += sizeof(T);
    });
    return at;
}

void readSettings() {
    AppSettings& s = g_appSettings;
    // The first pass may reject and delete the file; the second then finds none and takes the
    // defaults, with g_settingsFirstRun set as for a missing file. Only the first pass can retry,
    // so the loop ends even if the deletion failed.
    for (int pass = 0; pass < 2; ++pass) {
        std::FILE* file = platform::openRegularFile(settingsPath().c_str());
        if (file) {
            std::uint8_t bytes[kSettingsFileSize] = {};
            std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
            std::fclose(file);
            decodeSettings(bytes, got, s);
            s.raceViewFlag = 0;
            // Counts up from 1: 1500 becomes 1501, which is out of range at the next read and
            // starts again at 1. The new value reaches the file only through writeSettings.
            s.runCounter = (s.runCounter >= 1 && s.runCounter <= kRunCounterMax) ? s.runCounter + 1 : 1;
            s.mainMenuCounter = 0;
        } else {
            applyDefaults(s);
            g_settingsFirstRun = true;
        }
        // A wrong shadowDetail is repaired to 1 in place and is no ground for rejecting the file.
        if (s.shadowDetail < 1 || s.shadowDetail > 3) s.shadowDetail = 1;
        if (pass == 0 && file && !isGoodFile(s)) {
            std::remove(platform::nativePath(settingsPath()).c_str());
            continue;
        }
        break;
    }
}

void writeSettings() {
    std::FILE* file = platform::openFile(settingsPath().c_str(), "wb");
    if (!file) return;
    const auto bytes = encodeSettings(g_appSettings);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void clearSlotDay(int slot) { setSlotDay(slot, 0); }

std::int32_t slotDay(int slot) {
    // An invalid slot answers 0, the same as a cleared one.
    return slot >= 0 && slot < kSlotDayCount ? g_appSettings.slotDays[static_cast<std::size_t>(slot)] : 0;
}

void setSlotDay(int slot, std::int32_t day) {
    if (slot < 0 || slot >= kSlotDayCount) return;
    g_appSettings.slotDays[static_cast<std::size_t>(slot)] = day;
    writeSettings();
}
