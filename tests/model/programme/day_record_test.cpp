// The day record: races and meetings with their refusals, runners and their arrays through
// removals and the field order, weight for age, the running order of the meetings and the meeting conditions.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "model/core/random.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

// Builds small race days by hand and checks what the day record does with them. The fixture adds
// four courses and one trainer to the world that PassesWorld sets up; at() turns a course index
// into a race definition and runner() makes a new horse for that trainer. A test adds races first,
// then runners to a race by its meeting and race number, and only then weighs, sorts, draws or
// saves. Meetings, races and runners count from 1, with 0 meaning none.
class DayRecord : public PassesWorld {
protected:
    void SetUp() override {
        PassesWorld::SetUp();
        for (int i = 0; i < 4; ++i) courses.push_back(addCourse(1, 1));
        t = addTrainer();
        t->silks[0][0] = 7;
        t->silks[1][0] = 9;
    }

    // The index counts from 0 and must stay below the four courses, as nothing here checks it.
    // Fields not set here keep their defaults.
    gc::raceDefinition at(int course, int type = 24) const {
        gc::raceDefinition def;
        def.courseId = courses[static_cast<std::size_t>(course)]->worldId;
        def.layoutType = courses[static_cast<std::size_t>(course)]->layoutType;
        def.raceType = type;
        return def;
    }

    // Each call makes another horse, so a loop can fill a field without breaking the rule that a
    // horse runs once in a race. They all belong to t and share its colours.
    gc::horse* runner() {
        gc::horse* h = addHorse(1, 4);
        h->setTrainer(t);
        return h;
    }

    std::vector<gc::racecourse*> courses;
    gc::trainer* t = nullptr;
};

TEST_F(DayRecord, AddRaceOpensMeetingsUpToThreeAndEightRacesEach) {
    gc::day d;
    int m = 0, r = 0;
    for (int k = 1; k <= gc::kMaxMeetingRaces; ++k) {
        // addRace returns null when it succeeds and its refusal text otherwise; m and r receive
        // the meeting and race number.
        ASSERT_EQ(d.addRace(at(0), &m, &r), nullptr);
        EXPECT_EQ(m, 1);
        EXPECT_EQ(r, k);
    }
    EXPECT_STREQ(d.addRace(at(0)), "day::addRace  To many races");
    // The course decides the meeting: a race at a second course opens meeting 2 although meeting 1
    // is full, and its race numbers start again at 1.
    ASSERT_EQ(d.addRace(at(1), &m, &r), nullptr);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(d.addRace(at(2)), nullptr);
    EXPECT_STREQ(d.addRace(at(3)), "day::addRace  Too many meetings");
    EXPECT_EQ(d.meetingCount(), 3);
    EXPECT_EQ(d.meetingAt(1)->raceCount, gc::kMaxMeetingRaces);
    EXPECT_EQ(d.meetingAt(2)->courseId, courses[1]->worldId);
    EXPECT_EQ(d.meetingAt(4), nullptr);
    EXPECT_EQ(d.raceAt(1, 9), nullptr);
}

TEST_F(DayRecord, AddRunnerFillsTheRunnerAndRefusesWithItsText) {
    gc::day d;
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    gc::horse* h = runner();
    ASSERT_EQ(d.addRunner(1, 1, h, 5), nullptr);
    const gc::meetingRace& mr = *d.raceAt(1, 1);
    EXPECT_EQ(mr.runnerCount(), 1);
    EXPECT_EQ(mr.runnerHorse(1), h);
    EXPECT_EQ(mr.runnerTrainer(1), t);
    EXPECT_EQ(mr.runnerJockey(1), gWorld.nullJockey());
    EXPECT_EQ(mr.runnerWeight(1), gc::day::defaultWeight());
    EXPECT_EQ(gc::day::defaultWeight(), 126);
    // The allowance is stored beside the weight and not taken off it: the weight reads 126 even
    // with an allowance of 5.
    EXPECT_EQ(mr.runnerAllowance(1), 5);
    EXPECT_EQ(mr.race.colourCode[1], 7);
    EXPECT_EQ(mr.race.colourCode2[1], 9);

    EXPECT_STREQ(d.addRunner(1, 1, h, 0), "GENERROR:addRunner");       // already in the field
    EXPECT_STREQ(d.addRunner(1, 2, runner(), 0), "GENERROR:addRunner"); // no such race
    EXPECT_STREQ(d.addRunner(1, 1, nullptr, 0), "GENERROR:addRunner");
    for (int i = 2; i <= gc::kMaxRaceField; ++i) ASSERT_EQ(d.addRunner(1, 1, runner(), 0), nullptr);
    EXPECT_STREQ(d.addRunner(1, 1, runner(), 0), "GENERROR:addRunner");   // 40 is the most
    EXPECT_EQ(mr.runnerCount(), gc::kMaxRaceField);
}

// No two trainers' runners of a race wear one jersey (the game has 20 colours here, designs 1..19
// shown): a trainer's runners share its colours, a clash takes the next design nobody wears,
// and a player's trainer keeps the colours the player chose.
TEST_F(DayRecord, RunnersOfTwoTrainersNeverWearOneJersey) {
    const auto horseOf = [&](gc::trainer* trainer) {
        gc::horse* h = addHorse(1, 4);
        h->setTrainer(trainer);
        return h;
    };
    const auto trainerIn = [&](int jersey, int cap) {
        gc::trainer* trainer = addTrainer();
        trainer->silks[0][0] = static_cast<std::int16_t>(jersey);
        trainer->silks[1][0] = static_cast<std::int16_t>(cap);
        return trainer;
    };
    gc::day d;
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    const gc::meetingRace& mr = *d.raceAt(1, 1);
    const auto jersey = [&](int i) { return mr.race.colourCode[static_cast<std::size_t>(i)] % 20; };

    gc::trainer* other = trainerIn(7, 3);   // t wears 7 too
    // The order of these four calls matters: t comes first and keeps 7, so the later trainer is
    // the one that moves, and the fourth runner shows that t stays where it was.
    ASSERT_EQ(d.addRunner(1, 1, runner(), 0), nullptr);
    ASSERT_EQ(d.addRunner(1, 1, horseOf(other), 0), nullptr);
    ASSERT_EQ(d.addRunner(1, 1, horseOf(other), 0), nullptr);
    ASSERT_EQ(d.addRunner(1, 1, runner(), 0), nullptr);
    EXPECT_EQ(jersey(1), 7);
    EXPECT_EQ(jersey(2), 8) << "the next design nobody in the race wears";
    EXPECT_EQ(mr.race.colourCode2[2], 3) << "the cap stays the trainer's";
    EXPECT_EQ(jersey(3), jersey(2)) << "one trainer's runners wear one colours";
    EXPECT_EQ(jersey(4), 7);

    // A design past the count is shown folded (27 is 7 on the cards), and clashes as such.
    gc::trainer* folded = trainerIn(27, 1);
    ASSERT_EQ(d.addRunner(1, 1, horseOf(folded), 0), nullptr);
    // 27 folds to 7, which t wears, and 8 has gone to the other trainer, so 9 is the first free
    // design.
    EXPECT_EQ(jersey(5), 9);

    // A player's trainer joining in a computer trainer's jersey keeps it; the other moves.
    gc::trainer* player = trainerIn(8, 8);
    player->playerSlot = 1;
    ASSERT_EQ(d.addRunner(1, 1, horseOf(player), 0), nullptr);
    EXPECT_EQ(jersey(6), 8);
    // Both runners already in the race are recoloured together. Designs 7, 8 and 9 now belong to
    // t, the player and the folded trainer, which leaves 10.
    EXPECT_EQ(jersey(2), 10);
    EXPECT_EQ(jersey(3), 10);

    // A full field of 40 runners of 19 trainers all in the one jersey: 19 jerseys, one a trainer.
    gc::day big;
    ASSERT_EQ(big.addRace(at(0)), nullptr);
    std::vector<gc::trainer*> trainers;
    for (int k = 0; k < 19; ++k) trainers.push_back(trainerIn(5, k + 1));
    for (int i = 0; i < gc::kMaxRaceField; ++i)
        ASSERT_EQ(big.addRunner(1, 1, horseOf(trainers[static_cast<std::size_t>(i) % trainers.size()]), 0), nullptr);
    const gc::meetingRace& field = *big.raceAt(1, 1);
    std::map<const gc::trainer*, int> worn;
    std::set<int> jerseys;
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const int j = field.race.colourCode[static_cast<std::size_t>(i)] % 20;
        // emplace keeps the jersey first seen for a trainer. A later runner of that trainer is
        // compared with it, while a trainer's first runner must bring a jersey not yet in the set.
        const auto [it, first] = worn.emplace(field.runnerTrainer(i), j);
        EXPECT_EQ(it->second, j) << "runner " << i;
        if (first) {
            EXPECT_TRUE(jerseys.insert(j).second) << "runner " << i << " wears another trainer's jersey " << j;
        }
    }
    EXPECT_EQ(jerseys.size(), 19u);
}

TEST_F(DayRecord, RemovalAndSortCarryEveryRunnerArray) {
    gc::day d;
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    std::vector<gc::horse*> horses;
    for (int i = 0; i < 5; ++i) {
        horses.push_back(runner());
        // The allowance runs from 0 to 4 and the weight set below from 121 to 125, so weight less
        // allowance is 121 for all five.
        ASSERT_EQ(d.addRunner(1, 1, horses.back(), i), nullptr);
    }
    gc::meetingRace& mr = *d.raceAt(1, 1);
    // Each runner's arrays carry a mark of its horse.
    for (int i = 1; i <= 5; ++i) {
        // The id is stored in 8-bit fields, some of them signed, and later compared with the full
        // id, so the test needs ids of at most 127.
        const int id = horses[static_cast<std::size_t>(i - 1)]->id;
        mr.race.weight[static_cast<std::size_t>(i)] = static_cast<uint8_t>(120 + i);
        mr.race.draw[static_cast<std::size_t>(i)] = static_cast<uint8_t>(id);
        mr.runnerStates[static_cast<std::size_t>(i)] = static_cast<int8_t>(id);
        mr.runnerOrders[static_cast<std::size_t>(i)][3] = static_cast<uint8_t>(id);
    }
    // Looks up the horse at each place and checks that the other arrays hold its mark, so an array
    // left behind by a move shows up whatever the new order is.
    auto expectInStep = [&mr]() {
        for (int i = 1; i <= mr.runnerCount(); ++i) {
            const int id = mr.runnerHorse(i)->id;
            EXPECT_EQ(mr.runnerDraw(i), id);
            EXPECT_EQ(mr.runnerState(i), id);
            EXPECT_EQ((*mr.instructions(i))[3], id);
        }
    };
    EXPECT_FALSE(d.removeRunner(1, 1, 0));
    EXPECT_FALSE(d.removeRunner(1, 1, 6));
    ASSERT_TRUE(d.removeRunner(1, 1, 2));
    EXPECT_EQ(mr.runnerCount(), 4);
    EXPECT_EQ(mr.runnerOf(horses[1]), 0);
    EXPECT_EQ(mr.runnerHorse(2), horses[2]);
    expectInStep();
    EXPECT_EQ(mr.race.slots[5], nullptr);   // the freed place is cleared
    EXPECT_EQ(mr.runnerStates[5], 0);

    // Weight less allowance, highest first: 121-0, 123-2, 124-3, 125-4 gives 121, 121, 121, 121;
    // equal keys keep their order.
    d.sortField(1, 1);
    expectInStep();
    // The tie above left horses[0] at place 1, so its key is the one that drops to 100 - 0, and it
    // must go last, behind the 121s.
    mr.race.weight[1] = 100;
    d.sortField(1, 1);
    expectInStep();
    EXPECT_EQ(mr.runnerHorse(mr.runnerCount()), horses[0]);
    for (int i = 2; i <= mr.runnerCount(); ++i)
        EXPECT_GE(mr.runnerWeight(i - 1) - mr.runnerAllowance(i - 1), mr.runnerWeight(i) - mr.runnerAllowance(i));
}

TEST_F(DayRecord, HandicapWeightsFollowTheRatings) {
    gc::day d;
    ASSERT_EQ(d.addRace(at(0, 5)), nullptr);
    gc::horse* low = runner();
    low->setRating(60, gc::kKindFlat);
    gc::horse* high = runner();
    high->setRating(75, gc::kKindFlat);
    // The lower-rated horse goes in first, so finding the higher one at place 1 shows that
    // setWeights also reorders the field.
    ASSERT_EQ(d.addRunner(1, 1, low, 0), nullptr);
    ASSERT_EQ(d.addRunner(1, 1, high, 0), nullptr);
    d.setWeights(1, 1);
    const gc::meetingRace& mr = *d.raceAt(1, 1);
    EXPECT_EQ(mr.runnerHorse(1), high);
    EXPECT_EQ(mr.runnerWeight(1) - mr.runnerWeight(2), 15);
}

// The younger horse's allowance follows the scale: larger early in the year and over longer
// trips, on the flat for a three-year-old and over hurdles for a four-year-old.
TEST_F(DayRecord, WeightForAgeFollowsTheMonthAndTheTrip) {
    gc::racecourse* hurdles = addCourse(1, gc::racecourse::kFirstHurdlesLayoutType);
    struct scaleCase {
        bool jumps;
        int dayOfYear;
        float furlongs;
        int younger;
        int allowance;
    };
    // Some cases differ in one thing only: on day 105 the trip takes the allowance from 16 at 12
    // furlongs to 8 at 5, and at 5 furlongs day 250 brings it down to 3.
    for (const scaleCase& c : {scaleCase{false, 105, 12.0f, 3, 16}, scaleCase{false, 105, 5.0f, 3, 8},
                               scaleCase{false, 250, 5.0f, 3, 3}, scaleCase{false, 160, 10.0f, 3, 11},
                               scaleCase{false, 300, 16.0f, 3, 9}, scaleCase{true, 20, 20.0f, 4, 9},
                               scaleCase{true, 300, 20.0f, 4, 3}}) {
        gc::day d;
        d.dayOfYear = c.dayOfYear;
        gGame.today = c.dayOfYear;
        gc::raceDefinition def = at(0, gc::racingRules::kConditions);
        if (c.jumps) {
            def.courseId = hurdles->worldId;
            def.layoutType = hurdles->layoutType;
        }
        def.ageCode = c.jumps ? 8 : 7;
        def.distance = c.furlongs;
        ASSERT_EQ(d.addRace(def), nullptr);
        gc::horse* young = runner();
        young->setAge(c.younger);
        gc::horse* old = runner();
        old->setAge(c.younger + 2);
        ASSERT_EQ(d.addRunner(1, 1, young, 0), nullptr);
        ASSERT_EQ(d.addRunner(1, 1, old, 0), nullptr);
        d.setWeights(1, 1);
        const gc::meetingRace& mr = *d.raceAt(1, 1);
        // The younger horse went in first, yet the older must lead after weighing because it
        // carries more. A failure here stops the test, as the difference below means something
        // only in this order.
        ASSERT_EQ(mr.runnerHorse(1), old);
        EXPECT_EQ(mr.runnerWeight(1) - mr.runnerWeight(2), c.allowance)
            << "day " << c.dayOfYear << ", " << c.furlongs << " furlongs" << (c.jumps ? " over hurdles" : "");
    }
}

TEST_F(DayRecord, MeetingsRunTheirRacesInTheOrderOfTheOffTimesUntilAllAreDone) {
    gc::day d;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) ASSERT_EQ(d.addRace(at(c)), nullptr);
    d.finishDay();
    // Meeting 1 off at 13:30 and 14:00, meeting 2 an evening one (18:35, 19:05), meeting 3 at
    // 13:15 and 13:45.
    d.meetingAt(1)->timeSlot = 1;
    d.meetingAt(2)->timeSlot = 2;
    d.meetingAt(3)->timeSlot = 1;
    // Off times are minutes after midnight, so 13:30 is 810.
    EXPECT_EQ(d.offMinute(1, 1), 13 * 60 + 30);
    EXPECT_EQ(d.offMinute(2, 2), 19 * 60 + 5);
    EXPECT_EQ(d.offMinute(3, 1), 13 * 60 + 15);
    const std::vector<std::pair<int, int>> order = {{3, 1}, {1, 1}, {3, 2}, {1, 2}, {2, 1}, {2, 2}};
    for (const auto& [m, r] : order) {
        ASSERT_EQ(d.nextMeeting(), m) << "race " << r;
        EXPECT_EQ(d.meetingAt(m)->nextRace, r);
        EXPECT_FALSE(d.allDone());
        // nextMeeting only looks; a race counts as run once nextRace is moved on. Meeting 3 then
        // steps from 13:15 to 13:45, so meeting 1 at 13:30 comes next.
        ++d.meetingAt(m)->nextRace;
    }
    EXPECT_EQ(d.nextMeeting(), 0);
    EXPECT_TRUE(d.allDone());
    EXPECT_EQ(gc::day{}.nextMeeting(), 0);
}

TEST_F(DayRecord, MeetingConditionsIgnoreMeetingsOutsideTheDay) {
    gc::day d;
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    d.setMeetingConditions(1, 6, 2, 5, 3, 1);
    const gc::meeting& m = *d.meetingAt(1);
    EXPECT_EQ(m.goingFor(1), 6);
    EXPECT_EQ(m.goingFor(4), 0);   // a dirt layout keeps its own going
    EXPECT_EQ(m.weatherCode, 5);
    // With one meeting in the day, 0 and 2 are the nearest numbers on either side; both calls must
    // leave meeting 1 as it was.
    d.setMeetingConditions(0, 9, 9, 9, 9, 9);
    d.setMeetingConditions(2, 9, 9, 9, 9, 9);
    EXPECT_EQ(m.weatherCode, 5);
}

TEST_F(DayRecord, DrawIsAPermutationOfTheField) {
    gc::day d;
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    ASSERT_EQ(d.addRace(at(0)), nullptr);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(d.addRunner(1, 1, runner(), 0), nullptr);
    // Over many draws every stall turns up for the first runner.
    std::set<int> firstStalls;
    // If the draw is even, the chance that one of 12 stalls never reaches the first runner in 400
    // draws is about 12 x (11/12)^400, far too small to matter.
    for (int k = 0; k < 400; ++k) {
        gEntries.drawStalls(d);
        std::set<int> stalls;
        const gc::meetingRace& mr = *d.raceAt(1, 1);
        for (int i = 1; i <= mr.runnerCount(); ++i) stalls.insert(mr.runnerDraw(i));
        // Twelve different numbers with 1 the lowest and 12 the highest can only be 1 to 12, each
        // once.
        ASSERT_EQ(stalls.size(), 12u);
        EXPECT_EQ(*stalls.begin(), 1);
        EXPECT_EQ(*stalls.rbegin(), 12);
        firstStalls.insert(mr.runnerDraw(1));
    }
    EXPECT_EQ(firstStalls.size(), 12u);
}

TEST_F(DayRecord, RecordRoundTripsWithItsRunners) {
    gc::day d;
    d.dayOfYear = 120;
    d.year = 2;
    d.settled = 1;
    ASSERT_EQ(d.addRace(at(0, 5)), nullptr);
    ASSERT_EQ(d.addRace(at(1)), nullptr);
    gc::horse* h = runner();
    ASSERT_EQ(d.addRunner(1, 1, h, 3), nullptr);
    d.raceAt(1, 1)->runnerStates[1] = 4;
    d.raceAt(1, 1)->runnerOrders[1][11] = 8;
    d.setMeetingConditions(2, 5, 1, 2, 3, 4);
    gc::binaryWriter w;
    d.write(w);
    gc::day back;
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(in.atEnd());
    gc::binaryWriter again;
    back.write(again);
    // Comparing the bytes of a second save covers whatever write puts out, without naming each
    // field.
    EXPECT_EQ(again.buffer(), w.buffer());
    // The runner comes back as the same horse object, so read ties the record to horses living in
    // the world, which have to exist by then.
    EXPECT_EQ(back.raceAt(1, 1)->runnerHorse(1), h);
    EXPECT_EQ(back.raceAt(1, 1)->runnerState(1), 4);
    EXPECT_EQ((*back.raceAt(1, 1)->instructions(1))[11], 8);

    // Every cut of the record fails and leaves the day it was read into alone.
    for (std::size_t cut = 0; cut < w.size(); cut += 7) {
        gc::day target;
        // 5 differs from the 120 in the record, so a read that changed the day before failing
        // would be noticed.
        target.dayOfYear = 5;
        gc::binaryReader shortIn(w.buffer().substr(0, cut));
        EXPECT_FALSE(target.read(shortIn)) << cut;
        EXPECT_EQ(target.dayOfYear, 5);
        EXPECT_EQ(target.meetingCount(), 0);
    }
}

}  // namespace
