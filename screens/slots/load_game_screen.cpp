// The save-slot screen: slot rows, the new game's choices and the handler that loads, starts,
// cleans and restores slots.
#include "screens/slots/load_game_screen.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/race_day_block.h"
#include "facade/save_slots.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "platform/win32/files.h"
#include "screens/common/screen_header.h"
#include "screens/common/table_notes.h"
#include "screens/slots/slot_settings.h"

namespace {

constexpr std::int32_t kRowGap = 35;
constexpr std::int32_t kRowsTop = 84;
constexpr std::int32_t kRowX = 8;
constexpr std::int32_t kRowWidth = 560;
constexpr std::int32_t kLabelWidth = 240;
constexpr std::int32_t kOptionsX = 576;
constexpr std::int32_t kLabelFont = 10;
constexpr std::int32_t kEmptyFont = 29;
constexpr std::int32_t kTagFont = 20;
constexpr std::int32_t kBulletPicture = 5;
constexpr std::int32_t kOptionFont = 17;
constexpr std::int32_t kOptionHoverFont = 14;
constexpr std::int32_t kOptionGap = 26;
constexpr std::int32_t kPanelGap = 34;
constexpr std::int32_t kMessageSeconds = 3;
constexpr int kVirtualKeyM = 0x4D;
constexpr int kVirtualKeyD = 0x44;
constexpr int kVirtualKeyEscape = 0x1B;

constexpr const char* kRegionLabels[4] = {
    "UK. UK schedules, racecourses, trainers and jockeys.",
    "USA. US schedules, racecourses, trainers and jockeys.",
    "AUS. AUS schedules, racecourses, trainers and jockeys.",
    "IRE. Irish schedules, racecourses, trainers and jockeys.",
};
constexpr const char* kScheduleLabels[3] = {"Flat schedule only.", "Jump schedule only.", "Combined flat/jumps schedule."};
constexpr const char* kDifficultyFallbacks[3] = {"Easier", "Normal", "Harder"};

std::string savesFile(const std::string& name) { return dataFolder() + "saves/" + name; }

bool fileOpens(const std::string& path) {
    std::FILE* f = platform::openFile(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

void message(const std::string& text) {
    if (g_gui) g_gui->showMessage(text.c_str(), kMessageSeconds, 0, 0);
}

// The label cut to what fits the row.
std::string fitted(const char* text, std::int32_t width) {
    std::string s = text;
    while (!s.empty() && g_gui->textWidth(s.c_str()) > width) s.pop_back();
    return s;
}

void addSlotRow(std::int32_t slot, std::int32_t y) {
    g_gui->drawImage("gfx//misc//panlong1.png", 255, kRowX, y, 0, 255, 255, 255, nullptr, false);
    g_gui->addTextButton(slot, kRowX + kRowWidth - 58, y, 54, "New");
    std::FILE* labelFile = platform::openFile(savesFile("ln" + std::to_string(slot) + ".idx").c_str(), "rb");
    g_gui->setFont(kLabelFont);
    if (!labelFile) {
        g_gui->setFont(kEmptyFont);
        g_gui->drawTextAt(guiTextOr(642, "Empty slot"), kRowX + 94, y + 6);
        return;
    }
    std::fclose(labelFile);
    SaveSlotLabel label;
    readSlotLabel(slot, label);
    label.text[999] = 0;
    g_gui->addTextButton(kLoadSlotBase + slot, kRowX + 4, y, 60, "Load");
    char icon[64];
    std::snprintf(icon, sizeof icon, "gfx//icons//n%i.png", label.homeRegion >= 1 && label.homeRegion <= 4 ? label.homeRegion : 1);
    g_gui->drawImage(icon, 255, kRowX + 70, y + 10, 0, 255, 255, 255, nullptr, false);
    g_gui->drawTextAt(fitted(label.text, kLabelWidth).c_str(), kRowX + 94, y + 2);
    const char* tag = readBackupTag(slot);
    if (tag[0] != 0) {
        g_gui->drawImage("gfx//misc//smalltextbak.png", 255, kRowX + 92, y + 18, 0, 255, 255, 255, nullptr, false);
        g_gui->setFont(kTagFont);
        g_gui->drawTextAt(tag, kRowX + 96, y + 18);
        g_gui->addTextButton(kRestoreSlotBase + slot, kRowX + kRowWidth - 222, y, 84, "Restore");
    }
    g_gui->addTextButton(kCleanSlotBase + slot, kRowX + kRowWidth - 134, y, 72, "Clean");
}

void addOptionBullet(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, bool chosen) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, x, y, 4, false, label, 0, 0, 0, kOptionFont, kOptionHoverFont, 0, 0, 0);
    g_gui->setBulletSelected(id, chosen);
}

std::int32_t optionsWidth() { return g_gameWidth - kOptionsX - 8; }

// A framed table of option bullets; answers the y below it.
std::int32_t optionPanel(const char* title, std::int32_t y, std::int32_t rows, bool framed) {
    if (framed) g_gui->drawFramedPanel(2, kOptionsX, y, optionsWidth(), rows * kOptionGap + 24, title, 255, false);
    return y + rows * kOptionGap + 24 + kPanelGap;
}

void addRegionTable(std::int32_t region, std::int32_t& y) {
    const std::int32_t regionsTop = y;
    y = optionPanel("New game race schedule", y, 4, true);
    for (std::int32_t r = 1; r <= 4; ++r)
        addOptionBullet(kBulletFirstRegion + r - 1, kOptionsX + 10, regionsTop + 12 + (r - 1) * kOptionGap,
                        kRegionLabels[r - 1], r == region);
    const bool flat = g_generalSettings.getByte(flowsettings::kFlatOn) != 0;
    const bool jumps = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0;
    const std::int32_t chosen = flat && jumps ? kBulletBothCodes : !flat && jumps ? kBulletJumpsOnly : kBulletFlatOnly;
    // The schedule bullets exist for every region; they show only where jumps are raced.
    const std::int32_t scheduleTop = y;
    y = optionPanel("Schedule options", y, 3, regionOffersJumps(region));
    for (std::int32_t b = kBulletFlatOnly; b <= kBulletBothCodes; ++b)
        addOptionBullet(b, kOptionsX + 10, scheduleTop + 12 + (b - kBulletFlatOnly) * kOptionGap,
                        kScheduleLabels[b - kBulletFlatOnly], b == chosen);
    showRacingCodeChoice(region);
}

void addDifficultyTable(std::int32_t y) {
    optionPanel("Difficulty", y, 3, true);
    std::int32_t difficulty = g_generalSettings.getByte(GeneralSettings::kDifficulty);
    if (difficulty < 1 || difficulty > 3) difficulty = 2;
    for (std::int32_t d = 1; d <= 3; ++d)
        addOptionBullet(kBulletEasier + d - 1, kOptionsX + 10, y + 12 + (d - 1) * kOptionGap,
                        guiTextOr(731 + d, kDifficultyFallbacks[d - 1]), d == difficulty);
}

// Only one bullet of a group stays chosen: the clicked one.
void chooseInGroup(std::int32_t clicked, std::int32_t first, std::int32_t last) {
    for (std::int32_t b = first; b <= last; ++b) g_gui->setBulletSelected(b, b == clicked);
}

bool isRegionBullet(std::int32_t bullet) { return bullet >= kBulletFirstRegion && bullet < kBulletFirstRegion + 4; }

// The exclusive groups, then the home region, schedule and difficulty read back from them.
ScreenId handleGroups(std::int32_t bullet) {
    if (isRegionBullet(bullet)) chooseInGroup(bullet, kBulletFirstRegion, kBulletFirstRegion + 3);
    else if (bullet >= kBulletFlatOnly && bullet <= kBulletBothCodes) chooseInGroup(bullet, kBulletFlatOnly, kBulletBothCodes);
    else if (bullet >= kBulletEasier && bullet <= kBulletHarder) chooseInGroup(bullet, kBulletEasier, kBulletHarder);
    for (std::int32_t r = 1; r <= 4; ++r)
        if (g_gui->isBulletSelected(kBulletFirstRegion + r - 1)) g_generalSettings.setInt(GeneralSettings::kHomeRegion, r);
    const std::int32_t region = settingsHomeRegion();
    showRacingCodeChoice(region);
    readRacingCode();
    g_generalSettings.setByte(GeneralSettings::kDifficulty, static_cast<std::uint8_t>(readDifficulty()));
    // Regions 1 and 4 rebuild the screen so that their schedule table is drawn.
    return isRegionBullet(bullet) && regionOffersJumps(region) ? kScreenLoadGame : kResultStay;
}

ScreenId loadSlot(std::int32_t slot) {
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, slot);
    const std::int32_t day = slotDay(slot);
    // Each save loads once: a slot without a recorded day is refused.
    if (day == 0) {
        g_gui->playSound(kRefusedSound);
        return kResultStay;
    }
    g_gui->drawWaitBox(guiTextOr(72, "Loading game..."), nullptr);
    readSlotSettings();
    g_gui->clearHistory();
    createEngine(false, true, nullptr, 0);
    if (!g_engine) return kResultStay;
    std::uint8_t difficulty = 0;
    int mode = 0;
    const std::string folder = dataFolder();
    const bool loaded = g_engine->loadGame(
        saveSlotPath(slot, ".sav").c_str(), g_generalSettings.getByte(flowsettings::kWeightUnitByte),
        g_generalSettings.getByte(flowsettings::kDecimalOddsByte), g_generalSettings.getByte(flowsettings::kMetresByte),
        folder.c_str(), &difficulty, &mode, static_cast<int>(KMiscTools::getMilliseconds()));
    if (!loaded) {
        message(std::string("Loading or version error! Incompatible or corrupt save files. Please email ") + kSupportEmail +
                " for help.");
        return kResultStay;
    }
    if (difficulty >= 1 && difficulty <= 3) g_generalSettings.setByte(GeneralSettings::kDifficulty, difficulty);
    if (GameFacade::currentDay() != day) {
        g_gui->playSound(kRefusedSound);
        return kResultStay;
    }
    g_generalSettings.setByte(flowsettings::kFlatOn, GameFacade::hasFlatRacing() ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kJumpsOn, GameFacade::hasJumpsRacing() ? 1 : 0);
    g_engine->refreshDayView(&dayView());
    g_catchUp.justLoaded = 1;
    loadExtSave();
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + GeneralSettings::kDateText),
                  GeneralSettings::kDateTextSize, "%s", GameFacade::todayDateText());
    clearSlotDay(slot);
    return g_generalSettings.gameMode() == kBettingLifeGameMode ? kScreenRaceDay : kScreenStableMenu;
}

}  // namespace

std::int32_t slotRowCount() {
    if (!g_gui) return 10;
    switch (g_gui->screenClass()) {
    case 1: return 8;
    case 2: return 15;
    default: return 10;
    }
}

void loadGameScreenSetup() {
    if (!g_gui) return;
    if (g_generalSettings.getInt(GeneralSettings::kHomeRegion) < 1 || g_generalSettings.getInt(GeneralSettings::kHomeRegion) > 4)
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
    drawScreenHeader(false, false, false, 0);
    drawTitleWithSubtitle("Click a right hand icon to start a new game in that slot.", "Load or start a new game");
    addHelpButton();
    g_gui->beginOffscreen();
    const std::int32_t rows = slotRowCount();
    std::int32_t y = kRowsTop;
    for (std::int32_t slot = kFirstSaveSlot; slot <= rows; ++slot, y += kRowGap) addSlotRow(slot, y);
    y += 6;
    if (fileOpens(savesFile("atg1.dat"))) g_gui->addTextButton(kButtonDeleteGreats, kRowX + 4, y, 240, "Delete all-time greats");
    g_gui->addTextButton(kButtonCleanData, kRowX + 260, y, 200, "Clean data folder");
    std::int32_t optionsY = kRowsTop + 10;
    addRegionTable(settingsHomeRegion(), optionsY);
    addDifficultyTable(optionsY);
    g_gui->addImageButton(kButtonCloseScreen, g_gameWidth - 34, 2, 4, false, 100);
}

ScreenId loadGameScreenHandle() {
    if (!g_gui) return kResultStay;
    // The clicked widget and the key go through the settings block, as the options screens read them.
    g_generalSettings.setInt(GeneralSettings::kLastWidget, g_frameInput.button);
    g_generalSettings.setInt(GeneralSettings::kLastKey, g_frameInput.key);
    const std::int32_t widget = g_generalSettings.getInt(GeneralSettings::kLastWidget);
    const std::int32_t key = g_generalSettings.getInt(GeneralSettings::kLastKey);
    if (key != kNoKey && key == virtualKeyToKey(kVirtualKeyM)) {
        const bool fourPlaces = g_generalSettings.getByte(GeneralSettings::kFourPlacesForm) == 0;
        g_generalSettings.setByte(GeneralSettings::kFourPlacesForm, fourPlaces ? 1 : 0);
        message(fourPlaces ? "Form string display. 4 PLACES ONLY." : "Form string display. ALL PLACES.");
        gameSettings.fourPlacesForm = fourPlaces ? 1 : 0;
        return kResultStay;
    }
    if (widget == kButtonCloseScreen || (key != kNoKey && (key == kKeyBack || key == virtualKeyToKey(kVirtualKeyEscape))))
        return kScreenMainMenu;
    if (widget == kButtonDeleteGreats) {
        std::remove(savesFile("atg1.dat").c_str());
        std::remove(savesFile("atg.dat").c_str());
        message("All time great file deleted!");
        g_gui->setButtonState(kButtonDeleteGreats, 1);
        return handleGroups(g_frameInput.bullet);
    }
    if (widget == kButtonCleanData) {
        if (isKeyDown(virtualKeyToKey(kVirtualKeyD))) {
            resetAllData(true);
            message("FULL CLEAN DONE!");
        } else {
            resetAllData(false);
            message("Partial clean complete. To delete SAVES also HOLD 'D'.");
        }
        return kScreenLoadGame;
    }
    if (widget >= kFirstSaveSlot && widget <= kLastSaveSlot) {
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, widget);
        readRacingCode();
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, settingsHomeRegion());
        return kScreenGameOptions;
    }
    if (widget > kLoadSlotBase && widget <= kLoadSlotBase + kLastSaveSlot) return loadSlot(widget - kLoadSlotBase);
    if (widget > kCleanSlotBase && widget <= kCleanSlotBase + kLastSaveSlot) {
        char text[48];
        std::snprintf(text, sizeof text, "Cleaning slot %i", widget - kCleanSlotBase);
        g_gui->drawWaitBox(text, nullptr);
        deleteSaveSlot(widget - kCleanSlotBase);
        return kScreenLoadGame;
    }
    if (widget > kRestoreSlotBase && widget <= kRestoreSlotBase + kLastSaveSlot) {
        restoreSaveSlot(widget - kRestoreSlotBase);
        message("Done!");
        return kScreenLoadGame;
    }
    if (g_frameInput.bullet != 0 || g_frameInput.bulletAgain != 0)
        return handleGroups(g_frameInput.bullet != 0 ? g_frameInput.bullet : g_frameInput.bulletAgain);
    return kResultStay;
}
