// The horse transfers screen in a trainer's game, driven through the window's events: a pool
// horse chosen and imported for the fee once, and a pool horse removed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/transfer_list.h"
#include "model/world/world.h"
#include "screens/stable/horse_transfers_screen.h"
#include "tests/screens/stable_yard_window.h"

namespace {

using namespace screentest;
using namespace transfers;

// Fills the shared transfer list with two pool horses and drives the screen by clicks, comparing
// the player's trainer view, cash and remaining transfers before and after. The list is global, so
// it is emptied before each test and again before the base window is torn down. The tests build on
// the pool order, where row 1 is Pool Lantern and row 2 is Pool Harbour.
class HorseTransfers : public StableYardWindow {
protected:
    void SetUp() override {
        StableYardWindow::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // checked here before the world is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        gTransferList.clear();
        // Two pool horses made from a horse of another yard, with names of their own.
        for (const char* name : {"Pool Lantern", "Pool Harbour"}) {
            auto h = std::make_unique<gc::horse>(*gWorld.horse(otherHorse()));
            h->name = name;
            // The copy starts with the source horse's trainer and owner, and a pool horse must
            // belong to nobody.
            h->setTrainer(nullptr);
            h->setOwner(nullptr);
            gTransferList.add(std::move(h));
        }
        gWorld.trainer(GameFacade::playerTrainerId(1))->addCash(1000000, 0);
    }
    void TearDown() override {
        gTransferList.clear();
        StableYardWindow::TearDown();
    }
    static std::int32_t otherHorse() {
        TrainerView me{};
        GameFacade::getPlayerView(&me, nullptr, 1);
        return GameFacade::yardHorseRef(me.id, 1);
    }
    // A missing table gives -1, which keeps it apart from a table with no rows.
    static std::int32_t rows() { return g_gui->findTable(kPoolTable) ? g_gui->findTable(kPoolTable)->rowCount : -1; }
};

TEST_F(HorseTransfers, AChosenHorseIsImportedForTheFeeOnce) {
    open(kScreenHorseTransfers);
    ASSERT_EQ(g_screenId, kScreenHorseTransfers);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(g_gui->buttonState(kImportButton), 1) << "nothing chosen yet";
    const TrainerView before = [] { TrainerView t{}; GameFacade::getPlayerView(&t, nullptr, 1); return t; }();
    const std::int64_t cash = GameFacade::playerCash(1);
    const std::int32_t left = GameFacade::transfersLeft();

    ASSERT_TRUE(clickCell(kPoolTable, 2, kNameColumn));
    frame();
    EXPECT_EQ(g_transferChoice, 2);
    EXPECT_EQ(g_gui->buttonState(kImportButton), 4);
    frame("horse_transfers_layout_0.png");
    ASSERT_TRUE(clickButton(kImportButton));
    // The second click's result is not checked, because the button may be gone by then. What
    // counts is below: one more horse, one fee and one transfer used.
    clickButton(kImportButton);
    frame();

    TrainerView after{};
    GameFacade::getPlayerView(&after, nullptr, 1);
    EXPECT_EQ(after.yardCount, before.yardCount + 1);
    EXPECT_EQ(GameFacade::playerCash(1), cash - GameFacade::transferFee());
    EXPECT_EQ(GameFacade::transfersLeft(), left - 1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(g_transferChoice, 0) << "a rebuild forgets the choice";
    bool found = false;
    // Yard places count from 1, so the loop includes yardCount itself.
    for (std::int32_t k = 1; k <= after.yardCount; ++k)
        found = found || std::string(GameFacade::horseName(static_cast<std::uint32_t>(GameFacade::yardHorseRef(after.id, k)))) == "Pool Harbour";
    EXPECT_TRUE(found);
}

TEST_F(HorseTransfers, TheRemoveColumnShrinksThePool) {
    open(kScreenHorseTransfers);
    ASSERT_EQ(rows(), 2);
    ASSERT_TRUE(clickCell(kPoolTable, 1, kRemoveColumn));
    frame();
    EXPECT_EQ(rows(), 1);
    // The row count shows the table was rebuilt, and the list size shows the horse left the model
    // too.
    EXPECT_EQ(gTransferList.size(), 1);
}

TEST_F(HorseTransfers, TheImportButtonDoesNothingBeforeARowIsChosen) {
    open(kScreenHorseTransfers);
    const std::int64_t cash = GameFacade::playerCash(1);
    // With no row chosen, neither the cash nor the pool of two may change.
    clickButton(kImportButton);
    frame();
    EXPECT_EQ(GameFacade::playerCash(1), cash);
    EXPECT_EQ(gTransferList.size(), 2);
}

}  // namespace
