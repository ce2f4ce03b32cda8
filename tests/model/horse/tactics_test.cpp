// The tactics code a runner gets at the start, through seeded distributions over its
// disposition, freshness, age and form, the race's sex conditions and the trainer's stable.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "care_test_world.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"

namespace {

using caretest::CareWorld;
using gc::horse;

constexpr int kDraws = 6000;
using Shares = std::array<double, 5>;

class TacticsTest : public CareWorld {
protected:
    void SetUp() override {
        CareWorld::SetUp();
        open.sexAllowed = {1, 1, 1, 1, 1};
        fillies.sexAllowed = {0, 0, 0, 1, 1};
    }

    // An experienced four-year-old of that disposition with a full flat form string.
    horse seasoned(int disposition, gc::trainer* t) {
        horse h = blank();
        h.setTrainer(t);
        h.attributes.stateDisposition = static_cast<uint8_t>(disposition);
        h.attributes.freshness = 6000;
        std::strcpy(h.career.flatForm, "12345678");
        return h;
    }

    Shares shares(const horse& h, const gc::race& r, bool keen) {
        Shares s{};
        for (int i = 0; i < kDraws; ++i) {
            const int t = h.chooseTactics(keen, r, course);
            EXPECT_LE(t, 4);
            if (t <= 4) s[static_cast<std::size_t>(t)] += 1.0 / kDraws;
        }
        return s;
    }

    gc::race open{0};
    gc::race fillies{0};
    gc::racecourse course;
};

TEST_F(TacticsTest, EveryHorseGetsACodeFrom0To4) {
    for (int disposition = 0; disposition <= 4; ++disposition)
        for (gc::trainer* t : {ai, player, static_cast<gc::trainer*>(nullptr)})
            for (int age : {2, 3, 6})
                for (bool keen : {false, true}) {
                    horse h = seasoned(disposition, t);
                    h.setAge(age);
                    if (age < 6) h.career.flatForm[0] = '\0';
                    for (int i = 0; i < 300; ++i) {
                        ASSERT_LE(h.chooseTactics(keen, open, course), 4);
                        ASSERT_LE(h.chooseTactics(keen, fillies, course), 4);
                    }
                }
}

TEST_F(TacticsTest, TheDispositionSetsTheCode) {
    struct Case {
        int disposition;
        bool keen;
        Shares expected;
    } cases[] = {
        // Calm: one point for keenness two times in three, one in six more, one in fifty more.
        {0, false, {5.0 / 6 * 49 / 50, 1.0 / 6 * 49 / 50 + 5.0 / 6 / 50, 1.0 / 300, 0, 0}},
        // Settled: mostly 1; 3 one time in 30 (4 one in 40 of those); 0 one in 65.
        {1, false, {1.0 / 65, (64.0 / 65) * (29.0 / 30), 0, (64.0 / 65) / 30 * 39 / 40, 0}},
        {2, false, {1.0 / 160, 0.5 * 79 / 80, 0.5 * 8 / 9, 0, 0.5 / 9}},
        {3, false, {1.0 / 300, 0, (1.0 / 3) * 99 / 100, 2.0 / 9, 4.0 / 9}},
    };
    for (const Case& c : cases) {
        const Shares s = shares(seasoned(c.disposition, ai), open, c.keen);
        for (std::size_t t = 0; t < 5; ++t) EXPECT_NEAR(s[t], c.expected[t], 0.02) << c.disposition << " code " << t;
    }
}

TEST_F(TacticsTest, ARaceForFilliesAndMaresLowers3And4HalfTheTime) {
    const horse h = seasoned(3, ai);
    const Shares openShares = shares(h, open, false);
    const Shares filliesShares = shares(h, fillies, false);
    EXPECT_NEAR(openShares[4], 4.0 / 9, 0.02);
    EXPECT_NEAR(openShares[3], 2.0 / 9, 0.02);
    EXPECT_NEAR(filliesShares[4], 2.0 / 9, 0.02);
    EXPECT_NEAR(filliesShares[3], 1.0 / 9 + 2.0 / 9, 0.02);
    EXPECT_NEAR(filliesShares[2], 1.0 / 3 + 1.0 / 9, 0.02);
}

TEST_F(TacticsTest, ATiredHorseOrAStrongBehaviourIsLeftAlone) {
    horse tiredAi = seasoned(2, ai);
    tiredAi.attributes.freshness = 399;
    horse tiredPlayer = seasoned(2, player);
    tiredPlayer.attributes.freshness = 399;
    EXPECT_NEAR(shares(tiredAi, open, false)[0], 1.0 / 3, 0.025);
    EXPECT_NEAR(shares(tiredPlayer, open, false)[0], 2.0 / 3, 0.025);
    horse odd = seasoned(2, player);
    odd.attributes.unusualBehaviour = 6;
    odd.attributes.behaviourIntensity = 220;
    EXPECT_NEAR(shares(odd, open, false)[0], 4.0 / 5, 0.025);
    odd.setTrainer(ai);   // only a player's horse is held back for it
    EXPECT_LT(shares(odd, open, false)[0], 0.02);
}

TEST_F(TacticsTest, AStableWithFacility16HoldsRunnersBack) {
    const horse h = seasoned(3, ai);
    aiStable->setFacility(16, 1);
    const Shares s = shares(h, open, false);
    EXPECT_NEAR(s[1], 2.0 / 3, 0.025);
    EXPECT_NEAR(s[2] + s[3] + s[4], 1.0 / 3, 0.025);
}

TEST_F(TacticsTest, YoungUnracedHorsesAreRiddenDifferently) {
    // A player's unraced two-year-old sprinter: a quarter of the time 3, and then one step more
    // two times in three; a seasoned horse of the same disposition mostly gets 1.
    horse young = seasoned(1, player);
    young.setAge(2);
    young.career.flatForm[0] = '\0';
    young.attributes.prefDist[0] = 24;   // 6 furlongs
    young.attributes.growthDays = young.attributes.improvementMature;
    const Shares y = shares(young, open, false);
    const Shares old = shares(seasoned(1, player), open, false);
    const double settled = (64.0 / 65) * (29.0 / 30);   // the disposition's share of 1
    const double bold = (64.0 / 65) / 30 * 39 / 40;      // and of 3
    EXPECT_NEAR(old[1], settled, 0.02);
    EXPECT_NEAR(y[1], 0.75 * (1.0 / 3) * settled + 0.75 * (2.0 / 3) / 65, 0.02);
    EXPECT_NEAR(y[2], 0.75 * (2.0 / 3) * settled, 0.02);
    EXPECT_NEAR(y[4], 0.25 * (2.0 / 3) + 0.75 * (2.0 / 3) * bold, 0.02);
}

}  // namespace
