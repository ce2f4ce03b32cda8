// The owner data page in a real window over a game raced for some weeks: the summary, the owned
// horses and the preferred trainers equal the facade's owner, a horse's next race shows its
// runners, rows lead to the horse and trainer pages and Back to the same owner, the eviction
// notice is given once and refused as a duplicate or past the limit of five, and the page in
// the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/panels.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_state.h"
#include "screens/info/trainer_data_screen.h"
#include "screens/stable/owner_data_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/stable_business_window.h"

namespace {

using namespace ownerdata;
namespace fs = std::filesystem;

class OwnerData : public screentest::StableBusinessWindow {
protected:
    void SetUp() override {
        StableBusinessWindow::SetUp();
        if (IsSkipped()) return;
        g_ownerDataTab = kTabSummary;
        g_ownerShownRace = {};
        g_trainerEntryRow = 0;
    }
    OwnerView owner(int id) {
        OwnerView o{};
        EXPECT_TRUE(GameFacade::getOwnerView(o, id)) << id;
        return o;
    }
    // The page as another page opens it: the owner handed over, the page pushed.
    void showOwner(int id) {
        open(kScreenStableMenu);
        settle();
        g_handOver.id = id;
        pushScreen(kScreenOwnerData);
        settle();
        ASSERT_EQ(g_screenId, kScreenOwnerData);
        ASSERT_EQ(g_ownerDataOwner, id);
    }
    // The owner's offer of two horses accepted through the facade: the player trains them.
    int ownerWithHorsesAtPlayer(std::vector<int>* horses) {
        const int id = postOffer(horses);
        int kind = 0, moved = 0;
        EXPECT_EQ(GameFacade::acceptMailOffer(trainerId(), letterCount(), &kind, &moved), nullptr);
        EXPECT_EQ(moved, 2);
        return id;
    }
    static bool hasTab(int value) {
        FramedPanel* p = g_gui->findPanel(kPanel);
        if (!p) return false;
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) return true;
        return false;
    }
};

TEST_F(OwnerData, SummaryAndHorsesEqualTheFacadesOwner) {
    int id = 0;
    ASSERT_FALSE(ownerHorsesElsewhere(2, &id).empty());
    showOwner(id);
    frame("owner_data.png");
    const OwnerView o = owner(id);
    ASSERT_GT(o.horseCount, 0);
    EXPECT_EQ(g_gui->findTable(kSummaryTable)->captionText, o.name);
    ASSERT_EQ(g_gui->tableRowCount(kHorsesTable), o.horseCount);
    for (int k = 1; k <= o.horseCount; ++k) {
        HorseView h{};
        ASSERT_TRUE(GameFacade::getHorseView(h, o.horseIds[k]));
        EXPECT_EQ(cell(kHorsesTable, k, 2).rfind(h.name, 0), 0u) << k;
        EXPECT_TRUE(showsWhole(cell(kHorsesTable, k, 3), GameFacade::trainerName(h.trainerId))) << k;
        EXPECT_EQ(cell(kHorsesTable, k, 4), std::to_string(h.age)) << k;
        EXPECT_EQ(cell(kHorsesTable, k, 1), h.flatForm) << k;
    }
    // The ranking line is the owner's, in the code he races in.
    const int code = o.isFlatOwner != 0 ? 0 : 1;
    EXPECT_NE(g_summaryText.find(std::to_string(GameFacade::ownerTablePlace(code, id))), std::string::npos) << g_summaryText;
    // Each preferred trainer who trains his horses has a row with how many.
    int rows = 0;
    for (int t : o.trainerIds) {
        if (t == 0) continue;
        int trained = 0;
        for (int k = 1; k <= o.horseCount; ++k) trained += GameFacade::horseTrainerId(o.horseIds[k]) == t ? 1 : 0;
        if (trained == 0) continue;
        ++rows;
        EXPECT_EQ(cell(kTrainersTable, rows, 1), std::string(GameFacade::trainerName(t)) + " (" + std::to_string(trained) + ")");
    }
    // The first year: no previous seasons, the horses higher up; no horses with the player: no
    // notice button; no feature race wins: no tab.
    EXPECT_FALSE(g_gui->hasTable(kSeasonsTable));
    EXPECT_EQ(g_gui->findTable(kHorsesTable)->y, 396);
    EXPECT_FALSE(hasButton(kEvictionButton));
    EXPECT_EQ(hasTab(kTabWins), o.seasonCounters[2][7] > 0);
}

TEST_F(OwnerData, NextRaceShowsItsRunnersAndRowsComeBackToTheSameOwner) {
    int id = 0;
    const std::vector<int> horses = ownerHorsesElsewhere(1, &id, true);
    ASSERT_FALSE(horses.empty());
    showOwner(id);
    const OwnerView o = owner(id);
    int entered = 0, free = 0;
    for (int k = 1; k <= o.horseCount; ++k) {
        HorseView h{};
        GameFacade::getHorseView(h, o.horseIds[k]);
        (h.entryCount > 0 ? entered : free) = k;
    }
    ASSERT_NE(entered, 0);
    // A horse without an entry shows no race; one with an entry shows its runners.
    if (free != 0) {
        ASSERT_TRUE(clickCell(kHorsesTable, free, kNextRaceColumn));
        settle();
        EXPECT_FALSE(g_gui->hasTable(kRunnersTable));
    }
    ASSERT_TRUE(clickCell(kHorsesTable, entered, kNextRaceColumn));
    settle();
    ASSERT_TRUE(g_gui->hasTable(kRunnersTable));
    HorseView h{};
    GameFacade::getHorseView(h, o.horseIds[entered]);
    RaceDayData day{};
    ASSERT_TRUE(GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[1]), &day));
    const RaceDayRace& race = day.meetings[h.entryMeeting[1]].races[h.entryRace[1]];
    EXPECT_EQ(g_gui->tableRowCount(kRunnersTable), race.runners);
    bool listed = false;
    for (int k = 1; k <= race.runners; ++k) listed |= cell(kRunnersTable, k, 2) == h.name;
    EXPECT_TRUE(listed) << "the owner's horse runs in the race shown";
    frame("owner_data_next_race.png");
    // A rebuild keeps the race.
    setScreen(kScreenOwnerData);
    settle();
    EXPECT_TRUE(g_gui->hasTable(kRunnersTable));

    // A sort of the horses is the player's: it stays over a rebuild and a visit elsewhere.
    DataTable* t = g_gui->findTable(kHorsesTable);
    ASSERT_NE(t, nullptr);
    clickAt(t->columns[4].left + 4, t->headerTop + 4);
    settle();
    const int key = g_gui->tableSortKey(kHorsesTable);
    EXPECT_NE(key, 0);

    // The horse's page and the trainer's page, each time Back to the same owner.
    struct Case {
        int column;
        ScreenId screen;
    };
    for (const Case& c : {Case{2, kScreenHorseData}, Case{3, kScreenTrainerData}}) {
        ASSERT_TRUE(clickCell(kHorsesTable, entered, c.column));
        settle();
        EXPECT_EQ(g_screenId, c.screen) << c.column;
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        ASSERT_EQ(g_screenId, kScreenOwnerData) << c.column;
        EXPECT_EQ(g_ownerDataOwner, id) << c.column;
        EXPECT_EQ(g_gui->tableSortKey(kHorsesTable), key) << c.column;
    }
}

TEST_F(OwnerData, EvictionNoticeIsGivenOnceAndRefusedAsDuplicateOrPastTheLimit) {
    std::vector<int> horses;
    const int id = ownerWithHorsesAtPlayer(&horses);
    ASSERT_NE(id, 0);
    trainer->clearMail();
    showOwner(id);
    ASSERT_TRUE(hasButton(kEvictionButton));
    frame("owner_data_player_horses.png");
    // Two clicks on two frames in a row: one notice.
    ASSERT_TRUE(clickButton(kEvictionButton));
    clickButton(kEvictionButton);
    settle();
    EXPECT_EQ(GameFacade::mailCountOfKind5(trainerId()), 1);
    EXPECT_EQ(message(), "Eviction notice given for 2 horse(s)! Check your email.");
    clearMessage();
    ASSERT_TRUE(clickButton(kEvictionButton));
    settle();
    EXPECT_EQ(message(), "Duplicate eviction notices not allowed! Check your emails.");
    EXPECT_EQ(GameFacade::mailCountOfKind5(trainerId()), 1);
    for (int id2 : horses) EXPECT_EQ(GameFacade::horseTrainerId(id2), trainerId()) << "the horses stay until the notice runs out";

    // Five notices running: the sixth is refused whoever it is for.
    trainer->clearMail();
    for (int k = 0; k < 5; ++k) post(gc::kLetterRemovalConfirmation, "Notice").trainer = trainer;
    clearMessage();
    ASSERT_TRUE(clickButton(kEvictionButton));
    settle();
    EXPECT_EQ(message(), "FAILED! You may only have 5 active eviction notices at any one time.");
    EXPECT_EQ(letterCount(), 5);
}

std::string shotName(int layout) { return "owner_data_layout_" + std::to_string(layout) + ".png"; }

TEST(OwnerDataLayouts, SummaryInEveryLayout) {
    screentest::expectShotInEveryLayout("OwnerDataLayoutChild.DISABLED_InThisLayout", [](int layout) {
        return fs::path(KMiscTools::getExecutableFolder()) / shotName(layout);
    });
}

class OwnerDataLayoutChild : public OwnerData {};

TEST_F(OwnerDataLayoutChild, DISABLED_InThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through OwnerDataLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    int id = 0;
    ASSERT_FALSE(ownerHorsesElsewhere(1, &id, true).empty());
    showOwner(id);
    const OwnerView o = owner(id);
    for (int k = 1; k <= o.horseCount; ++k) {
        HorseView h{};
        GameFacade::getHorseView(h, o.horseIds[k]);
        if (h.entryCount > 0) {
            ASSERT_TRUE(clickCell(kHorsesTable, k, kNextRaceColumn));
            settle();
            break;
        }
    }
    frame(shotName(std::atoi(expected)));
}

}  // namespace
