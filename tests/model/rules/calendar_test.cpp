// Day and season arithmetic: the entries window, season order, summer days and the calendar.
#include "model/rules/racing_rules.h"
#include "rules_test_world.h"

#include <gtest/gtest.h>

namespace {

using CalendarTest = rulestest::RulesWorld;

// 360 + 10 is 370, less 365 gives 5. The year is taken off once, so 360 + 400 gives 395 and not
// 30. Day 365 itself is not wrapped.
TEST_F(CalendarTest, AddDaysWrapsOnce) {
    EXPECT_EQ(gRules.addDays(360, 10), 5);
    EXPECT_EQ(gRules.addDays(360, 400), 395);
    EXPECT_EQ(gRules.addDays(360, 5), 365);
    EXPECT_EQ(gRules.addDays(1, 0), 1);
}

// Today counts as 1, so day 136 seen from 100 is 136 - 100 + 1 = 37. A day already gone is taken
// as next year's: day 1 gives 1 - 100 + 1 + 365 = 267.
TEST_F(CalendarTest, DaysFromToday) {
    gGame.today = 100;
    EXPECT_EQ(gRules.daysFromToday(100), 1);
    EXPECT_EQ(gRules.daysFromToday(136), 37);
    EXPECT_EQ(gRules.daysFromToday(99), 365);
    EXPECT_EQ(gRules.daysFromToday(1), 267);
    gGame.today = 360;
    EXPECT_EQ(gRules.daysFromToday(5), 11);
}

// The count also starts at 1 for today, but within a one-year season a past day is not moved on:
// day 90 gives -9 and yesterday gives 0. If the season crosses the turn of the year, 365 is added
// and yesterday becomes 365.
TEST_F(CalendarTest, SeasonDaysFromTodayWrapsOnlyInAWrappingSeason) {
    gGame.today = 100;
    setSeason(60, 300);
    EXPECT_EQ(gRules.seasonDaysFromToday(99), 0);
    EXPECT_EQ(gRules.seasonDaysFromToday(90), -9);
    EXPECT_EQ(gRules.seasonDaysFromToday(110), 11);
    setSeason(280, 120);
    EXPECT_EQ(gRules.seasonDaysFromToday(99), 365);
    EXPECT_EQ(gRules.seasonDaysFromToday(110), 11);
}

// The opening day has index 0. After the turn of the year 365 is added first, so day 120 in a
// season opening on 280 gives 120 + 365 - 280 = 205.
TEST_F(CalendarTest, SeasonDayIndex) {
    setSeason(280, 120);
    EXPECT_EQ(gRules.seasonDayIndex(280), 0);
    EXPECT_EQ(gRules.seasonDayIndex(365), 85);
    EXPECT_EQ(gRules.seasonDayIndex(1), 86);
    EXPECT_EQ(gRules.seasonDayIndex(120), 205);
    setSeason(60, 300);
    EXPECT_EQ(gRules.seasonDayIndex(60), 0);
    EXPECT_EQ(gRules.seasonDayIndex(300), 240);
}

// Window day 1 is today, so day 66 from 300 is 365 and day 70 is 369, which wraps to 4. Without a
// wrapping season the result stays 369, so callers can get a number above 365.
TEST_F(CalendarTest, EntriesWindowDays) {
    gGame.today = 300;
    setSeason(280, 120);
    EXPECT_EQ(gRules.dayAfterToday(1), 300);
    EXPECT_EQ(gRules.dayAfterToday(66), 365);
    EXPECT_EQ(gRules.dayAfterToday(70), 4);
    EXPECT_TRUE(gRules.isWindowDayInNextYear(70));
    EXPECT_FALSE(gRules.isWindowDayInNextYear(66));
    // A season within the year keeps counting past its end.
    setSeason(60, 300);
    EXPECT_EQ(gRules.dayAfterToday(70), 369);
    EXPECT_TRUE(gRules.isWindowDayInNextYear(70));
}

// The result tells whether the second day comes before the first, the reverse of how the arguments
// read: (200, 100) is true in the season from 60 to 300.
TEST_F(CalendarTest, BeforeInSeasonOrder) {
    setSeason(280, 120);
    struct Case {
        int a, b;
        bool expected;
    };
    const Case wrapping[] = {
        {10, 350, true},   // after the turn: the days before it come first
        {10, 5, true},
        {10, 10, false},
        {10, 11, false},
        {10, 200, false},  // the gap between seasons is not before anything
        {300, 290, true},  // before the turn: only earlier days of that part
        {300, 310, false},
        {300, 10, false},
        {200, 100, false}, // a day between seasons: false for every b
        {200, 290, false},
        {200, 199, false},
    };
    for (const Case& c : wrapping)
        EXPECT_EQ(gRules.isBeforeInSeason(c.a, c.b), c.expected) << c.a << " " << c.b;

    setSeason(60, 300);
    EXPECT_TRUE(gRules.isBeforeInSeason(200, 100));
    EXPECT_FALSE(gRules.isBeforeInSeason(100, 200));
    // Day 0 stands for today.
    gGame.today = 150;
    EXPECT_TRUE(gRules.isBeforeInSeason(0, 149));
    EXPECT_FALSE(gRules.isBeforeInSeason(0, 150));
}

// With today at 10, below the opening day 300, day 5 does not count as past. From 310 it is a
// plain comparison, and today itself is not past.
TEST_F(CalendarTest, PastDayOnlyOnceTheSeasonHasStarted) {
    setSeason(300, 120);
    gGame.today = 10;
    EXPECT_FALSE(gRules.isPastDay(5));
    gGame.today = 310;
    EXPECT_TRUE(gRules.isPastDay(305));
    EXPECT_FALSE(gRules.isPastDay(310));
    EXPECT_FALSE(gRules.isPastDay(315));
}

// The rows pin the edges on both sides. Region 3 is the odd one out: days 110 to 290 are outside
// its summer, which runs across the turn of the year. Region 2 starts on 93 and region 4 ends on
// 295.
TEST_F(CalendarTest, SummerDays) {
    struct Case {
        int day, region;
        bool expected;
    };
    const Case cases[] = {
        {100, 3, true},  {100, 1, true},  {200, 3, false}, {200, 1, true},
        {109, 3, true},  {110, 3, false}, {290, 3, false}, {291, 3, true},
        {92, 2, false},  {93, 2, true},   {295, 4, true},  {296, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.isSummerDay(c.day, c.region), c.expected) << c.day << " " << c.region;
}

// The year has 365 days, so day 59 is 28 February and day 60 is 1 March. Days outside the year are
// clamped: 0 and -7 give 1 January, 366 gives 31 December.
TEST_F(CalendarTest, MonthsAndDaysOfTheYear) {
    struct Case {
        int day, month, dayOfMonth;
    };
    const Case cases[] = {{1, 1, 1},    {31, 1, 31},   {32, 2, 1},   {59, 2, 28},
                          {60, 3, 1},   {181, 6, 30},  {334, 11, 30}, {335, 12, 1},
                          {365, 12, 31}, {0, 1, 1},    {-7, 1, 1},   {366, 12, 31}};
    for (const Case& c : cases) {
        int dayOfMonth = -1;
        EXPECT_EQ(gRules.monthAndDay(c.day, dayOfMonth), c.month) << c.day;
        EXPECT_EQ(dayOfMonth, c.dayOfMonth) << c.day;
        EXPECT_EQ(gRules.monthOfDay(c.day), c.month) << c.day;
    }
}

// Both ways of splitting a day must agree with each other and with the way back, for each day of
// the year.
TEST_F(CalendarTest, DayOfYearIsTheInverseOfTheSplit) {
    for (int day = 1; day <= 365; ++day) {
        int month = 0, dayOfMonth = 0;
        gRules.monthDayOfDayNumber(day, month, dayOfMonth);
        ASSERT_EQ(gRules.dayOfYearOf(month, dayOfMonth), day) << day;
        int otherDay = 0;
        ASSERT_EQ(gRules.monthAndDay(day, otherDay), month) << day;
        ASSERT_EQ(otherDay, dayOfMonth) << day;
    }
    // Month 2, day 30 is not checked against February's length.
    EXPECT_EQ(gRules.dayOfYearOf(2, 30), 61);
    struct Bad {
        int month, dayOfMonth;
    };
    // A month or day out of range gives 0, which is no valid day number, so callers can test for
    // it.
    for (Bad b : {Bad{0, 5}, Bad{13, 1}, Bad{3, 0}, Bad{3, 32}})
        EXPECT_EQ(gRules.dayOfYearOf(b.month, b.dayOfMonth), 0) << b.month << " " << b.dayOfMonth;
}

// Unlike monthAndDay, this split does not clamp. The twelve months use up 365 of the 400 days,
// leaving month 13 and day 35, and day 0 stays day 0 of month 1.
TEST_F(CalendarTest, SplittingDaysPastTheYearStaysInsideTheMonthTable) {
    int month = 0, day = 0;
    gRules.monthDayOfDayNumber(400, month, day);
    EXPECT_EQ(month, 13);
    EXPECT_EQ(day, 35);
    gRules.monthDayOfDayNumber(0, month, day);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 0);
}

// The values follow the day number divided by 7: 13 leaves remainder 6 in week 13 / 7 + 1 = 2, and
// 14 leaves 0 and opens week 3.
TEST_F(CalendarTest, WeekdayWeekNumberAndCurrentMeeting) {
    gGame.today = 13;
    EXPECT_EQ(gRules.weekday(), 6);
    EXPECT_EQ(gRules.weekNumber(), 2);
    gGame.today = 14;
    EXPECT_EQ(gRules.weekday(), 0);
    EXPECT_EQ(gRules.weekNumber(), 3);
    gRules.setCurrentMeeting(3);
    EXPECT_EQ(gGame.currentMeeting, 3);
}

}  // namespace
