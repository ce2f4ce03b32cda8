// Race entry checks (every refusal, table-driven) and the race card view: call texts, call
// points, positions with a dead heat, saddle-cloth numbers and margins.
#include <gtest/gtest.h>

#include <string>

#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/rules/entry_checks.h"
#include "model/rules/racing_rules.h"
#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::entryRefusal;

// Both layouts come from the same type and are told apart by obstacle kind. That alone decides
// whether a check looks at the horse's flat or its jumping record.
class EntryChecksTest : public horsetest::HorseWorld {
protected:
    void SetUp() override {
        // The base world is set up first, and the layouts are adjusted on top of it.
        HorseWorld::SetUp();
        flat_.obstacleKind = gc::racecourse::kNoObstacles;
        fences_.obstacleKind = gc::racecourse::kFences;
    }
    // A four-year-old gelding, rated 85 on the flat, a maiden in both codes, that has run.
    static gc::horse plainHorse() {
        gc::horse h(500, 0, 1, 0);
        h.setAge(4);
        h.tail.sex = gc::kSexGelding;
        h.career.rating[gc::kKindFlat] = 85;
        h.career.rating[gc::kKindFences] = gc::kUnrated;
        h.career.rating[gc::kKindHurdles] = gc::kUnrated;
        // Index 0 is the flat and index 1 is jumping, so a horse can lose its maiden status in one
        // code and keep it in the other.
        h.results.maiden[0] = h.results.maiden[1] = 1;
        // Twelve days since the last run stands for a horse that has run; -1 means it never has.
        h.career.daysSinceRun[0] = 12;
        h.career.noviceFences = 1;
        return h;
    }
    static gc::programmeRace raceOf(int type) {
        gc::programmeRace r;
        r.raceType = type;
        // One flag for each sex group, all open here. The second admits the plain gelding, as {0,
        // 1, 0, 0, 0} still lets it in while {0, 0, 0, 1, 1} refuses it. Age code 0 sets no age
        // limit.
        r.sexFlags = {1, 1, 1, 1, 1};
        r.ageCode = 0;
        return r;
    }
    gc::racecourse flat_;
    gc::racecourse fences_;
};

// Each row starts from a horse that may enter and a race open to it, then changes only what the
// row is about. The refusal can therefore be traced to that change, and the rows expecting none
// show where a rule stops.
TEST_F(EntryChecksTest, EveryRefusal) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to these plain function pointers. A row whose lambda
        // captured something would not compile.
        void (*horseChange)(gc::horse&);
        void (*raceChange)(gc::programmeRace&);
        bool overFences;
        entryRefusal expected;
    } cases[] = {
        {"open conditions race", [](gc::horse&) {}, [](gc::programmeRace&) {}, false, entryRefusal::none},
        {"fillies only", [](gc::horse&) {}, [](gc::programmeRace& r) { r.sexFlags = {0, 0, 0, 1, 1}; }, false,
         entryRefusal::sex},
        {"geldings allowed", [](gc::horse&) {}, [](gc::programmeRace& r) { r.sexFlags = {0, 1, 0, 0, 0}; }, false,
         entryRefusal::none},
        {"two-year-olds only", [](gc::horse&) {}, [](gc::programmeRace& r) { r.ageCode = 1; }, false,
         entryRefusal::age},
        {"four-year-olds only", [](gc::horse&) {}, [](gc::programmeRace& r) { r.ageCode = 3; }, false,
         entryRefusal::none},
        {"maiden, won on the flat", [](gc::horse& h) { h.results.maiden[0] = 0; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kMaiden; }, false, entryRefusal::maiden},
        {"maiden, won only over jumps", [](gc::horse& h) { h.results.maiden[1] = 0; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kMaiden; }, false, entryRefusal::none},
        {"jumps maiden, won over jumps", [](gc::horse& h) { h.results.maiden[1] = 0; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kMaiden; }, true, entryRefusal::maiden},
        {"novice chase, no longer a novice", [](gc::horse& h) { h.career.noviceFences = 0; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kNovice; }, true, entryRefusal::jumpsCode},
        {"novice chase, a novice", [](gc::horse&) {},
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kNovice; }, true, entryRefusal::none},
        {"must have run, never ran", [](gc::horse& h) { h.career.daysSinceRun[0] = -1; },
         [](gc::programmeRace& r) { r.conditions = 1000; }, false, entryRefusal::conditions},
        {"must have run, has run", [](gc::horse&) {}, [](gc::programmeRace& r) { r.conditions = 1000; }, false,
         entryRefusal::none},
        {"unrated in a handicap", [](gc::horse& h) { h.career.rating[0] = gc::kUnrated; },
         [](gc::programmeRace& r) { r.raceType = 10; }, false, entryRefusal::unratedHandicap},
        {"unrated in a listed handicap", [](gc::horse& h) { h.career.rating[0] = gc::kUnrated; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kListedHandicap; }, false,
         entryRefusal::unratedHandicap},
        {"unrated in a claimer", [](gc::horse& h) { h.career.rating[0] = gc::kUnrated; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kClaimer; }, false, entryRefusal::unratedClaimer},
        {"unrated in a conditions race", [](gc::horse& h) { h.career.rating[0] = gc::kUnrated; },
         [](gc::programmeRace& r) { r.raceType = gc::racingRules::kConditions; }, false, entryRefusal::none},
        {"rated 85, limit 80", [](gc::horse&) {}, [](gc::programmeRace& r) { r.raceType = 6; }, false,
         entryRefusal::ratingLimit},
        {"rated 85, limit 85", [](gc::horse&) {}, [](gc::programmeRace& r) { r.raceType = 7; }, false,
         entryRefusal::none},
        {"rated over jumps by the fences rating", [](gc::horse& h) { h.career.rating[1] = 120; },
         [](gc::programmeRace& r) { r.raceType = 12; }, true, entryRefusal::ratingLimit},
    };
    for (const Case& c : cases) {
        // Horse and race are built anew for each row, since the changes are made in place and
        // would otherwise carry over into the next row.
        gc::horse h = plainHorse();
        c.horseChange(h);
        gc::programmeRace r = raceOf(gc::racingRules::kConditions);
        c.raceChange(r);
        // The layout picks the record to check. Losing maiden[1] brings a refusal over fences but
        // not on the flat, and a fences rating of 120 matters only over fences. A rating equal to
        // the limit passes: 85 is accepted at 85 and refused at 80.
        EXPECT_EQ(gc::entryRefusalFor(h, r, c.overFences ? &fences_ : &flat_), c.expected) << c.what;
    }
}

// The horse is looked up before the layout. This race has no layout in either call, yet the
// unknown id reports noHorse, and noLayout appears only once the horse exists.
TEST_F(EntryChecksTest, ByIdWithoutHorseOrLayout) {
    const gc::programmeRace r = raceOf(gc::racingRules::kConditions);
    EXPECT_EQ(gc::entryRefusalFor(999, r), entryRefusal::noHorse);
    EXPECT_FALSE(gc::mayEnterRace(999, r));
    gc::horse* h = addHorse(77);
    EXPECT_EQ(gc::entryRefusalFor(h->id, r), entryRefusal::noLayout);
}

// The figures fit a length of 85, with the tenths cut off and not rounded: 127 / 85 is 1.49 and
// shows as 1.4. Whole lengths show no decimal, and from ten lengths the fraction goes, so 900
// gives 10. A figure of 0 shows as a dash, and 8000 gives "3--" with no brackets and no space
// after it.
TEST(CallTextTest, PositionsAndMarginsAtTheCalls) {
    struct Case {
        int position;
        int figure;
        const char* text;
    } cases[] = {
        {3, 127, "3(1.4) "}, {3, 850, "3(10) "}, {3, 0, "3(-) "}, {3, 8000, "3--"},
        {1, 170, "1(2) "},   {7, 900, "7(10) "}, {2, 42, "2(0.4) "},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 5> positions{};
        std::array<int32_t, 5> margins{};
        // Just the third call is filled. The other four keep position 0 and add no text, so the
        // result is that one call alone.
        positions[2] = static_cast<uint8_t>(c.position);
        margins[2] = c.figure;
        EXPECT_EQ(gc::callText(positions, margins), c.text) << c.figure;
    }
    // Calls whose position is 0 add nothing; the rest follow one another.
    EXPECT_EQ(gc::callText({0, 4, 0, 2, 1}, {0, 85, 0, 170, 0}), "4(1) 2(2) 1(-) ");
}

// The last point is the distance in whole furlongs, so 15.5 gives 15. The second does not grow
// steadily: it is 4 at 5, 7, 8 and 15.5 furlongs, but 6 at 12 and 10 at 20. The fourth is 0 for
// the two shortest races.
TEST(CallPointsTest, ByDistance) {
    struct Case {
        float furlongs;
        std::array<int32_t, 5> points;
    } cases[] = {
        {5.0f, {2, 4, 0, 0, 5}},   {12.0f, {2, 6, 0, 11, 12}}, {20.0f, {2, 10, 0, 16, 20}},
        {7.0f, {2, 4, 0, 0, 7}},   {8.0f, {2, 4, 0, 7, 8}},    {15.5f, {2, 4, 0, 14, 15}},
    };
    for (const Case& c : cases) EXPECT_EQ(gc::callPoints(c.furlongs), c.points) << c.furlongs;
}

// The card and the race describe the same runners and are built together by makeRace. A test may
// then change either one before filling the view. The view is reused between fills, so each fill
// has to overwrite what the last one left.
class RaceCardViewTest : public horsetest::HorseWorld {
protected:
    // A finished race of n runners on a flat layout: draw i for runner i, finishing in runner
    // order, with the given margins.
    void makeRace(int n, std::initializer_list<int> margins) {
        // Assigning a new entry drops everything set before, including the layout pointer. Changes
        // such as a non-finisher flag must therefore come after makeRace.
        card_ = gc::runEntry(n);
        card_.layout = &layout_;
        race_ = gc::race(n);
        race_.runners = n;
        race_.distance = 12.0f;
        int i = 1;
        // Runner numbers start at 1, and margins go in from there. The list may be shorter than n,
        // even empty, but a longer one would write past the array.
        for (int m : margins) card_.margin[static_cast<std::size_t>(i++)] = m;
        for (int k = 1; k <= n; ++k) {
            card_.finishOrder[static_cast<std::size_t>(k)] = k;
            race_.draw[static_cast<std::size_t>(k)] = static_cast<uint8_t>(k);
        }
    }
    gc::racecourse layout_;
    gc::runEntry card_;
    gc::race race_;
    gc::RaceCardView view_;
};

// A runner's margin is the gap to the one behind it, so a 0 on the winner means that the second
// runner dead-heated. Both show as 1 and the next is 3, with no second place.
TEST_F(RaceCardViewTest, DeadHeatForFirstShowsBothRunnersFirst) {
    makeRace(3, {0, 5, 20});
    gc::fillRaceCardView(view_, card_, race_, true, "");
    EXPECT_EQ(view_.deadHeat, 1);
    EXPECT_EQ(view_.position[1], 1);
    EXPECT_EQ(view_.position[2], 1);
    EXPECT_EQ(view_.position[3], 3);

    makeRace(3, {10, 5, 20});
    gc::fillRaceCardView(view_, card_, race_, true, "");
    // The same view held a dead heat a moment ago, so the flag must be cleared as well as set.
    EXPECT_EQ(view_.deadHeat, 0);
    EXPECT_EQ(view_.position[2], 2);
}

// marginText is the gap to the runner in front, and marginValue the total behind the winner.
// Runner 3 is 10 behind runner 2, and 5 + 10 = 15 behind the first. For the winner, marginValue
// holds the lead of 5 and marginText is empty. The non-finisher gets no text at all.
TEST_F(RaceCardViewTest, MarginsToTheRunnerInFrontAndBehindTheWinner) {
    makeRace(4, {5, 10, 20, 0});
    card_.didNotFinish[4] = 1;
    gc::fillRaceCardView(view_, card_, race_, true, "");
    // Wrapping the result in a string makes the checks compare content instead of addresses.
    const auto text = [](int m, int s, int slot, int p) { return std::string(gRules.marginText(m, s, slot, nullptr, p)); };
    EXPECT_EQ(view_.marginText[1], "");
    EXPECT_EQ(view_.marginValue[1], text(5, 0, 0, 1));
    EXPECT_EQ(view_.marginText[2], text(5, 10, 0, 2));
    EXPECT_EQ(view_.marginValue[2], text(5, 0, 1, 2));
    EXPECT_EQ(view_.marginText[3], text(10, 20, 0, 3));
    EXPECT_EQ(view_.marginValue[3], text(15, 0, 1, 3));
    EXPECT_EQ(view_.marginText[4], "");
    EXPECT_EQ(view_.marginValue[4], "");
    EXPECT_EQ(view_.callText[4], "");
}

// On the flat the shown number comes from displayNumber, which may pass over some numbers.
// skippedNumbers is how far the last runner's number has moved: if runner 16 showed 17, it would
// be 1.
TEST_F(RaceCardViewTest, SaddleClothNumbersOnTheFlat) {
    makeRace(16, {});
    gc::fillRaceCardView(view_, card_, race_, true, "Cond");
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(view_.shownNumber[static_cast<std::size_t>(i)], gc::race::displayNumber(i));
    EXPECT_EQ(view_.skippedNumbers, gc::race::displayNumber(16) - 16);
    EXPECT_EQ(view_.conditionsText, "Cond");
    EXPECT_EQ(view_.callPoints, (std::array<int32_t, 5>{2, 6, 0, 11, 12}));

    // The card points at this layout object, so changing it here is enough without a new makeRace.
    // Over hurdles the runner number is shown as it is.
    layout_.obstacleKind = gc::racecourse::kHurdles;
    gc::fillRaceCardView(view_, card_, race_, true, "");
    EXPECT_EQ(view_.shownNumber[16], 16);
    EXPECT_EQ(view_.skippedNumbers, 0);
}

// The exact values 10000, 20000 and 30000 are shown as 0, while a number such as 12345 passes
// through unchanged.
TEST_F(RaceCardViewTest, PlainConditionsNumbersShowAsNone) {
    makeRace(2, {5, 0});
    for (int number : {10000, 20000, 30000, 12345}) {
        race_.conditionsNumber = number;
        gc::fillRaceCardView(view_, card_, race_, true, "");
        EXPECT_EQ(view_.conditionsNumber, number == 12345 ? 12345 : 0) << number;
    }
}

}  // namespace
