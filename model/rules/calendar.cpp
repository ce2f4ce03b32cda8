// Day and season arithmetic of the racing rules: the entries window, season order and the calendar.
#include "model/game/game_state.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kMonths = 12;
constexpr int kDaysInCalendar = 365;
constexpr int kWeekLength = 7;

// The summer of the region with the southern season, and of every other region.
constexpr int kSouthernRegion = 3;
constexpr int kSouthernSummerBefore = 110;
constexpr int kSouthernSummerAfter = 290;
constexpr int kSummerFirstDay = 93;
constexpr int kSummerLastDay = 295;

int today() { return gGame.today; }
int daysInYear() { return gWorld.daysInYear(); }

// A season wraps over the year's end when its last day lies before its first.
bool seasonWraps() { return gWorld.seasonEnd() < gWorld.seasonStart(); }

}  // namespace

int racingRules::addDays(int day, int count) const {
    int result = day + count;
    if (result > daysInYear()) result -= daysInYear();
    return result;
}

int racingRules::daysFromToday(int day) const {
    if (day >= today()) return day - today() + 1;
    return daysInYear() + day - today() + 1;
}

int racingRules::seasonDaysFromToday(int day) const {
    if (seasonWraps()) return daysFromToday(day);
    return day - today() + 1;
}

int racingRules::seasonDayIndex(int day) const {
    const int start = gWorld.seasonStart();
    if (day >= start) return day - start;
    return day + daysInYear() - start;
}

int racingRules::dayAfterToday(int windowDay) const {
    int day = today() + windowDay - 1;
    if (seasonWraps() && day > daysInYear()) day -= daysInYear();
    return day;
}

bool racingRules::isWindowDayInNextYear(int windowDay) const {
    return today() + windowDay - 1 > daysInYear();
}

bool racingRules::isBeforeInSeason(int a, int b) const {
    if (a == 0) a = today();
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    if (end >= start) return b < a;
    // Wrapping season: the part before the turn of the year comes first.
    if (a <= end) return b >= start || b < a;
    return a >= start && b >= start && b < a;
}

bool racingRules::isPastDay(int day) const {
    return day < today() && today() >= gWorld.seasonStart();
}

bool racingRules::isSummerDay(int day, int region) const {
    if (region == kSouthernRegion) return day < kSouthernSummerBefore || day > kSouthernSummerAfter;
    return day >= kSummerFirstDay && day <= kSummerLastDay;
}

int racingRules::monthOfDay(int day) const {
    int dayOfMonth = 0;
    return monthAndDay(day, dayOfMonth);
}

int racingRules::monthAndDay(int day, int& dayOfMonth) const {
    // Days outside the calendar are taken as its first or last day.
    int rest = day < 1 ? 1 : (day > kDaysInCalendar ? kDaysInCalendar : day);
    int month = 1;
    while (month < kMonths && rest > kMonthLengths[month]) {
        rest -= kMonthLengths[month];
        ++month;
    }
    dayOfMonth = rest;
    return month;
}

int racingRules::dayOfYearOf(int month, int dayOfMonth) const {
    if (month < 1 || month > kMonths || dayOfMonth < 1 || dayOfMonth > 31) return 0;
    int day = dayOfMonth;
    for (int m = 1; m < month; ++m) day += kMonthLengths[m];
    return day;
}

void racingRules::monthDayOfDayNumber(int dayNumber, int& month, int& day) const {
    day = dayNumber;
    month = 1;
    if (dayNumber <= 31) return;
    while (month <= kMonths) {
        day -= kMonthLengths[month];
        ++month;
        if (month > kMonths || day <= kMonthLengths[month]) break;
    }
}

int racingRules::weekday() const { return today() % kWeekLength; }

int racingRules::weekNumber() const { return today() / kWeekLength + 1; }

void racingRules::setCurrentMeeting(int meeting) const {
    gGame.currentMeeting = static_cast<std::int16_t>(meeting);
}

}  // namespace gc
