// The save-slot screen: slot rows, the new game's choices and the handler that loads, starts,
// cleans and restores slots.
#include "screens/slots/load_game_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/save_slots.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "platform/win32/files.h"
#include "screens/common/screen_header.h"
#include "screens/common/table_notes.h"
#include "screens/raceday/race_day_state.h"
#include "screens/slots/slot_settings.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/map_positions.h"

namespace {

constexpr std::int32_t kEdge = 8;                // from the game area's sides
constexpr std::int32_t kHeaderBottom = 60;        // the top bar and the header strip
constexpr std::int32_t kHelpButtonSize = 40;      // the help button at (1, 1)
constexpr std::int32_t kHeadingY = 30;
constexpr std::int32_t kSubtitleY = 40;
constexpr std::int32_t kTitleGap = 15;
constexpr std::int32_t kCloseButtonWidth = 34;
constexpr std::int32_t kColumnGap = 16;
constexpr std::int32_t kRowPictureHeight = 34;
constexpr std::int32_t kLoadWidth = 60, kNewWidth = 54, kCleanWidth = 72, kRestoreWidth = 84, kButtonGap = 4;
constexpr std::int32_t kLabelOffset = 94;         // the Load button and the region icon before the label
constexpr std::int32_t kLabelLines = 4;
constexpr std::int32_t kTagHeight = 14;
constexpr std::int32_t kTitleFont = 36;
constexpr std::int32_t kSubtitleFont = 35;
constexpr std::int32_t kLabelFont = 76;
constexpr std::int32_t kEmptyFont = 29;
constexpr std::int32_t kTagFont = 20;
constexpr std::int32_t kBulletPicture = 5;
constexpr std::int32_t kBulletSize = 20;
constexpr std::int32_t kCheckStyle = 1;           // the chosen bullet of a group is drawn lit, the others dimmed
constexpr std::int32_t kOptionFont = 17;
constexpr std::int32_t kOptionHoverFont = 14;
constexpr std::int32_t kOptionGap = 26;
constexpr std::uint32_t kChosenBandColour = 0x66D9A441;
constexpr std::int32_t kPanelPadLeft = 10, kPanelPadRight = 18, kPanelPadTop = 12, kPanelPadBottom = 12;
constexpr std::int32_t kPanelStrip = 26;          // the strip and the tab above a framed panel's top
constexpr std::int32_t kPanelBottom = 10;
constexpr std::int32_t kPanelGap = 8;
constexpr std::int32_t kMinOptionsWidth = 300;
constexpr std::int32_t kBottomButtonsHeight = 38;
constexpr std::int32_t kPanelRows[3] = {4, 3, 3};
constexpr std::int32_t kMessageSeconds = 3;
constexpr const char* kCleaningText = "Cleaning.";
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
constexpr const char* kDamagedLabel = "This saved game is damaged and cannot be loaded.";
constexpr const char* kHeadingText = "Load or start a new game";
constexpr const char* kSubtitleText = "Click a right hand icon to start a new game in that slot.";

std::string savesFile(const std::string& name) { return dataFolder() + "saves/" + name; }

bool fileOpens(const std::string& path) {
    std::FILE* f = platform::openRegularFile(path.c_str());
    if (!f) return false;
    std::fclose(f);
    return true;
}

void message(const std::string& text) {
    if (g_gui) g_gui->showMessage(text.c_str(), kMessageSeconds, 0, 0);
}

void addSlotRow(const LoadGameLayout& l, std::int32_t slot, std::int32_t y) {
    g_gui->drawImageById("gfx//misc//panlong1.png", 0, 255, l.rowX, y, l.rowX + l.rowWidth, y + l.rowHeight, false, 255,
                         255, 255);
    g_gui->addTextButton(slot, l.newX, y + (l.rowHeight - kRowPictureHeight) / 2, kNewWidth, "New");
    // A slot without its label is empty, unless something stands at its save's name: that one is
    // shown as the damaged save it is.
    SaveSlotLabel label;
    if (!fileOpens(savesFile("ln" + std::to_string(slot) + ".idx")) && !saveSlotExists(slot)) {
        g_gui->setFont(kEmptyFont);
        const char* empty = guiTextOr(642, "Empty slot");
        g_gui->drawTextAt(empty, l.labelX, y + (l.rowHeight - g_gui->textHeight(empty)) / 2);
        return;
    }
    readSlotLabel(slot, label);
    label.text[999] = 0;
    const char* tag = readBackupTag(slot);
    const bool backup = tag[0] != 0;
    const std::int32_t buttonY = y + (l.rowHeight - kRowPictureHeight) / 2;
    // With a backup the Load button moves up to make room for the tag under it.
    const std::int32_t loadY = backup ? y + 2 : buttonY;
    g_gui->addTextButton(kLoadSlotBase + slot, l.rowX + 4, loadY, kLoadWidth, "Load");
    char icon[64];
    std::snprintf(icon, sizeof icon, "gfx//icons//n%i.png", label.homeRegion >= 1 && label.homeRegion <= 4 ? label.homeRegion : 1);
    g_gui->drawImage(icon, 255, l.rowX + kLoadWidth + 10, y + (l.rowHeight - 14) / 2, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(kLabelFont);
    const std::vector<std::string> lines = slotLabelLines(saveSlotDamaged(slot) ? kDamagedLabel : label.text, l.labelWidth, kLabelLines);
    // The label's lines stand in the middle of the row.
    std::int32_t lineY = y + (l.rowHeight - static_cast<std::int32_t>(lines.size()) * l.labelLineHeight) / 2;
    for (const std::string& line : lines) {
        g_gui->drawTextAt(line.c_str(), l.labelX, lineY);
        lineY += l.labelLineHeight;
    }
    if (backup) {
        // The tag stands under the Load button, where the row has room for it.
        const std::int32_t tagX = l.rowX + 4, tagY = loadY + kRowPictureHeight + 1, tagW = l.labelX - 4 - tagX;
        g_gui->drawImageById("gfx//misc//smalltextbak.png", 0, 255, tagX, tagY, tagX + tagW, tagY + kTagHeight, false, 255,
                             255, 255);
        g_gui->setFont(kTagFont);
        g_gui->drawTextAt(slotLabelLines(tag, tagW - 6, 1).front().c_str(), tagX + 3, tagY);
        g_gui->addTextButton(kRestoreSlotBase + slot, l.restoreX, buttonY, kRestoreWidth, "Restore");
    }
    g_gui->addTextButton(kCleanSlotBase + slot, l.cleanX, buttonY, kCleanWidth, "Clean");
}

void addOptionBullet(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, bool chosen) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, x, y, 4, false, label, kCheckStyle, 0, 0, kOptionFont, kOptionHoverFont, 0,
                     0, 0);
    g_gui->setBulletSelected(id, chosen);
}

constexpr const char* kPanelTitles[3] = {"New game race schedule", "Schedule options", "Difficulty"};

// The frame of option panel n and the band under its chosen row (0-based), into the canvas.
void paintOptionPanel(const LoadGameLayout& l, std::int32_t n, std::int32_t chosenRow, bool framed) {
    const LayoutBox& box = l.panels[n];
    const std::int32_t top = box.y + 2 * kPanelStrip - 2;
    if (!framed) return;
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, box.x, top, box.w, box.bottom() - kPanelBottom - top, kPanelTitles[n], 255, false);
    if (chosenRow < 0 || chosenRow >= kPanelRows[n]) return;
    const std::int32_t y = l.bulletsY[n] + chosenRow * kOptionGap;
    g_gui->fillRect(static_cast<float>(box.x + kPanelPadLeft - 4), static_cast<float>(y - 3),
                    static_cast<float>(box.right() - kPanelPadRight + 6), static_cast<float>(y + kBulletSize + 3),
                    kChosenBandColour);
}

// A framed panel of option bullets, one bullet a row; the chosen one stands on a band.
void optionPanel(const LoadGameLayout& l, std::int32_t n, std::int32_t firstBullet, const char* const* labels,
                 std::int32_t chosen, bool framed) {
    paintOptionPanel(l, n, chosen - firstBullet, framed);
    for (std::int32_t r = 0; r < kPanelRows[n]; ++r)
        addOptionBullet(firstBullet + r, l.panels[n].x + kPanelPadLeft, l.bulletsY[n] + r * kOptionGap, labels[r],
                        firstBullet + r == chosen);
}

void addRegionTable(const LoadGameLayout& l, std::int32_t region) {
    optionPanel(l, 0, kBulletFirstRegion, kRegionLabels, kBulletFirstRegion + region - 1, true);
    const bool flat = g_generalSettings.getByte(flowsettings::kFlatOn) != 0;
    const bool jumps = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0;
    const std::int32_t chosen = flat && jumps ? kBulletBothCodes : !flat && jumps ? kBulletJumpsOnly : kBulletFlatOnly;
    // The schedule bullets exist for every region; they show only where jumps are raced.
    optionPanel(l, 1, kBulletFlatOnly, kScheduleLabels, chosen, regionOffersJumps(region));
    showRacingCodeChoice(region);
}

void addDifficultyTable(const LoadGameLayout& l) {
    std::int32_t difficulty = g_generalSettings.getByte(GeneralSettings::kDifficulty);
    if (difficulty < 1 || difficulty > 3) difficulty = 2;
    const char* labels[3];
    for (std::int32_t d = 1; d <= 3; ++d) labels[d - 1] = guiTextOr(731 + d, kDifficultyFallbacks[d - 1]);
    optionPanel(l, 2, kBulletEasier, labels, kBulletEasier + difficulty - 1, true);
}

void drawHeading(const LoadGameLayout& l) {
    g_titleShown = 1;
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(kHeadingText, l.heading.x, l.heading.y);
    g_gui->setFont(kSubtitleFont);
    g_gui->drawTextAt(kSubtitleText, l.subtitle.x, l.subtitle.y);
}

// The widest label of the option bullets, as the bullet measures it.
std::int32_t widestOptionLabel() {
    g_gui->setFont(kOptionFont);
    std::int32_t widest = 0;
    for (const char* text : kRegionLabels) widest = std::max(widest, g_gui->textWidth(text));
    for (const char* text : kScheduleLabels) widest = std::max(widest, g_gui->textWidth(text));
    for (std::int32_t d = 1; d <= 3; ++d) widest = std::max(widest, g_gui->textWidth(guiTextOr(731 + d, kDifficultyFallbacks[d - 1])));
    // The hover font may draw wider.
    g_gui->setFont(kOptionHoverFont);
    for (const char* text : kRegionLabels) widest = std::max(widest, g_gui->textWidth(text));
    return widest;
}

// Only one bullet of a group stays chosen: the clicked one.
void chooseInGroup(std::int32_t clicked, std::int32_t first, std::int32_t last, std::int32_t panel, bool framed) {
    for (std::int32_t b = first; b <= last; ++b) g_gui->setBulletSelected(b, b == clicked);
    // The band follows the choice at once; the bullets stay as they are.
    paintOptionPanel(loadGameLayout(), panel, clicked - first, framed);
    g_renderTarget.endIfActive();
}

bool isRegionBullet(std::int32_t bullet) { return bullet >= kBulletFirstRegion && bullet < kBulletFirstRegion + 4; }

// The exclusive groups, then the home region, schedule and difficulty read back from them.
ScreenId handleGroups(std::int32_t bullet) {
    if (isRegionBullet(bullet)) chooseInGroup(bullet, kBulletFirstRegion, kBulletFirstRegion + 3, 0, true);
    else if (bullet >= kBulletFlatOnly && bullet <= kBulletBothCodes)
        chooseInGroup(bullet, kBulletFlatOnly, kBulletBothCodes, 1, regionOffersJumps(settingsHomeRegion()));
    else if (bullet >= kBulletEasier && bullet <= kBulletHarder) chooseInGroup(bullet, kBulletEasier, kBulletHarder, 2, true);
    for (std::int32_t r = 1; r <= 4; ++r)
        if (g_gui->isBulletSelected(kBulletFirstRegion + r - 1)) g_generalSettings.setInt(GeneralSettings::kHomeRegion, r);
    const std::int32_t region = settingsHomeRegion();
    showRacingCodeChoice(region);
    readRacingCode();
    g_generalSettings.setByte(GeneralSettings::kDifficulty, static_cast<std::uint8_t>(readDifficulty()));
    // Regions 1 and 4 rebuild the screen so that their schedule table is drawn.
    return isRegionBullet(bullet) && regionOffersJumps(region) ? kScreenLoadGame : kResultStay;
}

void loadError() {
    message(std::string("Loading or version error! Incompatible or corrupt save files. Please email ") + kSupportEmail +
            " for help.");
}

ScreenId loadSlot(std::int32_t slot) {
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, slot);
    // A save known not to load is refused before the running game is replaced.
    if (saveSlotDamaged(slot)) {
        loadError();
        return kResultStay;
    }
    g_gui->drawWaitBox(guiTextOr(72, "Loading game..."), nullptr);
    readSlotSettings();
    g_gui->clearHistory();
    createEngine(false, true, nullptr, 0);
    if (!GameFacade::gameRunning()) return kResultStay;
    std::uint8_t difficulty = 0;
    int mode = 0;
    const std::string folder = dataFolder();
    const bool loaded = GameFacade::loadGame(
        saveSlotPath(slot, ".sav").c_str(), g_generalSettings.getByte(flowsettings::kWeightUnitByte),
        g_generalSettings.getByte(flowsettings::kDecimalOddsByte), g_generalSettings.getByte(flowsettings::kMetresByte),
        folder.c_str(), &difficulty, &mode, static_cast<int>(KMiscTools::getMilliseconds()));
    if (!loaded) {
        loadError();
        return kResultStay;
    }
    if (difficulty >= 1 && difficulty <= 3) g_generalSettings.setByte(GeneralSettings::kDifficulty, difficulty);
    g_generalSettings.setByte(flowsettings::kFlatOn, GameFacade::hasFlatRacing() ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kJumpsOn, GameFacade::hasJumpsRacing() ? 1 : 0);
    GameFacade::refreshDayView(&dayView());
    g_catchUp.justLoaded = 1;
    loadExtSave();
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + GeneralSettings::kDateText),
                  GeneralSettings::kDateTextSize, "%s", GameFacade::todayDateText());
    // The loaded day is already begun: the screens only take it up again.
    placeMapLocations();
    resetRaceDayState();
    prepareDayScreens();
    return g_generalSettings.gameMode() == kBettingLifeGameMode ? kScreenRaceDay : kScreenStableMenu;
}

}  // namespace

std::vector<std::string> slotLabelLines(const char* text, std::int32_t width, std::size_t maxLines) {
    std::vector<std::string> lines;
    if (!g_gui || maxLines == 0) return lines;
    std::string rest = text ? text : "";
    while (!rest.empty()) {
        if (lines.size() + 1 == maxLines || g_gui->textWidth(rest.c_str()) <= width) {
            // The last line allowed: the rest when it fits, else as much as fits with "...".
            if (g_gui->textWidth(rest.c_str()) > width) {
                while (!rest.empty() && g_gui->textWidth((rest + "...").c_str()) > width) rest.pop_back();
                rest += "...";
            }
            lines.push_back(rest);
            break;
        }
        // The longest head up to a blank that fits; a word longer than the line is cut.
        std::size_t cut = 0;
        for (std::size_t at = rest.find(' '); at != std::string::npos; at = rest.find(' ', at + 1)) {
            if (g_gui->textWidth(rest.substr(0, at).c_str()) > width) break;
            cut = at;
        }
        if (cut == 0) {
            cut = rest.size();
            while (cut > 1 && g_gui->textWidth(rest.substr(0, cut).c_str()) > width) --cut;
        }
        std::string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        rest.erase(0, cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    return lines;
}

LoadGameLayout loadGameLayout() {
    LoadGameLayout l;
    if (!g_gui) return l;
    l.help = {1, 1, kHelpButtonSize, kHelpButtonSize};
    // The heading starts right of the help button; the subtitle follows it on the header strip
    // when it fits there, else it takes a line of its own below.
    g_gui->setFont(kTitleFont);
    l.heading = {l.help.right() + kEdge, kHeadingY, g_gui->textWidth(kHeadingText), g_gui->textHeight(kHeadingText)};
    g_gui->setFont(kSubtitleFont);
    const std::int32_t subtitleW = g_gui->textWidth(kSubtitleText), subtitleH = g_gui->textHeight(kSubtitleText);
    std::int32_t contentTop = kHeaderBottom + kEdge;
    if (l.heading.right() + kTitleGap + subtitleW <= g_gameWidth - kCloseButtonWidth - kEdge) {
        l.subtitle = {l.heading.right() + kTitleGap, kSubtitleY, subtitleW, subtitleH};
    } else {
        l.subtitle = {l.heading.x, std::max(kHeaderBottom, l.heading.bottom()) + 2, subtitleW, subtitleH};
        contentTop = l.subtitle.bottom() + kEdge;
    }
    contentTop = std::max(contentTop, l.heading.bottom() + kEdge);

    // The options column is as wide as its longest bullet label; the slot rows take the rest.
    l.optionsWidth = std::max(kMinOptionsWidth, kPanelPadLeft + kBulletSize + 4 + widestOptionLabel() + kPanelPadRight);
    l.optionsX = g_gameWidth - kEdge - l.optionsWidth;
    std::int32_t panelTop = contentTop;
    for (std::int32_t n = 0; n < 3; ++n) {
        const std::int32_t inside = kPanelPadTop + kPanelRows[n] * kOptionGap + kPanelPadBottom;
        l.panels[n] = {l.optionsX, panelTop, l.optionsWidth, 2 * kPanelStrip - 2 + inside + kPanelBottom};
        l.bulletsY[n] = panelTop + 2 * kPanelStrip - 2 + kPanelPadTop;
        panelTop = l.panels[n].bottom() + kPanelGap;
    }

    l.rowX = kEdge;
    l.rowWidth = l.optionsX - kColumnGap - l.rowX;
    l.newX = l.rowX + l.rowWidth - kNewWidth - kButtonGap;
    l.cleanX = l.newX - kButtonGap - kCleanWidth;
    l.restoreX = l.cleanX - kButtonGap - kRestoreWidth;
    l.labelX = l.rowX + kLabelOffset;
    l.labelWidth = l.restoreX - kButtonGap - l.labelX;
    g_gui->setFont(kLabelFont);
    l.labelLineHeight = g_gui->textHeight("Season 1, day 3 Player");
    // Room for the label's lines, and under the buttons for the backup tag.
    l.rowHeight = std::max(kRowPictureHeight + kTagHeight + 4, 2 + kLabelLines * l.labelLineHeight + 2);
    l.rowGap = l.rowHeight + 1;
    l.firstRowY = contentTop;
    l.buttonsY = l.firstRowY + slotRowCount() * l.rowGap + 6;
    return l;
}

void loadGameScreenSetup() {
    if (!g_gui) return;
    if (g_generalSettings.getInt(GeneralSettings::kHomeRegion) < 1 || g_generalSettings.getInt(GeneralSettings::kHomeRegion) > 4)
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
    drawScreenHeader(false, false, false, 0);
    const LoadGameLayout l = loadGameLayout();
    g_gui->beginOffscreen();
    drawHeading(l);
    addHelpButton();
    g_gui->beginOffscreen();
    std::int32_t y = l.firstRowY;
    for (std::int32_t slot = kFirstSaveSlot; slot <= slotRowCount(); ++slot, y += l.rowGap) addSlotRow(l, slot, y);
    if (fileOpens(savesFile("atg1.dat")))
        g_gui->addTextButton(kButtonDeleteGreats, l.rowX + 4, l.buttonsY, 240, "Delete all-time greats");
    g_gui->addTextButton(kButtonCleanData, l.rowX + 260, l.buttonsY, 200, "Clean data folder");
    addRegionTable(l, settingsHomeRegion());
    addDifficultyTable(l);
    g_gui->addImageButton(kButtonCloseScreen, g_gameWidth - kCloseButtonWidth, 2, 4, false, 100);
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
        GameFacade::setFourPlacesForm(fourPlaces ? 1 : 0);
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
        // The reset can take a while: the box stays up until the screen is rebuilt.
        g_gui->drawWaitBox(kCleaningText, nullptr);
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
        const char* refused = restoreSaveSlot(widget - kRestoreSlotBase);
        message(refused != nullptr ? refused : "Done!");
        return kScreenLoadGame;
    }
    if (g_frameInput.bullet != 0 || g_frameInput.bulletAgain != 0)
        return handleGroups(g_frameInput.bullet != 0 ? g_frameInput.bullet : g_frameInput.bulletAgain);
    return kResultStay;
}
