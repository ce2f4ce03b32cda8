// Screen 52: the player's stable with the facilities and vehicles it owns, and the upgrades that
// can be bought as one basket with the "Upgrade" button.
#include "screens/stable/stable_upgrades_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/game_flow.h"
#include "app/screen_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/stable_tabs.h"

using namespace stableupgrades;

namespace {

constexpr std::int32_t kInfoTable = 1;
constexpr std::int32_t kUpgradesTable = 4;
constexpr std::int32_t kUpgradesX = 534, kUpgradesY = 140, kUpgradesHeight = 450;
constexpr std::int32_t kBulletPicture = 58;
constexpr std::int32_t kLineStep = 14, kBulletStep = 19;
constexpr std::int32_t kHeadFont = 17, kListFont = 13;
constexpr std::int32_t kMessageSeconds = 3;
// The vehicle pictures stand past the longest vehicle line, inside the panel.
constexpr std::int32_t kVehiclePictureX = 410, kVehiclePictureWidth = 60;
constexpr std::int32_t kNameLength = 30;

// A facility offered by a bullet: its label, the model's facility number, and where the view
// keeps its owned flag and price.
struct FacilityItem {
    std::int32_t bullet;
    std::int32_t label;
    const char* fallback;
    std::int32_t facility;
    std::int32_t flagIndex;
    std::int32_t priceIndex;
};
constexpr std::array<FacilityItem, 14> kFacilities = {{
    {1, 343, "Swimming pool", 1, 0, 0},         {2, 344, "All-weather gallop", 2, 1, 1},
    {3, 345, "Starting stalls", 3, 2, 2},       {4, 346, "Schooling fences", 4, 3, 3},
    {5, 347, "Breeding stables", 5, 4, 4},      {7, 348, "Grazing paddock", 6, 5, 5},
    {8, 349, "Car park", 7, 6, 6},              {10, 351, "Second feed barn", 9, 8, 8},
    {11, 352, "Office", 10, 9, 9},              {12, 353, "Second office", 11, 10, 10},
    {13, 354, "Hedges and shrubs", 12, 11, 11}, {14, 355, "Stable lads' quarters", 13, 12, 12},
    {15, 356, "Paddock rails", 14, 13, 13},     {16, 357, "Isolation unit", 17, 16, 14},
}};
constexpr std::int32_t kJumpsBullet = 4;
constexpr std::int32_t kOpenDayFacility = 15, kOpenDayPrice = 15;
constexpr std::int32_t kVehicleLabels[3] = {358, 359, 360};
constexpr const char* kVehicleFallbacks[3] = {"A single horse trailer", "A (2 horse) transport van",
                                              "A horse transporter"};
constexpr const char* kVehicleLines[3] = {"%i single horse trailer.", "%i (2 horse) transport Van(s).",
                                          "%i horse transporter(s). Capacity: 6 horses."};

StableView g_upgradeStable{};
TrainerView g_upgradeTrainer{};

bool refreshViews() {
    g_upgradeTrainer = TrainerView{};
    g_upgradeStable = StableView{};
    if (!GameFacade::gameRunning() || !GameFacade::getPlayerView(&g_upgradeTrainer, nullptr, currentPlayer())) return false;
    return GameFacade::getStableView(g_upgradeStable, g_upgradeTrainer.stableId);
}

bool owned(const FacilityItem& f) { return g_upgradeStable.facilityBytes[f.flagIndex] != 0; }

std::int32_t missingPlaces() { return g_upgradeStable.maxCapacity - g_upgradeStable.capacity; }
bool onePlaceOnly() { return missingPlaces() < 5; }
std::int32_t placePrice() { return onePlaceOnly() ? g_upgradeStable.boxPrice : g_upgradeStable.fourBoxPrice; }

bool offered(const FacilityItem& f) {
    if (f.bullet == kJumpsBullet && !GameFacade::hasJumpsRacing()) return false;
    return !owned(f);
}
bool openDayOffered() {
    return GameFacade::gameMode() == 3 && g_upgradeStable.facilityBytes[kOpenDayFacility] == 0;
}

std::int32_t price(std::int32_t bullet) {
    if (bullet == kPlaceBullet) return placePrice();
    if (bullet == kExpansionBullet) return g_upgradeStable.fullExpansionPrice;
    if (bullet >= kTrailerBullet && bullet < kTrailerBullet + 3) return GameFacade::vehiclePrice(bullet - kTrailerBullet + 1);
    if (bullet == kOpenDayBullet) return g_upgradeStable.prices[kOpenDayPrice];
    for (const FacilityItem& f : kFacilities)
        if (f.bullet == bullet) return g_upgradeStable.prices[f.priceIndex];
    return 0;
}

bool selected(std::int32_t bullet) { return g_gui->hasBullet(bullet) && g_gui->isBulletSelected(bullet); }

void addItem(std::int32_t bullet, const char* label, std::int32_t& y) {
    char text[160];
    std::snprintf(text, sizeof text, "%s  (%s %s%i)", label, guiTextOr(367, "Cost:"), GameFacade::currencySymbol(),
                  price(bullet));
    g_gui->addBullet(kBulletPicture, bullet, 0, 255, kUpgradesX + 10, y, 4, false, text, 1, 0, 0, kListFont, kListFont,
                     0, 0, 0);
    y += kBulletStep;
}

void drawStableInfo() {
    char caption[160];
    std::snprintf(caption, sizeof caption, guiTextOr(50, "%s  (horses: %i / places: %i)"),
                  GameFacade::stableName(g_upgradeStable.stableId), g_upgradeTrainer.inTrainingCount, g_upgradeStable.capacity);
    g_gui->addTable(kInfoTable, 2, 1, 10, 140, 515, 385, 2, 2, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption(caption, 0, false);
    g_gui->drawTable(kInfoTable);
    g_gui->drawStableYard(g_upgradeStable, g_upgradeTrainer, 9, 142, 1.0f, 0, 0);
}

// The owned facilities and vehicles, then the bullets of what can be bought.
void drawUpgradesPanel() {
    const std::int32_t width = g_gameWidth - 544;
    g_gui->addTable(kUpgradesTable, 2, 1, kUpgradesX, kUpgradesY, width, kUpgradesHeight, 2, 2, 20, 0, false, 0, 0, 255,
                    0, 0, false, 0);
    g_gui->setTableCaption("Stable Upgrades", 0, false);
    g_gui->drawTable(kUpgradesTable);
    g_gui->setFont(kHeadFont);
    g_gui->drawTextAt(guiTextOr(366, "Your stable has:"), 544, 145);
    g_gui->setFont(kListFont);
    std::int32_t y = 159;
    bool any = false;
    for (const FacilityItem& f : kFacilities) {
        if (!owned(f)) continue;
        g_gui->drawTextAt(guiTextOr(f.label, f.fallback), 554, y);
        y += kLineStep;
        any = true;
    }
    if (!any) {
        g_gui->drawTextAt(guiTextOr(341, "No facilities."), 554, y);
        y += kLineStep;
    }
    for (std::int32_t k = 0; k < 3; ++k) {
        if (g_upgradeStable.vehicleCounts[k] == 0) continue;
        char line[96];
        std::snprintf(line, sizeof line, kVehicleLines[k], g_upgradeStable.vehicleCounts[k]);
        g_gui->drawTextAt(line, 554, y);
        y += kLineStep;
    }
    y += kLineStep;
    if (missingPlaces() > 0)
        addItem(kPlaceBullet, onePlaceOnly() ? guiTextOr(362, "One stable place") : guiTextOr(363, "Five stable places"), y);
    if (missingPlaces() >= 2) {
        char text[160];
        std::snprintf(text, sizeof text, "%s (capacity: %i)  (%s %s%i)", guiTextOr(364, "Expand the stable"),
                      g_upgradeStable.maxCapacity, guiTextOr(367, "Cost:"), GameFacade::currencySymbol(),
                      price(kExpansionBullet));
        g_gui->addBullet(kBulletPicture, kExpansionBullet, 0, 255, kUpgradesX + 10, y, 4, false, text, 1, 0, 0, kListFont,
                         kListFont, 0, 0, 0);
        y += kBulletStep;
    }
    for (const FacilityItem& f : kFacilities)
        if (offered(f)) addItem(f.bullet, guiTextOr(f.label, f.fallback), y);
    for (std::int32_t k = 0; k < 3; ++k) {
        if (g_upgradeStable.vehicleAllowed[k] == 0) continue;
        char picture[32];
        std::snprintf(picture, sizeof picture, "gfx//misc//v_%i.png", k + 1);
        g_gui->drawImage(picture, 255, std::min(kUpgradesX + kVehiclePictureX, kUpgradesX + width - kVehiclePictureWidth - 10), y, 0,
                         255, 255, 255, nullptr, false);
        addItem(kTrailerBullet + k, guiTextOr(kVehicleLabels[k], kVehicleFallbacks[k]), y);
    }
    if (openDayOffered()) addItem(kOpenDayBullet, guiTextOr(361, "An open day"), y);
}

// Bullet order of a purchase: the facilities up to 5, the places, the rest, the vehicles.
constexpr std::array<std::int32_t, 19> kBuyOrder = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 40};

struct Purchase {
    bool tried = false;
    bool ok = false;
    bool carPark = false;
};

Purchase buy(std::int32_t bullet) {
    Purchase p;
    const std::int32_t player = currentPlayer();
    if (bullet == kPlaceBullet) {
        p.tried = selected(kExpansionBullet) || selected(kPlaceBullet);
        if (!p.tried) return p;
        p.ok = selected(kExpansionBullet) ? GameFacade::buyFullExpansion(player)
               : onePlaceOnly()           ? GameFacade::buyBox(player)
                                          : GameFacade::buyFiveBoxes(player);
        return p;
    }
    if (!selected(bullet)) return p;
    p.tried = true;
    if (bullet >= kTrailerBullet && bullet < kTrailerBullet + 3) {
        p.ok = GameFacade::buyVehicle(player, bullet - kTrailerBullet + 1, p.carPark);
    } else if (bullet == kOpenDayBullet) {
        p.ok = GameFacade::buyStableFacility(player, kOpenDayFacility);
    } else {
        for (const FacilityItem& f : kFacilities)
            if (f.bullet == bullet) p.ok = GameFacade::buyStableFacility(player, f.facility);
    }
    return p;
}

ScreenId buySelected() {
    Purchase last;
    for (std::int32_t bullet : kBuyOrder) {
        const Purchase p = buy(bullet);
        if (p.tried) last = p;
    }
    // The basket is spent: a second click before the rebuild buys nothing.
    for (std::int32_t bullet : kBuyOrder)
        if (g_gui->hasBullet(bullet)) g_gui->setBulletSelected(bullet, false);
    if (g_gui->hasBullet(kExpansionBullet)) g_gui->setBulletSelected(kExpansionBullet, false);
    if (last.ok) return kScreenStableUpgrades;
    if (last.carPark) g_gui->showMessage(kNeedsCarPark, kMessageSeconds, 0, 0);
    else g_gui->showMessage(guiTextOr(321, "You cannot afford this!"), kMessageSeconds, 0, 0);
    return kResultStay;
}

// The three level groups (bullets 20.., 25.. and 30..), the option (bullet 33) and the fee
// lists. The copies are filled from the view by every build and sent back to the model.
std::int32_t g_stableSettingA = 2, g_stableSettingB = 2, g_trainerSettingC = 2;
std::uint8_t g_stableOption = 0;

void addSettingBullet(std::int32_t bullet, std::int32_t x, std::int32_t y, const char* label, std::int32_t tip) {
    g_gui->addBullet(kBulletPicture, bullet, 0, 255, x, y, 4, false, label, 1, 0, tip, kListFont, kListFont, 0, 0, 0);
}

void drawLevelGroup(std::int32_t firstBullet, std::int32_t headX, std::int32_t headY, const char* head,
                    std::int32_t firstLabel, const char* const* fallbacks, std::int32_t firstTip) {
    g_gui->setFont(kHeadFont);
    g_gui->drawTextAt(head, headX, headY);
    for (std::int32_t i = 0; i < kSettingLevels; ++i)
        addSettingBullet(firstBullet + i, headX + 16, headY + 18 + kLineStep * i, guiTextOr(firstLabel + i, fallbacks[i]),
                         firstTip + i);
}

// Only the current level of each group is selected; the model gets the levels at once.
void applyStableSettings() {
    for (std::int32_t i = 0; i < kSettingLevels; ++i) {
        g_gui->setBulletSelected(kStaffingBullet + i, i == g_stableSettingA - 1);
        g_gui->setBulletSelected(kStaffGradeBullet + i, i == g_stableSettingB - 1);
        g_gui->setBulletSelected(kCareBullet + i, i == g_trainerSettingC - 1);
    }
    if (g_gui->hasBullet(kOptionBullet)) g_gui->setBulletSelected(kOptionBullet, g_stableOption != 0);
    const int trainer = g_upgradeTrainer.id;
    GameFacade::setStablePair(&trainer, g_stableSettingA, g_stableSettingB);
    GameFacade::StableGradeRecord grade{trainer, nullptr};
    GameFacade::setStableGrade(&grade, g_trainerSettingC);
    // The option byte also counts down a yard's running event: it is written only when the
    // player turns it on or off, so opening the page leaves an event's days alone.
    const std::uint8_t* staff = g_upgradeStable.facilityBytes + kStaffBytes;
    if ((staff[3] != 0) != (g_stableOption != 0)) GameFacade::setStableFlag(&trainer, g_stableOption);
}

void copySettingsFromView() {
    const std::uint8_t* staff = g_upgradeStable.facilityBytes + kStaffBytes;
    g_stableSettingA = std::clamp<std::int32_t>(staff[0], 1, kSettingLevels);
    g_stableSettingB = std::clamp<std::int32_t>(staff[1], 1, kSettingLevels);
    g_trainerSettingC = std::clamp<std::int32_t>(staff[2], 1, kSettingLevels);
    g_stableOption = staff[3] != 0 ? 1 : 0;
}

void drawFeeLists(std::int32_t y) {
    const int trainer = g_upgradeTrainer.id;
    g_gui->setFont(kHeadFont);
    g_gui->drawTextAt("Training fees:", 344, y + 606);
    char item[48];
    g_gui->addListBox(1, kFeeList, 0, 255, 360, y + 626, 0, "Set Fee", 0, 373, 0, 0, false);
    for (std::int32_t level = 1; level <= kFeeLevels; ++level) {
        std::snprintf(item, sizeof item, "%s%i", GameFacade::currencySymbol(), GameFacade::trainingFee(trainer, level));
        g_gui->addListBoxItem(level, item, 0);
    }
    const std::int32_t fee = GameFacade::trainingFeeLevel(trainer);
    if (fee >= 1 && fee <= kFeeLevels) g_gui->selectListBoxItem(kFeeList, fee);
    g_gui->addListBox(1, kPercentList, 0, 255, 440, y + 626, 0, "Set %", 0, 374, 0, 0, false);
    for (std::int32_t level = 1; level <= GameFacade::feePercentLevelCount(trainer); ++level) {
        std::snprintf(item, sizeof item, "%i%s", GameFacade::feePercent(trainer, level), "%");
        g_gui->addListBoxItem(level, item, 0);
    }
    const std::int32_t percent = GameFacade::feePercentLevel(trainer);
    if (percent >= 1 && percent <= GameFacade::feePercentLevelCount(trainer)) g_gui->selectListBoxItem(kPercentList, percent);
}

// The settings table: the staff and care levels, the option, the stable's name and, in the
// trainer games, its training fees.
void drawStableSettings() {
    const std::int32_t y = static_cast<std::int32_t>(g_screenExtraY);
    g_gui->addTable(kSettingsTable, 2, 1, 15, y + 600, 508, 160, 1, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption("Stable Settings", 0, false);
    g_gui->drawTable(kSettingsTable);
    static constexpr const char* kStaffLevels[kSettingLevels] = {"Low", "Normal", "High"};
    static constexpr const char* kCareLevels[kSettingLevels] = {"Basic", "Good", "Excellent"};
    drawLevelGroup(kStaffingBullet, 24, y + 610, guiTextOr(254, "Staff numbers:"), 258, kStaffLevels, 787);
    drawLevelGroup(kStaffGradeBullet, 24, y + 672, guiTextOr(255, "Staff quality:"), 258, kStaffLevels, 790);
    drawLevelGroup(kCareBullet, 184, y + 606, guiTextOr(256, "Horse care:"), 261, kCareLevels, 793);
    g_gui->setFont(kHeadFont);
    g_gui->drawTextAt(guiTextOr(257, "Yard option:"), 184, y + 668);
    char option[128];
    std::snprintf(option, sizeof option, guiTextOr(264, "Closed yard (%s%i a week)"), GameFacade::currencySymbol(),
                  g_upgradeStable.valueE);
    addSettingBullet(kOptionBullet, 200, y + 686, option, 796);
    copySettingsFromView();
    applyStableSettings();
    if (GameFacade::gameMode() >= 3) drawFeeLists(y);

    g_gui->setFont(16);
    const char* label = "Rename Stable:";
    g_gui->drawTextAt(label, 23, y + 738);
    if (GameFacade::playerTrainerId(currentPlayer()) != g_upgradeTrainer.id) return;
    // The field starts clear of its label, whatever the font makes of it.
    const std::int32_t fieldX = std::max(124, 23 + g_gui->textWidth(label) + 8);
    g_gui->addInputField(9, kRenameField, 0, fieldX, y + 738, 1, "", kNameLength, true, true, true, 0, 0, 16, false);
    g_gui->setInputFieldText(kRenameField, GameFacade::stableName(g_upgradeStable.stableId));
}

// A click on a level, the option or a fee list; false for any other input.
bool handleSettings() {
    const FrameInput& in = g_frameInput;
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    bool changed = true;
    if (bullet >= kStaffingBullet && bullet < kStaffingBullet + kSettingLevels) g_stableSettingA = bullet - kStaffingBullet + 1;
    else if (bullet >= kStaffGradeBullet && bullet < kStaffGradeBullet + kSettingLevels)
        g_stableSettingB = bullet - kStaffGradeBullet + 1;
    else if (bullet >= kCareBullet && bullet < kCareBullet + kSettingLevels) g_trainerSettingC = bullet - kCareBullet + 1;
    else if (bullet == kOptionBullet) g_stableOption = g_gui->isBulletSelected(kOptionBullet) ? 1 : 0;
    else changed = false;
    if (changed) {
        // A click on the selected level cannot clear it: applying selects it again.
        applyStableSettings();
        refreshViews();
        return true;
    }
    const int trainer = g_upgradeTrainer.id;
    if (in.listBox == kFeeList && in.listItem >= 1 && in.listItem <= kFeeLevels) {
        GameFacade::setStableLevel(&trainer, in.listItem);
        return true;
    }
    if (in.listBox == kPercentList && in.listItem >= 1 && in.listItem <= GameFacade::feePercentLevelCount(trainer)) {
        GameFacade::setTrainerPercent(trainer, in.listItem);
        return true;
    }
    return false;
}

ScreenId renameStable() {
    const char* refusal = GameFacade::renameStable(g_upgradeStable.stableId, g_gui->inputFieldText(kRenameField));
    if (refusal == nullptr) return kScreenStableUpgrades;
    refreshViews();
    betcells::message(refusal, 3);
    g_gui->setInputFieldText(kRenameField, GameFacade::stableName(g_upgradeStable.stableId));
    return kResultStay;
}

void updateUpgradeTotal() {
    const std::int32_t total = stableUpgradeTotal();
    if (total > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%s %s%i", guiTextOr(322, "Total:"), GameFacade::currencySymbol(), total);
        g_gui->setFont(kHeadFont);
        g_gui->drawTextAt(text, 550, kUpgradesY + kUpgradesHeight - 20);
    }
    g_gui->setButtonState(kUpgradeButton, total > 0 ? 4 : 1);
}

}  // namespace

std::int32_t stableUpgradeTotal() {
    if (!g_gui) return 0;
    std::int32_t total = 0;
    for (std::int32_t bullet : kBuyOrder) {
        if (!selected(bullet)) continue;
        if (bullet == kPlaceBullet && selected(kExpansionBullet)) continue;
        total += price(bullet);
    }
    if (selected(kExpansionBullet)) total += price(kExpansionBullet);
    return total;
}

void stableUpgradesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    addHelpButton();
    refreshViews();
    drawTitleWithSubtitle(nullptr, GameFacade::stableName(g_upgradeStable.stableId));
    drawStableTabs();
    g_gui->beginOffscreen();
    drawStableInfo();
    drawUpgradesPanel();
    drawStableSettings();
    addFlagButton(g_upgradeTrainer.region, 0, 50, 150, false, false);
    g_gui->addTextButton(kUpgradeButton, 770, kUpgradesY + kUpgradesHeight - 20, 120, "Upgrade");
    g_gui->setButtonState(kUpgradeButton, 1);
    addBackButtons(topOffset());
    g_renderTarget.endIfActive();
}

ScreenId stableUpgradesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    if (g_frameInput.button == kUpgradeButton && stableUpgradeTotal() > 0) return buySelected();
    if (g_frameInput.inputDone == kRenameField) return renameStable();
    handleSettings();
    updateUpgradeTotal();
    return kResultStay;
}
