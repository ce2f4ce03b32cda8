// The horse data page after weeks of racing: a raced horse's past performances and pedigree
// against the facade's, the tree's names opening their horse and Back to the same tab, and the
// player's options - refused ones leaving the horse as it was, working ones acting once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "app/general_settings.h"
#include "app/gui/buttons.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/rules/entry_checks.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "screens/common/screen_header.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "screens/raceday/form_card_screen.h"
#include "screens/stable/horse_data_screen.h"
#include "screens/stable/horse_entries.h"
#include "screens/stable/horse_form_chart.h"
#include "screens/stable/horse_offspring.h"
#include "screens/stable/horse_panels.h"
#include "screens/stable/horse_stats_help_screen.h"
#include "screens/stable/training_screen.h"
#include "facade/views/race_views.h"
#include "facade/views/run_view.h"
#include "screens/stable/horse_notable_wins.h"
#include "facade/race_day_block.h"
#include "tests/screens/info_world_a.h"
#include "tests/screens/layout_child.h"
#include "tests/support/cut_text.h"
#include "tools/common/big_yard.h"

namespace {

using screentest::InfoWorldA;

// Picks a horse by a rule instead of a fixed id, shows its page and compares what the page drew
// with the facade's figures for the same horse. Finders such as racedHorse() depend on the days
// played before, so a test plays its days, picks, changes the model if it must and then calls
// showHorse(). The page's tab, filters and drawn bars or points are globals that the tests read
// back after a click has settled. Switches and ailments that a test sets are mostly put back at
// its end.
class HorseData : public InfoWorldA {
protected:
    void SetUp() override {
        InfoWorldA::SetUp();
        // A skip or a fatal failure inside the base's SetUp leaves that function alone and returns
        // here, so it has to be asked for before the yard is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(growPlayerYard(1, 4), 4);
        g_horseDataHorseId = 0;
        resetHorseDataView();
    }
    // The ASSERT macros need a function returning void, and a failure in one leaves this helper
    // but not the test that called it.
    static void showHorse(int horse) {
        showFor(kScreenHorseData, horse);
        ASSERT_EQ(g_screenId, kScreenHorseData);
        ASSERT_EQ(g_horseDataHorseId, horse);
    }
    static void clickTab(int value) {
        FramedPanel* p = g_gui->findPanel(kHorseDataPanel);
        ASSERT_NE(p, nullptr);
        // The panel's tab arrays are read from index 1 to tabCount. The click lands in the middle
        // of the tab: one at x 100 that is 60 wide is clicked at 130, halfway between the tabs'
        // top and the strip's bottom.
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) {
                clickAt(p->tabX[static_cast<std::size_t>(n)] + p->tabWidths[static_cast<std::size_t>(n)] / 2,
                        (p->tabTop + p->stripBottom) / 2);
                settle();
                return;
            }
        FAIL() << "no tab " << value;
    }
    static bool hasTab(int value) {
        FramedPanel* p = g_gui->findPanel(kHorseDataPanel);
        // No panel counts as no tab, so a check that a tab is absent means something once the page
        // is known to be open, as it is after showHorse().
        if (!p) return false;
        for (int n = 1; n <= p->tabCount; ++n)
            if (p->tabValues[static_cast<std::size_t>(n)] == value) return true;
        return false;
    }
    static HorseView horse(int id) {
        HorseView h{};
        GameFacade::getHorseView(h, id);
        return h;
    }
    static bool clickHover(int id) {
        GuiHoverText* t = g_gui->findHoverText(id);
        if (!t) return false;
        // Aims two pixels inside the left edge, so that the click hits even a very short name, and
        // at half the height of the line.
        clickAt(t->x + 2, t->y + t->height / 2);
        settle();
        return true;
    }
    // The horses of the home region's computer trainers, yard by yard.
    static std::vector<int> computerHorses() {
        std::vector<int> out;
        // Trainers and yard places are both counted from 1, and a yard ends at the first place
        // that gives 0. Trainers who belong to a player are left out, so the horses found here are
        // rivals to the page.
        for (int n = 1; n <= homeTrainerCount(); ++n) {
            const int t = homeTrainer(n);
            if (GameFacade::playerOfTrainer(t) != 0) continue;
            for (int k = 1; GameFacade::yardHorseRef(t, k) != 0; ++k) out.push_back(GameFacade::yardHorseRef(t, k));
        }
        return out;
    }
    // The one with the most runs.
    static int racedHorse() {
        int best = 0, most = 0;
        for (const int id : computerHorses()) {
            const HorseView h = horse(id);
            // A horse must beat the best so far, so the first of several equals is kept. As the
            // count starts at 0, a horse without runs is not chosen, and a result of 0 means that
            // nobody has raced yet.
            if (h.runs[0] <= most) continue;
            most = h.runs[0];
            best = id;
        }
        return best;
    }
    // The shipped world records no parents: the raced horse gets two generations of them from
    // other yard horses, the sire's side both deep, the dam's side without grandparents.
    static std::vector<int> givePedigree(int child) {
        std::vector<int> others;
        for (int n = 1; n <= homeTrainerCount() && others.size() < 4; ++n)
            for (int k = 1; others.size() < 4; ++k) {
                const int id = GameFacade::yardHorseRef(homeTrainer(n), k);
                // Leaves the inner loop alone: this yard is used up and the next trainer's is
                // tried, until four horses are found.
                if (id == 0) break;
                if (id != child) others.push_back(id);
            }
        // Gives up before any link is written, so a caller that gets an empty list has an
        // unchanged world.
        if (others.size() < 4) return {};
        auto link = [](int c, int sire, int dam) {
            gWorld.horse(c)->connections.sireId = sire;
            gWorld.horse(c)->connections.damId = dam;
        };
        // The first two horses become sire and dam, the other two the sire's own parents. The dam
        // gets none, which gives the lineage test an empty branch to check.
        link(child, others[0], others[1]);
        link(others[0], others[2], others[3]);
        return others;
    }
    // Places count from 1 and the one after the last horse gives 0. The loops that search or count
    // the yard stop on that 0.
    static int ownHorse(int k) { return GameFacade::yardHorseRef(GameFacade::playerTrainerId(1), k); }
    static bool inOwnYard(int id) {
        for (int k = 1;; ++k) {
            const int h = ownHorse(k);
            if (h == 0) return false;
            if (h == id) return true;
        }
    }
    // The cards of the horse's unfiltered search in a code (1 flat, 2 jumps), oldest first.
    static std::vector<gc::RaceCardView> horseCards(const HorseView& h, int family = 1) {
        std::vector<gc::RaceCardView> cards;
        // The search leaves its result with the facade, and getFormCardFiltered() takes just a
        // position in it. The cards are therefore copied out at once, before another search
        // replaces the list.
        const int n = GameFacade::searchFormBookForHorse(&h, nullptr, 0, 0, 0, family);
        for (int k = 1; k <= n; ++k) {
            gc::RaceCardView card;
            if (GameFacade::getFormCardFiltered(k, &card) != nullptr) cards.push_back(card);
        }
        return cards;
    }
    static int runnerOf(const gc::RaceCardView& card, int id) {
        // runnerId counts from 0, but the number returned counts from 1, as the card's position,
        // rating and name arrays do. A horse found in runnerId[2] gives 3, and its place is then
        // position[3]. A result of 0 means that the horse is not on the card.
        for (int i = 1; i <= card.runners; ++i)
            if (card.runnerId[static_cast<std::size_t>(i - 1)] == id) return i;
        return 0;
    }
    // A computer trainer's horse of the home region with an entry whose race is on the programme.
    static int enteredHorse() {
        for (const int id : computerHorses()) {
            const HorseView h = horse(id);
            if (h.entryCount < 1) continue;
            RaceDayData day{};
            // The entry holds a day of the year while the programme is asked for by days from now,
            // hence the conversion. A day the programme can't give rules this horse out, not the
            // whole search.
            if (!GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[1]), &day)) continue;
            // The meeting and race numbers index the day's fixed arrays, so their range is checked
            // before the race is looked at. Callers can use the first entry of the horse returned
            // here without checking it again.
            const int m = h.entryMeeting[1], r = h.entryRace[1];
            if (m >= 1 && m < kBlockMeetingEntries && r >= 1 && r < kBlockRaceEntries && day.meetings[m].races[r].runners > 0)
                return id;
        }
        return 0;
    }
    static bool showsText(const std::string& shown, const std::string& full) { return testsupport::showsText(shown, full); }
    // Two clicks on the button's place on two frames in a row, as a double click gives them.
    static bool clickTwiceInARow(int id) {
        GuiButton* b = g_gui->findButton(id);
        if (!b) return false;
        // The place is kept from before the first click, because that click may take the button
        // away. The second one then lands on whatever stands there a frame later, as a player's
        // would.
        const int bx = b->x + 4, by = b->y + 4;
        clickAt(bx, by);
        frame();
        clickAt(bx, by);
        settle();
        return true;
    }
    // The horse with symptoms the vet has not seen yet, shown.
    static void showAilingHorse(int id) {
        // An ailment with days left and a detail of 0 is the state in which the page offers the
        // diagnosis. It is written before the page is shown, and heal() takes all three fields
        // back.
        gc::horseAttributes& a = gWorld.horse(id)->attributes;
        a.ailment = 3;
        a.ailmentDays = 6;
        a.ailmentDetail = 0;
        showHorse(id);
    }
    static void heal(int id) {
        gc::horseAttributes& a = gWorld.horse(id)->attributes;
        a.ailment = a.ailmentDays = a.ailmentDetail = 0;
    }
    static std::string messageText() { return g_gui->messageBox() ? g_gui->messageBox()->text : ""; }
    static void closeMessage() {
        // An empty text replaces the message, so that a later look at messageText() can't be
        // satisfied by the old one.
        g_gui->showMessage("", 0, 0, 0);
        settle();
    }
};

TEST_F(HorseData, RacedHorseShowsItsRunsAndPedigreeAsTheFacadeHasThem) {
    playDays(60);
    const int id = racedHorse();
    ASSERT_NE(id, 0) << "no raced horse after 60 days";
    ASSERT_EQ(givePedigree(id).size(), 4u);
    showHorse(id);
    // Taken after the pedigree was written, so that h holds the new parents the page is compared
    // with.
    const HorseView h = horse(id);
    EXPECT_FALSE(g_gui->findBullet(kHorseRetireBullet)) << "another trainer's horse has no options";
    ASSERT_NE(g_gui->findHoverText(kHorseSireHover), nullptr);
    EXPECT_EQ(g_gui->findHoverText(kHorseSireHover)->value, h.sireId);
    EXPECT_EQ(g_gui->findHoverText(kHorseDamHover)->value, h.damId);
    frame("horse_data_summary.png");

    clickTab(2);
    ASSERT_EQ(g_horseDataTab, 2);
    // Besides giving the count, this search sets the list that the getFormCardFiltered() calls
    // below read by position.
    const int runs = GameFacade::searchFormBookForHorse(&h, nullptr, 0, 0, 0, 0);
    ASSERT_GT(runs, 0);
    ASSERT_TRUE(g_gui->hasTable(kHorseDataRunsTable));
    ASSERT_EQ(table(kHorseDataRunsTable)->rowCount, runs);
    // Row 1 is the newest card, the last row the oldest.
    for (const auto& [row, position] : {std::pair{1, runs}, std::pair{runs, 1}}) {
        // Positions run from the oldest card and rows from the newest, so row r shows position
        // runs - r + 1. With 7 runs, row 1 is position 7 and row 7 is position 1, which is also
        // the number in column 12.
        gc::RaceCardView card;
        ASSERT_NE(GameFacade::getFormCardFiltered(position, &card), nullptr);
        EXPECT_EQ(cell(kHorseDataRunsTable, row, 1), GameFacade::dateText(card.dayOfYear, card.year, 0)) << row;
        EXPECT_EQ(cell(kHorseDataRunsTable, row, 12), std::to_string(position)) << row;
        int runner = 0;
        for (int i = 1; i <= card.runners; ++i)
            if (card.horseName[static_cast<std::size_t>(i)] == h.name) runner = i;
        ASSERT_NE(runner, 0);
        // A place of 0 stands for a run without a finishing position and is shown as a dash: third
        // of eight reads "3/8", an unplaced run "-/8".
        const int place = card.position[static_cast<std::size_t>(runner)];
        EXPECT_EQ(cell(kHorseDataRunsTable, row, 8),
                  (place > 0 ? std::to_string(place) : std::string("-")) + "/" + std::to_string(card.runners));
    }
    frame("horse_data_past_performances.png");

    // A run's race opens its form card; Back comes to the same horse on the same tab.
    ASSERT_TRUE(clickCell(kHorseDataRunsTable, 2, 4));
    settle();
    ASSERT_EQ(g_screenId, kScreenFormCard);
    gc::RaceCardView second;
    // Row 2 was clicked, the second newest run, so the card is one position before the last.
    ASSERT_NE(GameFacade::getFormCardFiltered(runs - 1, &second), nullptr);
    EXPECT_EQ(formCardView().dayOfYear, second.dayOfYear);
    EXPECT_EQ(formCardView().courseNumber, second.courseNumber);
    EXPECT_EQ(g_formCardPosition, runs - 1);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_horseDataHorseId, id);
    EXPECT_EQ(g_horseDataTab, 2);

    ASSERT_TRUE(hasTab(3));
    clickTab(3);
    ASSERT_EQ(g_horseDataTab, 3);
    // Parents, then each parent's parents, left to right, as the facade records them.
    const HorseView sire = horse(h.sireId), dam = horse(h.damId);
    // The tree's hover ids go generation by generation: +0 is the sire, +1 the dam, +2 and +3 the
    // sire's parents. The next id, +4, would belong to the dam's side and has to be missing.
    ASSERT_NE(g_gui->findHoverText(kFirstLineageHover), nullptr);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover)->value, h.sireId);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover + 1)->value, h.damId);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover)->text, sire.name);
    EXPECT_EQ(horseLineageDepth(id), 2);
    // The sire's parents follow; the dam, with none recorded, has nothing above her.
    ASSERT_NE(g_gui->findHoverText(kFirstLineageHover + 3), nullptr);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover + 2)->value, sire.sireId);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover + 3)->value, sire.damId);
    EXPECT_EQ(g_gui->findHoverText(kFirstLineageHover + 4), nullptr);
    EXPECT_EQ(dam.sireId, 0);
    frame("horse_data_lineage.png");

    // A name in the tree opens that horse; Back shows the first one on the same tab.
    ASSERT_TRUE(clickHover(kFirstLineageHover + 1));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_horseDataHorseId, h.damId);
    // A horse opened by its name starts on the first tab, while Back restores the tab the earlier
    // horse was left on.
    EXPECT_EQ(g_horseDataTab, 1);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_horseDataHorseId, id);
    EXPECT_EQ(g_horseDataTab, 3);
}

TEST_F(HorseData, StudForAGeldingIsRefusedWithItsTextAndChangesNothing) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    // Makes the horse a gelding whatever it was before, and does so ahead of showHorse() so that
    // the page is built for a gelding.
    gWorld.horse(id)->tail.sex = 2;
    showHorse(id);
    ASSERT_TRUE(g_gui->findBullet(kHorseStudBullet));
    frame("horse_data_own_horse.png");
    ASSERT_TRUE(clickBullet(kHorseStudBullet));
    settle();
    EXPECT_EQ(messageText(), "Not possible. This horse is a gelding!");
    EXPECT_FALSE(g_gui->isBulletSelected(kHorseStudBullet));
    EXPECT_TRUE(inOwnYard(id)) << "the gelding stays in the yard";
    // The first stud place is still empty, so the refused click neither moved the horse out of the
    // yard nor entered it at stud.
    EXPECT_EQ(GameFacade::studHorseId(GameFacade::playerTrainerId(1), 1), 0);
    closeMessage();
}

TEST_F(HorseData, OutToGrassIsRefusedWithoutGrazingThenActsOnceOnTwoClicksInARow) {
    const int trainer = GameFacade::playerTrainerId(1);
    const int grass = ownHorse(1), retired = ownHorse(2);
    ASSERT_NE(grass, 0);
    ASSERT_NE(retired, 0);
    gc::stable* yard = gWorld.trainer(trainer)->stable();
    ASSERT_NE(yard, nullptr);
    // Takes the grazing away whatever the yard came with, so that the first click has to be
    // refused. The same facility is switched on below for the click that works.
    yard->setFacility(gc::stable::kGrazingFacility, 0);
    showHorse(grass);
    ASSERT_NE(g_gui->findButton(kHorseGrassButton), nullptr);
    // Without grazing the model's refusal is shown and the horse stays in the yard.
    ASSERT_TRUE(clickButton(kHorseGrassButton));
    settle();
    EXPECT_FALSE(messageText().empty());
    EXPECT_NE(messageText(), "Horse sent to grass.");
    EXPECT_EQ(GameFacade::horseAtGrass(trainer, 1), 0);
    closeMessage();

    yard->setFacility(gc::stable::kGrazingFacility, 1);
    settle();
    ASSERT_TRUE(clickTwiceInARow(kHorseGrassButton));
    EXPECT_EQ(GameFacade::horseAtGrass(trainer, 1), grass);
    // The second place shows a double action: had both clicks counted, the same horse or another
    // one would stand here.
    EXPECT_EQ(GameFacade::horseAtGrass(trainer, 2), 0) << "one horse turned out, once";
    EXPECT_EQ(messageText(), "Horse sent to grass.");
    closeMessage();
    EXPECT_EQ(g_gui->findButton(kHorseGrassButton), nullptr) << "a horse at grass offers no turn-out";
}

TEST_F(HorseData, RetireActsOnceOnTwoClicksInARow) {
    const int retired = ownHorse(2);
    ASSERT_NE(retired, 0);
    showHorse(retired);
    // Counts up to the first empty place. The count is taken again afterwards, since a second
    // click that retired the next horse would show up as two missing and not one.
    int yardBefore = 0;
    while (ownHorse(yardBefore + 1) != 0) ++yardBefore;
    ASSERT_TRUE(g_gui->findBullet(kHorseRetireBullet));
    GuiBullet* r = g_gui->findBullet(kHorseRetireBullet);
    // The bullet is gone once the horse is retired, so its place is noted now and both clicks use
    // it.
    const int rx = r->x + 4, ry = r->y + 4;
    clickAt(rx, ry);
    frame();
    clickAt(rx, ry);
    settle();
    int yardAfter = 0;
    while (ownHorse(yardAfter + 1) != 0) ++yardAfter;
    EXPECT_FALSE(inOwnYard(retired));
    EXPECT_EQ(yardAfter, yardBefore - 1) << "one horse left the yard";
    EXPECT_FALSE(g_gui->findBullet(kHorseRetireBullet)) << "a retired horse is no longer the player's to retire";
}


TEST_F(HorseData, OwnHorsesConditionBarsAreTheFacadesAndTheJumpBarNeedsItsFacility) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    gc::stable* yard = gWorld.trainer(GameFacade::playerTrainerId(1))->stable();
    ASSERT_NE(yard, nullptr);
    // With this option on, both facility bars are drawn whatever the yard has, so it must be off
    // for the facilities to decide.
    g_generalSettings.setByte(flowsettings::kTrainingOption, 0);
    // The schooling fences and the starting stalls: without them the two bars are not drawn.
    for (const int facility : {3, 4}) yard->setFacility(facility, 0);
    showHorse(id);
    GameFacade::HorseConditionBars bars;
    ASSERT_TRUE(GameFacade::horseConditionBars(id, bars));
    // The order is part of the check, as the vectors are compared element by element. Without the
    // two facilities exactly these six bars may be drawn.
    const std::vector<int> expected = {bars.fitness, bars.condition, bars.conditionValue, bars.speed, bars.stamina,
                                       bars.acceleration};
    std::vector<int> shown;
    for (const ShownBar& b : g_conditionBarsShown) shown.push_back(b.percent);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(g_gui->findButton(kHorseFollowButton), nullptr) << "the player's own horse has no follow button";

    // Facility 4 alone adds the jumping bar as the seventh and last. The page is shown again after
    // the change, so that its list of drawn bars reflects the new yard.
    yard->setFacility(4, 1);
    showHorse(id);
    ASSERT_EQ(g_conditionBarsShown.size(), 7u);
    EXPECT_EQ(g_conditionBarsShown.back().label, "jumping");
    EXPECT_EQ(g_conditionBarsShown.back().percent, bars.jumping);
    g_generalSettings.setByte(flowsettings::kTrainingOption, 1);
    showHorse(id);
    EXPECT_EQ(g_conditionBarsShown.size(), 8u) << "the all-facilities option shows both bars";
    // The settings are global and outlive this test, so the option is switched off again.
    g_generalSettings.setByte(flowsettings::kTrainingOption, 0);
}

TEST_F(HorseData, AnotherTrainersHorseIsFollowedOnceAndUnfollowed) {
    const int id = trainedHorse();
    ASSERT_NE(id, 0);
    const int before = GameFacade::playerHorseStatusCount(1);
    showHorse(id);
    EXPECT_TRUE(g_conditionBarsShown.empty()) << "no bars for a rival's horse";
    EXPECT_FALSE(hasTab(5)) << "no stats tab for a rival's horse";
    ASSERT_NE(g_gui->findButton(kHorseFollowQuietlyButton), nullptr);
    ASSERT_TRUE(clickTwiceInARow(kHorseFollowButton));
    // Starts at a value the check does not expect. The expected status is 0, so a variable that
    // began at 0 would pass even if the call never wrote to it.
    std::uint8_t status = 9;
    EXPECT_NE(GameFacade::followStatus(1, id, &status), 0);
    EXPECT_EQ(status, 0);
    // A second follow from the second click would make this before + 2.
    EXPECT_EQ(GameFacade::playerHorseStatusCount(1), before + 1) << "followed once";
    EXPECT_EQ(messageText(), "You are now FOLLOWING this horse.");
    closeMessage();
    EXPECT_EQ(g_gui->findButton(kHorseFollowButton), nullptr);
    ASSERT_TRUE(clickButton(kHorseUnfollowButton));
    settle();
    EXPECT_EQ(GameFacade::followStatus(1, id, nullptr), 0);
    EXPECT_EQ(messageText(), "Removed.");
    closeMessage();
    EXPECT_NE(g_gui->findButton(kHorseFollowButton), nullptr);
}

TEST_F(HorseData, HealthReportSaysWhatTheVetKnows) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    // A reference into the world itself: each case below rewrites the same horse, and horse(id)
    // then reads a new view of it.
    gc::horseAttributes& a = gWorld.horse(id)->attributes;
    struct Case {
        int days;
        int diagnosed;
        std::string expected;
    };
    const std::string injury = GameFacade::ailmentText(3);
    // The cases cover a healthy horse, one not yet diagnosed, and diagnosed ones. Days 6 and 7
    // stand on either side of a week's end: 6 days are reported as up to 1 week, 7 as up to 2. At
    // 254 days the report gives up the estimate and adds the head lad's warning.
    const Case cases[] = {
        {0, 1, ""},
        {6, 0, std::string("ALERT: This horse is displaying symptoms: ") + GameFacade::symptomText(3)},
        {6, 1, "Injury: " + injury + ". Recovery estimate: Up to 1 week(s)."},
        {7, 1, "Injury: " + injury + ". Recovery estimate: Up to 2 week(s)."},
        {254, 1, "Head lad report: Severe Injury. Possibly career ending. I do not recommend perservering with this horse. Injury: " +
                     injury + ". Recovery estimate: Long/Unknown."},
    };
    for (const Case& c : cases) {
        a.ailment = static_cast<std::uint8_t>(c.days != 0 ? 3 : 0);
        a.ailmentDays = static_cast<std::uint8_t>(c.days);
        a.ailmentDetail = static_cast<std::uint8_t>(c.diagnosed);
        const std::string report = horseHealthReportText(horse(id));
        // The healthy case needs its own check, because searching for an empty text succeeds in
        // any report.
        if (c.expected.empty()) EXPECT_TRUE(report.empty()) << report;
        else EXPECT_NE(report.find(c.expected), std::string::npos) << c.days << "/" << c.diagnosed << ": " << report;
    }
    a.ailmentDays = 6;
    a.ailmentDetail = 1;
    showHorse(id);
    frame("horse_data_health_report.png");
    // A rival's horse gets no report.
    const int rival = trainedHorse();
    gc::horseAttributes& r = gWorld.horse(rival)->attributes;
    r.ailment = 3;
    r.ailmentDays = 6;
    EXPECT_TRUE(horseHealthReportText(horse(rival)).empty());
    r.ailment = r.ailmentDays = 0;
    a.ailment = a.ailmentDays = a.ailmentDetail = 0;
}

// A horse with symptoms the vet has not seen offers the diagnosis; buying it charges the vet's
// fee each time and, once the vet finds the ailment, the offer goes and the report names it.
TEST_F(HorseData, TheVetsDiagnosisIsBoughtUntilItFindsTheAilment) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    showHorse(id);
    EXPECT_EQ(g_gui->findBullet(kDiagnosisBullet), nullptr) << "a healthy horse needs no vet";
    showAilingHorse(id);
    ASSERT_NE(g_gui->findBullet(kDiagnosisBullet), nullptr);
    frame("horse_data_diagnosis_offer.png");
    const std::int64_t before = GameFacade::playerMoney(currentPlayer());
    int bought = 0;
    // An attempt can fail, so the vet is paid until the ailment is found. The limit of 20 keeps
    // the loop finite, and the check after it then fails if there is still no diagnosis.
    while (!GameFacade::horseHealth(id).diagnosed && bought < 20) {
        const int lines = GameFacade::ledgerEntryCount(currentPlayer());
        ASSERT_TRUE(clickBullet(kDiagnosisBullet));
        settle();
        ++bought;
        EXPECT_EQ(GameFacade::ledgerEntryCount(currentPlayer()), lines + 1) << "the vet's fee is booked once a click";
        // The state is read after the click, so the expected message follows from what this
        // attempt did: success on the last round, failure on those before it.
        EXPECT_EQ(messageText(), GameFacade::horseHealth(id).diagnosed ? "Success!" : "Diagnosis failed!");
        closeMessage();
        EXPECT_EQ(g_screenId, kScreenHorseData);
    }
    ASSERT_TRUE(GameFacade::horseHealth(id).diagnosed);
    // Each attempt costs 300, failed or not: three clicks take 900 from the cash noted before the
    // loop.
    EXPECT_EQ(GameFacade::playerMoney(currentPlayer()), before - 300 * bought);
    settle();
    EXPECT_EQ(g_gui->findBullet(kDiagnosisBullet), nullptr) << "a diagnosed horse is not offered the vet again";
    EXPECT_NE(horseHealthReportText(horse(id)).find("Recovery estimate"), std::string::npos);
    frame("horse_data_diagnosed.png");
    heal(id);
}

TEST_F(HorseData, FormChartPlotsTheRatingsCarriedAndFiltersNarrowTheRunsExactly) {
    playDays(60);
    // The horse with the most runs in the form book (a career's earlier runs are not in it).
    int id = 0;
    std::size_t most = 0;
    for (const int h : computerHorses())
        if (const std::size_t n = horseCards(horse(h)).size(); n > most) {
            most = n;
            id = h;
        }
    ASSERT_NE(id, 0);
    const HorseView h = horse(id);
    const std::vector<gc::RaceCardView> cards = horseCards(h);
    ASSERT_GE(cards.size(), 2u);
    showHorse(id);
    // Each card's point is the rating the horse took into its next race; the last its rating now.
    std::vector<int> expected;
    // Card k gets the rating found on card k + 1, and the last card the horse's present one. With
    // 70, 74 and 78 on three cards and 80 now, the points are 74, 78 and 80, and the first card's
    // own 70 is not plotted. A rating of 0 gives no point.
    for (std::size_t k = 0; k < cards.size(); ++k) {
        int rating = h.officialRating[0];
        if (k + 1 < cards.size()) {
            const int r = runnerOf(cards[k + 1], id);
            rating = r != 0 ? cards[k + 1].rating[static_cast<std::size_t>(r)] : 0;
        }
        if (rating > 0) expected.push_back(rating);
    }
    std::vector<int> plotted;
    for (const FormChartPoint& p : g_formChartPoints) plotted.push_back(p.rating);
    EXPECT_EQ(plotted, expected);
    // Equal x values are allowed, since two runs close together can fall on the same pixel.
    for (std::size_t k = 1; k < g_formChartPoints.size(); ++k)
        EXPECT_GE(g_formChartPoints[k].x, g_formChartPoints[k - 1].x) << "points go forward in time";
    for (const FormChartPoint& p : g_formChartPoints) {
        // The bounds are the plot's area in pixels: x from 575 to 975 with both ends included, y
        // between 330 and 500 with both ends left out.
        EXPECT_TRUE(p.x >= 530 + 45 && p.x <= 530 + 45 + 400) << p.x;
        EXPECT_TRUE(p.y > 330 && p.y < 330 + 170) << p.y;
    }
    frame("horse_data_form_chart.png");

    clickTab(2);
    ASSERT_EQ(table(kHorseDataRunsTable)->rowCount, static_cast<int>(cards.size()));
    // The distance the horse ran most often, then its wins: each filter keeps exactly those runs.
    std::map<int, int> byDistance;
    int wins = 0;
    for (const gc::RaceCardView& c : cards) {
        // The distance is cut to a whole number, the unit in which the filter list is chosen and
        // compared below.
        ++byDistance[static_cast<int>(c.distance)];
        const int r = runnerOf(c, id);
        if (r != 0 && c.position[static_cast<std::size_t>(r)] == 1) ++wins;
    }
    int min = 0, max = 0;
    horseFormDistanceRange(min, max);
    // Only the list's first 14 items show without scrolling it.
    std::erase_if(byDistance, [&](const auto& d) { return d.first < min || d.first > min + 13; });
    ASSERT_FALSE(byDistance.empty());
    // Of distances run equally often the shortest is taken, because the map is in ascending order
    // and max_element keeps the first of equals.
    const auto common = std::max_element(byDistance.begin(), byDistance.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // List items count from 1 and begin at the shortest distance offered. If that is 5 and the
    // chosen distance 6, item 2 is clicked.
    ASSERT_TRUE(chooseListItem(kHorseDistanceList, common->first - min + 1));
    settle();
    EXPECT_EQ(g_horseFormFilters[1], common->first);
    ASSERT_EQ(table(kHorseDataRunsTable)->rowCount, common->second);
    for (int row = 1; row <= common->second; ++row) {
        // Choosing the filter narrowed the facade's list as well, so positions now run from 1 to
        // common->second, and row 1 is again the highest.
        gc::RaceCardView card;
        ASSERT_NE(GameFacade::getFormCardFiltered(common->second - row + 1, &card), nullptr);
        EXPECT_EQ(static_cast<int>(card.distance), common->first) << row;
    }
    frame("horse_data_filtered.png");
    // Cleared before the result filter is chosen: the wins were counted over all distances, and
    // the two filters together would keep fewer runs.
    ASSERT_TRUE(clickButton(kHorseClearFiltersButton));
    settle();
    EXPECT_EQ(g_horseFormFilters, (std::array<std::int32_t, 3>{}));
    EXPECT_EQ(table(kHorseDataRunsTable)->rowCount, static_cast<int>(cards.size()));
    ASSERT_TRUE(chooseListItem(kHorseResultList, 1));
    settle();
    EXPECT_EQ(table(kHorseDataRunsTable)->rowCount, wins) << "won races only";
}

// Keeps the helpers and set-up of HorseData but answers true for bothCodes(), for the test that
// needs horses with jumps runs.
class HorseDataBothCodes : public HorseData {
protected:
    bool bothCodes() const override { return true; }
};

TEST_F(HorseDataBothCodes, TheJumpsViewPlotsALineForFencesAndOneForHurdles) {
    playDays(40);
    // Switches the page to the jumps view and must be set before showHorse(). It is a global, so
    // the test sets it back to 0 at its end.
    g_codeToggle = 1;
    // The horse with the most jumps runs in the form book.
    int id = 0;
    std::vector<gc::RaceCardView> cards;
    for (const int h : computerHorses()) {
        const std::vector<gc::RaceCardView> found = horseCards(horse(h), 2);
        if (found.size() > cards.size()) {
            cards = found;
            id = h;
        }
    }
    ASSERT_GE(cards.size(), 2u) << "no horse with two jumps runs after 40 days";
    const HorseView h = horse(id);
    showHorse(id);
    // Each line takes the cards followed by a race of its kind, and ends at the horse's rating now.
    for (const int line : {1, 2}) {
        std::vector<int> expected, plotted;
        // Stops one card short, as the last card has no race after it. The closing point comes
        // from the present rating instead.
        for (std::size_t k = 0; k + 1 < cards.size(); ++k) {
            if (cards[k + 1].obstacleKind != line) continue;
            const int r = runnerOf(cards[k + 1], id);
            const int rating = r != 0 ? cards[k + 1].rating[static_cast<std::size_t>(r)] : 0;
            if (rating > 0) expected.push_back(rating);
        }
        if (h.officialRating[line] > 0) expected.push_back(h.officialRating[line]);
        for (const FormChartPoint& p : g_formChartPoints)
            if (p.line == line) plotted.push_back(p.rating);
        EXPECT_EQ(plotted, expected) << "line " << line;
    }
    for (const FormChartPoint& p : g_formChartPoints) EXPECT_NE(p.line, 0) << "no flat line on the jumps view";
    frame("horse_data_jumps_chart.png");
    g_codeToggle = 0;
}

TEST_F(HorseData, NotableWinsAreListedBesideTheChartAndOpenTheirCards) {
    playDays(60);
    // The loop below does not stop at a match, so the last horse that fits is the one tested.
    int id = 0;
    // A winner with two runs in the form book at least: the chart needs two cards.
    for (const int h : computerHorses())
        if (horse(h).notableWinCount > 0 && horseCards(horse(h)).size() >= 2) id = h;
    ASSERT_NE(id, 0) << "no feature race winner after 60 days";
    const HorseView h = horse(id);
    showHorse(id);
    clickTab(2);
    ASSERT_TRUE(g_gui->hasTable(kHorseNotableWinsTable));
    // Each win takes two rows, the race and below it the description, so three wins make six rows
    // and the first race is in row 1.
    ASSERT_EQ(table(kHorseNotableWinsTable)->rowCount, 2 * h.notableWinCount);
    RunView newest{};
    ASSERT_TRUE(GameFacade::getHorseRunView(newest, id, 1));
    EXPECT_EQ(cell(kHorseNotableWinsTable, 1, 1), newest.dateText);
    EXPECT_FALSE(g_formChartPoints.empty()) << "the chart beside the wins";
    const int top = table(kHorseNotableWinsTable)->y;
    // Points have to lie right of the wins table and at about its height, which shows that chart
    // and table share the strip without overlapping.
    for (const FormChartPoint& p : g_formChartPoints) EXPECT_TRUE(p.x >= 12 + kNotableWinsWidth && p.y > top - 20 && p.y < top + 150);
    EXPECT_LT(table(kHorseDataRunsTable)->y + table(kHorseDataRunsTable)->height, top) << "the runs end above the wins";
    frame("horse_data_notable_wins.png");

    // The description row does nothing; the race row opens the race's card.
    ASSERT_TRUE(clickCell(kHorseNotableWinsTable, 2, 3));
    settle();
    EXPECT_EQ(g_screenId, kScreenHorseData);
    ASSERT_TRUE(clickCell(kHorseNotableWinsTable, 1, 3));
    settle();
    ASSERT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(formCardView().year, newest.year);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_horseDataHorseId, id);
    EXPECT_EQ(g_horseDataTab, 2);
}

TEST_F(HorseData, AnEntrysRowShowsItsFieldAndBackReturnsToTheEntries) {
    playDays(3);
    const int id = enteredHorse();
    ASSERT_NE(id, 0) << "no computer horse entered after three days";
    const HorseView h = horse(id);
    showHorse(id);
    ASSERT_TRUE(g_gui->hasTable(kHorseEntriesTable));
    ASSERT_EQ(table(kHorseEntriesTable)->rowCount, h.entryCount) << "entries only, no planned heading";
    const std::string date = GameFacade::dateText(h.entryDay[1], GameFacade::currentYear(), 0);
    // Compares the start of the cell alone, as the cell may hold more than the date.
    EXPECT_EQ(cell(kHorseEntriesTable, 1, 1).compare(0, date.size(), date), 0) << cell(kHorseEntriesTable, 1, 1);
    frame("horse_data_entries.png");
    ASSERT_TRUE(clickCell(kHorseEntriesTable, 1, 2));
    settle();
    EXPECT_EQ(g_horseDataPickedEntry, 1);
    EXPECT_FALSE(g_gui->hasTable(kHorseEntriesTable));
    ASSERT_TRUE(g_gui->hasTable(kHorseFieldTable));
    RaceDayData day{};
    ASSERT_TRUE(GameFacade::getProgrammeDay(GameFacade::daysUntil(h.entryDay[1]), &day));
    // These indices can be used directly because enteredHorse() accepted the horse only after
    // checking their range and that the race has runners.
    const RaceDayRace& race = day.meetings[h.entryMeeting[1]].races[h.entryRace[1]];
    ASSERT_EQ(table(kHorseFieldTable)->rowCount, race.runners);
    int ownRow = 0;
    for (int j = 1; j <= race.runners; ++j) {
        EXPECT_TRUE(showsText(cell(kHorseFieldTable, j, 2), horse(race.horseId[j]).name)) << j;
        if (race.horseId[j] == id) ownRow = j;
    }
    EXPECT_NE(ownRow, 0) << "the horse is in its race's field";
    frame("horse_data_entry_field.png");

    ASSERT_TRUE(clickButton(kHorseEntriesBackButton));
    // This button leaves the field for the list of entries on the same page, unlike kButtonBack,
    // which goes to the page shown before.
    settle();
    EXPECT_EQ(g_horseDataPickedEntry, 0);
    EXPECT_TRUE(g_gui->hasTable(kHorseEntriesTable));
    EXPECT_FALSE(g_gui->hasTable(kHorseFieldTable));

    // Another runner's name opens its page; Back shows the first horse's summary and entries.
    ASSERT_GE(race.runners, 2);
    ASSERT_TRUE(clickCell(kHorseEntriesTable, 1, 2));
    settle();
    // Chooses a runner other than the horse itself: row 2 if it stands in row 1, otherwise row 1.
    // This is why the race needs at least two runners.
    const int other = ownRow == 1 ? 2 : 1;
    ASSERT_TRUE(clickCell(kHorseFieldTable, other, 2));
    settle();
    EXPECT_EQ(g_horseDataHorseId, race.horseId[other]);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_horseDataHorseId, id);
    EXPECT_EQ(g_horseDataTab, 1);
    EXPECT_TRUE(g_gui->hasTable(kHorseEntriesTable));

    // The field's trainer and jockey open their pages (the first row: a long field scrolls).
    ASSERT_TRUE(clickCell(kHorseEntriesTable, 1, 2));
    settle();
    ASSERT_TRUE(clickCell(kHorseFieldTable, 1, 3));
    settle();
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseData);
    EXPECT_TRUE(g_gui->hasTable(kHorseFieldTable)) << "back from another page, the picked race is still shown";
    // An id of 0 means that the runner has no jockey, and then there is no page to open.
    if (race.jockeyId[1] != 0) {
        ASSERT_TRUE(clickCell(kHorseFieldTable, 1, 7));
        settle();
        EXPECT_EQ(g_screenId, kScreenJockeyData);
    }
}

TEST_F(HorseData, APlannedEntryIsListedUnderItsHeadingAndCancelledOnce) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    int key = 0;
    RaceSummaryView summary{};
    // Takes the first race reference the facade knows, as any race will do for a planned entry.
    // The limit ends the search in a world without one, and the check below then fails.
    for (int ref = 1; ref < 5000 && key == 0; ++ref)
        if (GameFacade::getRaceSummary(summary, ref)) key = ref;
    ASSERT_NE(key, 0);
    gc::trainer* t = gWorld.trainer(GameFacade::playerTrainerId(1));
    // The request names the horse by its place in the yard and not by its id, so the id is
    // converted first.
    const int place = GameFacade::yardPlaceOfHorse(id);
    ASSERT_NE(place, 0);
    t->addEntryRequest(gc::kEntryRequestKind, key, place);
    ASSERT_EQ(GameFacade::plannedEntryKeys(id), (std::vector<int>{key}));
    showHorse(id);
    const int entries = horse(id).entryCount;
    // The heading and the request follow the real entries. A horse with no entries has the heading
    // in row 1 and the request in row 2.
    ASSERT_EQ(table(kHorseEntriesTable)->rowCount, entries + 2);
    EXPECT_EQ(cell(kHorseEntriesTable, entries + 1, 1), "  Planned entries:");
    EXPECT_TRUE(showsText(cell(kHorseEntriesTable, entries + 2, 2), summary.title)) << cell(kHorseEntriesTable, entries + 2, 2);
    // The heading row does nothing; the request's cancel icon removes it once.
    ASSERT_TRUE(clickCell(kHorseEntriesTable, entries + 1, 2));
    settle();
    EXPECT_EQ(g_screenId, kScreenHorseData);
    DataTable* tab = table(kHorseEntriesTable);
    const int cx = tab->columns[3].left + 2;
    // The request's row is entries + 2, so entries + 1 rows lie above it. Half a row more gives
    // its middle, and the scroll offset is taken off. With no entries, a top of 100, an extra 20
    // and rows of 18 the click is at 147.
    const int cy = tab->y + tab->extraTop + (entries + 1) * tab->rowStep() + tab->rowStep() / 2 - tab->scrollOffset;
    // Both clicks use the place worked out before, since the row is gone after the first. The
    // second must neither cancel anything else nor fail.
    clickAt(cx, cy);
    frame();
    clickAt(cx, cy);
    settle();
    EXPECT_TRUE(GameFacade::plannedEntryKeys(id).empty());
    EXPECT_EQ(messageText(), "Canceled.");
    closeMessage();
    EXPECT_EQ(table(kHorseEntriesTable)->rowCount, entries);
}

TEST_F(HorseData, AStallionsOffspringTabListsHisFoalsAndOpensThem) {
    playDays(20);
    const int sire = racedHorse();
    ASSERT_NE(sire, 0);
    std::vector<int> foals;
    for (const int id : computerHorses())
        if (id != sire && foals.size() < 3) foals.push_back(id);
    ASSERT_EQ(foals.size(), 3u);
    // The tab is expected to list the foals by ascending id, so they are sorted to let row r be
    // compared with foals[r - 1].
    std::sort(foals.begin(), foals.end());
    // Any yard horses serve as foals, as the link alone makes them offspring. It is written before
    // the page is shown, because the tab appears only for a horse that has some.
    for (const int f : foals) gWorld.horse(f)->connections.sireId = sire;
    showHorse(sire);
    ASSERT_TRUE(hasTab(4));
    clickTab(4);
    ASSERT_EQ(g_horseDataTab, 4);
    ASSERT_TRUE(g_gui->hasTable(kHorseOffspringTable));
    ASSERT_EQ(table(kHorseOffspringTable)->rowCount, 3);
    for (int row = 1; row <= 3; ++row) {
        const HorseView f = horse(foals[static_cast<std::size_t>(row - 1)]);
        EXPECT_TRUE(showsText(cell(kHorseOffspringTable, row, 2), f.name)) << row;
        EXPECT_EQ(cell(kHorseOffspringTable, row, 5),
                  std::to_string(f.wins[0]) + "/" + std::to_string(f.runs[0]) + "  " + GameFacade::currencySymbol() +
                      std::to_string(f.prizeMoney[0]))
            << row;
    }
    frame("horse_data_offspring.png");
    ASSERT_TRUE(clickCell(kHorseOffspringTable, 2, 2));
    settle();
    EXPECT_EQ(g_horseDataHorseId, foals[1]);
    EXPECT_FALSE(hasTab(4)) << "a foal without foals of its own";
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_horseDataHorseId, sire);
    EXPECT_EQ(g_horseDataTab, 4);
    // Takes the links away again, so the horses are without a recorded sire once more.
    for (const int f : foals) gWorld.horse(f)->connections.sireId = 0;
}

TEST(HorseOffspringMoney, MillionsAreCutToTenths) {
    // Amounts below a million are printed in full. From there on the tenths are cut and not
    // rounded, so 1299999 gives 1.2 and not 1.3, and a zero tenth is still written.
    const std::string c = GameFacade::currencySymbol();
    for (const auto& [money, text] : {std::pair<long long, std::string>{999999, c + "999999"},
                                      {1000000, c + "1.0 million"},
                                      {1299999, c + "1.2 million"},
                                      {25000000, c + "25.0 million"}})
        EXPECT_EQ(offspringMoneyText(money), text);
}

TEST_F(HorseData, StatsTabAndHelpScreenShowTheFacadesBarsAndBackReturns) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    showHorse(id);
    ASSERT_TRUE(hasTab(5));
    clickTab(5);
    ASSERT_EQ(g_horseDataTab, 5);
    std::array<int, GameFacade::kHorseStatBars> stats{};
    ASSERT_TRUE(GameFacade::horseStatBars(id, stats));
    // The sizes must agree before the loop uses the same index in both lists, hence an ASSERT and
    // not an EXPECT.
    ASSERT_EQ(g_statBarsShown.size(), stats.size());
    for (std::size_t k = 0; k < stats.size(); ++k) EXPECT_EQ(g_statBarsShown[k].percent, stats[k]) << k;
    EXPECT_EQ(g_statBarsShown[0].label, "  Potential rating:");
    EXPECT_EQ(g_statBarsShown.back().label, "  Quirks:");
    frame("horse_data_stats.png");

    // The help button is clicked from the first tab, and that is also the tab Back has to restore
    // at the end.
    clickTab(1);
    ASSERT_TRUE(clickButton(kHorseStatsHelpButton));
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseStatsHelp);
    EXPECT_EQ(g_horseStatsHelpHorseId, id);
    ASSERT_EQ(g_statBarsShown.size(), stats.size());
    for (std::size_t k = 0; k < stats.size(); ++k) EXPECT_EQ(g_statBarsShown[k].percent, stats[k]) << k;
    EXPECT_FALSE(g_conditionBarsShown.empty()) << "the condition panel beside the header";
    EXPECT_EQ(g_gui->findButton(kHorseStatsHelpButton), nullptr) << "no help button on the help page";
    frame("horse_stats_help.png");
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenHorseData);
    EXPECT_EQ(g_horseDataHorseId, id);
    EXPECT_EQ(g_horseDataTab, 1);
}

TEST_F(HorseData, TheStatsHelpPageOpenedFromTrainingShowsTheTrainingScreensHorse) {
    const int id = ownHorse(2);
    ASSERT_NE(id, 0);
    g_trainHorse = id;
    // No horse is handed over, so the page has to fall back on g_trainHorse. That is set before
    // the page opens and cleared afterwards, as it is a global.
    showFor(kScreenHorseStatsHelp, 0);
    ASSERT_EQ(g_screenId, kScreenHorseStatsHelp);
    EXPECT_EQ(g_horseStatsHelpHorseId, id);
    std::array<int, GameFacade::kHorseStatBars> stats{};
    ASSERT_TRUE(GameFacade::horseStatBars(id, stats));
    ASSERT_EQ(g_statBarsShown.size(), stats.size());
    EXPECT_EQ(g_statBarsShown[5].percent, stats[5]);
    g_trainHorse = 0;
}

TEST_F(HorseData, OnTheFirstDayAHorseHasNoChartNoRunsNoEntriesAndNoOffspring) {
    const int id = ownHorse(1);
    ASSERT_NE(id, 0);
    showHorse(id);
    EXPECT_TRUE(g_formChartPoints.empty());
    EXPECT_EQ(table(kHorseDataRunsTable)->rowCount, 0);
    EXPECT_FALSE(hasTab(3));
    EXPECT_FALSE(hasTab(4));
    EXPECT_EQ(GameFacade::offspringOf(id).size(), 0u);
    // A horse may already be entered on the first day, so an empty table is demanded only when the
    // facade knows of no entry.
    if (horse(id).entryCount == 0) {
        EXPECT_EQ(table(kHorseEntriesTable)->rowCount, 0);
    }
    clickTab(2);
    EXPECT_EQ(table(kHorseDataRunsTable)->rowCount, 0);
    // A filter chosen on an empty list must still be kept, and must not bring up any rows.
    ASSERT_TRUE(chooseListItem(kHorseResultList, 1));
    settle();
    EXPECT_EQ(g_horseFormFilters[0], 1);
    EXPECT_EQ(table(kHorseDataRunsTable)->rowCount, 0);
    frame("horse_data_first_day_past.png");
}

// Used both by the test that waits for the picture and by the child that writes it, so the two
// can't disagree about its name.
std::string shotName(int layout) { return "horse_data_layout_" + std::to_string(layout) + ".png"; }

TEST(HorseDataLayouts, SummaryInLayoutsOneAndTwo) {
    // The child test is named by text, so renaming the class or the test below means changing this
    // string too.
    screentest::expectShotInLayouts({1, 2}, "HorseDataLayoutChild.DISABLED_InThisLayout", [](int layout) {
        return std::filesystem::path(KMiscTools::getExecutableFolder()) / shotName(layout);
    });
}

// A fixture of its own lets the child be picked out by name, with the set-up and helpers of
// HorseData unchanged.
class HorseDataLayoutChild : public HorseData {};

TEST_F(HorseDataLayoutChild, DISABLED_InThisLayout) {
    // The DISABLED_ prefix keeps this test out of a normal run. The layout it should show comes
    // through the environment, and without that variable it stops here.
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through HorseDataLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    playDays(30);
    const int id = racedHorse();
    ASSERT_NE(id, 0);
    givePedigree(id);
    showHorse(id);
    frame(shotName(layout));
    clickTab(2);
    frame("horse_data_past_layout_" + std::to_string(layout) + ".png");
    // The diagnosis and the stats tab exist for the player's own horses, so the rest of the
    // pictures leave the raced rival for one of them.
    const int own = ownHorse(1);
    showAilingHorse(own);
    EXPECT_NE(g_gui->findBullet(kDiagnosisBullet), nullptr);
    frame("horse_data_diagnosis_layout_" + std::to_string(layout) + ".png");
    // The horse is healed in the model once its picture is taken, so that the pictures that follow
    // are of a healthy one.
    heal(own);
    clickTab(5);
    frame("horse_data_stats_layout_" + std::to_string(layout) + ".png");
    // Back to the first tab, where the button for the help page is.
    clickTab(1);
    ASSERT_TRUE(clickButton(kHorseStatsHelpButton));
    settle();
    frame("horse_stats_help_layout_" + std::to_string(layout) + ".png");
}

}  // namespace
