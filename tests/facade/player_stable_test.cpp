// The player's stable operations: facility prices by difficulty, purchases that book nothing
// when refused, vehicles and the car park, the vet's fee, grass, and transfer-list imports.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "facade/player_stable.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/transfer_list.h"
#include "model/rules/loc_text.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Buys and orders things for player 1 through the facade, then compares the cash and the yard's
// facilities with what they were before. All the fixture's tests share one game and one yard, so
// facilities, vehicles and the difficulty carry over from test to test. For that reason the tests
// that spend set the cash themselves, and those that need the car park first look whether it is
// there. The helper test at the end needs no game and stands outside the fixture.
class PlayerStableTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, "Stan Stable"});
    }
    static void TearDownTestSuite() {
        endGame();
    }
    // Looks the stable up afresh through the player's stable id and gives a reference, so
    // setFacility changes the yard the facade works on.
    static gc::stable& yard() { return *gWorld.stable(player().stableId()); }
};

TEST_F(PlayerStableTest, FacilityPricesFollowTheDifficultyAndASecondPurchaseIsRefused) {
    ASSERT_NE(&player(), nullptr);
    gameSettings.difficulty = 3;
    player().setCash(0);
    EXPECT_FALSE(GameFacade::buyStableFacility(1, 3));   // cannot afford: nothing booked
    EXPECT_EQ(yard().facility(3), 0);
    player().setCash(100000000);
    const int64_t before = player().cash();
    ASSERT_TRUE(GameFacade::buyStableFacility(1, 3));
    const int64_t paid = before - player().cash();
    EXPECT_EQ(yard().facility(3), 1);
    // Difficulty 3 costs one and a half times the price at difficulty 1, difficulty 2 a quarter more.
    yard().setFacility(3, 0);
    // Facility and cash both go back before the next purchase: the facility because a second one
    // is refused, the cash so that every price is measured from the same balance.
    player().setCash(before);
    gameSettings.difficulty = 1;
    ASSERT_TRUE(GameFacade::buyStableFacility(1, 3));
    const int64_t plain = before - player().cash();
    // One and a half times, kept in whole numbers: a plain price of 1000 makes paid 1500, and both
    // sides are 3000.
    EXPECT_EQ(paid * 2, plain * 3);
    yard().setFacility(3, 0);
    player().setCash(before);
    gameSettings.difficulty = 2;
    ASSERT_TRUE(GameFacade::buyStableFacility(1, 3));
    // The same for a quarter more: 1250 * 4 and 1000 * 5 are both 5000.
    EXPECT_EQ((before - player().cash()) * 4, plain * 5);
    const int64_t cash = player().cash();
    // The facility from the difficulty 2 purchase is still in place, which is what makes this one
    // fail with plenty of cash.
    EXPECT_FALSE(GameFacade::buyStableFacility(1, 3));   // already there
    EXPECT_EQ(player().cash(), cash);
    EXPECT_FALSE(GameFacade::buyStableFacility(7, 5));   // players 1..6 only
    EXPECT_FALSE(GameFacade::buyStableFacility(1, 16));  // not bought here
}

TEST_F(PlayerStableTest, LargerVehiclesNeedTheCarPark) {
    player().setCash(100000000);
    bool needsCarPark = false;
    // Skipped when the yard already has a car park, as the refusal could not be seen then.
    if (yard().facility(gc::stable::kCarParkFacility) == 0) {
        const int64_t cash = player().cash();
        EXPECT_FALSE(GameFacade::buyVehicle(1, 2, needsCarPark));
        EXPECT_TRUE(needsCarPark);
        EXPECT_EQ(player().cash(), cash);
        ASSERT_TRUE(GameFacade::buyStableFacility(1, gc::stable::kCarParkFacility));
    }
    EXPECT_TRUE(GameFacade::buyVehicle(1, 2, needsCarPark));
    // If the refusal above ran, the flag was true, so the successful call has to clear it.
    EXPECT_FALSE(needsCarPark);
    EXPECT_FALSE(GameFacade::buyVehicle(1, 4, needsCarPark));
}

TEST_F(PlayerStableTest, AVehicleCostsWhatItsPriceSays) {
    player().setCash(100000000);
    if (yard().facility(gc::stable::kCarParkFacility) == 0) {
        ASSERT_TRUE(GameFacade::buyStableFacility(1, gc::stable::kCarParkFacility));
    }
    bool needsCarPark = false;
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        ASSERT_GT(GameFacade::vehiclePrice(kind), 0);
        // A vehicle of a kind already held is traded in; take the price from the fresh yard's first one.
        const int64_t cash = player().cash();
        ASSERT_TRUE(GameFacade::buyVehicle(1, kind, needsCarPark));
        // Only an upper limit holds, because a trade-in lowers the bill; kind 2 may already be
        // held from an earlier test.
        EXPECT_LE(cash - player().cash(), GameFacade::vehiclePrice(kind));
    }
    // Kinds run from 1 to 3, and a number on either side is priced at 0.
    EXPECT_EQ(GameFacade::vehiclePrice(0), 0);
    EXPECT_EQ(GameFacade::vehiclePrice(4), 0);
}

TEST_F(PlayerStableTest, TheVetIsPaidWhateverHeFinds) {
    player().setCash(100000000);
    const int64_t cash = player().cash();
    // The result is left unread, since the fee is due whatever the visit finds.
    GameFacade::callVet(1, 0);
    EXPECT_LT(player().cash(), cash);
    player().setCash(0);
    EXPECT_FALSE(GameFacade::callVet(1, 0));
    EXPECT_FALSE(GameFacade::callVet(0, 0));
}

TEST_F(PlayerStableTest, GrassAndImportsRefuseWhatTheyMust) {
    // A stable without the grazing facility cannot turn horses out.
    if (yard().facility(gc::stable::kGrazingFacility) == 0 && !player().yard.empty() && player().yard[0].horse) {
        // A refusal comes back as the text itself, so it is compared by its characters and not by
        // its pointer.
        EXPECT_STREQ(GameFacade::sendToGrass(gWorld.trainerListId(&player()), player().yard[0].horse->id), loc_text(1292));
    }
    // Ids of 0 give no text either, so a null answer alone does not prove that a horse was turned
    // out.
    EXPECT_EQ(GameFacade::sendToGrass(0, 0), nullptr);
    EXPECT_EQ(GameFacade::horseAtGrass(0, 1), 0);
    // An empty transfer list, and the seventh import of a season.
    gTransferList.clear();
    EXPECT_STREQ(GameFacade::importHorse(1, 1), loc_text(1257));
    gGame.transferClaims = 6;
    EXPECT_STREQ(GameFacade::importHorse(1, 1), loc_text(1257));
    // The count of claims belongs to the shared game and is put back for whatever runs next.
    gGame.transferClaims = 0;
}

TEST(PlayerStableHelpers, SplitAndFindWithoutCase) {
    int low = 0, high = 0;
    splitMilliseconds(123456, low, high);
    EXPECT_EQ(low, 456);
    EXPECT_EQ(high, 123);
    // Both parts round towards zero and keep the sign: -1234 gives -1 and -234, and -1 * 1000 -
    // 234 is the time again. Rounding down would give -2 and 766.
    splitMilliseconds(-1234, low, high);
    EXPECT_EQ(low, -234);
    EXPECT_EQ(high, -1);
    const char* hay = "The Derby Winner";
    // The answer points into the searched text itself, here past the four characters of "The ".
    EXPECT_EQ(GameFacade::findTextNoCase(hay, "derby"), hay + 4);
    EXPECT_EQ(GameFacade::findTextNoCase(hay, "oaks"), nullptr);
}

}  // namespace
