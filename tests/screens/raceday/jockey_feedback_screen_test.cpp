// The jockeys' feedback after a race in a real window: one block per player's runner with a
// note, in runner order, the comment wrapped at 125 characters, and the continue button on to
// the next race; the line wrapping on its own through a table of cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/world/world.h"
#include "model/people/trainer.h"
#include "screens/raceday/jockey_feedback_screen.h"
#include "screens/raceday/race_result_screen.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using screentest::TrainerGameWindow;

TEST(WrappedLines, BreakAtTheLastSpaceInReach) {
    struct Case {
        const char* text;
        std::int32_t start, maxChars;
        bool more;
        std::int32_t lineEnd;
    };
    const Case cases[] = {
        {"hello world", 0, 20, true, 11},   // the rest fits
        {"aaa bbb ccc", 0, 6, true, 3},     // back to the space before the window's end
        {"aaa bbb ccc", 4, 6, true, 7},
        {"aaa bbb ccc", 8, 6, true, 11},
        {"abcdefghij klm", 0, 5, true, 0},  // a long word leaves an empty line
        {"abcdefghij klm", 7, 5, true, 10},
        {"a", 0, 5, false, 0},              // nothing after the start
        {"ab", 1, 5, false, 0},
        {"", 0, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " from " << c.start);
        std::int32_t lineStart = -1, lineEnd = -1;
        EXPECT_EQ(nextWrappedLine(c.start, c.text, c.maxChars, lineStart, lineEnd), c.more);
        EXPECT_EQ(lineEnd, c.lineEnd);
        if (c.more) { EXPECT_EQ(lineStart, c.start); }
    }
    const std::string huge(1024, 'x');
    std::int32_t s = 0, e = 0;
    EXPECT_FALSE(nextWrappedLine(0, huge.c_str(), 125, s, e));
}

class JockeyFeedbackScreen : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(makeNextRaceCurrent());
        ASSERT_GE(currentRace().runners, 4);
        // Runners 2 and 4 move to the player's yard.
        gc::trainer* t = GameFacade::playerTrainer(1);
        ASSERT_NE(t, nullptr);
        for (std::int32_t runner : {2, 4}) {
            const std::int32_t id = currentRace().horseId[runner];
            for (gc::horseSlot* slot : gWorld.horseSlots) {
                if (!slot || !slot->holdsHorse() || slot->horse()->id != id) continue;
                gc::horse* h = slot->horse();
                if (h->trainer() != nullptr && h->trainer() != t) h->trainer()->removeHorse(h, 0, false);
                if (h->trainer() != t) t->addHorse(slot, 0, false, nullptr);
                break;
            }
            ASSERT_TRUE(GameFacade::isPlayersHorse(id)) << runner;
            horses.push_back(id);
        }
    }
    static void note(std::int32_t runner, const std::string& text) {
        GameFacade::playerTrainer(1)->addRideNote(currentRace().horseId[runner], currentRace().jockeyId[runner],
                                                  text.c_str(), gGame.yearNumber, gGame.today, nullptr, 0);
    }
    static std::string cell(std::int32_t row, std::int32_t column) {
        const char* t = g_gui->tableCellText(kFeedbackTable, row, column);
        return t ? t : "";
    }
    std::vector<std::int32_t> horses;
};

TEST_F(JockeyFeedbackScreen, NoNotesMeansNoScreen) {
    EXPECT_FALSE(hasJockeyFeedback());
    EXPECT_EQ(g_feedbackCount, 0);
    // A note of another day does not count.
    GameFacade::playerTrainer(1)->addRideNote(horses[0], currentRace().jockeyId[2], "Old news.", gGame.yearNumber,
                                              gGame.today - 1, nullptr, 0);
    EXPECT_FALSE(hasJockeyFeedback());
}

TEST_F(JockeyFeedbackScreen, EachRunnerWithANoteGetsABlockInRunnerOrder) {
    std::string longNote;
    for (int i = 0; i < 30; ++i) longNote += "steady ";
    longNote += "pace.";
    note(4, "Ran on well at the finish.");
    note(2, longNote);
    ASSERT_TRUE(hasJockeyFeedback());
    EXPECT_EQ(g_feedbackCount, 2);
    open(kScreenJockeyFeedback);
    ASSERT_EQ(g_screenId, kScreenJockeyFeedback);
    frame("jockey_feedback.png");
    // Block 1 is runner 2's: heading in its second row, the comment from the fourth on.
    EXPECT_NE(cell(2, 3).find(GameFacade::horseName(static_cast<std::uint32_t>(horses[0]))), std::string::npos);
    std::string joined;
    for (std::int32_t row = 4; row <= kFeedbackBlockRows; ++row) {
        const std::string line = cell(row, 3);
        EXPECT_LE(line.size(), static_cast<std::size_t>(kFeedbackLineChars));
        if (!line.empty()) joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, longNote);
    EXPECT_FALSE(cell(5, 3).empty());
    // Block 2 is runner 4's.
    const std::int32_t second = kFeedbackBlockRows + 1;
    EXPECT_NE(cell(second + 1, 3).find(GameFacade::horseName(static_cast<std::uint32_t>(horses[1]))), std::string::npos);
    EXPECT_EQ(cell(second + 3, 3), "Ran on well at the finish.");

    ASSERT_TRUE(clickButton(kButtonFeedbackContinue));
    EXPECT_NE(g_screenId, kScreenJockeyFeedback);
}

TEST_F(JockeyFeedbackScreen, TheResultScreenGoesOnToTheFeedbackOnlyWhenThereIsSome) {
    // As the game registers its screens, the result screen asks this one.
    ASSERT_EQ(g_jockeyFeedbackCheck, &hasJockeyFeedback);
    open(kScreenRaceResult);
    ASSERT_TRUE(clickButton(kButtonResultContinue));
    EXPECT_EQ(g_screenId, kScreenGoRacing);

    note(2, "Never travelled.");
    open(kScreenRaceResult);
    ASSERT_TRUE(clickButton(kButtonResultContinue));
    EXPECT_EQ(g_screenId, kScreenJockeyFeedback);
    EXPECT_EQ(g_feedbackCount, 1);
}

}  // namespace
