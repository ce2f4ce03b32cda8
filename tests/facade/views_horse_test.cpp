// The horse view over a world built from the shipped data folder: refusals, the copied fields,
// the chase-rating rule, the trait and ability words, the entry arrays and archived horses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/people/owner.h"
#include "model/programme/legends_list.h"
#include "model/programme/transfer_list.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

class HorseViewTest : public shippedworld::ShippedWorld {
protected:
    // The first slot holding a live horse with a trainer.
    gc::horse& trainedHorse() {
        for (gc::horseSlot* s : gWorld.horseSlots)
            if (s != nullptr && s->holdsHorse() && s->horse()->trainer() != nullptr) return *s->horse();
        ADD_FAILURE() << "no trained horse in the shipped world";
        static gc::horse none;
        return none;
    }
    std::unique_ptr<HorseView> view() {
        auto v = std::make_unique<HorseView>();
        std::memset(v.get(), 0xAB, sizeof(HorseView));
        return v;
    }
};

TEST_F(HorseViewTest, RefusalsLeaveTheViewUntouched) {
    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;
    // An empty slot at the end of the list.
    gWorld.horseSlots.push_back(new gc::horseSlot());
    const int empty = static_cast<int>(gWorld.horseSlots.size());
    const int cases[] = {0, -1, beyond + 1, empty};
    for (int id : cases) {
        auto v = view();
        auto before = view();
        EXPECT_FALSE(fillHorseView(*v, id)) << "id " << id;
        EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(HorseView)), 0) << "id " << id;
    }
}

TEST_F(HorseViewTest, CopiesTheHorseAndItsConnections) {
    gc::horse& h = trainedHorse();
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->id, h.id);
    EXPECT_STREQ(v->name, h.name.c_str());
    EXPECT_EQ(v->age, h.age());
    EXPECT_EQ(v->sex, h.tail.sex);
    EXPECT_STREQ(v->sexText, loc_text(650 + h.tail.sex));
    EXPECT_EQ(v->isMale, h.tail.sex <= 3 ? 1 : 0);
    EXPECT_EQ(v->region, h.region);
    EXPECT_STREQ(v->regionName, gWorld.descriptor(h.region)->name);
    EXPECT_EQ(v->trainerId, h.trainer()->id);
    EXPECT_EQ(v->ownerId, h.owner() != nullptr ? h.owner()->id : 0);
    EXPECT_STREQ(v->flatForm, h.formFiguresOf(false));
    EXPECT_STREQ(v->colourText, loc_text(643 + h.career.characterCode));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(v->wins[k], h.career.wins[k]);
        EXPECT_EQ(v->runs[k + 2], h.career.seasonRuns[k]);
        EXPECT_EQ(v->prizeMoney[k], h.career.prizeMoney[k]);
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v->trip[k], h.bestTrip(k));
    EXPECT_EQ(v->weightRaw, h.attributes.weight);
    EXPECT_EQ(v->fromSummary, 0);
    EXPECT_EQ(v->fromDatabase, 0);
    EXPECT_EQ(v->isLiveHorse, 1);
    EXPECT_EQ(v->reservedValue, 0);
    if (h.legendData == nullptr) {
        // Without legend settings the editor sees the default legend record.
        const LegendEditValues& e = v->legendEdit;
        EXPECT_EQ(e.startAge, 2);
        EXPECT_EQ(e.secondAge, 1);
        const int flags[5] = {e.noviceJuvHurdler, e.noviceChaser, e.racedBumpers, e.fixedSchedule, e.poorOverAltCode};
        const int expected[5] = {1, 1, 0, 0, 1};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(flags[k], expected[k]) << k;
        EXPECT_EQ(e.maxima[0], 0);
        EXPECT_EQ(e.maxima[5], 8);     // the tactics pair
        EXPECT_EQ(e.maxima[6], 0);
        EXPECT_EQ(e.maxima[42], 15);   // retirement, special ratings and career
        EXPECT_EQ(e.maxima[43], 140);
        EXPECT_EQ(e.maxima[45], 180);
        EXPECT_EQ(e.maxima[46], 7);
        EXPECT_EQ(e.maxima[47], 5);
        EXPECT_EQ(e.prefTactics, h.attributes.prefTactics);
    }
    EXPECT_STREQ(v->headLadReport, h.conditionText());
    EXPECT_EQ(v->reportLevel, h.conditionLevel());
    if (h.region != gGame.homeRegion) {
        for (const char* note : v->trainerNotes) EXPECT_EQ(note, nullptr);
    }
    EXPECT_EQ(std::strncmp(v->flatTripText, loc_text(838), std::strlen(loc_text(838))), 0);
}

TEST_F(HorseViewTest, ChaseRatingHiddenForAnUnracedSecondStageJumper) {
    gc::horse& h = trainedHorse();
    h.career.jumpsForm[0] = '\0';
    h.career.rating[gc::kKindFences] = 58;
    h.career.jumpsStage = 2;
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->officialRating[gc::kKindFences], -1);
    EXPECT_EQ(v->careerStageCode, 2);
    h.career.jumpsStage = 3;
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->officialRating[gc::kKindFences], 58);
}

TEST_F(HorseViewTest, AbilityWordsAndPeakForm) {
    gc::horse& h = trainedHorse();
    h.attributes.jumpAbilityCap = 0;
    h.attributes.peakForm = 0;
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_STREQ(v->jumpWord, loc_text(107));
    EXPECT_EQ(v->canJump, 0);
    EXPECT_EQ(v->traitPercents[18], 100);

    struct { int agility; int text; } bands[] = {{9, 114}, {8, 114}, {5, 111}, {4, 108}, {0, 108}};
    for (const auto& b : bands) {
        h.attributes.agility = static_cast<uint8_t>(b.agility);
        ASSERT_TRUE(fillHorseView(*v, h.id));
        EXPECT_STREQ(v->agilityWord, loc_text(b.text)) << "agility " << b.agility;
    }
}

TEST_F(HorseViewTest, ParentsAbsentAndDisplayCode) {
    gc::horse& h = trainedHorse();
    h.connections.sireId = 0;
    h.connections.damId = 0;
    h.career.runs[0] = h.career.runs[1] = 0;
    h.career.daysSinceRun[0] = h.career.daysSinceRun[1] = -1;
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->sireName, nullptr);
    EXPECT_EQ(v->sireId, 0);
    EXPECT_STREQ(v->sireText, "");
    EXPECT_EQ(v->displayCode, 0);
    // Ran in both codes: the code of the more recent run, with 356 as the flat limit.
    const int cases[][3] = {{400, 10, 1}, {10, 30, 2}, {400, 500, 2}, {400, 400, 0}, {-1, 30, 1}};
    for (const auto& c : cases) {
        h.career.daysSinceRun[0] = c[0];
        h.career.daysSinceRun[1] = c[1];
        ASSERT_TRUE(fillHorseView(*v, h.id));
        EXPECT_EQ(v->displayCode, c[2]) << c[0] << "/" << c[1];
    }
    gGame.racingCode = gc::kJumpsOnly;
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->displayCode, 1);
}

TEST_F(HorseViewTest, EntryArraysStartAtOneAndStopAtThirtySeven) {
    gc::horse& h = trainedHorse();
    h.clearEntries();
    for (int n = 1; n <= 40; ++n) h.entries.push_back({0, static_cast<uint8_t>(n % 9 + 1), 2, 0, n});
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, h.id));
    EXPECT_EQ(v->entryCount, 40);
    EXPECT_EQ(v->entryDay[0], 0);
    EXPECT_EQ(v->entryMeeting[0], 0);
    EXPECT_EQ(v->entryDay[1], 1);
    EXPECT_EQ(v->entryDay[37], 37);
    EXPECT_EQ(v->entryMeeting[37], 2);
    EXPECT_EQ(v->entryRace[37], 37 % 9 + 1);
}

TEST_F(HorseViewTest, ArchivedHorseFillsFromItsSummary) {
    gc::horse& h = trainedHorse();
    const int id = h.id;
    const std::string name = h.name;
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
    gWorld.forgetHorse(&h);
    if (h.trainer() != nullptr) h.trainer()->releaseHorse(&h, true);
    if (h.owner() != nullptr) h.owner()->removeHorse(&h, 0);
    ASSERT_TRUE(slot->archive(gc::kSlotRetired, true));
    auto v = view();
    ASSERT_TRUE(fillHorseView(*v, id));
    EXPECT_EQ(v->fromSummary, 1);
    EXPECT_EQ(v->isLiveHorse, 0);
    EXPECT_EQ(v->id, id);
    EXPECT_STREQ(v->name, name.c_str());
    EXPECT_EQ(v->entryCount, 0);

    // An archived slot in state 5 holds neither a live horse nor a shown summary.
    slot->state = gc::kSlotArchived;
    auto before = view();
    auto w = view();
    EXPECT_FALSE(fillHorseView(*w, id));
    EXPECT_EQ(std::memcmp(w.get(), before.get(), sizeof(HorseView)), 0);
    slot->state = gc::kSlotRetired;
}

TEST_F(HorseViewTest, ListVariants) {
    const gc::regionRecord* home = gWorld.regionTables(1);
    ASSERT_FALSE(home->horseLists[0].empty());
    auto v = view();
    ASSERT_TRUE(fillRegionHorseView(*v, 1, 1));
    EXPECT_EQ(v->id, home->horseLists[0].front());
    // Counting runs on from the racing list into the next lists.
    const int racing = static_cast<int>(home->horseLists[0].size());
    if (!home->horseLists[1].empty()) {
        ASSERT_TRUE(fillRegionHorseView(*v, racing + 1, 1));
        EXPECT_EQ(v->id, home->horseLists[1].front());
    }
    // Region 0 counts through every region, region 1 first.
    ASSERT_TRUE(fillRegionHorseView(*v, 1, 0));
    EXPECT_EQ(v->id, home->horseLists[0].front());

    int all = 0;
    for (const auto& list : home->horseLists) all += static_cast<int>(list.size());
    for (int n : {0, all + 1}) {
        auto w = view();
        auto before = view();
        EXPECT_FALSE(fillRegionHorseView(*w, n, 1)) << n;
        EXPECT_EQ(std::memcmp(w.get(), before.get(), sizeof(HorseView)), 0) << n;
    }
    EXPECT_FALSE(fillDatabaseHorseView(*v, 0));
    EXPECT_FALSE(fillDatabaseHorseView(*v, 1000000));
    gGame.gameMode = gc::kJockeyCareerMode;
    EXPECT_FALSE(fillPlayerListHorseView(1, 1, *v));
    gGame.gameMode = 1;
    EXPECT_FALSE(fillPlayerListHorseView(0, 1, *v));
}

TEST_F(HorseViewTest, TransferAndLegendLists) {
    auto v = view();
    auto before = view();
    for (int n : {0, 1}) {
        EXPECT_FALSE(fillTransferHorseView(*v, n + gTransferList.size())) << n;
        EXPECT_FALSE(fillLegendView(*v, n + gLegends.count())) << n;
    }
    EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(HorseView)), 0);

    auto transfer = std::make_unique<gc::horse>(trainedHorse());
    transfer->name = "Transfer Horse";
    transfer->setTrainer(nullptr);
    transfer->setOwner(nullptr);
    const int k = gTransferList.add(std::move(transfer));
    ASSERT_TRUE(fillTransferHorseView(*v, k));
    EXPECT_STREQ(v->name, "Transfer Horse");
    EXPECT_EQ(v->trainerId, 0);
    gTransferList.clear();

    auto legend = std::make_unique<gc::horse>(trainedHorse());
    legend->setTrainer(nullptr);
    legend->setOwner(nullptr);
    legend->ensureLegendData();
    legend->attributes.jumpAbilityCap = 0;
    const int n = gLegends.add(std::move(legend));
    ASSERT_NE(n, 0);
    ASSERT_TRUE(fillLegendView(*v, n));
    EXPECT_EQ(v->isLegend, 1);
    EXPECT_EQ(v->displayCode, 0);
    EXPECT_EQ(v->legendEdit.maxima[0], 50);
    EXPECT_EQ(v->legendEdit.maxima[41], 370);
    EXPECT_EQ(v->legendEdit.maxima[27], 0);
    EXPECT_EQ(v->legendEdit.startAge, 0);   // the legend record's own start age
    gLegends.init();
}

}  // namespace
