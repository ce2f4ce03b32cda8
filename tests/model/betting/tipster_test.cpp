// Tipsters: the season's record of their tips, how often and whom they pick, and their saved
// record against hand-made bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/betting/tipster.h"
#include "model/core/binary_stream.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::Bytes;

// Checks how a tipster chooses, scores and saves a tip, using small races built by hand. The field
// helper makes a race with known tiers and price steps, so the expected scores can be worked out
// on paper, and choose or makePick then runs on it under consecutive fixed seeds. Where chance
// decides, the tests count outcomes over many seeds and accept a band around the expected share.
// The other tests set the tipster's figures directly and check the arithmetic, the resets and the
// byte layout.
class TipsterTest : public BettingWorld {
protected:
    // A race of n runners whose tiers and prices are given (runner i at index i - 1).
    std::unique_ptr<gc::race> field(const std::vector<int>& tiers, const std::vector<int>& steps) {
        auto r = newRace(static_cast<int>(tiers.size()));
        // The loop runs over tiers but also indexes steps, so steps needs at least as many
        // entries. Price slot 0 is left alone because runners count from 1.
        for (std::size_t k = 0; k < tiers.size(); ++k) {
            r->runnerHorse(static_cast<int>(k) + 1)->attributes.tier = static_cast<uint8_t>(tiers[k]);
            r->currentPrice[k + 1] = static_cast<uint8_t>(steps[k]);
        }
        return r;
    }
};

// Profit is kept in tenths of a point: a win at 5.0 adds 50, a win at 0.5 adds 5 and a loss takes
// 10.
TEST_F(TipsterTest, TheRecordCountsTipsWinnersAndLevelStakeProfit) {
    struct resultCase {
        int selection;
        int winner;
        float value;
        int tips;
        int winners;
        int profit;
    };
    const std::vector<resultCase> cases = {
        {7, 7, 5.0f, 1, 1, 50},     // a winner at 5/1
        {7, 8, 5.0f, 1, 0, -10},    // a loser costs a point
        {7, 7, 0.5f, 1, 1, 5},      // a winner at 1/2
        {0, 7, 5.0f, 0, 0, 0},      // no tip, no record
    };
    for (const resultCase& c : cases) {
        gc::tipster t("Tipster", "Column", 0, 1);
        t.selection = c.selection;
        t.recordResult(c.winner, c.value);
        EXPECT_EQ(t.tips, c.tips);
        EXPECT_EQ(t.winners, c.winners);
        EXPECT_EQ(t.profit, c.profit) << c.selection << " " << c.winner;
    }
    gc::tipster t("Tipster", "Column", 0, 1);
    t.selection = 3;
    t.recordResult(3, 10.0f);
    // The same selection is settled a second time: +100 for the win at 10.0, then -10 for this
    // loss, leaves 90.
    t.recordResult(4, 10.0f);
    EXPECT_EQ(t.profit, 90);
    // Clearing the season wipes the figures but keeps the current tip; clearAll drops the tip too.
    t.clearSeason();
    EXPECT_EQ(t.tips + t.winners + t.profit, 0);
    EXPECT_EQ(t.selection, 3);
    t.clearAll();
    EXPECT_EQ(t.selection, 0);
}

TEST_F(TipsterTest, WithoutSkillTheTipFollowsTierAndPriceAlone) {
    // Scores (tier - step) × 5: runner 3 (tier 3 at step 11) beats the favourite (tier 1 at 10).
    auto r = field({1, 2, 3, 2}, {10, 25, 11, 30});
    gc::tipster t("Plain", "Column", 0, 0);
    // Starts true so the check in the loop proves that choose itself writes false.
    bool value = true;
    for (int seed = 1; seed <= 20; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        EXPECT_EQ(t.choose(*r, 0, value), 3);
        EXPECT_FALSE(value);
    }
    // The favourite style takes the shortest price about one time in five.
    int favourites = 0;
    for (int seed = 1; seed <= 1000; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        const int pick = t.choose(*r, gc::kTipsterFavouriteStyle, value);
        EXPECT_TRUE(pick == 1 || pick == 3);
        favourites += pick == 1 ? 1 : 0;
    }
    // One in five of 1000 seeds is 200, with 50 allowed either side for chance.
    EXPECT_GT(favourites, 150);
    EXPECT_LT(favourites, 250);
}

TEST_F(TipsterTest, TheValueStyleLooksForAboveAverageScoresAtShorterThanAveragePrices) {
    auto r = field({1, 2, 3, 2, 1, 1}, {10, 25, 11, 30, 40, 50});
    gc::tipster t("Value", "Column", gc::kTipsterValueStyle, 0);
    int searches = 0;
    for (int seed = 1; seed <= 600; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        // Reset for each seed, so a true afterwards can only come from this call.
        bool value = false;
        const int pick = t.choose(*r, gc::kTipsterValueStyle, value);
        if (value) {
            ++searches;
            // Scores -45, -115, -40, -140, -195, -245 average -130, the steps 27.7: runners 1, 2
            // and 3 qualify.
            EXPECT_TRUE(pick == 1 || pick == 2 || pick == 3) << pick;
        } else {
            EXPECT_EQ(pick, 3);
        }
    }
    EXPECT_GT(searches, 150);
    EXPECT_LT(searches, 250);
}

TEST_F(TipsterTest, ATwoRunnerRaceGetsATipTwoTimesInThree) {
    auto pair = field({2, 2}, {15, 25});
    auto single = field({2}, {1});
    gc::tipster t("Picker", "Column", 0, 2);
    int picks = 0;
    for (int seed = 1; seed <= 900; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        // choose answers a runner's number in the race, but makePick stores the runner's id, hence
        // the runnerId comparisons.
        t.makePick(*pair);
        if (t.selection != 0) {
            ++picks;
            EXPECT_TRUE(t.selection == pair->runnerId(1) || t.selection == pair->runnerId(2));
        }
        // Follows the pair on the same tipster, so a tip just made there must be replaced by 0.
        t.makePick(*single);
        EXPECT_EQ(t.selection, 0);
    }
    EXPECT_GT(picks, 540);
    EXPECT_LT(picks, 660);
}

TEST_F(TipsterTest, TheSavedRecordIsTheBasePartThenColumnAndFigures) {
    gc::tipster t("The Scout", "Always one to follow.", 3, 4);
    t.selection = 17;
    t.tips = 9;
    t.winners = 2;
    t.profit = -35;
    gc::binaryWriter w;
    t.save(w);
    gc::binaryWriter basePart;
    // The qualified call writes the base class's part alone, so the test needs no knowledge of its
    // layout.
    t.lifeForm::write(basePart);

    Bytes tail;
    std::string column = "Always one to follow.";
    column.resize(100, '\0');
    tail.b = column;
    tail.i32(17).i32(3).i32(4).i32(9).i32(2).i32(-35);
    // 100 bytes of zero-padded column plus six 4-byte integers: selection, style, skill, tips,
    // winners, profit.
    ASSERT_EQ(tail.b.size(), 124u);
    EXPECT_EQ(w.buffer(), basePart.buffer() + tail.b);

    gc::tipster loaded;
    gc::binaryReader reader(w.buffer());
    ASSERT_TRUE(loaded.load(reader));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(loaded.name, "The Scout");
    EXPECT_STREQ(loaded.column(), "Always one to follow.");
    EXPECT_EQ(loaded.selection, 17);
    EXPECT_EQ(loaded.style, 3);
    EXPECT_EQ(loaded.skill, 4);
    EXPECT_EQ(loaded.profit, -35);

    // Cut short, the record changes nothing.
    gc::binaryReader cut(w.buffer().substr(0, w.size() - 1));
    EXPECT_FALSE(loaded.load(cut));
    gc::binaryWriter again;
    // Saving again compares all the saved fields at once; the missing byte belongs to profit, the
    // last one.
    loaded.save(again);
    EXPECT_EQ(again.buffer(), w.buffer());
}

}  // namespace
