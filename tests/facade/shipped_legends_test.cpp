// The legends database the build makes: a new game finds its legends, flat and jumps ones, none
// included until the player picks them; one picked enters the world with the trainer it names.
#include <gtest/gtest.h>

#include <string>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/required_data.h"

namespace {

// Checks the built legends at both ends: first as a list that belongs to no game, then as one
// horse brought into the running world. Both cases share a single game, started once for the
// suite, so a legend included in one case would still be included in the other. The first case
// reads each legend from the list and through the facade's view and compares the two.
class ShippedLegends : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Lena Legend", true}); }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(ShippedLegends, ANewGameFindsTheLegendsDatabase) {
    // With an empty list both totals would stay at 0 and the last two checks would fail without a
    // legend having been looked at.
    if (GameFacade::legendCount() == 0) CORVANEL_SKIP_WITHOUT_DATA() << "db/lx.db is made by the build";
    int flat = 0, jumps = 0;
    for (int n = 1; n <= GameFacade::legendCount(); ++n) {
        SCOPED_TRACE(n);
        const gc::horse* h = gLegends.legend(n);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->legendData, nullptr);
        EXPECT_FALSE(h->name.empty());
        EXPECT_EQ(GameFacade::legendIncluded(n), 0) << "the player picks them";
        EXPECT_EQ(h->trainer(), nullptr) << "the list belongs to no game";
        const gc::legendData& d = *h->legendData;
        ASSERT_TRUE(d.trainerName.has_value());
        EXPECT_NE(gWorld.trainerByName(d.trainerName->c_str(), false), nullptr) << *d.trainerName;
        HorseView view{};
        ASSERT_TRUE(fillLegendView(view, n));
        ++(view.canJump != 0 ? jumps : flat);
        EXPECT_EQ(view.canJump != 0, d.hasJumpsStart()) << "a jumper runs over jumps";
    }
    EXPECT_GT(flat, 0);
    EXPECT_GT(jumps, 0);
}

TEST_F(ShippedLegends, APickedLegendEntersWithTheTrainerItNames) {
    if (GameFacade::legendCount() == 0) CORVANEL_SKIP_WITHOUT_DATA() << "db/lx.db is made by the build";
    const gc::horse* legend = gLegends.legend(1);
    ASSERT_NE(legend, nullptr);
    const std::string trainer = *legend->legendData->trainerName;
    GameFacade::setLegendIncluded(1, 1);
    ASSERT_EQ(GameFacade::enterLegends(), 1);
    const gc::horse* entered = nullptr;
    // Goes from the highest id down, so of two horses with the same name the one with the higher
    // id is found.
    for (int id = static_cast<int>(gWorld.horseSlots.size()); id >= 1 && entered == nullptr; --id) {
        const gc::horse* h = gWorld.horse(id);
        if (h != nullptr && h->name == legend->name) entered = h;
    }
    ASSERT_NE(entered, nullptr);
    EXPECT_TRUE(GameFacade::isLegend(entered->id));
    ASSERT_NE(entered->trainer(), nullptr);
    EXPECT_EQ(entered->trainer()->name, trainer);
    // Puts the choice back, since the other case expects 0 for each legend in the same game.
    GameFacade::setLegendIncluded(1, 0);
}

}  // namespace
