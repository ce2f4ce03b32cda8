// The breeding barn, the breeding data and the legends pages in a real window over a game raced
// for some weeks: the barn's tables equal the facade's mares and the game's stallions, a pairing
// chosen and confirmed through the page is made once and seen in the facade, refusals show the
// model's texts and change nothing, another trainer's barn offers no choices; the sires' figures
// equal the facade's offspring records, sorting keeps the rows, the stud farms and regions; the
// legends' rows and their links; the pages in the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/panels.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/programme/legends_list.h"
#include "model/stable/stable.h"
#include "screens/common/screen_state.h"
#include "screens/info/rankings_lists.h"
#include "screens/stable/breeding_data_screen.h"
#include "screens/stable/breeding_pairs_screen.h"
#include "screens/stable/legends_screen.h"
#include "screens/stable/stable_tabs.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/stable_business_window.h"

namespace {

namespace fs = std::filesystem;
namespace bp = breedingpairs;
namespace bd = breedingdata;

constexpr int kBreedingFacility = 5;
constexpr int kMyBreedingTab = 6;

class Breeding : public screentest::StableBusinessWindow {
protected:
    void SetUp() override {
        StableBusinessWindow::SetUp();
        if (IsSkipped()) return;
        g_breedingTab = bp::kTabMares;
        g_breedingScrollRows = {};
        g_breedingSortKeys = {};
        g_breedingDataTab = bd::kTabSires;
        g_rankRegion = GameFacade::homeRegion();
        gWorld.stable(trainer->stableId())->setFacility(kBreedingFacility, 1);
    }
    // The horses sent to stud join the season's leavers, which outlive the game.
    void TearDown() override {
        if (GameFacade::gameRunning()) GameFacade::clearLeaverLists();
        StableBusinessWindow::TearDown();
    }
    HorseView horse(int id) {
        HorseView h{};
        EXPECT_TRUE(GameFacade::getHorseView(h, id)) << id;
        return h;
    }
    // Live horses of computer trainers in the home region, mares or entire males.
    std::vector<gc::horse*> computerHorses(bool mares, std::size_t wanted) {
        std::vector<gc::horse*> found;
        for (int k = 1; k <= gWorld.regionHorseCount(GameFacade::homeRegion()) && found.size() < wanted; ++k) {
            gc::horse* h = gWorld.regionHorse(k, GameFacade::homeRegion());
            if (h == nullptr || h->trainer() == nullptr || h->trainer()->isPlayer() || h->legendData) continue;
            if (mares ? h->isFemale() : h->isEntire()) found.push_back(h);
        }
        return found;
    }
    // The game's stallions: entire males that computer trainers send to stud.
    void stockGameStallions(std::size_t n) {
        for (gc::horse* h : computerHorses(false, n)) ASSERT_TRUE(h->trainer()->retireToStud(h, true));
        ASSERT_GE(GameFacade::gameBreedingCount(0, 0), static_cast<int>(n));
    }
    // A computer trainer's mare comes to the player's yard and goes on to his breeding barn.
    int mareToBarn() {
        const std::vector<gc::horse*> mares = computerHorses(true, 1);
        if (mares.empty()) return 0;
        gc::horse* h = mares.front();
        gc::trainer* from = h->trainer();
        if (!from->releaseHorse(h, true)) return 0;
        if (!trainer->addHorse(gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)], 0, false, nullptr)) return 0;
        h->setTrainer(trainer);
        return GameFacade::moveToStud(currentPlayer(), h->id) ? h->id : 0;
    }
    // The barn as the player reaches it: the stable tabs' breeding tab.
    void openBarn() {
        open(kScreenStableMenu);
        settle();
        ASSERT_TRUE(this->clickStableTab(kMyBreedingTab));
        settle();
        ASSERT_EQ(g_screenId, kScreenBreedingPairs);
        ASSERT_EQ(g_breedingTrainer, trainerId());
    }
    static int rowOfHorse(int table, int id) {
        for (int r = 1; r <= g_gui->tableRowCount(table); ++r)
            if (static_cast<int>(g_gui->tableCellNumber(table, r, bp::kIdColumn)) == id) return r;
        return 0;
    }
    static std::string tabLabel(int panel, int value) {
        FramedPanel* p = g_gui->findPanel(panel);
        if (!p) return {};
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) return p->tabLabels[static_cast<std::size_t>(n)];
        return {};
    }
};

TEST_F(Breeding, BarnTablesEqualTheFacadesMaresAndTheGamesStallions) {
    stockGameStallions(3);
    const int mare = mareToBarn();
    ASSERT_NE(mare, 0);
    openBarn();
    frame("breeding_pairs.png");
    ASSERT_EQ(g_gui->tableRowCount(bp::kMaresTable), GameFacade::mareCount(trainerId()));
    const int row = rowOfHorse(bp::kMaresTable, mare);
    ASSERT_NE(row, 0);
    EXPECT_EQ(cell(bp::kMaresTable, row, bp::kNameColumn), horse(mare).name);
    EXPECT_EQ(cell(bp::kMaresTable, row, 7), "---") << "a free mare may be covered";
    ASSERT_EQ(g_gui->tableRowCount(bp::kStallionsTable), GameFacade::gameBreedingCount(0, 0));
    for (int n = 1; n <= GameFacade::gameBreedingCount(0, 0); ++n) {
        HorseView s{};
        ASSERT_TRUE(GameFacade::getGameBreedingView(s, n, 0, 0));
        EXPECT_EQ(s.isMale, 1) << n;
        EXPECT_EQ(cell(bp::kStallionsTable, rowOfHorse(bp::kStallionsTable, s.id), 11),
                  std::string(GameFacade::currencySymbol()) + std::to_string(GameFacade::studFee(s.id)));
    }
    EXPECT_EQ(tabLabel(bp::kTabsPanel, bp::kTabMares).rfind("Your breeding MARES (", 0), 0u);
    EXPECT_TRUE(g_gui->hasBullet(bp::kRepeatBullet));
    // The repeat setting follows the bullet.
    const int before = GameFacade::retryPairings(currentPlayer());
    ASSERT_TRUE(clickBullet(bp::kRepeatBullet));
    frame();
    EXPECT_NE(GameFacade::retryPairings(currentPlayer()), before);
}

TEST_F(Breeding, PairingIsMadeOnceThroughThePageAndRefusalsChangeNothing) {
    stockGameStallions(2);
    const int mare = mareToBarn();
    ASSERT_NE(mare, 0);
    ASSERT_GT(GameFacade::gameBreedingCount(0, 0), 0);
    openBarn();
    // The stallion of the game whose fee the player can pay.
    HorseView stallion{};
    ASSERT_TRUE(GameFacade::getGameBreedingView(stallion, 1, 0, 0));
    ASSERT_TRUE(clickCell(bp::kMaresTable, rowOfHorse(bp::kMaresTable, mare), bp::kChoiceColumn));
    settle();
    EXPECT_EQ(g_breedingMare, mare);
    EXPECT_FALSE(hasButton(bp::kConfirmButton)) << "no stallion chosen yet";
    // Choosing the same mare again does not build the page again.
    ASSERT_TRUE(clickCell(bp::kMaresTable, rowOfHorse(bp::kMaresTable, mare), bp::kChoiceColumn));
    EXPECT_EQ(g_redraw, 0);
    ASSERT_TRUE(clickCell(bp::kStallionsTable, rowOfHorse(bp::kStallionsTable, stallion.id), bp::kChoiceColumn));
    settle();
    EXPECT_EQ(g_breedingStallion, stallion.id);
    ASSERT_TRUE(hasButton(bp::kConfirmButton));
    ASSERT_NE(g_gui->findHoverText(bp::kMareHover), nullptr);
    ASSERT_NE(g_gui->findHoverText(bp::kStallionHover), nullptr);
    frame("breeding_pairs_chosen.png");

    // Without the breeding barn the model refuses: its text, nothing paired, both choices kept.
    gWorld.stable(trainer->stableId())->setFacility(kBreedingFacility, 0);
    ASSERT_TRUE(clickButton(bp::kConfirmButton));
    settle();
    const char* noBarn = GameFacade::pairForBreeding(currentPlayer(), mare, stallion.id, bp::kCoveringDays);
    ASSERT_NE(noBarn, nullptr);
    const std::string refusal = noBarn;
    EXPECT_EQ(message(), refusal);
    EXPECT_EQ(horse(mare).breedingValue, 0);
    EXPECT_EQ(g_breedingMare, mare);
    EXPECT_EQ(g_breedingStallion, stallion.id);
    clearMessage();

    // With it, a fee the trainer cannot pay is refused too.
    gWorld.stable(trainer->stableId())->setFacility(kBreedingFacility, 1);
    const int fee = GameFacade::studFee(stallion.id);
    ASSERT_GT(fee, 0);
    GameFacade::setPlayersMoney(fee - 1, 0);
    ASSERT_TRUE(clickButton(bp::kConfirmButton));
    settle();
    const char* noMoney = GameFacade::pairForBreeding(currentPlayer(), mare, stallion.id, bp::kCoveringDays);
    ASSERT_NE(noMoney, nullptr);
    EXPECT_NE(std::string(noMoney), refusal);
    EXPECT_EQ(message(), noMoney);
    EXPECT_EQ(horse(mare).breedingValue, 0);
    EXPECT_EQ(GameFacade::playerMoney(currentPlayer()), fee - 1);
    clearMessage();

    // Two clicks on two frames in a row pair them once, the fee paid once.
    const std::int64_t cash = 3 * static_cast<std::int64_t>(fee);
    GameFacade::setPlayersMoney(cash, 0);
    const int ledger = GameFacade::ledgerEntryCount(currentPlayer());
    ASSERT_TRUE(clickButton(bp::kConfirmButton));
    clickButton(bp::kConfirmButton);
    settle();
    EXPECT_EQ(horse(mare).breedingValue, stallion.id);
    EXPECT_EQ(horse(stallion.id).breedingValue, mare);
    EXPECT_EQ(horse(mare).breedingState, bp::kCoveringDays);
    EXPECT_EQ(GameFacade::playerMoney(currentPlayer()), cash - fee);
    EXPECT_EQ(GameFacade::ledgerEntryCount(currentPlayer()), ledger + 1);
    EXPECT_EQ(g_screenId, kScreenBreedingPairs);
    EXPECT_EQ(g_breedingMare, mare) << "the page opens anew with both choices";
    // The pair is listed on its own tab, with the days the covering has left.
    ASSERT_FALSE(tabLabel(bp::kTabsPanel, bp::kTabPairs).empty());
    EXPECT_EQ(cell(bp::kMaresTable, rowOfHorse(bp::kMaresTable, mare), 8), std::string("with ") + stallion.name);
    g_breedingTab = bp::kTabPairs;
    setScreen(kScreenBreedingPairs);
    settle();
    ASSERT_EQ(g_gui->tableRowCount(bp::kPairsTable), 1);
    EXPECT_EQ(cell(bp::kPairsTable, 1, 1), horse(mare).name);
    EXPECT_EQ(cell(bp::kPairsTable, 1, 2), stallion.name);
    EXPECT_EQ(cell(bp::kPairsTable, 1, 4), std::to_string(bp::kCoveringDays));
    frame("breeding_pairs_active.png");
}

TEST_F(Breeding, AnotherTrainersBarnOffersNoChoices) {
    int ownerId = 0;
    const std::vector<int> horses = ownerHorsesElsewhere(1, &ownerId);
    ASSERT_FALSE(horses.empty());
    const int other = GameFacade::horseTrainerId(horses[0]);
    open(kScreenStableMenu);
    settle();
    g_handOver.id = other;
    pushScreen(kScreenBreedingPairs);
    settle();
    ASSERT_EQ(g_breedingTrainer, other);
    EXPECT_FALSE(g_breedingOwnBarn);
    if (g_gui->findPanel(bp::kTabsPanel) != nullptr) {
        EXPECT_EQ(tabLabel(bp::kTabsPanel, bp::kTabMares).rfind("breeding MARES (", 0), 0u);
        EXPECT_FALSE(g_gui->hasTable(bp::kStallionsTable));
        EXPECT_FALSE(g_gui->hasBullet(bp::kRepeatBullet));
    }
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

TEST_F(Breeding, AnEmptyBarnExplainsItselfAndAnEmptyLegendsListHasNoRows) {
    // A new game's first weeks: no barn horses, no game stallions; and a legends list emptied of
    // the shipped legends.
    ASSERT_EQ(GameFacade::mareCount(trainerId()) + GameFacade::stallionCount(trainerId()), 0);
    ASSERT_EQ(GameFacade::gameBreedingCount(0, 0), 0);
    openBarn();
    frame("breeding_pairs_empty.png");
    EXPECT_EQ(g_gui->findPanel(bp::kTabsPanel), nullptr);
    for (int table : {bp::kMaresTable, bp::kStallionsTable, bp::kPairsTable}) EXPECT_FALSE(g_gui->hasTable(table)) << table;
    EXPECT_FALSE(g_gui->hasBullet(bp::kRepeatBullet));
    while (GameFacade::legendCount() > 0) ASSERT_TRUE(GameFacade::removeLegend(1));
    pushScreen(kScreenLegends);
    settle();
    ASSERT_TRUE(g_gui->hasTable(legends::kTable));
    EXPECT_EQ(g_gui->tableRowCount(legends::kTable), 0);
}

TEST_F(Breeding, SiresEqualTheirOffspringRecordsAndSortingKeepsTheRows) {
    stockGameStallions(4);
    for (gc::horse* h : computerHorses(true, 3)) ASSERT_TRUE(h->trainer()->retireToStud(h, true));
    // The menu bar's first tab, which opens the page afresh.
    g_selectedStudId = 7;
    openFromBar(1);
    ASSERT_EQ(g_screenId, kScreenBreedingData);
    EXPECT_EQ(g_selectedStudId, 0);
    const int sires = GameFacade::gameBreedingCount(0, g_rankRegion);
    ASSERT_GT(sires, 0);
    ASSERT_EQ(g_gui->tableRowCount(bd::kSiresTable), sires);
    frame("breeding_data.png");
    const int code = GameFacade::hasFlatRacing() ? 0 : 1;
    for (int n = 1; n <= sires; ++n) {
        HorseView s{};
        ASSERT_TRUE(GameFacade::getGameBreedingView(s, n, 0, g_rankRegion));
        GameFacade::OffspringRecord r;
        GameFacade::offspringRecord(s.id, code, &r);
        EXPECT_EQ(cell(bd::kSiresTable, n, 2), std::to_string(r.runs)) << n;
        EXPECT_EQ(cell(bd::kSiresTable, n, 5), std::string(GameFacade::currencySymbol()) + std::to_string(r.prize)) << n;
        EXPECT_EQ(cell(bd::kSiresTable, n, 1).rfind(s.name, 0), 0u) << n;
    }
    // No yearlings in the first year.
    EXPECT_TRUE(tabLabel(bd::kPanel, bd::kTabYearlings).empty());
    // A header click sorts; the rows keep their horses and the order survives a rebuild.
    DataTable* t = g_gui->findTable(bd::kSiresTable);
    ASSERT_NE(t, nullptr);
    clickAt(t->columns[2].left + 4, t->headerTop + 4);
    settle();
    const int key = g_breedingSiresSortKey;
    EXPECT_NE(key, 0);
    setScreen(kScreenBreedingData);
    settle();
    EXPECT_EQ(g_gui->tableSortKey(bd::kSiresTable), key);
    // The mares tab and the stud farms tab with a stud chosen.
    g_breedingDataTab = bd::kTabMares;
    setScreen(kScreenBreedingData);
    settle();
    EXPECT_EQ(g_gui->tableRowCount(bd::kMaresTable), GameFacade::gameBreedingCount(1, g_rankRegion));
    g_breedingDataTab = bd::kTabStuds;
    setScreen(kScreenBreedingData);
    settle();
    ASSERT_EQ(g_gui->tableRowCount(bd::kStudsTable), GameFacade::studCount(g_rankRegion));
    if (GameFacade::studCount(g_rankRegion) > 0) {
        ASSERT_TRUE(clickCell(bd::kStudsTable, 1, 1));
        settle();
        EXPECT_NE(g_selectedStudId, 0);
        frame("breeding_data_stud.png");
    }
    // Another region forgets the stud.
    if (GameFacade::regionCount() > 1) {
        ASSERT_TRUE(chooseListItem(1, g_rankRegion == 1 ? 2 : 1));
        settle();
        EXPECT_EQ(g_selectedStudId, 0);
    }
}

// Two horses of the world join the legends list for the test, the first of them entered in the
// game; the list is as it was afterwards.
class Legends : public Breeding {
protected:
    void SetUp() override {
        Breeding::SetUp();
        if (IsSkipped()) return;
        before = GameFacade::legendCount();
        gLegends.writeGameSection(entered);
        for (gc::horse* h : computerHorses(true, 2)) {
            ASSERT_NE(GameFacade::addHorseToLegends(h->id), 0);
            horses.push_back(h->id);
        }
        ASSERT_EQ(horses.size(), 2u);
        gLegends.addEnteredLegend(horses[0]);
    }
    void TearDown() override {
        while (GameFacade::legendCount() > before) GameFacade::removeLegend(GameFacade::legendCount());
        gc::binaryReader in(entered.buffer());
        gLegends.readGameSection(in);
        Breeding::TearDown();
    }
    int before = 0;
    gc::binaryWriter entered;   // the legends entered before the test
    std::vector<int> horses;
};

TEST_F(Legends, RowsEqualTheFacadesLegendsAndLeadToTheirPages) {
    open(kScreenStableMenu);
    settle();
    pushScreen(kScreenLegends);
    settle();
    ASSERT_EQ(g_screenId, kScreenLegends);
    const int count = GameFacade::legendCount();
    ASSERT_EQ(g_gui->tableRowCount(legends::kTable), count);
    EXPECT_EQ(g_gui->findTable(legends::kTable)->captionText, "Legends (" + std::to_string(count) + ")");
    frame("legends.png");
    for (int n = 1; n <= count; ++n) {
        HorseView h{};
        bool left = true;
        ASSERT_TRUE(GameFacade::getLegendRowView(h, n, &left));
        EXPECT_EQ(cell(legends::kTable, n, legends::kNameColumn).rfind(h.name, 0), 0u) << n;
        EXPECT_EQ(cell(legends::kTable, n, 1), std::to_string(n));
        // A legend not in the game has no trainer.
        const std::string trainerCell = cell(legends::kTable, n, legends::kTrainerColumn);
        if (h.trainerId == 0) EXPECT_EQ(trainerCell, "") << n;
        else EXPECT_TRUE(showsWhole(trainerCell, GameFacade::trainerName(h.trainerId))) << n << " " << trainerCell;
        EXPECT_EQ(cell(legends::kTable, n, 11), left ? "Left game." : "") << n;
    }
    // The entered legend is the live horse of the game.
    HorseView live{};
    ASSERT_TRUE(GameFacade::getLegendRowView(live, before + 1, nullptr));
    EXPECT_EQ(live.id, horses[0]);
    // With the jumps figures the group wins stay empty.
    g_codeToggle = 1;
    setScreen(kScreenLegends);
    settle();
    EXPECT_EQ(cell(legends::kTable, before + 1, 8), "");
    struct Case {
        int column;
        ScreenId screen;
    };
    for (const Case& c : {Case{legends::kNameColumn, kScreenHorseData}, Case{legends::kTrainerColumn, kScreenTrainerData},
                          Case{legends::kFormColumn, kScreenFormCard}}) {
        ASSERT_TRUE(clickCell(legends::kTable, before + 1, c.column));
        settle();
        EXPECT_EQ(g_screenId, c.screen) << c.column;
        if (g_screenId == kScreenLegends) continue;
        if (!clickButton(kButtonBack)) popScreen();
        settle();
        EXPECT_EQ(g_screenId, kScreenLegends) << c.column;
    }
}

std::string shotName(const char* page, int layout) { return std::string(page) + "_layout_" + std::to_string(layout) + ".png"; }

TEST(BreedingLayouts, PagesInEveryLayout) {
    screentest::expectShotInEveryLayout("BreedingLayoutChild.DISABLED_InThisLayout", [](int layout) {
        return fs::path(KMiscTools::getExecutableFolder()) / shotName("breeding_pairs", layout);
    });
}

class BreedingLayoutChild : public Breeding {};

TEST_F(BreedingLayoutChild, DISABLED_InThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through BreedingLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    stockGameStallions(4);
    const int mare = mareToBarn();
    ASSERT_NE(mare, 0);
    openBarn();
    ASSERT_TRUE(clickCell(bp::kMaresTable, rowOfHorse(bp::kMaresTable, mare), bp::kChoiceColumn));
    settle();
    frame(shotName("breeding_pairs", layout));
    pushScreen(kScreenBreedingData);
    settle();
    frame(shotName("breeding_data", layout));
    const int legendsBefore = GameFacade::legendCount();
    for (gc::horse* h : computerHorses(true, 3)) GameFacade::addHorseToLegends(h->id);
    pushScreen(kScreenLegends);
    settle();
    frame(shotName("legends", layout));
    while (GameFacade::legendCount() > legendsBefore) GameFacade::removeLegend(GameFacade::legendCount());
}

}  // namespace
