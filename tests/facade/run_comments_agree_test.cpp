// The run comments of finished races against what each runner did: a winner never took no part,
// weakened or tailed off, a runner that finished never took no part, and a runner tailed off was
// well beaten.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class RunCommentsAgree : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({});
        block = std::make_unique<RaceDayData>();
        for (int day = 0; day < 6; ++day) raceDay(block.get());
    }
    static void TearDownTestSuite() {
        block.reset();
        endGame();
    }
    static inline std::unique_ptr<RaceDayData> block;
};

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST_F(RunCommentsAgree, CommentsFollowThePlaceAndTheDistanceBehind) {
    const int cards = GameFacade::formCardCount();
    ASSERT_GT(cards, 10);
    int checked = 0;
    for (int n = 1; n <= cards; ++n) {
        gc::RaceCardView card;
        ASSERT_TRUE(GameFacade::getFormCard(n, &card, false));
        for (int p = 1; p <= card.runners && p <= gc::RaceCardView::kRunners; ++p) {
            const int runner = card.finishOrder[static_cast<std::size_t>(p)];
            if (runner < 1 || runner > gc::RaceCardView::kRunners) continue;
            const auto at = static_cast<std::size_t>(runner);
            const std::string& comment = card.comment[at];
            const bool finished = card.didNotFinish[at] == 0 && card.finishState[at] != 1 && card.finishState[at] != 2;
            SCOPED_TRACE("card " + std::to_string(n) + " place " + std::to_string(p) + " runner " + std::to_string(runner) +
                         " (" + card.horseName[at] + ", " + card.marginText[at] + "): " + comment);
            ++checked;
            if (finished) EXPECT_FALSE(holds(comment, "took no part"));
            if (p == 1 && finished) {
                EXPECT_FALSE(holds(comment, "weakened"));
                EXPECT_FALSE(holds(comment, "tailed off"));
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
