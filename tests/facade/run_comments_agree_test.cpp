// The run comments of a week's races against what each runner did: a winner's comments are never
// those of a beaten horse or of one that took no part, a finisher never took no part nor fell,
// and "tailed off" is for a runner well behind the winner. The comment phrases draw on a stream
// of their own, so the comments take none of the game's own draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/racing/form_book.h"
#include "model/racing/run_history.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// Phrase ids as the comment texts number them.
const std::set<int> kTookNoPart = {491, 492, 493, 494, 495};
// A beaten horse's: weakened, faded, no extra, never threatened ... always behind, led until headed.
const std::set<int> kBeaten = {403, 404, 405, 406, 436, 437, 438, 439, 440, 441, 442, 443, 444, 445, 253, 255, 256, 463};
constexpr int kFirstEndPhrase = 1135;   // fell 1st ... unseated rider 3 out
constexpr int kLastEndPhrase = 1243;
constexpr int kTailedOff = 443;
constexpr int kTailedOffTenths = 150;

class RunCommentsAgree : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        // A fixed seed: the same races every run.
        seedRandom(5150u);
        holdSeed(true);
        testsupport::NewGameSetup setup;
        setup.jumps = true;
        startGame(setup);
        block = std::make_unique<RaceDayData>();
        for (int day = 0; day < 7; ++day) raceDay(block.get());
    }
    static void TearDownTestSuite() {
        block.reset();
        endGame();
        holdSeed(false);
    }
    static inline std::unique_ptr<RaceDayData> block;
};

std::string codesText(const std::array<int32_t, gc::runEntry::kCommentCodes>& codes) {
    std::string out;
    for (int32_t c : codes)
        if (c != 0) out += std::to_string(c) + " ";
    return out;
}

TEST_F(RunCommentsAgree, EachRunnersCommentFollowsItsPlaceAndItsDistanceBehind) {
    int winners = 0, finishers = 0, tailedOff = 0;
    for (int n = 1; n <= gFormBook.cardCount(); ++n) {
        const gc::runEntry* card = gFormBook.card(n);
        ASSERT_NE(card, nullptr);
        if (card->runnerCount < 3) continue;
        int behindWinner = 0;   // tenths of a length
        for (int pos = 1; pos <= card->runnerCount; ++pos) {
            const int r = card->finishOrder[static_cast<std::size_t>(pos)];
            ASSERT_GE(r, 1);
            ASSERT_LE(r, card->runnerCount);
            const auto at = static_cast<std::size_t>(r);
            const bool finished = card->didNotFinish[at] == 0;
            const auto& codes = card->commentCodes[at];
            SCOPED_TRACE("card " + std::to_string(n) + ", place " + std::to_string(pos) + ", " +
                         std::to_string(behindWinner) + " tenths behind: " + codesText(codes));
            const auto has = [&](const std::set<int>& phrases) {
                return std::any_of(codes.begin(), codes.end(), [&](int32_t c) { return phrases.count(c) != 0; });
            };
            if (finished) {
                ++finishers;
                EXPECT_FALSE(has(kTookNoPart));
                EXPECT_TRUE(std::none_of(codes.begin(), codes.end(),
                                         [](int32_t c) { return c >= kFirstEndPhrase && c <= kLastEndPhrase; }));
                if (pos == 1) {
                    ++winners;
                    EXPECT_FALSE(has(kBeaten));
                }
                if (has({kTailedOff})) {
                    ++tailedOff;
                    EXPECT_GE(behindWinner, kTailedOffTenths);
                }
                behindWinner += std::max(0, card->margin[at]);
            }
        }
    }
    EXPECT_GT(winners, 40) << "a week of races";
    EXPECT_GT(finishers, 300);
    RecordProperty("tailedOff", tailedOff);
}

}  // namespace
