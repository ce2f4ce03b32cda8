// Reading, checking and writing the general settings block genset.idx.
#include "app/general_settings.h"

#include <cstdio>
#include <string>

#include "app/app_settings.h"
#include "platform/win32/files.h"

GeneralSettings g_generalSettings;

namespace {

constexpr std::size_t kMaxSilksDesigns = 9999;

std::string gensetPath() { return dataFolder() + "saves/genset.idx"; }

// Reads the file over the block; a short file leaves the rest as it was. False when it is missing.
bool readInto(GeneralSettings& block) {
    std::FILE* file = platform::openFile(gensetPath().c_str(), "rb");
    if (!file) return false;
    std::fread(block.data(), 1, kGeneralSettingsSize, file);
    std::fclose(file);
    block.setInt(GeneralSettings::kWarmUpDays, 0);
    return true;
}

}  // namespace

bool isGeneralSettingsValid(const GeneralSettings& s) {
    const std::int32_t mode = s.gameMode(), silks = s.getInt(GeneralSettings::kSilksCount);
    const std::int32_t region = s.getInt(GeneralSettings::kHomeRegion), players = s.getInt(GeneralSettings::kPlayerCount);
    return mode >= 1 && mode <= 7 && silks >= 1 && silks <= static_cast<std::int32_t>(kMaxSilksDesigns) && region >= 1 &&
           region <= 4 && players >= 1;
}

bool readGeneralSettings() {
    GeneralSettings scratch = g_generalSettings;
    const bool opened = readInto(scratch);
    // A block whose region is not set is taken for a file of nothing.
    if (opened && scratch.getInt(GeneralSettings::kHomeRegion) > 0) readInto(g_generalSettings);
    g_generalSettings.setGameMode(kBettingLifeGameMode);
    g_generalSettings.setInt(GeneralSettings::kSilksCount, kSilksDesignCount);
    const std::int32_t option = g_generalSettings.getInt(GeneralSettings::kMenuOption);
    if (option <= 0 || option > 5) g_generalSettings.setInt(GeneralSettings::kMenuOption, 2);
    if (opened && !isGeneralSettingsValid(g_generalSettings)) {
        std::remove(platform::nativePath(gensetPath()).c_str());
        return true;
    }
    return false;
}

void saveGeneralSettings() {
    std::FILE* file = platform::openFile(gensetPath().c_str(), "wb");
    if (!file) return;
    g_generalSettings.setByte(GeneralSettings::kWriteFlag, 0);
    std::fwrite(g_generalSettings.data(), 1, kGeneralSettingsSize, file);
    std::fclose(file);
}
