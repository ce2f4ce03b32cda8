// The entries window's fees, travel distances, off-times and date texts.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/programme/race_entries.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Entry fees by race type 0..39 (home money of region 1): maidens, the rated handicaps by band,
// listed, conditions, the groups, claimers and sellers, group and listed handicaps, novice and
// juvenile races, bumpers and hunter chases.
constexpr std::array<int, 40> kEntryFees = {
    0,   40,  25,  30,  35,  40,  45,  50,  55,  60,  70,  80,  90,  100, 110, 120, 130, 140, 150, 160,
    170, 180, 190, 250, 120, 400, 600, 900, 30,  25,  300, 450, 700, 250, 45,  40,  45,  40,  20,  35,
};
constexpr int kFeatureSurcharge = 150;
constexpr int kPatternSurcharge = 250;
constexpr int kHomeMoneyRegion = 1;
constexpr int kEmptyDateText = 630;
constexpr int kWeekdayTextBase = 867;
constexpr int kMonthTextBase = 94;
constexpr int kWeekLength = 7;
constexpr const char* kBadRaceTime = "getRaceTime:BAD ref(s)";

// Amounts in this file are written in region 1 money, so they pass unchanged when region 1 is home
// and go through gRules.scaleMoney otherwise. Scale a table amount once only, before it is added
// to a fee.
int homeScaled(int amount) { return gGame.homeRegion != kHomeMoneyRegion ? gRules.scaleMoney(amount) : amount; }

// The distance from the trainer's stable to the course; -1 when either has no place.
int stableDistance(int trainerId, int courseId) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    const racecourse* course = courseByWorldId(courseId);
    // Both ends need a map location. The -1 is a marker and not a distance, so the text methods
    // below clamp it to 0 before they print it.
    if (s == nullptr || s->location == nullptr || course == nullptr || course->location == nullptr) return -1;
    return s->location->travelDistance(*course->location);
}

}  // namespace

// The base fee comes from the table by race type, and a type outside 0..39 costs 0. The age code
// has no effect on the result. Surcharges are added only for a race with a feature reference.
int entryFee(int raceType, int ageCode, int featureRef) {
    (void)ageCode;
    if (raceType < 0 || raceType >= static_cast<int>(kEntryFees.size())) return 0;
    int fee = homeScaled(kEntryFees[static_cast<std::size_t>(raceType)]);
    if (featureRef != 0) {
        if (raceType == racingRules::kListed || raceType == racingRules::kConditions ||
            raceType == racingRules::kListedHandicap)
            fee += homeScaled(kFeatureSurcharge);
        // This test is separate from the one above, so a type that passes both pays both: 150 +
        // 250 = 400 on top of its base fee, before scaling.
        if (gRules.isListedOrGroup(raceType) || gRules.groupHandicapLevel(raceType) != 0)
            fee += homeScaled(kPatternSurcharge);
    }
    return fee;
}

int raceEntries::lookup(int row, int m, int r) const {
    // Rows count from 0 for today here.
    if (row < 0 || row >= kFeeLookupRows) return 0;
    // The caller's row 0 is today, while dayAt is asked for day 1, hence the shift by one. A day
    // or race that is not there gives a fee of 0.
    const day* d = dayAt(row + 1);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr) return 0;
    int fee = entryFee(mr->race.raceType, mr->race.ageCode, mr->race.featureRef);
    const racecourse* course = courseByWorldId(mr->courseId);
    // The doubling comes last and so covers the surcharges too: a total of 650 becomes 1300 on a
    // foreign course. entryFee alone does not include it.
    if (course != nullptr && course->isForeign()) fee *= 2;
    return fee;
}

const char* raceEntries::courseDistanceText(int trainerId, int courseId, bool noPrefix) {
    // The returned pointer refers to this one buffer, so the next call overwrites the text. Copy
    // it if two distances are needed together.
    static std::string text;
    const int distance = std::max(0, stableDistance(trainerId, courseId));
    text = noPrefix ? "" : "Dist: ";
    text += std::to_string(distance);
    text += gSiteSettings.kilometres ? " km" : " miles";
    return text.c_str();
}

const char* raceEntries::meetingDistanceText(int trainerId, int row, int m) const {
    static std::string text;
    // The course is found from the row and meeting, and an unknown distance of -1 is shown as 0.
    const int distance = std::max(0, stableDistance(trainerId, meetingCourseId(row, m)));
    text = "Dist: " + std::to_string(distance) + (gSiteSettings.kilometres ? "km" : "miles");
    return text.c_str();
}

const char* getRaceTime(int m, int r, int kind) {
    const day* today = gGame.currentDay;
    // This checks that the race exists on the current day; raceOffTimeText itself checks only the
    // ranges of the two numbers.
    if (today == nullptr || today->raceAt(m, r) == nullptr) return kBadRaceTime;
    return raceOffTimeText(m, r, kind);
}

const char* raceOffTimeText(int m, int r, int kind) {
    static char text[16];
    if (m < 1 || m > kMaxDayMeetings || r < 1 || r > kMaxMeetingRaces) return kBadRaceTime;
    int minutes = 0;
    const int hour = dayRaceTime(m, r, kind, minutes);
    // Minutes below 10 get a leading zero: hour 14 with 5 minutes gives "14:05".
    std::snprintf(text, sizeof text, minutes >= 10 ? "%i:%i" : "%i:0%i", hour, minutes);
    return text;
}

const char* dateText(int yearNumber, int dayOfYear, bool withWeekday) {
    static std::string text;
    // Day 0 stands for no date and is answered before the buffer is touched.
    if (dayOfYear == 0) return loc_text(kEmptyDateText);
    int day = dayOfYear;
    int year = yearNumber;
    const int length = gWorld.daysInYear();
    // A day beyond the year's end rolls into the following years. With a 365-day year, day 400 of
    // year 3 becomes day 35 of year 4.
    while (day > length) {
        day -= length;
        ++year;
    }
    int dayOfMonth = 0;
    const int month = gRules.monthAndDay(day, dayOfMonth);
    text.clear();
    if (withWeekday) {
        // The weekday depends on the day within the year alone, after the roll-over. Days 7 and 14
        // both take text 867, and day 1 of any year takes 868.
        text += loc_text(kWeekdayTextBase + day % kWeekLength);
        text += ' ';
    }
    text += std::to_string(dayOfMonth) + " " + loc_text(kMonthTextBase + month) + " " +
            std::to_string(year + kFirstCalendarYear);
    return text.c_str();
}

const char* dayMonthText(int dayOfYear) {
    static std::string text;
    // The day wraps as in dateText, but no year is carried because none is shown.
    int day = dayOfYear;
    while (day > gWorld.daysInYear()) day -= gWorld.daysInYear();
    int dayOfMonth = 0;
    const int month = gRules.monthAndDay(day, dayOfMonth);
    text = std::to_string(dayOfMonth) + " " + loc_text(kMonthTextBase + month);
    return text.c_str();
}

const char* calendarYearText(int yearNumber) {
    static std::string text;
    text = std::to_string(yearNumber + kFirstCalendarYear);
    return text.c_str();
}

}  // namespace gc
