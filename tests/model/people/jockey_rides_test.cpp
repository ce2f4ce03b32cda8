// Tests of the jockey's rides: recorded statistics and apprentice claims, the tactic ridden and
// the random tests through seeded runs, ride offers, reputation changes and the ride report.
#include <cstring>
#include <string>

#include "model/news/mailbox.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

// Fixture for the riding tests: one flat jockey of rank 12 and one horse without a player owner.
// Tests build a ride result with ride(), change the fields that matter and pass it to the jockey,
// then read the jockey's public fields. Random behaviour is measured as a share over thousands of
// seeded rides, while the statistics and reputation checks are exact.
class JockeyRides : public peopletest::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        rider = addJockey(12);
        horse = addHorse(31);
    }

    // Gives a plain flat ride for a prize of 1000. Flags, code and offer fields keep their
    // defaults, so a test that needs reputation to move must also set offerRace and offerRunner.
    gc::rideResult ride(int position, int runners = 10) const {
        gc::rideResult r;
        r.position = position;
        r.runners = runners;
        r.horse = horse;
        r.raceType = gc::racingRules::kConditions;
        r.prize = 1000;
        return r;
    }

    gc::jockey* rider = nullptr;
    gc::horse* horse = nullptr;
};

TEST_F(JockeyRides, RecordsRidesAndWinsPerCode) {
    rider->recordRide(ride(3));
    gc::rideResult win = ride(1);
    win.code = 1;
    rider->recordRide(win);
    gc::rideResult heat = ride(2);
    heat.deadHeat = true;   // a dead heat for first counts as a win
    rider->recordRide(heat);

    EXPECT_EQ(rider->careerRides[0], 2);
    // Third place is no win, so this single flat win is the dead heat recorded at position 2.
    EXPECT_EQ(rider->careerWins[0], 1);
    EXPECT_EQ(rider->careerRides[1], 1);
    EXPECT_EQ(rider->seasonWins[1], 1);
    // Index 0 of the season tables is the running season; older seasons sit at higher indexes.
    EXPECT_EQ(rider->ridesBySeason[0][0], 2);
    EXPECT_EQ(rider->winsBySeason[1][0], 1);
    // Two flat rides at 1000 each; the prize of the jumps win is kept out of the flat total.
    EXPECT_EQ(rider->careerPrize[0], 2000);
    EXPECT_EQ(rider->daysSinceRide[0], 0);
    EXPECT_EQ(rider->daysSinceWin[0], 0);

    gc::rideResult feature = ride(1);
    feature.featureRef = 100004;
    feature.programmeKey = 17;
    feature.programmeValue = 3;
    rider->recordRide(feature);
    // The earlier wins carried no featureRef and left no entry, so the count is 1. The programme
    // key is stored as raceKey.
    ASSERT_EQ(rider->bigWinCount(), 1);
    EXPECT_EQ(rider->bigWins[0].raceRef, 100004);
    EXPECT_EQ(rider->bigWins[0].raceKey, 17);
    EXPECT_EQ(rider->bigWins[0].horseId, horse->id);

    rider->dailyUpdate();
    EXPECT_EQ(rider->daysSinceRide[0], 1);
    EXPECT_EQ(rider->daysSinceWin[1], 1);
}

TEST_F(JockeyRides, ApprenticeAllowanceFallsWithWinsAndEndsAtNinetyFive) {
    rider->makeApprentice();
    // Becoming an apprentice drops the riding fee to 0 and sets the age anew to 16 or 17.
    EXPECT_EQ(rider->rideFee, 0);
    EXPECT_GE(rider->age(), 16);
    EXPECT_LE(rider->age(), 17);
    // Pairs of winners and allowance on both sides of each step: 7 up to 19 winners, 5 from 20, 3
    // from 50.
    const std::pair<int, int> table[] = {{0, 7}, {19, 7}, {20, 5}, {49, 5}, {50, 3}, {94, 3}};
    for (auto [wins, allowance] : table) {
        rider->careerWins[0] = wins;
        EXPECT_EQ(rider->claimAllowance(0), allowance) << wins << " winners";
        EXPECT_TRUE(rider->isApprenticeOfCode(0));
    }
    // The 95th winner ends the apprenticeship inside recordRide itself, so the allowance goes from
    // 3 straight to 0.
    rider->careerWins[0] = 94;
    rider->recordRide(ride(1));
    EXPECT_EQ(rider->isApprentice, 0);
    EXPECT_EQ(rider->claimAllowance(0), 0);
    EXPECT_FALSE(rider->canClaim(0));

    // A jockey attached to a trainer claims while below 20 winners in the code.
    gc::trainer* yard = addTrainer(1);
    rider->setAttachedTrainer(yard);
    rider->careerWins[0] = 19;
    EXPECT_TRUE(rider->canClaim(0));
    // isApprentice is already 0 here, so the limit of 20 belongs to the attachment and is separate
    // from the apprentice's 95.
    rider->careerWins[0] = 20;
    EXPECT_FALSE(rider->canClaim(0));
}

TEST_F(JockeyRides, WeightsAndBuilds) {
    // Weights are given in stones and pounds. 14 pounds would be another stone and 3 stone is too
    // light, so both are refused; 8 stone 0 is stored as 8 x 14 = 112 pounds.
    EXPECT_FALSE(rider->setWeight(8, 14));
    EXPECT_FALSE(rider->setWeight(3, 0));
    EXPECT_TRUE(rider->setWeight(8, 0));
    EXPECT_EQ(rider->ridingWeight, 112);
    EXPECT_EQ(rider->riddenWeight(), 112);
    // In single race mode riddenWeight answers 70 instead of the rider's own 112. The switch is
    // global, so it is put back before the next checks.
    gJockeyRuleSettings.singleRaceMode = true;
    EXPECT_EQ(rider->riddenWeight(), 70);
    gJockeyRuleSettings.singleRaceMode = false;

    rider->setPlayerBuild(false);
    EXPECT_EQ(rider->ridingWeight, 7 * 14 + 8);
    EXPECT_EQ(rider->strength(), 60);
    // Both the racing code and the argument differ from the first build, so 140 pounds and
    // strength 100 belong to the two together.
    gGame.racingCode = gc::kJumpsOnly;
    rider->setPlayerBuild(true);
    EXPECT_EQ(rider->ridingWeight, 140);
    EXPECT_EQ(rider->strength(), 100);
}

// Out of many seeded rides an obedient jockey keeps to a player's order more often than a
// wilful one, and orders 1 and 2 are always kept.
TEST_F(JockeyRides, PlayersOrdersAreKeptByObedientJockeys) {
    gc::owner* playerOwner = addOwner(1);
    playerOwner->isPlayerOwner = 1;
    horse->setOwner(playerOwner);
    // The preferred tactic 7 is none of the orders tested below, so following the horse's
    // preference would count as straying.
    horse->attributes.prefTactics = 7;
    gc::jockey* wilful = addJockey(95);   // rank 95: strays often
    // Share of 4000 rides in which the order was kept. Reseeding on every call starts each run
    // from the same random stream, so differences come from obedience and order alone.
    auto keptShare = [&](int obedience, int order) {
        wilful->obedience = obedience;
        seedRandom(99u);
        int kept = 0;
        for (int i = 0; i < 4000; ++i)
            if (wilful->chooseTactic(order, *horse, 8.0f, 0) == order) ++kept;
        return kept / 4000.0;
    };
    // Exact comparison is sound here: 4000 kept out of 4000 divides to precisely 1.0, and a single
    // stray would fail it. Obedience 1 is the hard case for these two orders.
    EXPECT_EQ(keptShare(1, 1), 1.0);
    EXPECT_EQ(keptShare(1, 2), 1.0);
    const double wilfulShare = keptShare(1, 4);
    const double obedientShare = keptShare(10, 4);
    // Shows that order 4 can really be disobeyed; without it the comparison of the two shares
    // could not tell the jockeys apart.
    EXPECT_LT(wilfulShare, 1.0);
    EXPECT_GT(obedientShare, wilfulShare);
    EXPECT_GT(obedientShare, 0.97);
}

TEST_F(JockeyRides, AiRidesStrayMoreForLowRankedJockeysAndNeverInASingleRace) {
    horse->attributes.prefTactics = 6;
    // Share of rides in which order 3 was not followed, with the same seed for each jockey so that
    // both start from the same draws.
    auto strayShare = [&](gc::jockey& j) {
        seedRandom(7u);
        int strayed = 0;
        for (int i = 0; i < 4000; ++i)
            if (j.chooseTactic(3, *horse, 8.0f, 0) != 3) ++strayed;
        return strayed / 4000.0;
    };
    gc::jockey* top = addJockey(1);
    gc::jockey* low = addJockey(100);
    top->skill = low->skill = 5;   // the same skill tests, so only the rank differs
    const double topShare = strayShare(*top);
    const double lowShare = strayShare(*low);
    EXPECT_GT(lowShare, topShare);
    EXPECT_GT(lowShare, 0.0);
    gJockeyRuleSettings.singleRaceMode = true;
    // The same low-ranked jockey who strayed a moment ago now follows the order in all 4000 rides.
    EXPECT_EQ(strayShare(*low), 0.0);
}

TEST_F(JockeyRides, RandomTestsFollowSkillAndObedience) {
    struct Case {
        int skill;
        bool apprentice;
        double expected;   // 1 - (1 - s/11) / 2
    };
    // With s = 10 the formula gives 1 - (1/11)/2, about 0.955; with s = 1 it gives about 0.545.
    // The apprentice's 1 - 3/11, about 0.727, is what the formula yields for s = 5, so an
    // apprentice of skill 10 tests like a rider of 5.
    const Case cases[] = {{10, false, 1.0 - 0.5 / 11}, {1, false, 0.5 + 0.5 / 11}, {10, true, 1.0 - 3.0 / 11}};
    for (const Case& c : cases) {
        rider->skill = c.skill;
        rider->isApprentice = c.apprentice ? 1 : 0;
        seedRandom(1234u);
        int passes = 0;
        for (int i = 0; i < 20000; ++i) passes += rider->skillTest() ? 1 : 0;
        // Over 20000 draws the standard error is at most about 0.0035, so 0.015 leaves room for
        // chance while still separating the three cases.
        EXPECT_NEAR(passes / 20000.0, c.expected, 0.015) << "skill " << c.skill;
    }
    rider->obedience = 10;
    seedRandom(55u);
    int obeys = 0;
    for (int i = 0; i < 20000; ++i) obeys += rider->obeysTest() ? 1 : 0;
    // Obedience goes through the same formula as skill: 10 passes about 95.5% of the time.
    EXPECT_NEAR(obeys / 20000.0, 1.0 - 0.5 / 11, 0.015);

    rider->rankNumber = 0;   // 0 / 10 >= randInt(20) one time in 20, then one in 3
    seedRandom(56u);
    int mistakes = 0;
    for (int i = 0; i < 30000; ++i) mistakes += rider->makesMistake() ? 1 : 0;
    // 1/20 x 1/3 = 1/60, about 0.0167. The margin of 0.004 is over five standard errors at 30000
    // draws.
    EXPECT_NEAR(mistakes / 30000.0, 1.0 / 60, 0.004);
}

TEST_F(JockeyRides, OffersAcceptOnePerRace) {
    // The arguments are race, runner, expected place and state, where state 1 is an open offer.
    // Race 2 gets two offers so that accepting one can be tested against the other.
    rider->setOffer(2, 5, 3, 1);    // offered, expected third
    rider->setOffer(2, 7, 1, 1);
    rider->setOffer(4, 1, 6, 1);
    int expected = 0;
    EXPECT_EQ(rider->offerState(2, 5, expected), 1);
    EXPECT_EQ(expected, 3);
    EXPECT_EQ(rider->acceptOffer(1, 1, 2, 9), 0);   // no offer there

    // A successful acceptance returns the expected place of the ride, here 3. That is why 0 can
    // stand for both a missing offer and an acceptance taken back.
    EXPECT_EQ(rider->acceptOffer(1, 1, 2, 5), 3);
    EXPECT_EQ(rider->offerState(2, 5, expected), gc::kOfferAccepted);
    // Accepting another ride of the race gives the first one back.
    EXPECT_EQ(rider->acceptOffer(1, 1, 2, 7), 1);
    EXPECT_EQ(rider->offerState(2, 5, expected), 1);
    EXPECT_EQ(expected, 3);
    // Accepting the accepted ride again turns it back into an offer.
    EXPECT_EQ(rider->acceptOffer(1, 1, 2, 7), 0);
    EXPECT_EQ(rider->offerState(2, 7, expected), 1);

    rider->acceptOffer(1, 1, 4, 1);
    int meeting = 0, race = 0, runner = 0;
    ASSERT_TRUE(rider->findAcceptedRide(1, 1, meeting, race, runner, expected));
    EXPECT_EQ(meeting, 1);
    EXPECT_EQ(race, 4);
    EXPECT_EQ(expected, 6);
    EXPECT_FALSE(rider->findAcceptedRide(2, 1, meeting, race, runner, expected));

    int races = 0, accepted = 0;
    // The total of 3 includes the accepted ride: runners 5 and 7 in race 2 and runner 1 in race 4,
    // hence two races.
    EXPECT_EQ(rider->countOffers(1, races, accepted), 3);
    EXPECT_EQ(races, 2);
    EXPECT_EQ(accepted, 1);
    // Nothing is accepted in race 2 now, so the answer is the open state 1. Runners 5 and 7 both
    // have offers there, and 7 is the one reported.
    EXPECT_EQ(rider->rideInRace(1, 1, 2, runner), 1);
    EXPECT_EQ(runner, 7);
    EXPECT_EQ(rider->rideInRace(1, 1, 4, runner), gc::kOfferAccepted);
    EXPECT_EQ(rider->rideInRace(1, 1, 3, runner), 0);

    rider->dailyUpdate();
    // Offers last for one day: the daily pass clears them all, the accepted one included.
    EXPECT_EQ(rider->countOffers(1, races, accepted), 0);
}

TEST_F(JockeyRides, ReputationLevelsAndTiers) {
    // Level 1 is the highest standing and 6 the lowest. From 5000 up the level stays at 1, and the
    // tiers below take over the finer grading from 6000.
    const std::pair<int, int> levels[] = {{0, 6}, {999, 6}, {1500, 5}, {5000, 1}, {6500, 1}, {10000, 1}};
    for (auto [reputation, level] : levels) {
        rider->player.reputation = reputation;
        EXPECT_EQ(rider->reputationLevel(), level) << reputation;
    }
    const std::pair<int, int> tiers[] = {{5999, 0}, {6000, 3}, {7000, 2}, {7999, 2}, {8000, 1}};
    for (auto [reputation, tier] : tiers) {
        rider->player.reputation = reputation;
        EXPECT_EQ(rider->reputationTier(), tier) << reputation;
    }
    // The inverse lookup gives the reputation at which a tier begins, and 0 for no tier.
    EXPECT_EQ(gc::jockey::reputationForTier(3), 6000);
    EXPECT_EQ(gc::jockey::reputationForTier(0), 0);
    // With true, level 2 answers 5000, a standing that reads as level 1 above. Level 9 does not
    // exist and answers 0.
    EXPECT_EQ(gc::jockey::reputationForLevel(2, true), 5000);
    EXPECT_EQ(gc::jockey::reputationForLevel(9, false), 0);
    rider->resetReputation();
    EXPECT_EQ(rider->player.reputation, 1500);
}

// The reputation step draws no random numbers, so each case is exact. The jockey stands at
// 5000 (level 1); races are listed (class 1) unless the case says otherwise.
TEST_F(JockeyRides, ReputationMovesAgainstTheExpectedPlace) {
    gGame.gameMode = gc::kJockeyCareerMode;
    struct Case {
        const char* what;
        int raceType;
        int expected, position, runners;
        bool notFinished, bonusX, bonusY;
        int bonus;
        int change;
    };
    const int kListed = gc::racingRules::kListed;
    // The two halved rows show the order of the steps: two places better than expected is worth
    // 100, halved to 50; a bonus of 150 is added first, so (100 + 150) / 2 = 125.
    const Case cases[] = {
        {"win beating the expected third", kListed, 3, 1, 10, false, false, false, 0, 125},
        {"group 1 win", gc::racingRules::kGroup1, 3, 1, 10, false, false, false, 0, 765},
        {"second when fourth expected: halved", kListed, 4, 2, 10, false, false, false, 0, 50},
        {"milestone bonus before halving", kListed, 4, 2, 10, false, false, false, 150, 125},
        {"sixth when second expected", kListed, 2, 6, 10, false, false, false, 0, -75},
        {"last, as expected", kListed, 8, 8, 8, false, false, false, 0, 0},
        {"did not finish", kListed, 3, 0, 10, true, false, false, 0, -35},
        {"bonus X", kListed, 2, 6, 10, false, true, false, 0, 0},
        {"bonus Y", kListed, 3, 1, 10, false, false, true, 0, -425},
    };
    for (const Case& c : cases) {
        // Each case starts again from 5000, because updateReputation changes the stored standing
        // and the next expected sum would otherwise be off.
        rider->player.reputation = 5000;
        rider->setOffer(1, 4, c.expected, gc::kOfferAccepted);
        gc::rideResult r = ride(c.position, c.runners);
        r.raceType = c.raceType;
        // These two fields lead from the ride to the accepted offer at race 1, runner 4, where the
        // expected place is stored.
        r.offerRace = 1;
        r.offerRunner = 4;
        r.notFinished = c.notFinished;
        r.bonusX = c.bonusX;
        r.bonusY = c.bonusY;
        EXPECT_EQ(rider->updateReputation(r, c.bonus), c.change) << c.what;
        EXPECT_EQ(rider->player.reputation, 5000 + c.change) << c.what;
        EXPECT_EQ(rider->player.previousReputation, 5000) << c.what;
    }

    // Only accepted rides count.
    rider->player.reputation = 5000;
    rider->setOffer(1, 4, 3, 1);
    EXPECT_EQ(rider->updateReputation(ride(1), 0), 0);
    EXPECT_EQ(rider->player.reputation, 5000);

    // The standing never passes 10000.
    rider->player.reputation = 9990;
    rider->setOffer(1, 4, 3, gc::kOfferAccepted);
    gc::rideResult r = ride(1);
    r.raceType = kListed;
    r.offerRace = 1;
    r.offerRunner = 4;
    // The return value is the full change, although only 10 points fit below the maximum; the
    // limit applies to the stored standing.
    EXPECT_GT(rider->updateReputation(r, 0), 10);
    EXPECT_EQ(rider->player.reputation, gc::kReputationMax);
}

TEST_F(JockeyRides, ReputationStepIsReachedThroughRecordRideAndTellsTheTrainer) {
    gGame.gameMode = gc::kJockeyCareerMode;
    gc::trainer* yard = addTrainer(1);
    horse->setTrainer(yard);
    rider->player.reputation = 5000;
    rider->setOffer(1, 2, 3, gc::kOfferAccepted);
    gc::rideResult r = ride(1);
    r.raceType = gc::racingRules::kListed;
    r.offerRace = 1;
    r.offerRunner = 2;
    rider->recordRide(r);
    // This is the listed win with third expected from the table of cases, worth 125, now reached
    // through recordRide.
    EXPECT_EQ(rider->player.reputation, 5125);
    // The trainer's verdict on a win when third was expected is an excellent-ride letter.
    EXPECT_EQ(rider->letterCount(), 1);

    // Outside the jockey career nothing moves.
    gGame.gameMode = 0;
    // The offer is still accepted and the result unchanged, so the game mode alone stops the step.
    rider->recordRide(r);
    EXPECT_EQ(rider->player.reputation, 5125);
}

TEST_F(JockeyRides, DailyReputationFallByBand) {
    gGame.gameMode = gc::kJockeyCareerMode;
    // The daily fall is 5 below 3333, 12 from 3333 to 6665 and 20 from 6666, so a high standing
    // fades faster. The pairs sit on both sides of each border.
    const std::pair<int, int> table[] = {{3332, 3327}, {3333, 3321}, {6665, 6653}, {6666, 6646}};
    for (auto [before, after] : table) {
        rider->player.reputation = before;
        rider->dailyUpdate();
        EXPECT_EQ(rider->player.reputation, after) << before;
    }
}

TEST_F(JockeyRides, SeasonEndsClearTheSeasonAndMoveTheHistory) {
    rider->recordRide(ride(1));
    rider->addPenalty();
    // A rank from an earlier season, planted at index 1 so that its move to index 2 can be seen
    // below.
    rider->rankBySeason[0][1] = 4;
    rider->seasonEnd(0);
    EXPECT_EQ(rider->seasonWins[0], 0);
    EXPECT_EQ(rider->seasonPenalties, 0);
    EXPECT_EQ(rider->careerWins[0], 1);
    // The break between seasons of 60..300 is 125 days.
    EXPECT_EQ(rider->daysSinceWin[0], 125);
    // The jumps counter stays at -1: the break is not added for a code in which the jockey has not
    // ridden.
    EXPECT_EQ(rider->daysSinceRide[1], -1);

    rider->seasonHistoryEnd(0);
    // seasonEnd left the history alone; this second call shifts it, moving the win from index 0 to
    // 1 and leaving index 0 empty for the new season.
    EXPECT_EQ(rider->winsBySeason[0][1], 1);
    EXPECT_EQ(rider->winsBySeason[0][0], 0);
    EXPECT_EQ(rider->rankBySeason[0][1], 1);   // the only flat jockey heads the table
    EXPECT_EQ(rider->rankBySeason[0][2], 4);
}

// ---- the ride report ------------------------------------------------------------------------

class FixedTexts : public gc::rideReportTexts {
public:
    // Fixed answers for what the report asks of its surroundings, so that whole lines can be
    // compared.
    std::string raceTitle(int, int, int, int, int, int) const override { return "Title"; }
    std::string tacticText(int t) const override { return "tactic" + std::to_string(t); }
    bool isFirstKindRace(int) const override { return false; }
    bool isSecondKindRace(int) const override { return false; }
    bool nextLikeRace(int, std::string& race, std::string& course) const override {
        race = "Next Cup";
        course = "Elmbury";
        return true;
    }
};

// Adds what a ride report needs: numbered model texts, a named jockey and a player's horse. Each
// model text is its own slot number, so T489 in a line means that text 489 was chosen.
class JockeyReport : public JockeyRides {
protected:
    void SetUp() override {
        JockeyRides::SetUp();
        // The texts are global, so old ones are cleared first to let T0 land in slot 0; TearDown
        // clears them again for later tests.
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("T" + std::to_string(n)).c_str());
        rider->setName("Dee Harrow", false);
        owner = addOwner(1);
        owner->isPlayerOwner = 1;
        horse->setOwner(owner);
    }
    void TearDown() override {
        clearModelTexts();
        JockeyRides::TearDown();
    }
    gc::rideResult reported(int position, int runners = 10) const {
        gc::rideResult r = ride(position, runners);
        r.wantsReport = true;
        r.distance = 8.0f;
        r.tactic = 4;
        r.going = 4;
        return r;
    }
    gc::owner* owner = nullptr;
    FixedTexts texts;
};

TEST_F(JockeyReport, FillsTheLastRideOnlyForAPlayersHorse) {
    rider->recordRideWithReport(reported(1));
    EXPECT_EQ(rider->lastRide.horse, horse);
    EXPECT_EQ(rider->lastRide.position, 1);
    EXPECT_EQ(rider->lastRide.distance, 8);
    // A winner's tests 2, 3 and 4 are cleared.
    EXPECT_EQ(rider->lastRide.skillTests[1] + rider->lastRide.skillTests[2] + rider->lastRide.skillTests[3], 0);

    gc::rideResult fell = reported(4);
    fell.nonFinishB = true;
    rider->recordRideWithReport(fell);
    // A ride that was not finished is stored with position 0, whatever place the result carried.
    EXPECT_EQ(rider->lastRide.position, 0);

    horse->setOwner(nullptr);
    rider->recordRideWithReport(reported(2));
    // Without a player owner the record is reset to its empty state, so the previous ride can't be
    // reported by mistake.
    EXPECT_EQ(rider->lastRide, gc::lastRideRecord{});
}

TEST_F(JockeyReport, BuildsTheTwoLines) {
    std::string line1, line2;
    // Before any ride has been recorded the report is a single fixed text and an empty second
    // line.
    rider->rideReport(line1, line2, texts);
    EXPECT_EQ(line1, "T3");
    EXPECT_EQ(line2, "");

    // With one runner there is no placing to tell: the names fill the first line and a fixed text
    // the second.
    gc::rideResult one = reported(1, 1);
    rider->recordRideWithReport(one);
    rider->rideReport(line1, line2, texts);
    EXPECT_EQ(line1, "Horse 1 (Dee Harrow): ");
    EXPECT_EQ(line2, "T489");

    gc::rideResult disq = reported(2);
    disq.disqualified = true;
    rider->recordRideWithReport(disq);
    rider->rideReport(line1, line2, texts);
    EXPECT_EQ(line1, "Title    (disq)");
    // The wording is drawn when the ride is recorded and kept in variant[1], so the test reads it
    // back; a stored 2 would give T710.
    EXPECT_EQ(line2, "Horse 1 (Dee Harrow): tactic4. T" + std::to_string(708 + rider->lastRide.variant[1]));

    gc::rideResult won = reported(1);
    won.featureRef = 100002;
    rider->recordRideWithReport(won);
    const int tactic = rider->lastRide.tactic;
    rider->rideReport(line1, line2, texts);
    EXPECT_EQ(line1, "Title    (1/10)");
    // Searching backwards from position 0 tests that the line starts with this text; what follows
    // depends on draws.
    EXPECT_EQ(line2.rfind("Horse 1 (Dee Harrow): tactic4", 0), 0u) << line2;
    EXPECT_NE(line2.find("T72"), std::string::npos) << line2;   // a winner's comment, 720..
    // The feature ride also gets a closing sentence with the next similar race and its course,
    // taken from FixedTexts and joined by texts 1319 and 1320.
    EXPECT_NE(line2.find("T1319Next CupT1320Elmbury."), std::string::npos) << line2;
    // The report leaves the stored ride as it was, so it reads the same twice.
    EXPECT_EQ(rider->lastRide.tactic, tactic);
}

TEST_F(JockeyReport, AnAilingHorseGetsTheAilmentLine) {
    horse->attributes.ailmentDays = 70;
    rider->recordRideWithReport(reported(5));
    std::string line1, line2;
    rider->rideReport(line1, line2, texts);
    // The ailment line replaces the usual layout: no title or placing, just names and tactic, with
    // the comment drawn from slot 744 on by variant[0].
    EXPECT_EQ(line1, "Horse 1 (Dee Harrow): tactic4. ");
    EXPECT_EQ(line2, "T" + std::to_string(744 + rider->lastRide.variant[0]));
}

}  // namespace
