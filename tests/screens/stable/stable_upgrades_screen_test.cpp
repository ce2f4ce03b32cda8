// The stable upgrades screen in a trainer's game, driven through the window's events: a basket
// paid from the cash once, the places offer, and the purchases the model refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "framework/core/KMiscTools.h"
#include "screens/common/screen_header.h"
#include "screens/stable/stable_upgrades_screen.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using namespace screentest;
using namespace stableupgrades;

constexpr std::int32_t kFirstFacility = 1, kSecondFacility = 2;
constexpr std::int32_t kVanBullet = kTrailerBullet + 1;
constexpr std::int32_t kDisabled = 1, kEnabled = 4;

class StableUpgrades : public TrainerGameWindow {
protected:
    static StableView stable() {
        TrainerView me{};
        GameFacade::getPlayerView(&me, nullptr, 1);
        StableView s{};
        GameFacade::getStableView(s, me.stableId);
        return s;
    }
    // A new trainer's cash buys hardly anything.
    static void giveCash(std::int32_t amount) { gWorld.trainer(GameFacade::playerTrainerId(1))->addCash(amount, 0); }
    static std::string messageText() { return g_gui->messageBox() ? g_gui->messageBox()->text : std::string(); }
    // A name put into the field being edited, then Return through the window's key path.
    static void enterName(const char* name) {
        if (g_gui->inputFieldState(kRenameField) != 2) { ASSERT_TRUE(clickField(kRenameField)); }
        frame();
        g_gui->setInputFieldText(kRenameField, name);
        typeDigits("");
    }
    static void settingsReachTheStable();
    static void select(std::int32_t bullet) {
        ASSERT_TRUE(clickBullet(bullet)) << "bullet " << bullet;
        frame();
        ASSERT_TRUE(g_gui->isBulletSelected(bullet)) << "bullet " << bullet;
    }
};

TEST_F(StableUpgrades, ABasketIsPaidFromTheCashOnceOnAClickOnTwoFramesInARow) {
    giveCash(5000000);
    open(kScreenStableUpgrades);
    ASSERT_EQ(g_screenId, kScreenStableUpgrades);
    const StableView before = stable();
    ASSERT_EQ(before.facilityBytes[0], 0);
    ASSERT_EQ(before.facilityBytes[1], 0);
    EXPECT_EQ(g_gui->buttonState(kUpgradeButton), kDisabled) << "nothing chosen";
    frame("stable_upgrades_layout_0.png");

    select(kFirstFacility);
    select(kSecondFacility);
    const std::int64_t price = static_cast<std::int64_t>(before.prices[0]) + before.prices[1];
    EXPECT_EQ(stableUpgradeTotal(), price);
    EXPECT_EQ(g_gui->buttonState(kUpgradeButton), kEnabled);
    const std::int64_t cash = GameFacade::playerCash(1);
    ASSERT_GE(cash, price);
    frame("stable_upgrades_basket_layout_0.png");

    ASSERT_TRUE(clickButton(kUpgradeButton));
    clickButton(kUpgradeButton);
    frame();
    EXPECT_EQ(GameFacade::playerCash(1), cash - price);
    const StableView after = stable();
    EXPECT_NE(after.facilityBytes[0], 0);
    EXPECT_NE(after.facilityBytes[1], 0);
    EXPECT_FALSE(g_gui->hasBullet(kFirstFacility)) << "an owned facility is no longer offered";
    EXPECT_FALSE(g_gui->hasBullet(kSecondFacility));
    EXPECT_EQ(g_gui->buttonState(kUpgradeButton), kDisabled);
    frame("stable_upgrades_bought_layout_0.png");
}

TEST_F(StableUpgrades, PlacesOfferOneOrFiveAndTheExpansionCountsInsteadOfThem) {
    giveCash(100000);
    open(kScreenStableUpgrades);
    const StableView s = stable();
    const std::int32_t missing = s.maxCapacity - s.capacity;
    ASSERT_GE(missing, 5);
    ASSERT_TRUE(g_gui->hasBullet(kPlaceBullet));
    ASSERT_TRUE(g_gui->hasBullet(kExpansionBullet));
    select(kPlaceBullet);
    EXPECT_EQ(stableUpgradeTotal(), s.fourBoxPrice) << "five places while five or more are missing";
    select(kExpansionBullet);
    EXPECT_EQ(stableUpgradeTotal(), s.fullExpansionPrice) << "the expansion counts instead of the places";

    // The places bought are five, paid once.
    ASSERT_TRUE(clickBullet(kExpansionBullet));
    frame();
    ASSERT_FALSE(g_gui->isBulletSelected(kExpansionBullet));
    const std::int64_t cash = GameFacade::playerCash(1);
    ASSERT_GE(cash, s.fourBoxPrice);
    ASSERT_TRUE(clickButton(kUpgradeButton));
    frame();
    EXPECT_EQ(stable().capacity, s.capacity + 5);
    EXPECT_EQ(GameFacade::playerCash(1), cash - s.fourBoxPrice);
}

TEST_F(StableUpgrades, RefusedPurchasesShowTheirTextAndLeaveTheCash) {
    open(kScreenStableUpgrades);
    ASSERT_EQ(stable().facilityBytes[6], 0) << "a new yard has no car park";
    const std::int64_t cash = GameFacade::playerCash(1);

    select(kVanBullet);
    ASSERT_TRUE(clickButton(kUpgradeButton));
    frame();
    EXPECT_EQ(messageText(), kNeedsCarPark);
    EXPECT_EQ(GameFacade::playerCash(1), cash);
    EXPECT_EQ(stable().vehicleCounts[1], 0);
    frame("stable_upgrades_car_park_layout_0.png");
    g_gui->resetState();
    open(kScreenStableUpgrades);

    const StableView s = stable();
    ASSERT_GT(s.prices[0], cash) << "the first facility is beyond a new trainer's cash";
    select(kFirstFacility);
    ASSERT_TRUE(clickButton(kUpgradeButton));
    frame();
    EXPECT_EQ(messageText(), guiTextOr(321, "You cannot afford this!"));
    EXPECT_EQ(GameFacade::playerCash(1), cash);
    EXPECT_EQ(stable().facilityBytes[0], 0);
    EXPECT_TRUE(g_gui->hasBullet(kFirstFacility)) << "still offered";
}

// The vehicles are offered as the yard may hold them: any kind while a place is free; with three
// trailers only the larger kinds that replace one; with three transporters none.
TEST_F(StableUpgrades, VehiclesAreOfferedOnlyAsTheYardMayHoldThem) {
    giveCash(5000000);
    ASSERT_TRUE(GameFacade::buyStableFacility(1, 7)) << "the car park";
    open(kScreenStableUpgrades);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_TRUE(g_gui->hasBullet(kTrailerBullet + k)) << k;
    frame("stable_upgrades_vehicles.png");
    // Three trailers bought through the page, one basket each.
    for (int n = 1; n <= 3; ++n) {
        select(kTrailerBullet);
        ASSERT_TRUE(clickButton(kUpgradeButton));
        frame();
        ASSERT_EQ(stable().vehicleCounts[0], n);
    }
    const StableView full = stable();
    EXPECT_EQ(full.vehicleAllowed[0], 0);
    EXPECT_FALSE(g_gui->hasBullet(kTrailerBullet)) << "no place for another trailer";
    EXPECT_TRUE(g_gui->hasBullet(kVanBullet));
    EXPECT_TRUE(g_gui->hasBullet(kTrailerBullet + 2));
    frame("stable_upgrades_three_trailers.png");
    bool carPark = false;
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(GameFacade::buyVehicle(1, 3, carPark));
    open(kScreenStableUpgrades);
    EXPECT_EQ(stable().vehicleCounts[2], 3);
    for (std::int32_t k = 0; k < 3; ++k) EXPECT_FALSE(g_gui->hasBullet(kTrailerBullet + k)) << k;
}

// The settings table renames the player's stable through its field; a name the game refuses is
// shown and the field gets the stable's name back. The trainer's flag stands beside the yard.
TEST_F(StableUpgrades, TheSettingsFieldRenamesTheStable) {
    open(kScreenStableUpgrades);
    const StableView s = stable();
    const std::string before = GameFacade::stableName(s.stableId);
    ASSERT_NE(g_gui->findTable(kSettingsTable), nullptr);
    ASSERT_NE(g_gui->findInputField(kRenameField), nullptr);
    EXPECT_EQ(std::string(g_gui->inputFieldText(kRenameField)), before);
    TrainerView me{};
    GameFacade::getPlayerView(&me, nullptr, 1);
    EXPECT_NE(g_gui->findButton(kCountryButtonBase + me.region), nullptr) << "the trainer's flag";

    enterName("Oakfield Lodge");
    const std::string renamed = GameFacade::stableName(s.stableId);
    EXPECT_NE(renamed, before);
    EXPECT_EQ(renamed, "Oakfield Lodge");
    EXPECT_EQ(g_screenId, kScreenStableUpgrades);
    EXPECT_EQ(std::string(g_gui->inputFieldText(kRenameField)), renamed);
    frame("stable_upgrades_renamed.png");

    // An empty name is refused: the text shown, the name kept.
    enterName("");
    EXPECT_EQ(GameFacade::stableName(s.stableId), renamed);
    EXPECT_FALSE(messageText().empty());
    EXPECT_EQ(std::string(g_gui->inputFieldText(kRenameField)), renamed);
}

// The settings' level groups, the option and the fee lists reach the stable through the
// facade: a click on a level selects it alone, a click on the selected one keeps it. The fees
// are set in the public trainer's game only.
void StableUpgrades::settingsReachTheStable() {
    open(kScreenStableUpgrades);
    const int trainer = GameFacade::playerTrainerId(1);
    StableView s = stable();
    const std::uint8_t* staff = s.facilityBytes + kStaffBytes;
    EXPECT_TRUE(g_gui->isBulletSelected(kStaffingBullet + staff[0] - 1)) << "the yard's own level shown";
    EXPECT_TRUE(g_gui->isBulletSelected(kCareBullet + staff[2] - 1));
    EXPECT_FALSE(g_gui->isBulletSelected(kOptionBullet));

    const struct {
        std::int32_t bullet;
        int byte;      // the view's staff byte it sets
        int level;
    } clicks[] = {{kStaffingBullet, 0, 1}, {kStaffGradeBullet + 2, 1, 3}, {kCareBullet + 2, 2, 3}, {kCareBullet, 2, 1}};
    for (const auto& c : clicks) {
        ASSERT_TRUE(clickBullet(c.bullet)) << c.bullet;
        frame();
        s = stable();
        EXPECT_EQ(s.facilityBytes[kStaffBytes + c.byte], c.level) << c.bullet;
        const std::int32_t first = c.bullet - (c.level - 1);
        for (std::int32_t i = 0; i < kSettingLevels; ++i)
            EXPECT_EQ(g_gui->isBulletSelected(first + i), i == c.level - 1) << c.bullet << " " << i;
    }
    ASSERT_TRUE(clickBullet(kCareBullet));
    frame();
    EXPECT_TRUE(g_gui->isBulletSelected(kCareBullet)) << "the chosen level cannot be cleared";
    EXPECT_EQ(stable().facilityBytes[kStaffBytes + 2], 1);

    ASSERT_TRUE(clickBullet(kOptionBullet));
    frame();
    EXPECT_NE(stable().facilityBytes[kStaffBytes + 3], 0) << "the option on";
    frame("stable_upgrades_settings_chosen.png");
    ASSERT_TRUE(clickBullet(kOptionBullet));
    frame();
    EXPECT_EQ(stable().facilityBytes[kStaffBytes + 3], 0) << "and off again";

    if (GameFacade::gameMode() < 3) {
        EXPECT_EQ(g_gui->findListBox(kFeeList), nullptr) << "no fees in an owner's game";
        return;
    }
    ASSERT_NE(g_gui->findListBox(kFeeList), nullptr);
    // The fee list runs down to the screen's foot (the rest scrolls): a level near its top.
    ASSERT_NE(GameFacade::trainingFeeLevel(trainer), 2);
    ASSERT_TRUE(chooseListItem(kFeeList, 2));
    frame();
    EXPECT_EQ(GameFacade::trainingFeeLevel(trainer), 2);
    ASSERT_TRUE(chooseListItem(kPercentList, 5));
    frame();
    EXPECT_EQ(GameFacade::feePercentLevel(trainer), 5);
    frame("stable_upgrades_fees_chosen.png");
}

TEST_F(StableUpgrades, TheSettingsSetTheLevelsAndTheOption) { settingsReachTheStable(); }

class StableUpgradesPublicTrainer : public StableUpgrades {
protected:
    int gameMode() const override { return 3; }
};

TEST_F(StableUpgradesPublicTrainer, TheSettingsSetTheLevelsTheOptionAndTheFees) {
    ASSERT_EQ(GameFacade::gameMode(), 3);
    settingsReachTheStable();
}

// The option byte is also a running yard event's countdown: opening the page leaves it alone.
TEST_F(StableUpgrades, OpeningThePageKeepsARunningYardEvent) {
    const int trainer = GameFacade::playerTrainerId(1);
    ASSERT_TRUE(GameFacade::setStableFlag(&trainer, 20));
    open(kScreenStableUpgrades);
    EXPECT_TRUE(g_gui->isBulletSelected(kOptionBullet));
    EXPECT_EQ(stable().facilityBytes[kStaffBytes + 3], 20);
}

std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("stable_upgrades_settings_layout_" + std::to_string(layout) + ".png");
}

TEST(StableUpgradesLayouts, EachLayoutShowsTheSettingsAndTheVehicles) {
    screentest::expectShotInEveryLayout("StableUpgradesLayoutChild.DISABLED_ShowsInItsLayout", layoutShot);
}

class StableUpgradesLayoutChild : public StableUpgrades {};

TEST_F(StableUpgradesLayoutChild, DISABLED_ShowsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through StableUpgradesLayouts";
    open(kScreenStableUpgrades);
    EXPECT_NE(g_gui->findInputField(kRenameField), nullptr);
    EXPECT_TRUE(g_gui->hasBullet(kTrailerBullet));
    frame(layoutShot(std::atoi(expected)).filename().string());
}

TEST_F(StableUpgrades, AFlatOnlyGameOffersNoJumpsFacility) {
    ASSERT_FALSE(GameFacade::hasJumpsRacing());
    open(kScreenStableUpgrades);
    EXPECT_TRUE(g_gui->hasBullet(kFirstFacility));
    EXPECT_FALSE(g_gui->hasBullet(4));
}

}  // namespace
