// The out to grass screen in a trainer's game, driven through the window's events: a horse put
// out to grass comes back through the field table, and a full yard refuses it.
#include <gtest/gtest.h>

#include <string>

#include "facade/views/people_views.h"
#include "screens/stable/out_to_grass_screen.h"
#include "tests/screens/stable_yard_window.h"

namespace {

using namespace screentest;
using namespace outtograss;

// Turns horses out through the facade, then opens the screen and clicks the field table to bring
// them back or follow a name. The checks compare the trainer's counts of horses in training and at
// grass with the table and the screen's field functions. Grazing must be owned before a horse can
// go out, which turnOut sees to.
constexpr std::int32_t kGrazingFacility = 6;

class OutToGrass : public StableYardWindow {
protected:
    // Each call reads a fresh view; a stored one keeps its old counts, which the before and after
    // comparison relies on.
    static TrainerView me() {
        TrainerView t{};
        GameFacade::getPlayerView(&t, nullptr, 1);
        return t;
    }
    // Grazing is bought first: a yard without it turns no horse out.
    static void turnOut(std::int32_t place) {
        const std::int32_t horse = horseId(place);
        ASSERT_NE(horse, 0);
        gWorld.trainer(me().id)->addCash(1000000, 0);
        GameFacade::buyStableFacility(1, kGrazingFacility);   // a second call finds it owned
        // A null result means the horse was accepted; otherwise a refusal text comes back.
        ASSERT_EQ(GameFacade::sendToGrass(me().id, horse), nullptr);
    }
    static std::int32_t rows() { return g_gui->findTable(kFieldTable) ? g_gui->findTable(kFieldTable)->rowCount : -1; }
};

TEST_F(OutToGrass, AnEmptyFieldShowsAnEmptyTable) {
    open(kScreenOutToGrass);
    ASSERT_EQ(g_screenId, kScreenOutToGrass);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(fieldHorseCount(), 0);
}

TEST_F(OutToGrass, AHorsePutOutToGrassIsListedAndBroughtBack) {
    const std::int32_t horse = horseId(3);
    turnOut(3);
    turnOut(1);
    const TrainerView before = me();
    ASSERT_EQ(before.outToGrassCount, 2);
    open(kScreenOutToGrass);
    ASSERT_EQ(rows(), 2);
    // Horse 3 went out before horse 1 but is listed second, so the order of turning out does not
    // matter.
    EXPECT_EQ(fieldHorseRef(1), horseId(1)) << "field horses in yard order";
    EXPECT_EQ(fieldHorseRef(2), horse);
    frame("out_to_grass_layout_0.png");

    // Row 2 is the horse from yard place 3, so horse 1 must be the one still listed afterwards.
    ASSERT_TRUE(clickCell(kFieldTable, 2, kBringBackColumn));
    frame();
    EXPECT_EQ(messageText(), "Done!");
    const TrainerView after = me();
    EXPECT_EQ(after.outToGrassCount, 1);
    EXPECT_EQ(after.inTrainingCount, before.inTrainingCount + 1);
    EXPECT_EQ(fieldHorseRef(1), horseId(1)) << "the other horse stays out";
    g_gui->resetState();
    open(kScreenOutToGrass);
    EXPECT_EQ(rows(), 1);
    frame("out_to_grass_brought_back_layout_0.png");
}

TEST_F(OutToGrass, AFullYardKeepsTheHorseOut) {
    turnOut(2);
    // Set after the horse has gone out: with 10 left in training the capacity becomes 10, leaving
    // no place for its return.
    gWorld.trainer(me().id)->stable()->capacity = me().inTrainingCount;
    open(kScreenOutToGrass);
    ASSERT_EQ(rows(), 1);
    ASSERT_TRUE(clickCell(kFieldTable, 1, kBringBackColumn));
    frame();
    EXPECT_EQ(messageText(), kNoRoom);
    // The refusal must leave both the trainer's count and the screen's field list as they were.
    EXPECT_EQ(me().outToGrassCount, 1);
    EXPECT_EQ(fieldHorseCount(), 1);
}

TEST_F(OutToGrass, TheNameOpensTheHorseData) {
    const std::int32_t horse = horseId(4);
    turnOut(4);
    open(kScreenOutToGrass);
    ASSERT_TRUE(clickCell(kFieldTable, 1, kNameColumn));
    frame();
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_NE(horse, 0);
}

}  // namespace
