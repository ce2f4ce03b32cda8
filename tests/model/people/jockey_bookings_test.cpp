// Tests of the jockey's booking grid: double bookings, two meetings of one time band, the first
// jockey's freeing, wrong codes, attached riders, declined rides and the daily shift.
#include <array>
#include <cstring>
#include <string>

#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

using peopletest::FakeDays;

class JockeyBookings : public peopletest::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        // Enough jockeys that rank 40 sits in the bottom third, where nothing is declined.
        for (int n = 1; n <= 40; ++n) addJockey(n);
        rider = gWorld.regions[0].jockeys[39];
        trainer = addTrainer(1);
        otherTrainer = addTrainer(2);
        horseA = addHorse(11);
        horseB = addHorse(12);
        flatCourse.obstacleKind = 0;
        jumpsCourse.obstacleKind = 1;
    }

    const char* book(gc::jockey& j, int day, int meeting, int race, const gc::horse* h,
                     const gc::trainer* by, bool checkOnly = false, bool dryRun = false) {
        return j.bookRide(day, meeting, race, gc::racingRules::kConditions, h, flatCourse, 0, dryRun, by,
                          checkOnly, days);
    }

    gc::jockey* rider = nullptr;
    gc::trainer* trainer = nullptr;
    gc::trainer* otherTrainer = nullptr;
    gc::horse* horseA = nullptr;
    gc::horse* horseB = nullptr;
    gc::racecourse flatCourse;
    gc::racecourse jumpsCourse;
    FakeDays days;
};

TEST_F(JockeyBookings, RefusesADoubleBookingOfOneSlot) {
    EXPECT_EQ(book(*rider, 3, 1, 2, horseA, trainer), nullptr);
    EXPECT_EQ(rider->booking(3, 1, 2), horseA->id);
    EXPECT_STREQ(book(*rider, 3, 1, 2, horseB, otherTrainer), loc_text(gc::kTextAlreadyBooked));
    EXPECT_EQ(rider->booking(3, 1, 2), horseA->id);
    // The next race of the same meeting is a different time.
    EXPECT_EQ(book(*rider, 3, 1, 3, horseB, otherTrainer), nullptr);
}

TEST_F(JockeyBookings, CheckOnlyAndDryRunWriteNothing) {
    EXPECT_EQ(book(*rider, 4, 2, 1, horseA, trainer, true), nullptr);
    EXPECT_EQ(book(*rider, 4, 2, 1, horseA, trainer, false, true), nullptr);
    EXPECT_EQ(rider->booking(4, 2, 1), 0);
    rider->setBooking(4, 2, 1, horseB->id);
    EXPECT_STREQ(book(*rider, 4, 2, 1, horseA, trainer, true), loc_text(gc::kTextAlreadyBooked));
    EXPECT_EQ(rider->booking(4, 2, 1), horseB->id);
}

TEST_F(JockeyBookings, RefusesARideAtAnotherMeetingOfASharedTimeBand) {
    ASSERT_EQ(book(*rider, 5, 1, 2, horseA, trainer), nullptr);
    struct Case {
        bool shared;
        int minutes;
        bool refused;
    };
    const Case cases[] = {
        {true, 0, true},       // the other meeting's race is within an hour
        {true, 9999, false},   // no race of the band near enough
        {false, 0, false},     // the day's meetings run at different times
    };
    for (const Case& c : cases) {
        days.sharedDays.clear();
        if (c.shared) days.sharedDays.insert(5);
        days.minutes = c.minutes;
        const char* answer = book(*rider, 5, 2, 4, horseB, otherTrainer, false, true);
        if (c.refused) {
            EXPECT_STREQ(answer, loc_text(gc::kTextTwoMeetings)) << c.shared << " " << c.minutes;
        } else {
            EXPECT_EQ(answer, nullptr) << c.shared << " " << c.minutes;
        }
    }
    // The same meeting is never "elsewhere".
    days.sharedDays = {5};
    days.minutes = 0;
    EXPECT_FALSE(rider->isBookedElsewhere(5, 1, days));
    EXPECT_TRUE(rider->isBookedElsewhere(5, 2, days));
}

TEST_F(JockeyBookings, FirstJockeyIsFreedOnlyFromTheSeventhDay) {
    ASSERT_TRUE(trainer->setFirstJockey(rider));
    days.sharedDays = {5, 8};
    days.minutes = 0;
    rider->setBooking(5, 1, 2, horseB->id);
    rider->setBooking(8, 1, 2, horseB->id);

    EXPECT_STREQ(book(*rider, 5, 2, 3, horseA, trainer), loc_text(gc::kTextAlreadyBooked));
    EXPECT_EQ(days.freeCalls, 0);
    EXPECT_EQ(rider->booking(5, 1, 2), horseB->id);

    EXPECT_EQ(book(*rider, 8, 2, 3, horseA, trainer), nullptr);
    EXPECT_EQ(rider->booking(8, 2, 3), horseA->id);
    EXPECT_EQ(rider->booking(8, 1, 2), 0);

    // A taken slot is freed for the first jockey too, unless the window refuses.
    EXPECT_EQ(book(*rider, 9, 1, 1, horseB, otherTrainer), nullptr);
    EXPECT_EQ(book(*rider, 9, 1, 1, horseA, trainer), nullptr);
    EXPECT_EQ(rider->booking(9, 1, 1), horseA->id);
    days.freeAllowed = false;
    EXPECT_STREQ(book(*rider, 9, 1, 1, horseB, trainer), loc_text(gc::kTextAlreadyBooked));
    rider->setBooking(10, 1, 1, horseB->id);
    days.sharedDays.insert(10);
    EXPECT_STREQ(book(*rider, 10, 2, 1, horseA, trainer), loc_text(gc::kTextTwoMeetings));
}

TEST_F(JockeyBookings, WrongCodeComesBeforeAnyGridCheck) {
    rider->setBooking(6, 1, 1, horseB->id);
    EXPECT_STREQ(rider->bookRide(6, 1, 1, 24, horseA, jumpsCourse, 0, false, trainer, true, days),
                 loc_text(gc::kTextWrongCode));
    gc::jockey* jumper = addJockey(41, true);
    EXPECT_STREQ(jumper->bookRide(6, 1, 1, 24, horseA, flatCourse, 0, false, trainer, false, days),
                 loc_text(gc::kTextWrongCode));
    EXPECT_EQ(jumper->bookRide(6, 1, 1, 24, horseA, jumpsCourse, 0, false, trainer, false, days), nullptr);
}

TEST_F(JockeyBookings, AttachedRidersAndBadRequestsGetTheErrorText) {
    gc::jockey* apprentice = addJockey(42);
    apprentice->makeApprentice();
    EXPECT_STREQ(book(*apprentice, 2, 1, 1, horseA, trainer), gc::kBookingError);
    apprentice->setAttachedTrainer(trainer);
    EXPECT_STREQ(book(*apprentice, 2, 1, 1, horseA, otherTrainer), gc::kBookingError);
    EXPECT_EQ(book(*apprentice, 2, 1, 1, horseA, trainer), nullptr);

    EXPECT_STREQ(book(*rider, 2, 1, 1, nullptr, trainer), gc::kBookingError);
    // Indexes outside the grid are refused instead of writing past it.
    const std::array<int, 3> outside[] = {{0, 1, 1}, {38, 1, 1}, {1, 0, 1}, {1, 4, 1}, {1, 1, 0}, {1, 1, 9}};
    for (const auto& [d, m, r] : outside)
        EXPECT_STREQ(book(*rider, d, m, r, horseA, trainer), gc::kBookingError) << d << m << r;
}

TEST_F(JockeyBookings, CancelAndCanRideAt) {
    EXPECT_FALSE(rider->cancelBooking(0, 1, 1));
    rider->setBooking(3, 1, 1, horseA->id);
    EXPECT_TRUE(rider->cancelBooking(3, 1, 1));
    EXPECT_EQ(rider->booking(3, 1, 1), 0);

    days.obstacleKind = 0;
    EXPECT_TRUE(rider->canRideAt(3, 1, 1, otherTrainer->id, days));
    rider->setBooking(3, 1, 1, horseA->id);
    EXPECT_FALSE(rider->canRideAt(3, 1, 1, otherTrainer->id, days));
    rider->setRetainer(trainer);
    EXPECT_TRUE(rider->canRideAt(3, 1, 1, trainer->id, days));
    days.obstacleKind = 2;
    EXPECT_FALSE(rider->canRideAt(3, 1, 1, trainer->id, days));
    days.obstacleKind = 0;
    days.sharedDays = {3};
    EXPECT_FALSE(rider->canRideAt(3, 2, 5, otherTrainer->id, days));
}

TEST_F(JockeyBookings, DailyUpdateMovesTheGridOneDayOn) {
    rider->setBooking(2, 1, 3, horseA->id);
    rider->setBooking(37, 3, 8, horseB->id);
    rider->setBooking(1, 2, 2, horseB->id);
    rider->dailyUpdate();
    EXPECT_EQ(rider->booking(1, 1, 3), horseA->id);
    EXPECT_EQ(rider->booking(36, 3, 8), horseB->id);
    EXPECT_EQ(rider->booking(1, 2, 2), 0);
    for (int m = 1; m <= 3; ++m)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(rider->booking(37, m, r), 0);
}

// Rank bands of 30 ranked jockeys: top up to 5, then up to 15, then up to 20, the rest accept.
TEST_F(JockeyBookings, DeclinesByRankFormAndDailyMood) {
    gc::horse* placedHorse = addHorse(21);
    std::strcpy(placedHorse->career.flatForm, "1");
    gc::horse* poorHorse = addHorse(22);
    std::strcpy(poorHorse->career.flatForm, "00000000");
    ASSERT_LT(poorHorse->formScore(false), -25);
    ASSERT_GE(placedHorse->formScore(false), -4);
    gWorld.regions[0].jockeys.resize(30);

    struct Case {
        int rank;
        const gc::horse* h;
        int raceType;
        int feature;
        int B, C;
        bool declines;
    };
    const int kSeller = gc::racingRules::kSeller;
    const int kCond = 8;   // an ordinary handicap (conditions races count with the listed ones)
    const int kListed = gc::racingRules::kListed;
    const Case cases[] = {
        {3, poorHorse, kCond, 0, 1, 1, true},      // top jockey, bad form
        {3, poorHorse, kCond, 7, 1, 1, false},     // ... but a feature race
        {3, poorHorse, kListed, 0, 1, 1, false},   // ... or a listed race
        {3, placedHorse, kCond, 0, 1, 1, false},   // placed last time, in the mood
        {3, placedHorse, kSeller, 0, 0, 1, true},  // placed but not in the mood: no sellers
        {3, placedHorse, kCond, 0, 0, 1, false},
        {10, placedHorse, kSeller, 0, 0, 1, true}, // middle band: a seller on a bad day
        {10, placedHorse, kSeller, 0, 0, 0, false},
        {10, poorHorse, kCond, 0, 1, 0, false},    // not placed and out of form, but an AI horse
        {18, poorHorse, kCond, 0, 1, 0, false},    // lower band, AI horse
        {25, poorHorse, kSeller, 0, 0, 0, false},  // bottom band accepts everything
    };
    for (const Case& c : cases) {
        gc::jockey& j = *gWorld.regions[0].jockeys[static_cast<std::size_t>(c.rank) - 1];
        j.dailyRollB = c.B;
        j.dailyRollC = c.C;
        EXPECT_EQ(j.declinesRide(c.raceType, c.h, flatCourse, c.feature, 0), c.declines)
            << "rank " << c.rank << " type " << c.raceType;
    }

    // A player's horse in poor form is declined by the lower band when not in the mood.
    gc::owner* playerOwner = addOwner(1);
    playerOwner->isPlayerOwner = 1;
    poorHorse->setOwner(playerOwner);
    gc::jockey& lower = *gWorld.regions[0].jockeys[17];
    lower.dailyRollC = 0;
    EXPECT_TRUE(lower.declinesRide(kCond, poorHorse, flatCourse, 0, 0));
    lower.dailyRollC = 2;
    EXPECT_FALSE(lower.declinesRide(kCond, poorHorse, flatCourse, 0, 0));
}

}  // namespace
