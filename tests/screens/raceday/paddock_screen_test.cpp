// The paddock in a real window: the next race's runners with their trainer, price and notes for
// a fully staffed yard or a punter, the staff line otherwise, and a click on a runner's form,
// name or trainer opening that runner's screen.
#include <gtest/gtest.h>

#include <string>

#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/paddock_screen.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using screentest::TrainerGameWindow;

class PaddockScreen : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be checked before the game is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(makeNextRaceCurrent());
        // The tests read runner 1 without checking that it exists.
        ASSERT_GT(runners(), 0);
    }
    void TearDown() override {
        // The settings are global: punter mode left on would show the field to a later test that
        // expects the staff line.
        g_generalSettings.setByte(GeneralSettings::kPunterMode, 0);
        TrainerGameWindow::TearDown();
    }
    static const RaceDayRace& race() { return currentRace(); }
    static std::int32_t runners() { return race().runners; }
    // Answers 0 when the course view cannot be filled, so the view's region is read only after
    // success.
    static std::int32_t courseRegion() {
        RacecourseView course{};
        const std::int32_t meeting = g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
        return GameFacade::getCourseView(course, dayView().meetings[meeting].courseId, 0, 0) ? course.region : 0;
    }
    static void setStaffing(std::uint8_t level) { GameFacade::playerTrainer(1)->stable()->staffingLevel = level; }
    // A null cell text becomes an empty string, since a std::string must not be built from null.
    static std::string cell(std::int32_t row, std::int32_t column) {
        const char* t = g_gui->tableCellText(kPaddockTable, row, column);
        return t ? t : "";
    }
    static void openPaddock() {
        open(kScreenPaddock);
        ASSERT_EQ(g_screenId, kScreenPaddock);
    }
};

TEST_F(PaddockScreen, TheFieldShowsOnlyToAFullyStaffedYardOrAPunter) {
    struct Case {
        std::uint8_t staffing;
        bool punter, field;
    };
    // Level 3 is enough alone, and so is punter mode, as the last case shows with staffing 1.
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "staffing " << int(c.staffing) << " punter " << c.punter);
        // Both settings are written for every case because they persist from the case before.
        setStaffing(c.staffing);
        g_generalSettings.setByte(GeneralSettings::kPunterMode, c.punter ? 1 : 0);
        openPaddock();
        if (!c.field) {
            EXPECT_NE(cell(1, 1).find("hire more staff"), std::string::npos);
            // The staff line carries horse id 0, where a runner's row carries the id of its horse.
            EXPECT_EQ(g_gui->tableCellNumber(kPaddockTable, 1, kPaddockHorseColumn), 0u);
            continue;
        }
        if (c.staffing == 3) frame("paddock.png");
        for (std::int32_t k = 1; k <= runners(); ++k) {
            HorseView h{};
            ASSERT_TRUE(GameFacade::getHorseView(h, race().horseId[k]));
            EXPECT_EQ(cell(k, 4), h.name);
            // Long trainer names are cut to the column.
            std::string trainer = cell(k, 5);
            // "Jonathan Smi..." becomes "Jonathan Smi", and rfind(trainer, 0) then accepts it only
            // at the start of the full name.
            if (trainer.size() > 3 && trainer.ends_with("...")) trainer.resize(trainer.size() - 3);
            EXPECT_EQ(std::string(GameFacade::trainerName(h.trainerId)).rfind(trainer, 0), 0u) << cell(k, 5);
            EXPECT_EQ(cell(k, 6), race().priceText[k] ? race().priceText[k] : "");
            EXPECT_EQ(g_gui->tableCellNumber(kPaddockTable, k, kPaddockHorseColumn),
                      static_cast<std::uint32_t>(race().horseId[k]));
            // The flag shows unless a home horse runs at a home course.
            const bool home = h.region == GameFacade::homeRegion() && h.region == courseRegion();
            // Both regions must equal the home region to hide the flag: a home horse at a course
            // abroad still shows it.
            EXPECT_EQ(g_gui->tableCellHasIcon(kPaddockTable, k, 4), !home);
        }
    }
}

// A note the model left at its empty text ("None") is not shown, and two notes read as two.
TEST_F(PaddockScreen, TheNotesShowOnlyTheNotesTheModelWrote) {
    setStaffing(3);
    // This is a reference into the day's own data, so the swapped comments are what the screen
    // reads when it is opened again.
    RaceDayRace& r = currentRace();
    const char* kept[2] = {r.comment[1][0], r.comment[1][1]};
    const char* const none = "None";
    // The separator ". " appears only when both notes remain, and a lone second note starts the
    // text without it.
    struct Case {
        const char* first;
        const char* second;
        const char* shown;
    } cases[] = {{none, "In superb shape", "In superb shape"},
                 {"Sweating up", "Looks fit", "Sweating up. Looks fit"},
                 {"Sweating up", none, "Sweating up"}};
    for (const Case& c : cases) {
        r.comment[1][0] = c.first;
        r.comment[1][1] = c.second;
        openPaddock();
        EXPECT_EQ(cell(1, 7), c.shown);
    }
    // The swap outlives the loop, so the old pointers go back. A failed ASSERT in openPaddock()
    // leaves only that helper, so this is still reached.
    r.comment[1][0] = kept[0];
    r.comment[1][1] = kept[1];
}

TEST_F(PaddockScreen, ARunnerClickedOpensItsFormHorseOrTrainer) {
    setStaffing(3);
    // Taking the second runner where there is one exposes a click that opens the first row
    // whatever row was hit.
    const std::int32_t k = runners() >= 2 ? 2 : 1;
    const std::int32_t horse = race().horseId[k];
    struct Case {
        std::int32_t column;
        ScreenId screen;
    };
    const Case cases[] = {{3, kScreenFormCard}, {4, kScreenHorseData}, {5, kScreenTrainerData}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The form screen is handed a name and the other two an id. Both are cleared for each case
        // so that a value left by the previous click cannot satisfy the check.
        g_handOver = HandOver{};
        g_formSearchName.clear();
        openPaddock();
        ASSERT_TRUE(clickCell(kPaddockTable, k, c.column));
        EXPECT_EQ(g_screenId, c.screen);
        if (c.column == 3) { EXPECT_EQ(g_formSearchName, GameFacade::horseName(static_cast<std::uint32_t>(horse))); }
        if (c.column == 4) { EXPECT_EQ(g_handOver.id, horse); }
        if (c.column == 5) { EXPECT_EQ(g_handOver.id, GameFacade::horseTrainerId(horse)); }
    }
}

TEST_F(PaddockScreen, TheStaffLineRowOpensNothing) {
    setStaffing(1);
    openPaddock();
    // Column 4 opens the horse on a runner's row, so the same click here shows that a row without
    // a horse leads nowhere.
    ASSERT_TRUE(clickCell(kPaddockTable, 1, 4));
    frame();
    EXPECT_EQ(g_screenId, kScreenPaddock);
}

TEST(PaddockRows, FourSpareRowsUnderASmallFieldAndAtMostTwentyFive) {
    // Each pair is a field size and the rows expected. The spare rows stop between 13, which gives
    // 17, and 14, which gives 14; 30 and 40 are both held at 25.
    const std::int32_t cases[][2] = {{0, 4}, {13, 17}, {14, 14}, {25, 25}, {30, 25}, {40, 25}};
    for (const auto& c : cases) EXPECT_EQ(paddockVisibleRows(c[0]), c[1]) << c[0];
}

}  // namespace
