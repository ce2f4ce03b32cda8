// The stable (yard business): construction, settings, boxes, facilities, value and scores,
// vehicles, the daily countdowns, the gallops going and new owners.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"
#include "model/stable/stable.h"
#include "stable_test_world.h"

namespace {

using gc::stable;
using StableTest = stabletest::YardWorld;

// Runs the stable's operations on freshly built stables and compares fields and return values with
// tables of cases. The results also depend on shared globals: gGame gives the day and the home
// region, gSiteSettings the difficulty, gWorld the trainers and owners, and gNews receives the
// stories. The home region has to be set before a stable is built, because its facility and box
// prices are fixed then, while training fees are scaled when asked for. Rolled results are checked
// by their range and by their share or mean over many tries.
TEST_F(StableTest, ConstructionInARegionOfScaleOne) {
    const stable s("Manton Lodge Stables With A Long Name", "Marlborough Downs In The West Country", 7);
    // Construction cuts a long name to 30 characters. The place name below is cut the same way,
    // and the blank that ends up last is kept.
    EXPECT_EQ(std::string(s.name), "Manton Lodge Stables With A Lo");
    ASSERT_NE(s.location, nullptr);
    EXPECT_EQ(*s.location->placeName, "Marlborough Downs In The West ");
    EXPECT_EQ(s.location->region, 1);
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.trainer, nullptr);
    EXPECT_EQ(s.capacity, 512);
    EXPECT_EQ(s.staffingLevel, 2);
    EXPECT_EQ(s.staffGrade, 2);
    EXPECT_EQ(s.staffWage, 355);
    EXPECT_EQ(s.careLevel, 2);
    EXPECT_EQ(s.feeLevel, 4);
    EXPECT_EQ(s.costLevel, 3);
    EXPECT_EQ(s.costCare, 2);
    EXPECT_EQ(s.boxPrice, 3500);            // 10 x 70 + 2800
    // Five boxes cost as much as four single ones: 4 x 3500.
    EXPECT_EQ(s.fiveBoxPrice(), 14000);
    EXPECT_EQ(s.costLocation, 70);
    EXPECT_EQ(s.costBase, 250);
    EXPECT_EQ(s.vehicleCount, 0);
    EXPECT_EQ(s.yardEventDays, 0);
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(s.facility(n), 0) << n;
    EXPECT_EQ(s.price(1), 95000);
    EXPECT_EQ(s.price(19), 8000);
    // Price slots run from 1 to 19, and a number outside them reads as 0.
    EXPECT_EQ(s.price(0), 0);
    EXPECT_EQ(s.price(20), 0);

    // Null names are accepted. The stable still gets a location, but that location has no place
    // name at all, which differs from an empty one.
    const stable bare(nullptr, nullptr, 1);
    EXPECT_STREQ(bare.name, "");
    EXPECT_FALSE(bare.location->placeName.has_value());
}

TEST_F(StableTest, PricesAndBoxPriceAreScaledForTheHomeRegion) {
    gGame.homeRegion = 2;   // money x 1.7
    const stable s("Yard", "Town", 1);
    EXPECT_EQ(s.price(1), 161500);
    EXPECT_EQ(s.price(6), 119);
    EXPECT_EQ(s.costLocation, 119);
    // Both the location cost and its multiplier are scaled, 70 to 119 and 10 to 17, and so is the
    // 2800. The result is 2023 + 4760 = 6783, more than 3500 x 1.7 = 5950.
    EXPECT_EQ(s.boxPrice, 17 * 119 + 4760);
    gGame.homeRegion = 3;   // money x 2
    EXPECT_EQ(stable("Yard", "Town", 1).boxPrice, 20 * 140 + 5600);
}

TEST_F(StableTest, GallopsStartBetweenThreeAndFive) {
    int seen[8] = {};
    for (unsigned seed = 0; seed < 300; ++seed) {
        seedRandom(seed);
        const stable s("Yard", nullptr, 1);
        ASSERT_GE(s.gallopsGoing, 3);
        ASSERT_LE(s.gallopsGoing, 5);
        // The two checks above end the test on a going outside 3..5, so the index stays inside the
        // array.
        ++seen[s.gallopsGoing];
    }
    // An even split of the 300 seeds would give 100 for each going, so 50 leaves wide room for
    // chance.
    EXPECT_GT(seen[3], 50);
    EXPECT_GT(seen[4], 50);
    EXPECT_GT(seen[5], 50);
}

TEST_F(StableTest, BoxPurchases) {
    struct Case {
        const char* what;
        int32_t start;
        // A pointer to the member function under test, so one table covers all three ways to buy.
        // They return the price and raise the capacity themselves.
        int32_t (stable::*buy)();
        int32_t price;
        int32_t end;
    };
    const Case cases[] = {
        {"one box", 6, &stable::addBox, 3500, 7},
        {"one box to the limit", 511, &stable::addBox, 3500, 512},
        {"one box at the limit", 512, &stable::addBox, 0, 512},
        {"five boxes", 6, &stable::addFiveBoxes, 14000, 11},
        {"five boxes near the limit", 510, &stable::addFiveBoxes, 14000, 512},
        {"filling from six", 6, &stable::fillBoxes, 1239700, 512},   // trunc(506 x 3500 x 0.7)
        {"filling when full", 512, &stable::fillBoxes, 0, 512},
    };
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        s.capacity = c.start;
        // The inner parentheses are needed, since a call binds tighter than the member pointer
        // operator. Near the limit, five boxes still cost the full 14000 although just two fit,
        // and a purchase that adds no box returns 0.
        EXPECT_EQ((s.*c.buy)(), c.price) << c.what;
        EXPECT_EQ(s.capacity, c.end) << c.what;
    }
}

TEST_F(StableTest, SettingsAreClampedOrIgnored) {
    stable s("Yard", nullptr, 1);
    struct Fee {
        int in, out;
    };
    // Fee levels are pulled into 1..10, so 0 and -4 both end at 1, and 11 ends at 10.
    for (const Fee f : {Fee{0, 1}, Fee{-4, 1}, Fee{5, 5}, Fee{10, 10}, Fee{11, 10}}) {
        s.setFeeLevel(f.in);
        EXPECT_EQ(s.feeLevel, f.out) << f.in;
    }
    struct Staff {
        int level, grade, outLevel, outGrade, wage;
    };
    // Level and grade are each pulled into 1..3 on their own, and the wage follows the corrected
    // grade: grade 4 becomes 3 and pays 480, grade -1 becomes 1 and pays 250.
    for (const Staff c : {Staff{0, 4, 1, 3, 480}, Staff{3, -1, 3, 1, 250}, Staff{2, 2, 2, 2, 355}}) {
        s.setStaffing(c.level, c.grade);
        EXPECT_EQ(s.staffingLevel, c.outLevel) << c.level << " " << c.grade;
        EXPECT_EQ(s.staffGrade, c.outGrade) << c.level << " " << c.grade;
        EXPECT_EQ(s.staffWage, c.wage) << c.level << " " << c.grade;
    }
    s.setCareLevel(3);
    EXPECT_EQ(s.careLevel, 3);
    EXPECT_EQ(s.costCare, 10);   // no trainer, no horses
    // Unlike fees and staffing, a care level outside 1..3 is ignored and the old one stays.
    for (int bad : {0, 4, -1}) {
        s.setCareLevel(bad);
        EXPECT_EQ(s.careLevel, 3) << bad;
    }
    // Regions run from 1 to 4, and setRegion() reports a refusal through its result.
    EXPECT_FALSE(s.setRegion(0));
    EXPECT_FALSE(s.setRegion(5));
    EXPECT_TRUE(s.setRegion(4));
    EXPECT_EQ(s.location->region, 4);
    // The map position is stored as given, negative values included.
    s.setMapPosition(31, -2);
    EXPECT_EQ(s.location->mapX, 31);
    EXPECT_EQ(s.location->mapY, -2);
}

TEST_F(StableTest, TrainingFeeByLevel) {
    stable s("Yard", nullptr, 1);
    const int32_t fees[] = {60, 75, 90, 100, 125, 150, 200, 225, 250, 300};
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(s.trainingFee(level), fees[level - 1]) << level;
    // Level 0 stands for the stable's current fee level, so the answer changes after
    // setFeeLevel().
    EXPECT_EQ(s.trainingFee(0), 100);   // the stable's own level 4
    s.setFeeLevel(7);
    EXPECT_EQ(s.trainingFee(0), 200);
    // Written straight into the field, because setFeeLevel() would correct the value before
    // trainingFee() saw it.
    s.feeLevel = 0;                      // a damaged level reads the nearest fee
    EXPECT_EQ(s.trainingFee(0), 60);
    // The stable already exists, yet its fee changes: the scale is applied on each call, 300 x 1.7
    // = 510.
    gGame.homeRegion = 2;
    EXPECT_EQ(s.trainingFee(10), 510);
}

TEST_F(StableTest, RenameAcceptsTwoToThirtyCharacters) {
    struct Case {
        const char* text;
        bool ok;
    };
    // These strings have to outlive the table below, which keeps pointers into them.
    const std::string thirty(30, 'a'), thirtyOne(31, 'b');
    const Case cases[] = {{nullptr, false}, {"", false}, {"X", false}, {"Ok", true},
                          {thirty.c_str(), true}, {thirtyOne.c_str(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "null" : c.text);
        stable s("Old Name", "Old Town", 1);
        EXPECT_EQ(s.rename(c.text), c.ok);
        // A name of 31 characters is refused here and not cut as in construction, and a refused
        // name leaves the old one untouched.
        EXPECT_STREQ(s.name, c.ok ? c.text : "Old Name");
        ASSERT_TRUE(s.location->placeName.has_value());
        // A successful rename also empties the place name, but the value itself stays present.
        EXPECT_EQ(*s.location->placeName, c.ok ? "" : "Old Town");
    }
}

TEST_F(StableTest, FacilitySettersAndTheNewOwnerCountdown) {
    stable s("Yard", nullptr, 1);
    s.setFacility(3, 1);
    // Facility 15 is the countdown's own storage, so setFacility() ignores it, just as it ignores
    // the numbers 0 and 18 outside 1..17.
    s.setFacility(15, 9);    // the countdown has its own operation
    s.setFacility(0, 1);
    s.setFacility(18, 1);
    EXPECT_EQ(s.facility(3), 1);
    EXPECT_EQ(s.facility(15), 0);
    s.startNewOwnerCountdown(true);
    EXPECT_EQ(s.newOwnerCountdown(), 42);
    EXPECT_EQ(s.facility(15), 42);
    EXPECT_FALSE(s.newOwnerCountdownEndsToday());
    // A value of 1 means the last day. It is set directly because startNewOwnerCountdown() can
    // only give 42 or 0.
    s.facilities[14] = 1;
    EXPECT_TRUE(s.newOwnerCountdownEndsToday());
    s.startNewOwnerCountdown(false);
    EXPECT_EQ(s.newOwnerCountdown(), 0);
}

TEST_F(StableTest, FacilityFlagsForTheStableView) {
    stable s("Yard", nullptr, 1);
    // Each facility gets its own number as its value, so the output shows which facility landed in
    // which place.
    for (int n = 1; n <= 17; ++n)
        if (n != 15) s.setFacility(n, static_cast<uint8_t>(n));
    s.startNewOwnerCountdown(true);
    std::array<uint8_t, 16> out{};
    s.facilityFlags(out);
    // The view's order differs from the numbering: 17 comes before 14, the countdown of facility
    // 15 is last, and 16 is left out.
    const std::array<uint8_t, 16> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 14, 42};
    EXPECT_EQ(out, expected);
}

TEST_F(StableTest, FacilitiesPercentCountsFourteenFacilities) {
    struct Case {
        std::initializer_list<int> set;
        int percent;
    };
    // Facilities 10 and 16 count for nothing, nor does the countdown, which leaves 14 that do.
    // Seven of them make 50, and two make 14.28, cut to 14. The last case sets 16 facilities, 14
    // of which count.
    const Case cases[] = {{{}, 0},
                          {{10}, 0},
                          {{16}, 0},
                          {{1, 2, 3, 4, 5, 6, 7}, 50},
                          {{1, 17}, 14},
                          {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17}, 100}};
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        std::string trace;
        for (int n : c.set) {
            s.setFacility(n, 1);
            trace += std::to_string(n) + " ";
        }
        s.startNewOwnerCountdown(true);   // the countdown never counts
        EXPECT_EQ(s.facilitiesPercent(), c.percent) << trace;
    }
}

TEST_F(StableTest, ValueSumsFacilitySlotsAndBoxes) {
    struct Case {
        int facility;
        int32_t slotValue;
    };
    // Facilities 8 and 9 share slot 10; slot 11 values nothing; 15 and 16 are not valued.
    const Case cases[] = {{1, 95000}, {2, 130000}, {3, 40000}, {4, 38000},  {5, 390000}, {6, 40000},
                          {7, 32000}, {8, 37000},  {9, 37000}, {10, 98000}, {11, 52000}, {12, 80},
                          {13, 78000}, {14, 1400}, {15, 0},    {16, 0},     {17, 55000}};
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        s.capacity = 6;
        // setFacility() would ignore number 15, so the countdown is started instead to show that
        // it adds no value.
        if (c.facility == 15) s.startNewOwnerCountdown(true);
        else s.setFacility(c.facility, 1);
        // The box part is 6 x 3500 = 21000 in all these cases, so any difference comes from the
        // facility.
        EXPECT_EQ(s.value(), c.slotValue + 6 * 3500) << c.facility;
    }
    stable s("Yard", nullptr, 1);
    s.capacity = 6;
    s.setFacility(8, 1);
    s.setFacility(9, 1);
    EXPECT_EQ(s.value(), 37000 + 37000 + 21000);
    // The difficulty is read when value() is called and scales the facilities but not the boxes:
    // 37000 x 1.5 = 55500, while 21000 stays.
    gSiteSettings.difficulty = 3;   // factor 1.5
    EXPECT_EQ(s.value(), 55500 + 55500 + 21000);
    gSiteSettings.difficulty = 2;   // factor 1.25
    EXPECT_EQ(s.value(), 46250 + 46250 + 21000);
}

TEST_F(StableTest, StaffScoreByWeekdayAndStaff) {
    struct Case {
        int today;
        int level, grade;
        int score;
    };
    // The weekday, the staffing level and the grade each give points, and the score is their sum
    // as a percentage of 8, cut to a whole number: 3 of 8 is 37.5 and gives 37, 5 of 8 is 62.5 and
    // gives 62.
    const Case cases[] = {
        {4, 3, 3, 100},   // 3 + 3 + 2 = 8 of 8
        {11, 3, 3, 100},  // the same weekday a week later
        {7, 1, 1, 0},
        {6, 1, 1, 0},
        {1, 2, 2, 37},    // 1 + 1 + 1 = 3 of 8
        {3, 1, 3, 62},    // 2 + 3
        {5, 3, 1, 50},    // 2 + 2
        {2, 2, 1, 25},    // 1 + 1
    };
    for (const Case& c : cases) {
        gGame.today = c.today;
        stable s("Yard", nullptr, 1);
        s.setStaffing(c.level, c.grade);
        EXPECT_EQ(s.staffScore(), c.score) << c.today << " " << c.level << " " << c.grade;
    }
}

TEST_F(StableTest, CareLevelPreventsAilmentsWithItsOdds) {
    struct Case {
        int level;
        double share;
    };
    // Levels 0 and 4 lie outside the settings, and with them every ailment is prevented.
    const Case cases[] = {{1, 0.0}, {2, 1.0 / 6}, {3, 0.5}, {0, 1.0}, {4, 1.0}};
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        // Written directly, as setCareLevel() would ignore 0 and 4.
        s.careLevel = c.level;
        seedRandom(99u);
        int prevented = 0;
        for (int i = 0; i < 12000; ++i) prevented += s.carePreventsAilment() ? 1 : 0;
        EXPECT_NEAR(prevented / 12000.0, c.share, 0.015) << c.level;
    }
}

TEST_F(StableTest, VehiclesAreBoughtUpToThreeThenTradedUp) {
    stable s("Yard", nullptr, 1);
    // Starting at -1 shows that takeVehicle() writes the trade-in value even when nothing is
    // traded, as 0.
    int32_t tradeIn = -1;
    EXPECT_EQ(s.takeVehicle(3, tradeIn), 130000);
    EXPECT_EQ(tradeIn, 0);
    EXPECT_EQ(s.takeVehicle(1, tradeIn), 7500);
    EXPECT_EQ(s.takeVehicle(1, tradeIn), 7500);
    ASSERT_EQ(s.vehicleCount, 3);
    // With two vehicles of type 1 the first place that holds one is returned.
    EXPECT_EQ(s.vehicleOfType(1), s.vehicles[1].get());
    EXPECT_EQ(s.vehicleOfType(2), nullptr);

    // A fourth of type 2 replaces the first lower one, in place 2, for its resale value.
    EXPECT_EQ(s.takeVehicle(2, tradeIn), 30000);
    // The trade-in value comes back separately: the returned 30000 is the full price, with the
    // 5000 not taken off.
    EXPECT_EQ(tradeIn, 5000);
    EXPECT_EQ(s.vehicles[0]->type, 3u);
    EXPECT_EQ(s.vehicles[1]->type, 2u);
    EXPECT_EQ(s.vehicles[1]->costRate, 90u);
    EXPECT_EQ(s.vehicles[2]->type, 1u);
    EXPECT_EQ(s.vehicleCount, 3);

    // One of type 1 finds nothing lower: nothing happens.
    tradeIn = -1;
    EXPECT_EQ(s.takeVehicle(1, tradeIn), 0);
    EXPECT_EQ(tradeIn, 0);
    EXPECT_EQ(s.vehicles[2]->type, 1u);

    EXPECT_EQ(stable::newVehiclePrice(2), 30000);
    // An unknown type is priced like type 1.
    EXPECT_EQ(stable::newVehiclePrice(7), 7500);
    s.freeVehicles();
    EXPECT_EQ(s.vehicleCount, 0);
    for (const auto& v : s.vehicles) EXPECT_EQ(v, nullptr);
}

TEST_F(StableTest, VehicleOptions) {
    struct Case {
        std::initializer_list<uint32_t> fleet;
        std::array<int, 6> expected;   // canBuy 1..3, count 1..3
        bool any;
    };
    // While a place is free, all three types can be bought. With a full fleet a type needs a lower
    // one to replace, so 2, 3, 3 allows just type 3, and type 1 is never possible.
    const Case cases[] = {
        {{}, {1, 1, 1, 0, 0, 0}, false},
        {{1}, {1, 1, 1, 1, 0, 0}, true},
        {{3, 3, 3}, {0, 0, 0, 0, 0, 3}, true},
        {{2, 3, 3}, {0, 0, 1, 0, 1, 2}, true},
        {{1, 3, 2}, {0, 1, 1, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        int32_t tradeIn = 0;
        for (uint32_t type : c.fleet) s.takeVehicle(type, tradeIn);
        // The -1 values show that all six results are written, zeros included.
        std::array<int, 6> out{-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(s.vehicleOptions(out[0], out[1], out[2], out[3], out[4], out[5]), c.any);
        EXPECT_EQ(out, c.expected) << c.fleet.size();
    }
}

TEST_F(StableTest, DailyCountdownsRunOneAtATime) {
    struct Case {
        uint8_t event, countdown;
        bool answer;
        uint8_t eventAfter, countdownAfter;
    };
    // The result is true on the event's last day. The end of the new-owner countdown does not
    // report itself this way.
    const Case cases[] = {
        {3, 5, false, 2, 5},   // the new-owner countdown waits while the event runs
        {1, 5, true, 0, 5},    // the event's last day
        {0, 5, false, 0, 4},
        {0, 1, false, 0, 0},   // the countdown ends with a new-owner step
        {0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        stable s("Yard", nullptr, 1);
        s.yardEventDays = c.event;
        s.facilities[14] = c.countdown;
        EXPECT_EQ(s.dailyCountdowns(), c.answer) << int(c.event) << " " << int(c.countdown);
        EXPECT_EQ(s.yardEventDays, c.eventAfter);
        EXPECT_EQ(s.newOwnerCountdown(), c.countdownAfter);
    }
}

TEST_F(StableTest, CountdownEndBringsTheNewOwnerStoryAndPrestige) {
    // The news list is shared by all tests, so it is cleared here and again at the end to keep the
    // item counts exact.
    gNews.clearAll();
    gc::trainer* t = addTrainer(1);
    t->setName("Tom Trainer", false);
    t->id = 100001;
    t->prestige = 10;
    stable s("Hill Yard", nullptr, 1);
    ASSERT_TRUE(s.attachTrainer(t));
    // With one day left and no yard event running, the next daily step ends the countdown and
    // brings the new-owner step.
    s.facilities[14] = 1;
    s.dailyCountdowns();
    ASSERT_EQ(gNews.itemCount(), 1);
    const gc::newsItem* item = gNews.item(1);
    EXPECT_EQ(item->kind, gc::kStableStoryKind);
    EXPECT_EQ(item->subject, 100001);
    EXPECT_EQ(item->date, gGame.today);
    EXPECT_EQ(item->valueA, gGame.today);
    // The headline is one of two texts. No wording has been added in this test, so the texts read
    // as their numbers in brackets.
    EXPECT_TRUE(*item->headline == "[953]" || *item->headline == "[954]");
    EXPECT_EQ(*item->body, "[955]");
    EXPECT_GE(t->prestige, 12);   // addPrestige(4) adds 2..5
    EXPECT_LE(t->prestige, 15);

    // After a race there is no story and no prestige; without a trainer neither.
    const uint8_t prestige = t->prestige;
    s.newOwnersAfterRace();
    EXPECT_EQ(gNews.itemCount(), 1);
    EXPECT_EQ(t->prestige, prestige);
    stable alone("Empty Yard", nullptr, 2);
    alone.newOwnerStep(false);
    EXPECT_EQ(gNews.itemCount(), 1);
    gNews.clearAll();
}

TEST_F(StableTest, NewOwnerStoryFillsTheTrainerAndStableIntoItsTexts) {
    gNews.clearAll();
    clearModelTexts();
    // Texts are found by their position, so all slots are filled in order and the unused ones get
    // a dash. That puts the three wanted texts at 953, 954 and 955.
    for (int n = 0; n < gc::kModelTextSlots; ++n) {
        const std::string text = n == 953 || n == 954 ? "Owners call on %s %d%%" : n == 955 ? "%s of %s, %s." : "-";
        addModelText(text.c_str());
    }
    gc::trainer* t = addTrainer(1);
    t->setName("Ann Smith", false);
    stable s("Bay Yard", nullptr, 1);
    s.attachTrainer(t);
    s.newOwnerStep(false);
    ASSERT_EQ(gNews.itemCount(), 1);
    // Only %s is filled in; nothing else of a text is read as a format.
    EXPECT_EQ(*gNews.item(1)->headline, "Owners call on Ann Smith %d%%");
    // The body takes the trainer, the stable and then the place. This stable was built without a
    // place name, so the third %s leaves nothing between the comma and the full stop.
    EXPECT_EQ(*gNews.item(1)->body, "Ann Smith of Bay Yard, .");
    gNews.clearAll();
}

TEST_F(StableTest, YardEventLastsTenToTwentyFourDaysOrLonger) {
    stable s("Yard", nullptr, 1);
    seedRandom(1234u);
    int longEvents = 0;
    constexpr int kEvents = 7000;
    for (int i = 0; i < kEvents; ++i) {
        s.startYardEvent();
        const int days = s.yardEventDays;
        // No length from 25 to 29 can occur, so counting from 30 days up finds exactly the long
        // events.
        ASSERT_TRUE((days >= 10 && days <= 24) || (days >= 30 && days <= 53)) << days;
        if (days >= 30) ++longEvents;
    }
    // About 1000 of the 7000 events should be long, and the tolerance allows roughly 105 either
    // way.
    EXPECT_NEAR(longEvents / double(kEvents), 1.0 / 7, 0.015);
}

TEST_F(StableTest, GallopsGoingDriftsWithinItsRangeAndFollowsTheWeather) {
    struct Case {
        int region, today;
        double mean;
    };
    // Targets average 3.5 in a wet season, 5 in a dry season, about 4.4 in a dry climate.
    const Case cases[] = {{1, 50, 3.5}, {1, 150, 5.0}, {2, 50, 4.4}, {3, 50, 5.8}, {3, 150, 4.4}, {4, 360, 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "region " << c.region << " day " << c.today);
        gWorld.currentRegion = c.region;
        // The day stays the same for the whole run, so one season applies to all 30000 drifts and
        // the mean can settle.
        gGame.today = c.today;
        seedRandom(31u + static_cast<unsigned>(c.region));
        stable s("Yard", nullptr, 1);
        long sum = 0;
        constexpr int kDays = 30000;
        for (int day = 0; day < kDays; ++day) {
            const int before = s.gallopsGoing;
            s.driftGallopsGoing();
            ASSERT_GE(s.gallopsGoing, 1);
            ASSERT_LE(s.gallopsGoing, 7);
            // The going moves by at most 2 a day and stays within 1..7, wider than the 3..5 it
            // starts in.
            ASSERT_LE(std::abs(s.gallopsGoing - before), 2);
            sum += s.gallopsGoing;
        }
        // The tolerance is wide because the table gives averages of the targets, while the sum
        // follows the going as it drifts after them.
        EXPECT_NEAR(sum / double(kDays), c.mean, 0.45);
    }
}

TEST_F(StableTest, NewOwnerDrawsEndWhenNoOwnerQualifies) {
    gc::trainer* t = addTrainer(1);
    t->prestige = 99;
    // The owners are there to be drawn, but none can be accepted.
    for (int i = 0; i < 3; ++i) addOwner(1);   // owners without horses never enquire
    stable s("Yard", nullptr, 1);
    s.attachTrainer(t);
    // Coming back from these calls is part of the check: the drawing has to give up when it finds
    // no suitable owner, or the test would hang here.
    for (int i = 0; i < 50; ++i) s.newOwnersAfterRace();
    for (const gc::owner* o : gWorld.regionTables(1)->owners) EXPECT_EQ(o->enquiryDaysLeft, 0);
    // A region without owners draws nothing either.
    gWorld.currentRegion = 3;
    // There is nothing to compare afterwards. The call just has to return with an empty list of
    // owners.
    s.newOwnersAfterRace();
}

}  // namespace
