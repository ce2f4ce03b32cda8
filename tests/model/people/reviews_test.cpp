// The trainer's judgements of its horses: the yearly reviews, the auction offers, what it
// learns after a run and which later races it withdraws a winner from, its first knowledge of
// the yard, and the notes, checks, mood and vet call of the views.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

// An entries window of hand-made races: per (row, meeting, race) the type and field size; the
// removals are recorded.
class fakeWindow : public gc::raceEntryWindow {
public:
    struct race {
        int type = 0;
        int field = 0;
    };
    std::map<std::array<int, 3>, race> races;
    std::vector<std::array<int, 3>> removed;
    int refills = 0;

    const race* find(int row, int meeting, int r) const {
        auto it = races.find({row, meeting, r});
        return it != races.end() ? &it->second : nullptr;
    }
    int meetingCount(int) const override { return 4; }
    int raceCount(int, int) const override { return 9; }
    bool raceClosed(int, int, int) const override { return false; }
    int fieldSize(int row, int meeting, int r) const override {
        const race* x = find(row, meeting, r);
        return x != nullptr ? x->field : 0;
    }
    int raceType(int row, int meeting, int r) const override {
        const race* x = find(row, meeting, r);
        return x != nullptr ? x->type : 0;
    }
    int ageCode(int, int, int) const override { return 0; }
    bool removeHorse(int row, int meeting, int r, gc::horse&) override {
        if (find(row, meeting, r) == nullptr) return false;
        removed.push_back({row, meeting, r});
        return true;
    }
    bool refillPlace(int, int, int, bool, gc::horse&, int) override {
        ++refills;
        return true;
    }
    void withdrawRunner(int, int, int, gc::horse&) override {}
};

// Every model text reads "text n", so that the notes can be told apart.
class Reviews : public PassesWorld {
protected:
    void SetUp() override {
        PassesWorld::SetUp();
        clearModelTexts();
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("text " + std::to_string(n)).c_str());
    }
    void TearDown() override {
        clearModelTexts();
        PassesWorld::TearDown();
    }
};

TEST_F(Reviews, PlayersAndLegendsNeverLeaveAndSmallYardsOnlyInPassTwo) {
    gc::trainer* p = addPlayerTrainer(1000);
    gc::horse* unraced = addHorse(1, 6);   // unraced at 5 or more: leaves 19 times in 20
    stableHorse(*p, unraced);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(p->shouldLeaveYard(unraced, 2));

    gc::trainer* t = addTrainer();
    gc::horse* a = addHorse(1, 6);
    stableHorse(*t, a);
    stableHorse(*t, addHorse(1, 6));
    int leaves = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(t->shouldLeaveYard(a, 1));
        leaves += t->shouldLeaveYard(a, 2) ? 1 : 0;
    }
    EXPECT_NEAR(leaves, 190, 12);
    a->newLegendData();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(t->shouldLeaveYard(a, 2));
}

TEST_F(Reviews, OldVisitorsLeaveAndUnracedYoungstersByTheirBand) {
    gc::trainer* t = addTrainer();
    for (int i = 0; i < 3; ++i) stableHorse(*t, addHorse());
    gc::horse* visitor = addHorse(2, 7);   // above the flat game's oldest racing age, 6
    int leaves = 0;
    for (int i = 0; i < 300; ++i) leaves += t->shouldLeaveYard(visitor, 1) ? 1 : 0;
    EXPECT_NEAR(leaves, 290, 10);
    // An unraced three-year-old of the lowest band leaves whenever the review looks at it.
    gc::horse* slow = addHorse(1, 3);
    slow->attributes.ability = 20;
    slow->career.rating[0] = 90;
    leaves = 0;
    for (int i = 0; i < 400; ++i) leaves += t->shouldLeaveYard(slow, 1) ? 1 : 0;
    EXPECT_NEAR(leaves, 200, 35);
}

TEST_F(Reviews, StudWorthyByTheFlatRecord) {
    gc::trainer* t = addTrainer();
    gc::horse* h = addHorse(1, 4);
    EXPECT_FALSE(t->studWorthy(h));
    h->toggleGroupWin(2, 0);   // a group 2 win
    EXPECT_TRUE(t->studWorthy(h));
    h->newLegendData();
    EXPECT_FALSE(t->studWorthy(h));
}

TEST_F(Reviews, AuctionOffersNeedManyTrainersAheadOfThePlayers) {
    gc::trainer* t = nullptr;
    for (int i = 0; i < 26; ++i) t = addTrainer();
    for (int i = 0; i < 4; ++i) stableHorse(*t, addHorse());
    addPlayerTrainer(1000);
    // The first player trainer is number 27: the draw randInt(52) must hit 50.
    int offers = 0;
    for (int i = 0; i < 20000; ++i) offers += t->auctionCandidate() != 0 ? 1 : 0;
    EXPECT_GT(offers, 0);
    EXPECT_LT(offers, 400);
    gWorld.firstPlayerTrainer = 26;
    for (int i = 0; i < 5000; ++i) EXPECT_EQ(t->auctionCandidate(), 0);
    // A horse that ran a few days ago is never offered.
    gWorld.firstPlayerTrainer = 27;
    for (int n = 1; n <= t->yardSize(); ++n) t->yardHorse(n)->career.daysSinceRun[0] = 3;
    for (int i = 0; i < 20000; ++i) EXPECT_EQ(t->auctionCandidate(), 0);
}

TEST_F(Reviews, AWinnerOfAGroupRaceLeavesItsLesserLaterRaces) {
    fakeWindow window;
    gc::trainer::setEntryWindow(&window);
    gc::trainer* p = addPlayerTrainer(1000);   // the withdrawal is no AI privilege
    gc::horse* h = addHorse();
    stableHorse(*p, h);
    const int today = gGame.today;
    // Entries: today (stays), a later handicap, a later group 1, a later small race.
    struct entry {
        int day, meeting, race, type, field;
    };
    const entry entries[] = {{today, 1, 1, 9, 8}, {today + 3, 1, 2, 9, 8}, {today + 5, 2, 1, 27, 8},
                             {today + 6, 1, 3, 24, 2}, {today + 9, 1, 4, 25, 6}};
    auto enter = [&]() {
        h->clearEntries();
        window.races.clear();
        window.removed.clear();
        for (const entry& e : entries) {
            h->addEntry(e.day, e.meeting, e.race);
            window.races[{gRules.daysFromToday(e.day), e.meeting, e.race}] = {e.type, e.field};
        }
    };
    // A win in a group 2 race: the handicap and the lower group 3 go, the group 1 stays, and
    // the two-runner race is left alone.
    enter();
    p->afterRun(h->id, 1, 4, 8.0f, gc::racingRules::kGroup2, 10);
    ASSERT_EQ(window.removed.size(), 2u);
    EXPECT_EQ(window.removed[0], (std::array<int, 3>{4, 1, 2}));
    EXPECT_EQ(window.removed[1], (std::array<int, 3>{10, 1, 4}));
    EXPECT_EQ(window.refills, 2);
    EXPECT_EQ(h->entryCount(), 3);
    // A win in an ordinary race withdraws nothing.
    enter();
    p->afterRun(h->id, 1, 4, 8.0f, 9, 10);
    EXPECT_TRUE(window.removed.empty());
    // A third place counts only in a field of more than five.
    enter();
    p->afterRun(h->id, 3, 4, 8.0f, gc::racingRules::kGroup1, 5);
    EXPECT_TRUE(window.removed.empty());
    p->afterRun(h->id, 3, 4, 8.0f, gc::racingRules::kGroup1, 6);
    EXPECT_EQ(window.removed.size(), 2u);
}

TEST_F(Reviews, KnowledgeAfterARun) {
    gc::trainer* p = addPlayerTrainer(1000);
    gc::trainer* t = addTrainer();
    t->skill = 1;   // fails its skill tests often
    gc::horse* ph = addHorse();
    gc::horse* th = addHorse();
    stableHorse(*p, ph);
    stableHorse(*t, th);
    int lost = 0;
    for (int i = 0; i < 300; ++i) {
        for (gc::trainer* x : {p, t}) {
            gc::yardEntry* e = x->yardEntryAt(1);
            e->tripKnown = e->goingKnown = e->thirdKnowledge = 1;
            x->learnFromRun(1, 5, 4, 8.0f);
        }
        const gc::yardEntry* pe = p->yardEntryAt(1);
        EXPECT_EQ(pe->tripKnown + pe->goingKnown + pe->thirdKnowledge, 3);   // a player keeps it
        lost += t->yardEntryAt(1)->tripKnown == 0 ? 1 : 0;
    }
    // Two failed skill tests (about 0.45 x 0.45 for skill 1), then a coin.
    EXPECT_GT(lost, 10);
    EXPECT_LT(lost, 60);
    // A good run teaches the going the horse likes.
    th->attributes.prefGoing = 4;
    int learnt = 0;
    for (int i = 0; i < 300; ++i) {
        t->yardEntryAt(1)->goingKnown = 0;
        t->learnFromRun(1, 2, 4, 8.0f);
        learnt += t->yardEntryAt(1)->goingKnown;
    }
    EXPECT_GT(learnt, 120);
}

TEST_F(Reviews, FirstKnowledgeOfTheYardIsTheAiTrainersOnly) {
    gc::trainer* p = addPlayerTrainer(1000);
    gc::trainer* t = addTrainer();
    t->skill = 100;
    for (int i = 0; i < 40; ++i) {
        stableHorse(*p, addHorse());
        stableHorse(*t, addHorse());
    }
    p->initialYardKnowledge();
    t->initialYardKnowledge();
    int known = 0;
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(p->yardEntryAt(n)->tripKnown, 0);
        known += t->yardEntryAt(n)->tripKnown;
    }
    EXPECT_GT(known, 32);
}

TEST_F(Reviews, NotesNeedRunsAndShowTheHorsesWays) {
    gc::trainer* t = addTrainer();
    gc::horse* h = addHorse();
    stableHorse(*t, h);
    h->attributes.abilityCeiling = 60;   // c mod 3 = 0: the track note needs 4 runs
    h->attributes.trackHand = 2;
    h->career.runs[0] = 3;
    EXPECT_EQ(t->trackNote(h), nullptr);
    h->career.runs[1] = 4;
    EXPECT_STREQ(t->trackNote(h), loc_text(1120));
    h->attributes.trackHand = 1;
    EXPECT_STREQ(t->trackNote(h), loc_text(1121));
    h->attributes.unusualBehaviour = 3;
    EXPECT_STREQ(t->behaviourNote(h), loc_text(1119));
    h->attributes.unusualBehaviour = 1;   // shown without a stable
    EXPECT_STREQ(t->behaviourNote(h), loc_text(1117));
    // Advice: a pacifier the horse needs and has not got, and a gelding planned for a male.
    h->attributes.requiresPacifier = 2;
    h->setSex(gc::kSexColt);
    t->yardEntryAt(1)->geldingPlanned = 1;
    EXPECT_STREQ(t->adviceNote(h), loc_text(1116));
    h->setSex(gc::kSexFilly);
    EXPECT_STREQ(t->adviceNote(h), loc_text(1114));
    h->setSex(gc::kSexColt);
    t->yardEntryAt(1)->pacifier = 1;
    EXPECT_STREQ(t->adviceNote(h), loc_text(1115));
    // After a placed jumps run there is no advice.
    std::strcpy(h->career.jumpsForm, "52");
    EXPECT_EQ(t->adviceNote(h), nullptr);
    // Only for horses of the trainer's own yard.
    EXPECT_EQ(t->adviceNote(addHorse()), nullptr);
}

TEST_F(Reviews, MoodVetAndEntryChecks) {
    gc::trainer* t = addTrainer();
    // No cash, horses or wins: only the never-won day counters count.
    EXPECT_EQ(t->yardMood(), static_cast<int>(gRules.percent(7, 1)) / 2);
    EXPECT_FALSE(t->callVet(0));
    std::vector<gc::horse*> horses;
    for (int i = 0; i < 200; ++i) {
        horses.push_back(addHorse());
        stableHorse(*t, horses.back());
        horses.back()->attributes.ailmentDays = 5;
        horses.back()->attributes.ailmentDetail = 0;
    }
    const bool one = t->callVet(horses[3]->id);
    int treated = 0;
    for (gc::horse* h : horses) treated += h->attributes.ailmentDetail;
    EXPECT_EQ(treated, one ? 1 : 0);
    EXPECT_EQ(horses[3]->attributes.ailmentDetail, treated);
    t->callVet(0);
    treated = 0;
    for (gc::horse* h : horses) treated += h->attributes.ailmentDetail;
    EXPECT_NEAR(treated, 180, 15);
    // The empty programme knows no race, so no horse meets its conditions.
    EXPECT_FALSE(t->yardHorseMayEnter(12345, 1));
}

TEST_F(Reviews, WorthKeeping) {
    gc::trainer* t = addTrainer();
    gc::horse* h = addHorse(1, 5);
    h->setSex(gc::kSexHorse);
    EXPECT_FALSE(t->worthKeeping(h));
    h->career.prizeMoney[0] = 200000;
    EXPECT_TRUE(t->worthKeeping(h));
    h->career.prizeMoney[0] = 0;
    h->toggleGroupWin(3, 0);
    EXPECT_TRUE(t->worthKeeping(h));
    h->setSex(gc::kSexGelding);
    EXPECT_FALSE(t->worthKeeping(h));
}

}  // namespace
