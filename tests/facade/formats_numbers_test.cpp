// Number, weight, time, money and record texts, and the calendar split, with their exact texts.
#include <gtest/gtest.h>

#include <string>

#include "facade/formats.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

using namespace formats;

// Pins the exact texts and numbers the format functions give, edge values included. The plain
// tests use fixed inputs, while the FormatsTexts ones run on the shipped world because they need
// its names, horses and text table. Several functions read globals such as gGame and gRules, so
// tests set these first, and those outside the world fixture put them back themselves. The last
// test asks for place money through GameFacade.
TEST(FormatsNumbers, NumberAndDashTexts) {
    // The two functions differ at 0 alone here: numberText shows a dash for both 0 and -1,
    // numberOrDashText keeps the 0. Only -1 stands for no value, as -2 is printed as a number by
    // both.
    struct { int value; const char* number; const char* orDash; } cases[] = {
        {0, "-", "0"}, {-1, "-", "-"}, {7, "7", "7"}, {-2, "-2", "-2"}, {140, "140", "140"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(numberText(c.value), c.number) << c.value;
        EXPECT_STREQ(numberOrDashText(c.value), c.orDash) << c.value;
    }
}

TEST(FormatsNumbers, PercentTexts) {
    // The whole comes first and the part second. The result is cut and not rounded, so 2 of 3,
    // which is 66.7, shows 66%. A whole of 0 gives 0% instead of a division by zero.
    struct { int whole, part; const char* text; } cases[] = {
        {3, 1, "33%"}, {0, 0, "0%"}, {12, 3, "25%"}, {4, 4, "100%"}, {3, 2, "66%"}};
    for (const auto& c : cases) EXPECT_STREQ(percentText(c.whole, c.part), c.text) << c.whole << "/" << c.part;
}

TEST(FormatsNumbers, RaceEventCodes) {
    // The codes do not keep their order: 5 stays 5 while 6 becomes 4. The values 0 to 2 fall
    // together on 1, and 8 gives the same 7 as 255.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 5}, {6, 4}, {7, 6}, {8, 7}, {255, 7}};
    for (const auto& c : cases) {
        // The function changes its argument in place, so it needs a variable of its own.
        uint8_t code = static_cast<uint8_t>(c[0]);
        mapRaceEventCode(code);
        EXPECT_EQ(code, c[1]) << "code " << c[0];
    }
}

TEST(FormatsNumbers, GoingGroups) {
    // Going 0 and 11 match no turf group and fall through to Dirt, just as 8 does.
    struct { int going; const char* name; } cases[] = {
        {1, "Hvy-Sft"}, {2, "Hvy-Sft"}, {3, "GS-GF"}, {5, "GS-GF"}, {6, "Frm-Fst"},
        {7, "Frm-Fst"}, {8, "Dirt"}, {0, "Dirt"}, {11, "Dirt"}};
    for (const auto& c : cases) EXPECT_STREQ(goingGroupName(c.going), c.name) << "going " << c.going;
}

TEST(FormatsNumbers, CalendarSplit) {
    // The year has no leap day: 59 is 28 February and 60 is 1 March. A day past the year's end is
    // not wrapped but stays in December, so 400 less the 334 days before it gives the 66th.
    const int cases[][3] = {{1, 1, 1},  {31, 31, 1}, {32, 1, 2},    {59, 28, 2}, {60, 1, 3},
                            {181, 30, 6}, {365, 31, 12}, {334, 30, 11}, {400, 66, 12}};
    for (const auto& c : cases) {
        int dayOfMonth = 0, month = 0;
        calendarDateOf(c[0], dayOfMonth, month);
        EXPECT_EQ(dayOfMonth, c[1]) << "day " << c[0];
        EXPECT_EQ(month, c[2]) << "day " << c[0];
    }
}

TEST(FormatsNumbers, PlacePrizes) {
    // The shares are 60, 23, 10, 5 and 2 percent, which use up the whole fund. Places 0 and 6 lie
    // outside the paid ones and give 0.
    const int cases[][3] = {{10000, 1, 6000}, {10000, 2, 2300}, {10000, 3, 1000}, {10000, 4, 500},
                            {10000, 5, 200},  {10000, 6, 0},    {10000, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(placePrize(c[0], c[1]), c[2]) << "place " << c[1];
    gc::race r;
    r.prizeFund = 10000;
    EXPECT_EQ(placePrize(r, 1), 6000);
    EXPECT_EQ(placePrize(r, 5), 200);
}

TEST(FormatsNumbers, VersionAndYears) {
    EXPECT_STREQ(versionText(), "v1.003");
    EXPECT_EQ(yearText(1), 1986);
    EXPECT_EQ(firstCalendarYear(), 1986);
    const int savedYear = gGame.yearNumber;
    // Game year 1 is 1986, so year 5 is 1990 and one year ago is 1989. For calendarYear, 0 means
    // the current year and any 1 or higher given here is a game year.
    gGame.yearNumber = 5;
    EXPECT_EQ(yearsAgoToCalendarYear(1), 1989);
    EXPECT_EQ(calendarYear(0), 1990);
    EXPECT_EQ(calendarYear(1), 1986);
    gGame.yearNumber = savedYear;
}

TEST(FormatsNumbers, WeekdayNames) {
    const int savedDay = gGame.today;
    const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"};
    // Day 0 is a Monday and day 7 is one again, so the name follows the remainder by 7.
    for (int d = 0; d < 8; ++d) {
        gGame.today = d;
        EXPECT_STREQ(weekdayName(), names[d]) << "day " << d;
    }
    gGame.today = savedDay;
}

class FormatsTexts : public shippedworld::ShippedWorld {
protected:
    // The weight test changes the global unit setting, which would otherwise carry over into later
    // tests.
    void TearDown() override {
        gRules.weightUnits = 0;
        ShippedWorld::TearDown();
    }
};

TEST_F(FormatsTexts, WeightTextsInEachUnit) {
    const std::string st = loc_text(825), lb = loc_text(826), lbs = loc_text(827);
    // In units 0 a stone is 14 pounds: 129 is 9 stone 3, and the bare form pads the 3 to two
    // places, hence the double space. Under a stone only the pounds show, 1 takes the singular
    // word, and 0 in full form gives an empty text. In units 2 one more pound adds a half, from
    // 49.5 to 50, and a whole result has no decimal.
    struct { int units, pounds; bool bare; std::string text; } cases[] = {
        {0, 140, true, "10 0"},
        {0, 140, false, "10" + st + " 0" + lbs},
        {0, 9, true, "9"},
        {0, 129, true, "9  3"},
        {0, 15, false, "1" + st + " 1" + lb},
        {0, 0, false, ""},
        {1, 140, false, "140" + lbs},
        {1, 140, true, "140"},
        {2, 113, false, "49.5"},
        {2, 114, false, "50"},
    };
    for (const auto& c : cases) {
        gRules.weightUnits = c.units;
        EXPECT_EQ(weightText(c.pounds, c.bare), c.text) << "units " << c.units << " pounds " << c.pounds;
    }
}

TEST_F(FormatsTexts, RaceTimes) {
    EXPECT_STREQ(raceTimeText(0), loc_text(497));
    // Minutes, then the seconds in two digits: 3:03.42, never 3:3.42.
    EXPECT_STREQ(raceTimeText(61230), "1:01.23");
    EXPECT_STREQ(raceTimeText(183420), "3:03.42");
    EXPECT_STREQ(raceTimeText(130000), "2:10.00");
    EXPECT_STREQ(raceTimeText(59050), "59.05");
    EXPECT_STREQ(raceTimeText(5050), "5.05");
    // The second time is the one compared against, and the bracket is the first less the second in
    // seconds: 61230 - 62530 is -1300, shown as -1.3. An equal time takes a plus sign.
    EXPECT_STREQ(raceTimeTextFor(61230, 61230), "1:01.23 [+0.0]");
    EXPECT_STREQ(raceTimeTextFor(61230, 62530), "1:01.23 [-1.3]");
    EXPECT_STREQ(raceTimeTextFor(62530, 61230), "1:02.53 [+1.3]");
}

TEST_F(FormatsTexts, CashTexts) {
    const std::string pound = currencySymbol();
    EXPECT_EQ(pound, loc_text(921));
    // Cash is in pence. Under 100 it is shown as pence, negative amounts included, and from 100 on
    // as pounds with two digits of pence, so 105 ends in 1.05.
    struct { long long cash; std::string text; } cases[] = {
        {99, "99p"}, {100, pound + "1.00"}, {-5, "-5p"}, {0, "0p"},
        {105, pound + "1.05"}, {123456, pound + "1234.56"}, {110, pound + "1.10"}};
    for (const auto& c : cases) EXPECT_EQ(cashText(c.cash), c.text) << c.cash;
    // Players count from 1 to playerCount; the numbers just outside both ends give the text ERROR
    // and not a null.
    EXPECT_STREQ(playerCashText(0), "ERROR");
    EXPECT_STREQ(playerCashText(gGame.playerCount + 1), "ERROR");
}

TEST_F(FormatsTexts, NamesAndFallbacks) {
    EXPECT_STREQ(horseName(kPlaceholderHorseId), loc_text(1288));
    EXPECT_STREQ(ownerName(0), "-");
    EXPECT_STREQ(trainerName(0), "-");
    // Unlike the owner and trainer names there is no dash here: the answer is null, so a caller
    // must test it before printing.
    EXPECT_EQ(studName(0), nullptr);
    for (int region : {0, 99}) {
        EXPECT_STREQ(regionName(region), loc_text(626)) << region;
        EXPECT_STREQ(regionShortName(region), loc_text(626)) << region;
    }
    EXPECT_STREQ(regionName(1), gWorld.descriptor(1)->name);
    EXPECT_STREQ(raceTypeName(3), loc_text(503));
    EXPECT_STREQ(monthName(2), loc_text(96));
    const char* tag = regionTag(1);
    ASSERT_NE(tag, nullptr);
    EXPECT_LE(std::string(tag).size(), 7u);
    EXPECT_EQ(std::string(tag).find_first_of("()"), std::string::npos);

    gc::horseSlot* slot = gWorld.horseSlots.front();
    EXPECT_STREQ(horseName(static_cast<uint32_t>(slot->id())), slot->name());
}

TEST_F(FormatsTexts, CourseShortNames) {
    gc::racecourse* course = gWorld.regionCourse(1, 1);
    ASSERT_NE(course, nullptr);
    const int id = gc::world::globalRef(1, 1);
    std::snprintf(course->name, sizeof course->name, "%s", "Kingsmead");
    // Four letters at most are kept, and a shorter name such as Ayr comes back whole. The answer
    // sits in a buffer that later calls reuse, so text that must last has to be copied.
    EXPECT_STREQ(courseShortName(id), "King");
    std::snprintf(course->name, sizeof course->name, "%s", "Ayr");
    EXPECT_STREQ(courseShortName(id), "Ayr");
    // A course that does not exist leaves the buffer as it was.
    EXPECT_STREQ(courseShortName(gc::world::globalRef(1, 9999)), "Ayr");
}

TEST_F(FormatsTexts, StatusWords) {
    // Values of 0 and below give the same word whether the second argument is set or not.
    struct { int value, set, text; } cases[] = {{0, 0, 630}, {-3, 1, 630}, {1, 0, 874}, {2, 1, 878}, {3, 0, 876}};
    for (const auto& c : cases)
        EXPECT_STREQ(statusWordText(c.value, c.set), loc_text(c.text)) << c.value << "," << c.set;
}

TEST_F(FormatsTexts, HorseRecordTexts) {
    gc::horse* h = nullptr;
    for (gc::horseSlot* s : gWorld.horseSlots)
        if (s != nullptr && s->holdsHorse()) { h = s->horse(); break; }
    ASSERT_NE(h, nullptr);
    // Days since the last run in the asked code come first, then the other code with its letter, j
    // for jumps or f for flat. A -1 shows as a dash in first place but drops the second part
    // altogether, and so does a count as high as 400.
    struct { int flat, jumps, code; const char* text; } lastRuns[] = {
        {12, 30, 0, "12 j30"}, {12, -1, 0, "12"}, {12, 400, 0, "12"}, {-1, 5, 0, "- j5"}, {12, 30, 1, "30 f12"}};
    for (const auto& c : lastRuns) {
        h->career.daysSinceRun[0] = c.flat;
        h->career.daysSinceRun[1] = c.jumps;
        EXPECT_STREQ(lastRunText(*h, c.code), c.text) << c.flat << "/" << c.jumps;
    }
    h->career.wins[0] = 3;
    h->career.runs[0] = 12;
    EXPECT_STREQ(winsRunsText(*h, 0), "3/12");
    h->career.rating[0] = 85;
    // A rating of -1 means there is none and shows as a dash.
    h->career.handicapWinRating[0] = -1;
    EXPECT_STREQ(ratingPairText(*h, 0), "85/-");

    HorseView v{};
    ASSERT_TRUE(fillHorseView(v, h->id));
    // These distances have no row in the table. Since 8 furlongs is row 3, row 0 belongs to 5
    // furlongs, and 4 falls just short of it.
    for (int d : {4, 37, 0}) EXPECT_STREQ(distanceRecordText(v, d), "*PARAM ERROR*") << d;
    // Written after the view was filled, yet the text below shows it: the view reads the horse's
    // own results and holds no copy, so the horse must outlive it.
    h->results.distanceResults[3][0] = 2;   // 8 furlongs
    h->results.distanceResults[3][1] = 1;
    h->results.distanceResults[3][2] = 4;
    EXPECT_STREQ(distanceRecordText(v, 8), "2-1-4");
    EXPECT_STREQ(goingRecordText(v, 0), "*PARAM ERROR*");
    h->results.goingBandResults[3][0] = 1;
    // Goings 8 and 9 share the last band, row 3, so both show the same record.
    EXPECT_STREQ(goingRecordText(v, 9), goingRecordText(v, 8));
    EXPECT_STREQ(goingRecordText(v, 8), "1-0-0");
}

TEST_F(FormatsTexts, SeasonQueries) {
    gGame.racingCode = gc::kFlatOnly;
    // kOwnGameCode stands for the code the current game is played under, so racingCode has to be
    // set before the comparison.
    EXPECT_EQ(seasonStartDay(kOwnGameCode), seasonStartDay(gc::kFlatOnly));
    EXPECT_EQ(seasonEndDay(kOwnGameCode), seasonEndDay(gc::kFlatOnly));
    EXPECT_TRUE(hasFlatRacing());
    EXPECT_FALSE(hasJumpsRacing());
    EXPECT_FALSE(isCombinedSeason());
    gGame.racingCode = gc::kFlatAndJumps;
    EXPECT_TRUE(isCombinedSeason());
    EXPECT_EQ(daysInYear(), 365);
    int minutes = 0;
    const int hour = raceHourMinute(1, 1, 1, minutes);
    EXPECT_EQ(raceLightHour(180, 0, 1, 1, 1), hour - 1);
}

}  // namespace

// A place's money out of a race's fund: the five places take falling shares of the fund, which
// the race card and the result screens show beside the race title.
TEST(FormatsNumbers, PlacePrizeOfAFundFallsByPlaceAndStopsAfterFifth) {
    const int fund = 120000;
    EXPECT_EQ(GameFacade::placePrizeOfFund(fund, 0), 0);
    EXPECT_EQ(GameFacade::placePrizeOfFund(fund, 6), 0);
    int total = 0;
    for (int place = 1; place <= 5; ++place) {
        const int money = GameFacade::placePrizeOfFund(fund, place);
        EXPECT_GT(money, 0) << place;
        // First place is left out because place 0 pays nothing and any prize would look too large
        // beside it.
        if (place > 1) { EXPECT_LT(money, GameFacade::placePrizeOfFund(fund, place - 1)) << place; }
        total += money;
    }
    // The sum may fall below the fund, which leaves room for shares that are cut to whole amounts,
    // but must never go over it.
    EXPECT_LE(total, fund);
}
