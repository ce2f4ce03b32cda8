// Settings read from the slot screen's bullets, and the per-slot copy of the settings block.
#include "screens/slots/slot_settings.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "platform/win32/files.h"

namespace {

constexpr std::int32_t kShownState = 4;
constexpr std::int32_t kHiddenState = 1;
constexpr std::size_t kRunStateBytes = 24;

bool selected(std::int32_t bullet) { return g_gui && g_gui->isBulletSelected(bullet); }

}  // namespace

bool regionOffersJumps(std::int32_t region) { return region == 1 || region == 4; }

std::int32_t settingsHomeRegion() {
    const std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    return region >= 1 && region <= 4 ? region : 1;
}

std::int32_t readWeightUnits() {
    if (selected(kBulletWeightUnitsBase + 1)) return 1;
    if (selected(kBulletWeightUnitsBase + 2)) return 2;
    return 0;
}

void showWeightUnits(std::int32_t weightUnits) {
    if (g_gui) g_gui->selectBullet(kBulletWeightUnitsBase + weightUnits);
}

std::int32_t readDifficulty() {
    if (selected(kBulletEasier)) return 1;
    if (selected(kBulletHarder)) return 3;
    return 2;
}

void readRacingCode() {
    std::uint8_t jumps = 0, flat = 1;
    if (regionOffersJumps(settingsHomeRegion())) {
        if (selected(kBulletJumpsOnly)) {
            jumps = 1;
            flat = 0;
        } else if (selected(kBulletBothCodes)) {
            jumps = 1;
        }
    }
    g_generalSettings.setByte(flowsettings::kJumpsOn, jumps);
    g_generalSettings.setByte(flowsettings::kFlatOn, flat);
}

void showRacingCodeChoice(std::int32_t region) {
    if (!g_gui) return;
    const std::int32_t state = regionOffersJumps(region) ? kShownState : kHiddenState;
    for (std::int32_t b = kBulletFlatOnly; b <= kBulletBothCodes; ++b) g_gui->setBulletState(b, state);
}

bool readSlotSettings() {
    GeneralSettings& s = g_generalSettings;
    // The display settings of the running program stay as they are.
    const std::array<std::size_t, 6> kept = {flowsettings::kDecimalOddsByte, flowsettings::kMetresByte,
                                             flowsettings::kWeightUnitByte, GeneralSettings::kDifficulty,
                                             GeneralSettings::kFourPlacesForm, GeneralSettings::kSoundOff};
    std::array<std::uint8_t, 6> keptValues{};
    for (std::size_t i = 0; i < kept.size(); ++i) keptValues[i] = s.getByte(kept[i]);
    const std::int32_t slot = s.getInt(GeneralSettings::kCurrentSlot);
    const std::string path = dataFolder() + "saves/o" + std::to_string(slot) + ".idx";
    std::FILE* file = platform::openRegularFile(path.c_str());
    if (!file) return false;
    GeneralSettings copy;
    const std::size_t got = std::fread(copy.data(), 1, kGeneralSettingsSize, file);
    std::fclose(file);
    s.setGameMode(kBettingLifeGameMode);
    const std::int32_t region = copy.getInt(GeneralSettings::kHomeRegion);
    if (got != kGeneralSettingsSize || region < 1 || region > 4) return true;
    std::memcpy(s.data(), copy.data(), kGeneralSettingsSize);
    const std::int32_t menuValue = s.getInt(GeneralSettings::kMainMenuValue);
    if (menuValue < 1 || menuValue > 5) s.setInt(GeneralSettings::kMainMenuValue, 2);
    std::memset(s.data() + kGeneralSettingsSize - kRunStateBytes, 0, kRunStateBytes);
    for (std::size_t i = 0; i < kept.size(); ++i) s.setByte(kept[i], keptValues[i]);
    // The slot being loaded stays the current one.
    s.setInt(GeneralSettings::kCurrentSlot, slot);
    s.setGameMode(kBettingLifeGameMode);
    return true;
}
