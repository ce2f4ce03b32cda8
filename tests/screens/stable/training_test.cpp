// The training and gallops screen in a trainer's game, driven through the window's events: the
// training regime of a horse, a home gallop chosen, refused and run, and the gallop's field limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/menu_bar.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "model/horse/horse.h"
#include "model/world/world.h"
#include "screens/stable/horse_panels.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/training_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/stable_yard_window.h"

namespace {

using namespace screentest;

constexpr std::int32_t kHorseTable = 1, kDataTable = 2;
constexpr std::int32_t kStartButton = 141;
// Clicks go to the columns that change or show something; kPlaceColumn is only read, to find a
// horse's row.
constexpr std::int32_t kIntensityColumn = 13, kEmphasisColumn = 14, kKindColumn = 15, kGallopColumn = 16,
                       kLeadColumn = 17, kShowColumn = 18, kPlaceColumn = 23;

// Drives the training screen by a horse's place in the yard instead of its table row. Gallops mode
// is switched off before and after each test, because a test that stops halfway through a gallop
// could leave it on for the next.
class TrainingScreen : public StableYardWindow {
protected:
    void SetUp() override {
        StableYardWindow::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before the facade is used.
        if (IsSkipped() || HasFatalFailure()) return;
        GameFacade::setGallopsMode(false);
    }
    void TearDown() override {
        GameFacade::setGallopsMode(false);
        StableYardWindow::TearDown();
    }
    static void openFromMenuBar() {
        // Resetting before opening keeps choices made on an earlier visit, such as gallop horses
        // or the lead, out of the test.
        findScreen(kScreenTraining)->reset();
        open(kScreenTraining);
    }
    // Finds the table row whose place column holds the given place, since row and place need not
    // agree. Only the g_trainRowCount horse rows are searched, not the all cell's row below them;
    // 0 means not found.
    static std::int32_t rowOfPlace(std::int32_t place) {
        for (std::int32_t row = 1; row <= g_trainRowCount; ++row)
            if (static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseTable, row, kPlaceColumn)) == place) return row;
        return 0;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The frame after the
    // click lets the screen act on it before the caller checks anything.
    static void clickPlace(std::int32_t place, std::int32_t column) {
        const std::int32_t row = rowOfPlace(place);
        ASSERT_GT(row, 0) << "place " << place;
        ASSERT_TRUE(clickRow(kHorseTable, row, column));
        frame();
    }
    // Resetting the GUI removes the message box, so the screen must be set again and drawn before
    // the next click. The horses chosen for a gallop and the horse shown outlast this, and the
    // tests count on it.
    static void clearMessage() {
        g_gui->resetState();
        setScreen(kScreenTraining);
        frame();
    }
};

TEST_F(TrainingScreen, TrainingSetForAHorseChangesWhatTheFacadeReports) {
    openFromMenuBar();
    ASSERT_EQ(g_screenId, kScreenTraining);
    ASSERT_GE(g_trainRowCount, 2) << "the yard has horses";
    frame("training_layout_0.png");
    const std::int32_t id = horseId(1);
    // The expected values below are absolute, so the horse first gets a known start: no regime,
    // intensity 1, emphasis 1.
    GameFacade::setSpecialRegime(id, 0);
    GameFacade::setTrainingType(id, 1);
    GameFacade::setTrainingEmphasis(id, 1);
    // The values were changed behind the screen's back, so it is set again and drawn before the
    // first click.
    setScreen(kScreenTraining);
    frame();
    // Each click moves one setting on; the regime column starts a regime at intensity 1, and
    // wrapping to no regime moves the intensity on.
    struct Case {
        std::int32_t column;
        std::int32_t intensity, emphasis, regime;
    };
    // The cases run in order on one horse, each starting where the last ended: intensity goes 1,
    // 2, 3 and back to 1, then emphasis does the same, then the regime goes from 0 to 1.
    // Reordering them changes the expected numbers.
    const Case cases[] = {
        {kIntensityColumn, 2, 1, 0}, {kIntensityColumn, 3, 1, 0}, {kIntensityColumn, 1, 1, 0},
        {kEmphasisColumn, 1, 2, 0},  {kEmphasisColumn, 1, 3, 0},  {kEmphasisColumn, 1, 1, 0},
        {kKindColumn, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " to " << c.intensity << "/" << c.emphasis);
        clickPlace(1, c.column);
        EXPECT_EQ(GameFacade::trainingType(id), c.intensity);
        EXPECT_EQ(GameFacade::trainingEmphasis(id), c.emphasis);
        EXPECT_EQ(GameFacade::specialRegime(id), c.regime);
        EXPECT_EQ(g_trainHorse, id) << "the horse's training data is shown";
    }
    EXPECT_TRUE(g_gui->hasTable(kDataTable));
    frame("training_data_panel.png");
    // A horse in regime 3 at intensity 1: the next click ends the regime and moves the intensity.
    GameFacade::setSpecialRegime(id, 3);
    GameFacade::setTrainingType(id, 1);
    // The wrap is checked only if the facade reports regime 3 back for this horse. The click then
    // takes the regime from 3 to 0 and the intensity from 1 to 2.
    if (GameFacade::specialRegime(id) == 3) {
        setScreen(kScreenTraining);
        frame();
        clickPlace(1, kKindColumn);
        EXPECT_EQ(GameFacade::specialRegime(id), 0);
        EXPECT_EQ(GameFacade::trainingType(id), 2);
    }
}

// The shown horse's symptoms: the data panel points to the newsreel and offers the vet's
// diagnosis, bought with its fee until the vet finds the ailment; then the offer goes.
class TrainingDiagnosis : public TrainingScreen {
protected:
    // The ailment is written straight into the world's horse, not through the facade, so a test
    // need not wait for one to arise. heal() clears the same three fields.
    void ailing(std::int32_t id) {
        gc::horseAttributes& a = gWorld.horse(id)->attributes;
        a.ailment = 3;
        a.ailmentDays = 6;
        a.ailmentDetail = 0;
    }
    void heal(std::int32_t id) {
        gc::horseAttributes& a = gWorld.horse(id)->attributes;
        a.ailment = a.ailmentDays = a.ailmentDetail = 0;
    }
    void showAilingHorse() {
        // The horse is made ill before the screen opens, so the first drawing already knows of it;
        // the click on the show column then brings up its data panel. Callers test
        // HasFatalFailure() afterwards, because an ASSERT in here does not stop them.
        const std::int32_t id = horseId(1);
        ailing(id);
        openFromMenuBar();
        ASSERT_EQ(g_screenId, kScreenTraining);
        clickPlace(1, kShowColumn);
        ASSERT_EQ(g_trainHorse, id);
        ASSERT_TRUE(g_gui->hasTable(kDataTable));
    }
};

TEST_F(TrainingDiagnosis, TheVetsDiagnosisIsOfferedForTheShownHorseAndBought) {
    const std::int32_t id = horseId(1);
    showAilingHorse();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(g_gui->findBullet(kDiagnosisBullet), nullptr);
    bool pointed = false;
    // The row of the notice is not fixed, so every row is searched. A cell's text may be null and
    // is tested before a string is made from it.
    for (std::int32_t row = 1; row <= g_gui->tableRowCount(kDataTable); ++row) {
        const char* t = g_gui->tableCellText(kDataTable, row, 1);
        pointed = pointed || (t && std::string(t) == "Injured. See newsreel.");
    }
    EXPECT_TRUE(pointed);
    frame("training_diagnosis_offer.png");
    const std::int64_t before = GameFacade::playerMoney(1);
    int bought = 0;
    // A try can fail, so the button is clicked until the diagnosis succeeds, at most 20 times. If
    // all 20 fail, the ASSERT after the loop ends the test.
    while (!GameFacade::horseHealth(id).diagnosed && bought < 20) {
        ASSERT_TRUE(clickBullet(kDiagnosisBullet));
        frame();
        ++bought;
        // The health is read after the click, so the message is compared with the outcome of this
        // very try.
        EXPECT_EQ(messageText(), GameFacade::horseHealth(id).diagnosed ? "Success!" : "Diagnosis failed!");
        clearMessage();
        EXPECT_EQ(g_trainHorse, id);
    }
    ASSERT_TRUE(GameFacade::horseHealth(id).diagnosed);
    // Failed tries cost the fee too: success on the third try takes 3 x 300 = 900.
    EXPECT_EQ(GameFacade::playerMoney(1), before - 300 * bought);
    EXPECT_EQ(g_gui->findBullet(kDiagnosisBullet), nullptr);
    frame("training_diagnosed.png");
    heal(id);
}

// The parent test and its child both build the path here, so they agree on the file: layout 2
// gives training_diagnosis_layout_2.png beside the executable.
std::filesystem::path diagnosisShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("training_diagnosis_layout_" + std::to_string(layout) + ".png");
}

TEST(TrainingDiagnosisLayouts, EachLayoutShowsTheOffer) {
    // The child test is named here as a string, so renaming it or its fixture means changing this
    // line as well.
    screentest::expectShotInEveryLayout("TrainingDiagnosisLayoutChild.DISABLED_ShowsInItsLayout", diagnosisShot);
}

class TrainingDiagnosisLayoutChild : public TrainingDiagnosis {};

// The DISABLED_ prefix keeps this test out of an ordinary run; it needs the layout number that its
// parent passes in the environment.
TEST_F(TrainingDiagnosisLayoutChild, DISABLED_ShowsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through TrainingDiagnosisLayouts";
    showAilingHorse();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(g_gui->findBullet(kDiagnosisBullet), nullptr);
    frame(diagnosisShot(std::atoi(expected)).filename().string());
    heal(horseId(1));
}

TEST_F(TrainingScreen, AHomeGallopStartedFromTheScreenRunsAndRecordsItsResult) {
    openFromMenuBar();
    ASSERT_GE(g_trainRowCount, 2);
    // Fewer than two horses: the screen says so.
    clickPlace(1, kGallopColumn);
    EXPECT_EQ(g_trainGallopCount, 1);
    ASSERT_TRUE(clickButton(kStartButton));
    EXPECT_EQ(messageText(), "You must select at least two horses!");
    clearMessage();
    // Clicking the lead column of a horse not chosen chooses it, without making it the lead.
    clickPlace(2, kLeadColumn);
    // The horse from place 1 is still chosen after the message was cleared, so this click makes
    // two.
    EXPECT_EQ(g_trainGallopCount, 2);
    EXPECT_EQ(g_trainLeadHorse, 0);
    ASSERT_TRUE(clickButton(kStartButton));
    EXPECT_EQ(messageText(), "No lead horse selected!");
    EXPECT_FALSE(GameFacade::isGallopsMode()) << "a refused start changes nothing";
    clearMessage();
    // The horse is now in the gallop, so the same click that chose it before makes it the lead.
    clickPlace(2, kLeadColumn);
    EXPECT_EQ(g_trainLeadHorse, horseId(2));
    frame("training_gallop_chosen.png");

    ASSERT_TRUE(clickButton(kStartButton));
    // The race view's frame runs the gallop and hands back the training screen.
    for (int i = 0; i < 4 && g_screenId != kScreenTraining; ++i) frame();
    EXPECT_EQ(g_screenId, kScreenTraining);
    EXPECT_FALSE(GameFacade::isGallopsMode());
    // The gallop has its own day block, apart from the day's racing. Meetings and races in it
    // count from 1, while the bytes of a result count from 0.
    const RaceDayData& gallop = gallopsDayBlock();
    ASSERT_EQ(gallop.meetingCount, 1);
    const RaceDayRace& race = gallop.meetings[1].races[1];
    EXPECT_EQ(race.runners, 2);
    // Item 1 without obstacles is 5 furlongs, the first case of the distance test at the end.
    EXPECT_EQ(static_cast<std::int32_t>(race.distance), gallopDistance(1, false));
    const unsigned char* result = gallop.meetings[1].results[1];
    // Either horse may win, so both finishing orders pass, but each runner must appear exactly
    // once.
    EXPECT_TRUE((result[0] == 1 && result[1] == 2) || (result[0] == 2 && result[1] == 1))
        << int(result[0]) << " " << int(result[1]);
    // Today's racing went on untouched.
    std::int32_t meeting = 0, raceIndex = 0;
    GameFacade::currentRaceIndices(meeting, raceIndex);
    EXPECT_GT(meeting, 0);

    // One gallop a day.
    frame();
    ASSERT_TRUE(clickButton(kStartButton));
    EXPECT_EQ(messageText(), "Only one gallops session per day!");
    EXPECT_EQ(g_screenId, kScreenTraining);
}

TEST_F(TrainingScreen, TheGallopsFieldHoldsFortyHorsesWhateverTheWay) {
    ASSERT_EQ(growPlayerYard(1, 512), 512);
    openFromMenuBar();
    ASSERT_EQ(g_trainRowCount, 512);
    // 512 horses and the all cell's own row make 513.
    EXPECT_EQ(g_gui->tableRowCount(kHorseTable), 513) << "the last row holds the all cell";
    // The all cell chooses until the field is full.
    g_gui->scrollTableToEnd(kHorseTable);
    frame();
    ASSERT_TRUE(clickRow(kHorseTable, 513, kGallopColumn));
    frame();
    EXPECT_EQ(g_trainGallopCount, 40);
    EXPECT_EQ(startGallops(true), 40);
    EXPECT_EQ(messageText(), "Gallops field full!");
    clearMessage();
    // A 41st horse chosen singly is refused.
    std::int32_t spare = 0;
    // Places count from 1. The search runs back from 512 and stops at the first horse not chosen;
    // with 40 of 512 chosen there is always one.
    for (std::int32_t place = 512; place >= 1 && spare == 0; --place)
        if (g_trainGallopSelected[static_cast<std::size_t>(place)] == 0) spare = place;
    ASSERT_NE(spare, 0);
    clickPlace(spare, kGallopColumn);
    // The refused horse must stay unchosen, and the count must still be 40 rather than 41.
    EXPECT_EQ(g_trainGallopSelected[static_cast<std::size_t>(spare)], 0);
    EXPECT_EQ(startGallops(true), 40);
    EXPECT_EQ(messageText(), "Gallops field full!");
    frame("training_512_horses.png");
}

TEST(GallopDistances, HurdlesAndFencesRunLongerTrips) {
    struct Case {
        std::int32_t item;
        bool obstacles;
        std::int32_t furlongs;
    };
    // On the flat the trip is the item plus 4, so item 12 gives 16. Over obstacles it starts at 16
    // and grows by 2 an item, so item 5 gives 16 + 4 x 2 = 24.
    const Case cases[] = {{1, false, 5}, {3, false, 7}, {12, false, 16}, {1, true, 16}, {3, true, 20}, {5, true, 24}};
    for (const Case& c : cases) EXPECT_EQ(gallopDistance(c.item, c.obstacles), c.furlongs) << c.item << c.obstacles;
    // Item 4 keeps its number as a filter, but item 5 becomes 8, so the item cannot be used as the
    // filter directly.
    EXPECT_EQ(ageItemToTrainingFilter(4), 4);
    EXPECT_EQ(ageItemToTrainingFilter(5), 8);
}

}  // namespace
