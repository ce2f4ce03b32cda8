// The meeting generator: a new racing day's meetings from the programme and the home region's
// courses (see meeting_generator.h for how a day is made).
#include "model/programme/meeting_generator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

using rr = racingRules;

// Meetings a day by weekday (day of the year mod 7).
constexpr std::array<int, 7> kMeetingsByWeekday = {1, 1, 1, 1, 1, 2, 1};
constexpr int kFewestRaces = 6;
constexpr int kRaceSpread = 2;
constexpr int kNoDistanceLimit = 99;
constexpr int kAfternoon = 1;
constexpr int kEvening = 2;
constexpr int kDefaultTurfGoing = 4;
constexpr int kDirtGoingSpread = 2;
constexpr int kFirstWinterMonth = 11;
constexpr int kLastWinterMonth = 3;
// Out of the turf season the flat goes on on the all-weather: of these many days in turn, the
// first open with an all-weather meeting and the rest with jumps (about two meetings in five
// of a winter's racing are on the all-weather at home).
constexpr int kWinterDayCycle = 5;
constexpr int kWinterFlatDays = 2;
// In the turf season the all-weather courses race too: an all-weather course gets about this
// many turns of the flat rotation to a turf course's one (about two flat races in five of a
// year are then on the all-weather at home).
constexpr int kTurfSeasonAllWeatherTurns = 4;
// The jumps season of a course that also races on the flat.
constexpr int kFirstDualJumpsMonth = 10;
constexpr int kLastDualJumpsMonth = 4;

// One race of a generated card: its type, age code, prize (before the home region's money
// scaling) and its weight in the draw of a card's races.
struct cardRace {
    int raceType;
    int ageCode;
    int prize;
    int weight;
};

// The older horses' flat races, in about the shares of a year's racing at home: most are
// handicaps of the lower bands, a few Listed races (the programme's pattern races add to the
// top class).
constexpr std::array<cardRace, 15> kFlatRaces = {{
    {rr::kMaiden, 7, 4500, 18},
    {rr::kConditions, 7, 8000, 5},
    {rr::kListed, 7, 20000, 1},
    {rr::kClaimer, 7, 3500, 5},
    {rr::kSeller, 7, 3000, 4},
    {2, 7, 3000, 9},    // 0-60
    {3, 7, 3500, 9},    // 0-65
    {4, 7, 3800, 9},    // 0-70
    {5, 7, 4000, 9},    // 0-75
    {6, 7, 4500, 8},    // 0-80
    {7, 7, 5500, 7},    // 0-85
    {8, 7, 7000, 6},    // 0-90
    {9, 7, 8000, 4},    // 0-95
    {10, 7, 9000, 3},   // 0-100
    {12, 7, 12000, 1},  // 0-110
}};
// Two-year-olds run maidens and novice conditions races.
constexpr std::array<cardRace, 2> kTwoYearOldRaces = {{
    {rr::kMaiden, rr::kTwoYearOldsOnly, 5000, 4},
    {rr::kConditions, rr::kTwoYearOldsOnly, 7000, 1},
}};
// Of a hundred flat races by month, those for two-year-olds: none before April, more through
// the summer as the crop comes to hand, fewer again in the back end.
constexpr std::array<int, 12> kTwoYearOldShare = {0, 0, 0, 6, 14, 18, 22, 25, 26, 24, 18, 10};
// Their shortest and longest trips by month: five furlongs in spring, up to a mile by autumn.
constexpr std::array<int, 12> kTwoYearOldShortest = {5, 5, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7};
constexpr std::array<int, 12> kTwoYearOldLongest = {5, 5, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8};

// Hurdle races: about half handicaps, spread over rating bands, with novice, maiden and
// juvenile races for the young and unproven.
constexpr std::array<cardRace, 10> kHurdleRaces = {{
    {rr::kNovice, 8, 5000, 16},
    {rr::kMaiden, 8, 4500, 10},
    {rr::kJuvenile, 2, 4500, 6},
    {rr::kConditions, 8, 10000, 8},
    {12, 8, 4000, 10},   // 0-110
    {14, 8, 5000, 12},   // 0-120
    {16, 8, 6500, 13},   // 0-130
    {18, 8, 9000, 12},   // 0-140
    {20, 8, 12000, 7},   // 0-150
    {21, 8, 16000, 4},   // 0-160
}};
// Chases: mostly handicaps, novice chases, a few conditions races; hunter chases only in
// their season.
constexpr std::array<cardRace, 9> kChaseRaces = {{
    {rr::kNovice, 8, 6000, 14},
    {rr::kConditions, 8, 10000, 7},
    {rr::kHunterChase, 9, 3500, 0},
    {10, 8, 4500, 8},    // 0-100
    {12, 8, 6000, 12},   // 0-110
    {14, 8, 7500, 15},   // 0-120
    {16, 8, 9000, 14},   // 0-130
    {18, 8, 12000, 9},   // 0-140
    {20, 8, 16000, 5},   // 0-150
}};
// Hunter chases run from February to June, as one chase in ten.
constexpr int kHunterFirstMonth = 2;
constexpr int kHunterLastMonth = 6;
constexpr int kHunterWeight = 10;
// A bumper, a flat race for young jumps horses, closes some jumps cards (of a hundred).
constexpr cardRace kBumper = {rr::kBumper, 8, 2500, 0};
constexpr int kBumperCards = 40;

// One race of a table by weight; `extra` is added to the weight of the race of type
// `extraType`.
template <std::size_t N>
cardRace drawRace(const std::array<cardRace, N>& table, int extraType = 0, int extra = 0) {
    int total = 0;
    for (const cardRace& c : table) total += c.weight + (c.raceType == extraType ? extra : 0);
    int draw = randInt(total);
    for (const cardRace& c : table) {
        draw -= c.weight + (c.raceType == extraType ? extra : 0);
        if (draw < 0) return c;
    }
    return table.front();
}

constexpr std::array<int, 8> kFlatTrips = {5, 6, 7, 8, 10, 12, 14, 16};
constexpr std::array<int, 4> kHurdleTrips = {16, 17, 20, 24};
constexpr std::array<int, 5> kChaseTrips = {16, 20, 24, 25, 29};
// A bumper keeps to a bumper's trips (mostly two miles) on whichever course it is run.
constexpr std::array<int, 5> kBumperTrips = {13, 16, 16, 17, 20};

bool inSeason(int dayOfYear, const seasonDays& s) {
    if (s.startDay == 0 && s.endDay == 0) return true;
    if (s.endDay >= s.startDay) return dayOfYear >= s.startDay && dayOfYear <= s.endDay;
    return dayOfYear >= s.startDay || dayOfYear <= s.endDay;
}

// A trip from the list that the layout allows; the shortest when none fits.
float pickTrip(const int* trips, int count, const racecourse& layout) {
    const int limit = layout.distanceLimit != 0 ? layout.distanceLimit : kNoDistanceLimit;
    std::vector<int> fitting;
    for (int i = 0; i < count; ++i)
        if (trips[i] <= limit) fitting.push_back(trips[i]);
    if (fitting.empty()) return static_cast<float>(trips[0]);
    return static_cast<float>(fitting[static_cast<std::size_t>(randInt(static_cast<int>(fitting.size())))]);
}

bool isFlatLayoutType(int type) { return type >= racecourse::kFirstLayoutType && type <= racecourse::kLastFlatLayoutType; }

// The course's layouts with that obstacle kind (0 flat: every flat layout).
std::vector<racecourse*> layoutList(racecourse& course, int obstacleKind) {
    std::vector<racecourse*> fitting;
    for (int n = 1; n <= course.layoutCount(); ++n) {
        racecourse* l = course.layout(n);
        if (l == nullptr || l->layoutType == racecourse::kParadeLayoutType) continue;
        const bool flat = isFlatLayoutType(l->layoutType);
        if (obstacleKind == racecourse::kNoObstacles ? flat : (!flat && l->obstacleKind == obstacleKind)) fitting.push_back(l);
    }
    return fitting;
}

int layoutsOf(racecourse& course, int obstacleKind) { return static_cast<int>(layoutList(course, obstacleKind).size()); }

// The courses of the region's flat list with an all-weather (or dirt) layout.
int allWeatherCourseCount(int region, const std::vector<int>& flatCourses) {
    int count = 0;
    for (int n : flatCourses)
        if (racecourse* c = gWorld.regionCourse(region, n); c != nullptr && c->firstDirtLayout() != nullptr) ++count;
    return count;
}

// A random layout of the course with that obstacle kind; none without one. With turfOnly a flat
// layout is one of the turf ones when the course has any.
racecourse* pickLayout(racecourse& course, int obstacleKind, bool turfOnly = false) {
    std::vector<racecourse*> fitting = layoutList(course, obstacleKind);
    if (turfOnly && std::any_of(fitting.begin(), fitting.end(), [](const racecourse* l) { return gRules.isTurfSurface(l->layoutType); }))
        std::erase_if(fitting, [](const racecourse* l) { return !gRules.isTurfSurface(l->layoutType); });
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<std::size_t>(randInt(static_cast<int>(fitting.size())))];
}

int ratingLimitOf(int type) { return gRules.isRatedHandicap(type) ? gRules.handicapRatingLimit(type) : 0; }

// ---- the ground ----------------------------------------------------------------------------
//
// The turf of a region is wet, middling or dry. A meeting's ground follows the region's last
// going in the window (its course's the day before most of all), so that wet and dry spells
// last some days and a meeting's going moves on from its previous day's; otherwise it is drawn
// from the month's climate. The ground value then drives the weather and going rolls.
enum groundClass { kWetGround, kMiddleGround, kDryGround, kNoGround };
constexpr int kWetGroundValue = 2;
constexpr int kSoakedGroundValue = 1;
constexpr int kMiddleGroundValue = 4;
constexpr int kDryGroundValue = 5;
constexpr int kHeavyTurfGoing = 1;
// Of a hundred: the region's spell goes on, or the course's from the day before.
constexpr int kSpellKept = 60;
constexpr int kCourseKept = 80;
// Days of the window looked back for the region's last going.
constexpr int kSpellMemoryDays = 5;
// Of a hundred by month, wet and dry turf at home (the rest middling); abroad a climate of its
// own, drier and the same all year.
constexpr std::array<int, 12> kWetByMonth = {95, 93, 70, 35, 18, 10, 8, 10, 18, 45, 78, 95};
constexpr std::array<int, 12> kDryByMonth = {0, 0, 0, 1, 4, 8, 10, 8, 4, 1, 0, 0};
constexpr int kAbroadWet = 15;
constexpr int kAbroadDry = 20;
// Of a hundred winter meetings on wet ground, those on soaked ground.
constexpr int kSoakedShare = 20;

// Good to soft comes of wet and middling ground alike, so it tells nothing.
groundClass classOfGoing(int going) {
    if (going >= 1 && going <= 2) return kWetGround;
    if (going >= 4 && going <= 5) return kMiddleGround;
    if (going >= 6 && going <= rr::kLastAllWeatherGoing) return kDryGround;
    return kNoGround;
}

// The ground a meeting's turf going tells of, none when it has no turf race. Frost leaves the
// going frozen or firm whatever the ground; the heaviest rain leaves it wet.
groundClass groundOf(const meeting& m) {
    const int kind = m.weatherBytes[1];
    if (kind == rr::kWinterWeather) return kNoGround;
    for (const meetingRace& mr : m.races)
        if (gRules.isTurfSurface(mr.race.layoutType))
            return kind == rr::kHeavyWeather ? kWetGround : classOfGoing(m.goingFor(mr.race.layoutType));
    return kNoGround;
}

// The region's last turf going before window row `row`, and whether it was the course's on the
// day before.
groundClass lastGroundOf(int row, int region, int courseId, bool& sameCourse) {
    sameCourse = false;
    for (int back = row - 1; back >= 1 && back >= row - kSpellMemoryDays; --back) {
        const day* earlier = gEntries.dayAt(back);
        if (earlier == nullptr) continue;
        groundClass found = kNoGround;
        for (const meeting& m : earlier->meetings) {
            const racecourse* c = courseByWorldId(m.courseId);
            if (c == nullptr || c->region() != region) continue;
            const groundClass g = groundOf(m);
            if (g == kNoGround) continue;
            if (m.courseId == courseId && back == row - 1) {
                sameCourse = true;
                return g;
            }
            if (found == kNoGround) found = g;
        }
        if (found != kNoGround) return found;
    }
    return kNoGround;
}

groundClass climateGround(int region, int month) {
    const std::size_t at = static_cast<std::size_t>(std::clamp(month, 1, 12)) - 1;
    const bool home = !gRules.hasOwnClimate(region);
    const int wet = home ? kWetByMonth[at] : kAbroadWet;
    const int dry = home ? kDryByMonth[at] : kAbroadDry;
    const int draw = randInt(100);
    return draw < wet ? kWetGround : draw < wet + dry ? kDryGround : kMiddleGround;
}

int groundValueFor(int row, int region, int courseId, int month) {
    bool sameCourse = false;
    groundClass g = lastGroundOf(row, region, courseId, sameCourse);
    if (g == kNoGround || randInt(100) >= (sameCourse ? kCourseKept : kSpellKept)) g = climateGround(region, month);
    switch (g) {
        case kWetGround:
            return (month >= kFirstWinterMonth || month <= kLastWinterMonth) && randInt(100) < kSoakedShare
                       ? kSoakedGroundValue
                       : kWetGroundValue;
        case kDryGround: return kDryGroundValue;
        default: return kMiddleGroundValue;
    }
}

}  // namespace

bool jumpsCourseInSeason(const racecourse& course, int month) {
    if (month >= kFirstDualJumpsMonth || month <= kLastDualJumpsMonth) return true;
    for (int n = 1; n <= course.layoutCount(); ++n) {
        const racecourse* l = course.layout(n);
        if (l != nullptr && isFlatLayoutType(l->layoutType)) return false;
    }
    return true;
}

void meetingGenerator::build(gc::day& d, int row) const {
    d.meetings.clear();
    d.dayOfYear = gRules.dayAfterToday(row);
    d.year = gGame.yearNumber + (gRules.isWindowDayInNextYear(row) ? 1 : 0);
    addProgrammeRaces(d);

    const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home != nullptr) {
        const bool turfFlat = gGame.racingCode != kJumpsOnly &&
                              inSeason(d.dayOfYear, home->seasons[static_cast<std::size_t>(kFlatCode)]);
        const int allWeatherCourses = allWeatherCourseCount(gGame.homeRegion, home->flatCourses);
        // Out of the turf season the flat goes on at the courses with an all-weather track, on
        // the game's own season's days (a flat-only game's season is the turf season).
        const bool allWeatherOnly = gGame.racingCode != kJumpsOnly && !turfFlat &&
                                    inSeason(d.dayOfYear, {gWorld.seasonStart(), gWorld.seasonEnd()}) &&
                                    allWeatherCourses > 0;
        // In it, a turf course's turn goes to an all-weather course now and then, so that each
        // all-weather course races kTurfSeasonAllWeatherTurns times as often as a turf course:
        // of (turf courses + turns x all-weather courses) turns, (turns - 1) x all-weather
        // courses are handed over.
        const int turfCourses = static_cast<int>(home->flatCourses.size()) - allWeatherCourses;
        const allWeatherShare handOver = {
            turfFlat ? (kTurfSeasonAllWeatherTurns - 1) * allWeatherCourses : 0,
            turfCourses + kTurfSeasonAllWeatherTurns * allWeatherCourses};
        const bool flat = turfFlat || allWeatherOnly;
        const bool jumps = gGame.racingCode != kFlatOnly &&
                           inSeason(d.dayOfYear, home->seasons[static_cast<std::size_t>(kJumpsCode)]);
        // A programme meeting at home gets a full card of its code around its races, on the
        // surface of its first race: the big turf meetings stay on turf.
        int homeMeetings = 0;
        for (meeting& m : d.meetings) {
            const racecourse* c = courseByWorldId(m.courseId);
            if (c == nullptr || c->region() != gGame.homeRegion) continue;
            ++homeMeetings;
            const int firstType = m.races.front().race.layoutType;
            const racecourse* first = layoutByWorldId(m.courseId, firstType);
            const int code = first != nullptr && first->obstacleKind != racecourse::kNoObstacles ? kJumpsCode : kFlatCode;
            const flatSurface surface = gRules.isTurfSurface(firstType) ? flatSurface::turf : flatSurface::allWeather;
            addCard(d, *courseByWorldId(m.courseId), code, m.timeSlot, kFewestRaces + randInt(kRaceSpread), surface);
        }
        const int wanted = kMeetingsByWeekday[static_cast<std::size_t>(d.dayOfYear % 7)];
        // With both codes in season the days take turns at which code opens the day; in the
        // winter the jumps open more days than the all-weather.
        const bool flatFirst = allWeatherOnly ? d.dayOfYear % kWinterDayCycle < kWinterFlatDays : d.dayOfYear % 2 == 0;
        int code = flat && jumps ? (flatFirst ? kFlatCode : kJumpsCode) : (flat ? kFlatCode : kJumpsCode);
        for (int tries = 0; (flat || jumps) && homeMeetings < wanted && d.meetingCount() < kMaxDayMeetings &&
                            tries < kMaxDayMeetings;
             ++tries) {
            const int slot = d.meetingCount() >= 2 ? kEvening : kAfternoon;
            if (addGeneratedMeeting(d, code, slot, allWeatherOnly, handOver)) ++homeMeetings;
            if (flat && jumps) code = code == kFlatCode ? kJumpsCode : kFlatCode;
        }
    }
    rollConditions(d, row);
    d.finishDay();
}

void meetingGenerator::addProgrammeRaces(gc::day& d) const {
    const int count = gSchedule.racesOnDay(d.dayOfYear);
    for (int n = 1; n <= count; ++n) {
        programmeRace p;
        if (!gSchedule.raceOnDay(d.dayOfYear, n, p)) break;
        if (layoutByWorldId(p.courseId, p.layoutType) == nullptr) continue;
        raceDefinition def;
        def.courseId = p.courseId;
        def.layoutType = p.layoutType;
        def.raceType = p.raceType;
        def.featureRef = p.featureRef;
        def.programmeRef = p.reference;
        def.distance = p.distance;
        def.ageCode = p.ageCode;
        def.sexFlags = p.sexFlags;
        def.conditions = p.conditions;
        def.prize = p.prize;
        def.ratingLimit = p.ratingLimit != 0 ? p.ratingLimit : ratingLimitOf(p.raceType);
        def.timeSlot = std::clamp(p.time, 0, kEvening);
        def.raceRegion = p.region;
        def.plannedField = p.forceField;
        // A full day keeps the races it has; the rest of the programme's day is not run.
        d.addRace(def);
    }
}

bool meetingGenerator::addGeneratedMeeting(gc::day& d, int code, int slot, bool allWeatherOnly,
                                           allWeatherShare handOver) const {
    const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr) return false;
    const std::vector<int>& list = code == kFlatCode ? home->flatCourses : home->jumpsCourses;
    if (list.empty()) return false;
    const int size = static_cast<int>(list.size());
    std::uint16_t& cursor = gWorld.meetingCycleState;
    if (cursor == kMeetingCycleStart || cursor >= size) cursor = static_cast<std::uint16_t>(randInt(size));

    racecourse* course = nullptr;
    const auto fitsCode = [&](racecourse& c) {
        for (const meeting& m : d.meetings)
            if (m.courseId == c.worldId) return false;
        return code == kFlatCode ? layoutsOf(c, racecourse::kNoObstacles) > 0 &&
                                       (!allWeatherOnly || c.firstDirtLayout() != nullptr)
                                 : layoutsOf(c, racecourse::kHurdles) + layoutsOf(c, racecourse::kFences) > 0;
    };
    for (int step = 0; step < size && course == nullptr; ++step) {
        racecourse* c = gWorld.regionCourse(gGame.homeRegion, list[static_cast<std::size_t>(cursor)]);
        cursor = static_cast<std::uint16_t>((cursor + 1) % size);
        if (c != nullptr && fitsCode(*c)) course = c;
    }
    if (course == nullptr) return false;
    // A jumps course out of its season gives the meeting to one of the courses in season, drawn
    // at random so that the rotation (which the flat shares) moves on as it would; with none in
    // season it keeps the meeting.
    const int month = gRules.monthOfDay(d.dayOfYear);
    if (code == kJumpsCode && !jumpsCourseInSeason(*course, month)) {
        std::vector<racecourse*> inSeason;
        for (int id : list) {
            racecourse* c = gWorld.regionCourse(gGame.homeRegion, id);
            if (c != nullptr && fitsCode(*c) && jumpsCourseInSeason(*c, month)) inSeason.push_back(c);
        }
        if (!inSeason.empty()) course = inSeason[static_cast<std::size_t>(randInt(static_cast<int>(inSeason.size())))];
    }
    // A turf course's turn handed to an all-weather course not racing today, drawn at random so
    // that the rotation moves on as it would; the meeting is then run on the all-weather.
    if (code == kFlatCode && !allWeatherOnly && course->firstDirtLayout() == nullptr && handOver.handed > 0 &&
        randInt(handOver.turns) < handOver.handed) {
        std::vector<racecourse*> allWeather;
        for (int id : list) {
            racecourse* c = gWorld.regionCourse(gGame.homeRegion, id);
            if (c != nullptr && fitsCode(*c) && c->firstDirtLayout() != nullptr) allWeather.push_back(c);
        }
        if (!allWeather.empty()) {
            course = allWeather[static_cast<std::size_t>(randInt(static_cast<int>(allWeather.size())))];
            allWeatherOnly = true;
        }
    }
    const int eveningSlot = slot == kEvening && !course->hasFloodlights() ? kAfternoon : slot;
    const flatSurface surface = allWeatherOnly ? flatSurface::allWeather : flatSurface::any;
    return addCard(d, *course, code, eveningSlot, kFewestRaces + randInt(kRaceSpread), surface) > 0;
}

int meetingGenerator::addCard(gc::day& d, racecourse& course, int code, int slot, int races, flatSurface surface) const {
    int existing = 0;
    for (const meeting& m : d.meetings)
        if (m.courseId == course.worldId) existing = static_cast<int>(m.races.size());
    int added = 0;

    const int month = gRules.monthOfDay(d.dayOfYear);
    const std::size_t monthAt = static_cast<std::size_t>(std::clamp(month, 1, 12)) - 1;
    const bool hunterSeason = month >= kHunterFirstMonth && month <= kHunterLastMonth;
    const bool bumperLast = code == kJumpsCode && randInt(100) < kBumperCards;
    for (int k = existing; k < races; ++k) {
        cardRace pick{};
        racecourse* layout = nullptr;
        if (code == kFlatCode) {
            pick = randInt(100) < kTwoYearOldShare[monthAt] ? drawRace(kTwoYearOldRaces) : drawRace(kFlatRaces);
            // The winter's flat racing is run on the all-weather where a course has one, and
            // an all-weather meeting only there; a turf meeting keeps to the turf.
            racecourse* dirt = course.firstDirtLayout();
            const bool allWeather = surface == flatSurface::allWeather;
            const bool winter = month <= kLastWinterMonth || month >= kFirstWinterMonth;
            layout = (allWeather || (winter && surface == flatSurface::any)) && dirt != nullptr
                         ? dirt
                         : pickLayout(course, racecourse::kNoObstacles, surface == flatSurface::turf);
            if (allWeather && dirt == nullptr) layout = nullptr;
        } else if (bumperLast && k == races - 1) {
            pick = kBumper;
            layout = pickLayout(course, racecourse::kHurdles);
            if (layout == nullptr) layout = pickLayout(course, racecourse::kFences);
        } else {
            // Hurdles and chases in the shares of their layouts' races at home, about five
            // hurdle races to four chases.
            const bool hurdles = randInt(9) < 5;
            pick = hurdles ? drawRace(kHurdleRaces) : drawRace(kChaseRaces, rr::kHunterChase, hunterSeason ? kHunterWeight : 0);
            const int kind = hurdles ? racecourse::kHurdles : racecourse::kFences;
            layout = pickLayout(course, kind);
            if (layout == nullptr) {
                // A course without that obstacle runs the race over the other; juvenile races
                // stay over hurdles and hunter chases over fences.
                layout = pickLayout(course, hurdles ? racecourse::kFences : racecourse::kHurdles);
                if (pick.raceType == rr::kJuvenile || pick.raceType == rr::kHunterChase) pick = {rr::kNovice, 8, 5000, 0};
            }
        }
        if (layout == nullptr) continue;
        raceDefinition def;
        def.courseId = course.worldId;
        def.layoutType = layout->layoutType;
        def.raceType = pick.raceType;
        def.ageCode = pick.ageCode;
        def.prize = gRules.scaleMoney(pick.prize);
        def.ratingLimit = ratingLimitOf(pick.raceType);
        def.timeSlot = slot;
        if (code == kFlatCode) {
            if (pick.ageCode == rr::kTwoYearOldsOnly) {
                const int shortest = kTwoYearOldShortest[monthAt];
                const int trip = shortest + randInt(kTwoYearOldLongest[monthAt] - shortest + 1);
                const int limit = layout->distanceLimit != 0 ? layout->distanceLimit : kNoDistanceLimit;
                def.distance = static_cast<float>(std::min(trip, std::max(limit, kFlatTrips.front())));
            } else {
                def.distance = pickTrip(kFlatTrips.data(), kFlatTrips.size(), *layout);
            }
        } else if (gRules.isBumper(pick.raceType)) {
            def.distance = pickTrip(kBumperTrips.data(), kBumperTrips.size(), *layout);
        } else if (layout->obstacleKind == racecourse::kFences) {
            def.distance = pickTrip(kChaseTrips.data(), kChaseTrips.size(), *layout);
        } else {
            def.distance = pickTrip(kHurdleTrips.data(), kHurdleTrips.size(), *layout);
        }
        if (d.addRace(def) != nullptr) break;
        ++added;
    }
    return added;
}

void meetingGenerator::rollConditions(gc::day& d, int row) {
    const int month = gRules.monthOfDay(d.dayOfYear);
    for (meeting& m : d.meetings) {
        const racecourse* course = courseByWorldId(m.courseId);
        const int region = course != nullptr ? course->region() : gGame.homeRegion;
        const int ground = groundValueFor(row, region, m.courseId, month);
        int value = 0, kind = 0, amount = 0;
        const int roll = gRules.rollWeatherAt(row, region, ground, value, kind, amount);
        m.weatherCode = roll + 1;
        m.weatherBytes = {static_cast<uint8_t>(value), static_cast<uint8_t>(kind), static_cast<uint8_t>(amount),
                          static_cast<uint8_t>(roll)};
        for (int type = racecourse::kFirstLayoutType; type <= racecourse::kLastLayoutType; ++type) {
            int going = 0;
            if (!gRules.isTurfSurface(type)) {
                going = rr::kFirstAllWeatherGoing + randInt(kDirtGoingSpread);
            } else {
                going = gRules.rollGoingFor(ground, kind);
                if (going == rr::kNoGoing) going = kDefaultTurfGoing;
                // The heaviest rain leaves turf heavy: the roll's all-weather answer is no
                // turf going.
                if (kind == rr::kHeavyWeather && gRules.isAllWeatherGoing(going)) going = kHeavyTurfGoing;
            }
            m.going[static_cast<std::size_t>(type)] = static_cast<int8_t>(going);
        }
    }
}

}  // namespace gc
