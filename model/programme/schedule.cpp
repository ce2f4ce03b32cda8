// The programme's tables: feature races, slots placed on days and meetings, the lookups of a
// race reference, and the placing of the other regions' feature races when loading ends.
#include "model/programme/schedule.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/programme/legends_list.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kNoviceType = 34;
constexpr int kNoviceOldAge = 9;
constexpr int kNoviceYoungerAge = 8;
constexpr int kFlatAndJumpsCode = 2;
constexpr int kJockeyCareer = 5;
constexpr int kMorning = 0;
constexpr int kAfternoon = 1;
// The week's big-race day, on which the other regions' feature races are run.
constexpr int kBigRaceWeekday = 6;
constexpr int kWeekLength = 7;
// Entry 0 is a filler so that months 1 to 12 index directly. The lengths add up to 365, with no
// leap day.
constexpr std::array<int, 13> kMonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Compares without regard to case. A null text matches nothing, not even another null.
bool sameText(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    // The loop stops at the end of the shorter text, so both must end here to be equal: "Cup" does
    // not match "Cup Final".
    return *a == *b;
}

bool isHurdlesLayout(int layoutType) {
    return layoutType >= racecourse::kFirstHurdlesLayoutType && layoutType <= racecourse::kLastHurdlesLayoutType;
}

// Gives the day of the year on which a month begins, counted from 1: for month 3 it is 1 + 31 + 28
// = 60.
int firstDayOfMonth(int month) {
    int day = 1;
    for (int m = 1; m < month; ++m) day += kMonthLengths[static_cast<std::size_t>(m)];
    return day;
}

bool inSeason(int day, const seasonDays& s) {
    if (s.startDay == 0 && s.endDay == 0) return true;   // no season known: every day
    if (s.startDay <= s.endDay) return day >= s.startDay && day <= s.endDay;
    // Here the season runs over the turn of the year. With start 300 and end 100, days 320 and 50
    // are inside and day 200 is outside.
    return day >= s.startDay || day <= s.endDay;
}

}  // namespace

// ---- tables --------------------------------------------------------------------------------

void schedule::reset() {
    // Unlike clear, which drops only the placed slots, this also empties the feature lists that
    // the slots refer to.
    for (auto& list : features_) list.clear();
    firstJumps_.fill(0);
    slots_.clear();
    currentRegion_ = 0;
}

void schedule::clear() { slots_.clear(); }

const std::vector<featureRace>* schedule::regionList(int region) const {
    if (region < 1 || region > kMaxRegions) return nullptr;
    return &features_[static_cast<std::size_t>(region)];
}

const featureRace* schedule::feature(int reference) const {
    // One number space serves two kinds of reference. Values below kRegionRef are slot numbers,
    // counted from 1; higher ones are region * kRegionRef plus a 1-based place in that region's
    // list, so 2 * kRegionRef + 3 is the third race of region 2.
    if (reference < kRegionRef) return nullptr;
    const std::vector<featureRace>* list = regionList(reference / kRegionRef);
    const int index = reference % kRegionRef;
    if (list == nullptr || index < 1 || index > static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index) - 1];
}

int schedule::featureCount(int region) const {
    const std::vector<featureRace>* list = regionList(region);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

const programmeSlot* schedule::slot(int n) const {
    return validSlot(n) ? &slots_[static_cast<std::size_t>(n) - 1] : nullptr;
}

// Copies a slot together with its feature race. On false neither output has been written, so the
// caller's old values remain.
bool schedule::race(int n, programmeSlot& definition, featureRace& featureOut) const {
    const programmeSlot* s = slot(n);
    const featureRace* f = s != nullptr ? feature(s->featureRef) : nullptr;
    if (f == nullptr) return false;
    definition = *s;
    featureOut = *f;
    return true;
}

void schedule::startRegion(int region) {
    currentRegion_ = region;
    if (region < 1 || region > kMaxRegions) return;
    // A region's list is read afresh each time a world is loaded.
    features_[static_cast<std::size_t>(region)].clear();
    // The stored number is a place in the list just emptied, so the two must be reset together.
    // Slots already placed are not touched here.
    firstJumps_[static_cast<std::size_t>(region)] = 0;
}

bool schedule::addFeatureRace(int region, const char* name, int raceType, float distance, int age, bool colts,
                              bool geldings, bool horses, bool fillies, bool mares, int prize, int forceField,
                              int ratingLimit, int extFieldSpec, int courseId, int layoutType, int conditions,
                              bool isFlat, int month) {
    // Nothing is stored for a bad region, an empty name or a course id that is not positive, so a
    // rejected race does not use up a number in the region's list.
    if (region < 1 || region > kMaxRegions || name == nullptr || name[0] == '\0' || courseId <= 0) return false;
    featureRace f;
    f.name.assign(name, strnlen(name, kMaxNameLength));
    f.raceType = raceType;
    f.distance = distance;
    f.age = age;
    // With both codes in play, a race of type 34 over a hurdles layout has its age 9 stored as 8.
    // All four conditions must hold; otherwise the age is kept as given.
    if (gGame.racingCode == kFlatAndJumpsCode && raceType == kNoviceType && age == kNoviceOldAge &&
        isHurdlesLayout(layoutType))
        f.age = kNoviceYoungerAge;
    f.sexFlags = {uint8_t(colts), uint8_t(geldings), uint8_t(horses), uint8_t(fillies), uint8_t(mares)};
    f.isFlat = isFlat ? 1 : 0;
    // Months outside the range are pulled to its ends, so 14 becomes 12 and -3 becomes 0. A race
    // with month 0 is passed over by placeForeignRaces.
    f.month = static_cast<uint8_t>(std::clamp(month, 0, 12));
    f.layoutType = static_cast<uint8_t>(layoutType);
    f.prize = prize;
    f.forceField = forceField;
    f.ratingLimit = ratingLimit;
    f.extFieldSpec = extFieldSpec;
    f.courseId = courseId;
    f.conditions = conditions;
    auto& list = features_[static_cast<std::size_t>(region)];
    list.push_back(std::move(f));
    const int index = static_cast<int>(list.size());
    // The key is built from the race's place after it is appended, and feature() takes it apart
    // again. Removing or reordering entries in the list would therefore make keys point at other
    // races.
    list.back().key = region * kRegionRef + index;
    int32_t& firstJumps = firstJumps_[static_cast<std::size_t>(region)];
    // Only the first race that is not flat sets this. The value 0 can mean "none yet" because
    // places count from 1.
    if (!isFlat && firstJumps == 0) firstJumps = index;
    return true;
}

int schedule::firstJumpsFeature(int region) const {
    return region >= 1 && region <= kMaxRegions ? firstJumps_[static_cast<std::size_t>(region)] : 0;
}

int schedule::findFeatureRace(int homeRegion, const char* raceName, const char* courseName, bool& floodlit,
                              int& raceRegion, int& courseRegion) const {
    floodlit = false;
    raceRegion = 0;
    courseRegion = 0;
    if (raceName == nullptr || courseName == nullptr) return 0;
    // Both the race name and the course name must match, since the same race name may occur at
    // several courses. The outputs are written only on a match, so a failed search leaves the
    // false and zeros set above.
    auto search = [&](int region) {
        const std::vector<featureRace>* list = regionList(region);
        if (list == nullptr) return 0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const featureRace& f = (*list)[i];
            if (!sameText(f.name.c_str(), raceName)) continue;
            const racecourse* course = courseByWorldId(f.courseId);
            if (course == nullptr || !sameText(course->name, courseName)) continue;
            const racecourse* layout = layoutByWorldId(f.courseId, f.layoutType);
            // The lights of the layout the race is run on decide; the course's own are used only
            // when that layout is not found.
            floodlit = layout != nullptr ? layout->hasFloodlights() : course->hasFloodlights();
            raceRegion = region;
            // This comes from the course id, while raceRegion is the list the race was found in,
            // so the two can differ.
            courseRegion = f.courseId / kRegionRef;
            return f.key;
        }
        return 0;
    };
    // The home region is searched first and wins when the same race and course names also appear
    // elsewhere. The other regions follow in number order.
    if (int ref = search(homeRegion)) return ref;
    for (int region = 1; region <= kMaxRegions; ++region)
        if (region != homeRegion)
            if (int ref = search(region)) return ref;
    return 0;
}

// ---- slots ---------------------------------------------------------------------------------

bool schedule::isPlaced(int featureRef) const {
    return std::any_of(slots_.begin(), slots_.end(), [featureRef](const programmeSlot& s) { return s.featureRef == featureRef; });
}

int schedule::meetingsOnDay(int dayOfYear) const {
    int meetings = 0;
    for (const programmeSlot& s : slots_)
        if (s.day == dayOfYear) meetings = std::max(meetings, static_cast<int>(s.meeting));
    return meetings;
}

std::vector<int> schedule::meetingSlots(int dayOfYear, int meeting) const {
    std::vector<int> out;
    // The result holds slot numbers, which count from 1, so each use as an index into slots_
    // subtracts 1 again.
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].day == dayOfYear && slots_[i].meeting == meeting) out.push_back(static_cast<int>(i) + 1);
    std::sort(out.begin(), out.end(), [this](int a, int b) {
        return slots_[static_cast<std::size_t>(a) - 1].raceNumber < slots_[static_cast<std::size_t>(b) - 1].raceNumber;
    });
    return out;
}

// A meeting is a course at one time of day; a full one is followed by a second meeting there.
int schedule::meetingFor(int day, int courseId, int time, bool& full) const {
    full = false;
    const int meetings = meetingsOnDay(day);
    for (int m = 1; m <= meetings; ++m) {
        const std::vector<int> races = meetingSlots(day, m);
        if (races.empty()) continue;
        // One race can speak for the whole meeting, because placeSlot adds a race only to a
        // meeting with the same course and time.
        const programmeSlot& first = slots_[static_cast<std::size_t>(races.front()) - 1];
        if (first.courseId == courseId && first.time == time && static_cast<int>(races.size()) < kMaxRacesPerMeeting)
            return m;
    }
    // A new meeting is needed but the day has no number left. The return of 0 makes placeSlot fail
    // without changing anything.
    if (meetings >= kMaxMeetingsPerDay) {
        full = true;
        return 0;
    }
    return meetings + 1;
}

bool schedule::placeSlot(programmeSlot s, int& meetingOut) {
    bool full = false;
    const int meeting = meetingFor(s.day, s.courseId, s.time, full);
    if (meeting == 0) return false;
    s.meeting = static_cast<uint8_t>(meeting);
    // The race number is one more than the races already in the meeting, so it must be worked out
    // before the slot is appended. The first race gets 1, and the fourth arrives when three are
    // present.
    s.raceNumber = static_cast<uint8_t>(meetingSlots(s.day, meeting).size() + 1);
    slots_.push_back(std::move(s));
    meetingOut = meeting;
    return true;
}

// In this game mode a day belongs to a single course: any slot at another course blocks the day,
// whatever its time.
bool schedule::clashesInJockeyCareer(int day, int courseId) const {
    if (gGame.gameMode != kJockeyCareer) return false;
    return std::any_of(slots_.begin(), slots_.end(),
                       [day, courseId](const programmeSlot& s) { return s.day == day && s.courseId != courseId; });
}

bool schedule::addScheduledRace(int reference, const int* prepList, int day, int timeCode, int time, int region,
                                int& meetingOut) {
    meetingOut = 0;
    const featureRace* f = feature(reference);
    // A feature race can be placed only once, so a second call with the same reference fails. All
    // checks come before placeSlot, and a refused race leaves the slots unchanged.
    if (f == nullptr || day < 1 || day > kDaysInYear || isPlaced(reference)) return false;
    if (time < kMorning || time > 2) time = kAfternoon;
    if (clashesInJockeyCareer(day, f->courseId)) return false;
    // prepList[0] holds the count and the slot numbers follow from index 1, so {2, 5, 9} names
    // slots 5 and 9. The count is checked before the list is read.
    if (prepList != nullptr && (prepList[0] < 0 || prepList[0] > kMaxLinks)) return false;
    programmeSlot s;
    s.featureRef = reference;
    s.key = f->key;
    s.day = day;
    // Without a positive region the one contained in the reference is used.
    s.region = region > 0 ? region : reference / kRegionRef;
    s.courseId = f->courseId;
    s.layoutType = f->layoutType;
    s.timeCode = static_cast<uint8_t>(timeCode);
    s.time = static_cast<uint8_t>(time);
    if (prepList != nullptr)
        for (int i = 1; i <= prepList[0]; ++i)
            if (validSlot(prepList[i])) s.links.push_back(prepList[i]);
    return placeSlot(std::move(s), meetingOut);
}

bool schedule::setPreps(int raceNumber, const int* prepList) {
    if (!validSlot(raceNumber) || prepList == nullptr || prepList[0] < 0 || prepList[0] > kMaxLinks) return false;
    // The whole list is checked before anything is stored, so on failure the old links stay as
    // they were.
    for (int i = 1; i <= prepList[0]; ++i)
        if (!validSlot(prepList[i])) return false;
    std::vector<int32_t> links;
    // A race cannot be its own prep, and repeats are stored once. For slot 5 the list {4, 3, 5, 3,
    // 8} leaves links 3 and 8. An empty list removes all links.
    for (int i = 1; i <= prepList[0]; ++i)
        if (prepList[i] != raceNumber && std::find(links.begin(), links.end(), prepList[i]) == links.end())
            links.push_back(prepList[i]);
    slots_[static_cast<std::size_t>(raceNumber) - 1].links = std::move(links);
    return true;
}

int schedule::racesOnDay(int dayOfYear) const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [dayOfYear](const programmeSlot& s) { return s.day == dayOfYear; }));
}

bool schedule::raceOnDay(int dayOfYear, int n, programmeRace& out) const {
    out = programmeRace{};
    int seen = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const programmeSlot& s = slots_[i];
        // The count goes up only for slots of the wanted day, because the || stops at the first
        // test for the others. So n counts from 1 in slot order, which matches meeting and race
        // order only after sortSlots.
        if (s.day != dayOfYear || ++seen != n) continue;
        const featureRace* f = feature(s.featureRef);
        if (f == nullptr) return false;
        out.reference = static_cast<int>(i) + 1;
        out.featureRef = s.featureRef;
        out.courseId = s.courseId;
        out.layoutType = s.layoutType;
        out.raceType = f->raceType;
        out.distance = f->distance;
        out.ageCode = f->ageCode();
        out.sexFlags = f->sexFlags;
        // The prize is stored in the money of the region whose list holds the race, so that region
        // is taken from the feature reference and not from the slot's region.
        out.prize = gRules.convertMoney(s.featureRef / kRegionRef, f->prize);
        out.conditions = f->conditions;
        out.ratingLimit = f->ratingLimit;
        out.forceField = f->forceField;
        out.timeCode = s.timeCode;
        out.time = s.time;
        out.region = s.region;
        out.meeting = s.meeting;
        out.raceNumber = s.raceNumber;
        out.extFieldSpec = f->extFieldSpec;
        return true;
    }
    return false;
}

// ---- lookups of a reference ----------------------------------------------------------------

int schedule::raceKey(int reference) const {
    // A number below kRegionRef with no slot behind it falls through to feature(), which refuses
    // such small numbers, and the result is 0.
    if (const programmeSlot* s = reference < kRegionRef ? slot(reference) : nullptr) return s->key;
    const featureRace* f = feature(reference);
    return f != nullptr ? f->key : 0;
}

int schedule::raceValue(int reference) const {
    if (const programmeSlot* s = reference < kRegionRef ? slot(reference) : nullptr) return s->value;
    // A feature reference carries no value of its own, so the slot in which it was placed is
    // searched for. A race not yet placed gives 0.
    for (const programmeSlot& s : slots_)
        if (s.featureRef == reference) return s.value;
    return 0;
}

int schedule::raceCourseRef(int raceRef) const {
    if (const programmeSlot* s = raceRef < kRegionRef ? slot(raceRef) : nullptr) return s->courseId;
    const featureRace* f = feature(raceRef);
    return f != nullptr ? f->courseId : 0;
}

int schedule::raceDay(int raceRef) const {
    // The result is the day of the year, and 0 covers both an unknown reference and a feature race
    // that has no slot yet.
    if (raceRef <= 0) return 0;
    if (const programmeSlot* s = raceRef < kRegionRef ? slot(raceRef) : nullptr) return s->day;
    for (const programmeSlot& s : slots_)
        if (s.featureRef == raceRef) return s.day;
    return 0;
}

const char* schedule::raceName(int race, int /*region*/) const {
    const featureRace* f = nullptr;
    if (const programmeSlot* s = race < kRegionRef ? slot(race) : nullptr) f = feature(s->featureRef);
    else f = feature(race);
    // The pointer refers to the stored name, so it must not be kept across a change to the
    // region's list.
    return f != nullptr ? f->name.c_str() : nullptr;
}

int schedule::racePrize(int key, int /*region*/) const {
    if (key <= 0) return 0;
    int ref = key;
    // A slot number is first turned into its feature reference, because the division by kRegionRef
    // below yields a region only for the latter.
    if (const programmeSlot* s = key < kRegionRef ? slot(key) : nullptr) ref = s->featureRef;
    const featureRace* f = feature(ref);
    return f != nullptr ? gRules.convertMoney(ref / kRegionRef, f->prize) : 0;
}

// Accepts a slot number or a feature reference. It returns the day, so 0 does not always mean
// failure: a known but unplaced feature race fills the record and still returns 0.
int schedule::fillRaceInfo(int raceRef, raceInfo& out, int /*flag*/) const {
    out = raceInfo{};
    int ref = raceRef;
    const programmeSlot* s = raceRef > 0 && raceRef < kRegionRef ? slot(raceRef) : nullptr;
    if (s != nullptr) ref = s->featureRef;
    const featureRace* f = feature(ref);
    if (f == nullptr) return 0;
    out.reference = raceRef;
    out.featureRef = ref;
    out.ageCode = f->ageCode();
    out.sexFlags = f->sexFlags;
    out.prize = gRules.convertMoney(ref / kRegionRef, f->prize);
    out.courseId = f->courseId;
    out.distance = f->distance;
    out.raceType = f->raceType;
    out.layoutType = f->layoutType;
    out.conditions = f->conditions;
    out.region = ref / kRegionRef;
    out.value = s != nullptr ? s->value : raceValue(ref);
    out.day = s != nullptr ? s->day : raceDay(ref);
    return out.day;
}

// ---- distances and shares of a new world ---------------------------------------------------

bool schedule::playedCode(const featureRace& f) const {
    switch (gGame.racingCode) {
        case 0: return f.isFlat != 0;
        case 1: return f.isFlat == 0;
        default: return true;
    }
}

// Counts the region's races of the played code at one distance, or at every distance when furlongs
// is 0. The distance is cut to whole furlongs, so 7.5 counts as 7.
int schedule::raceRegionCount(int region, int furlongs) const {
    const std::vector<featureRace>* list = regionList(region);
    if (list == nullptr) return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [this, furlongs](const featureRace& f) {
        return playedCode(f) && (furlongs == 0 || static_cast<int>(f.distance) == furlongs);
    }));
}

int schedule::racesAtDistance(int region, int furlongs) const { return raceRegionCount(region, furlongs); }

int schedule::distanceNeed(int region, int furlongs, int total) const {
    const int all = raceRegionCount(region, 0);
    const int here = raceRegionCount(region, furlongs);
    if (all <= 0 || here <= 0) return 0;
    // The total is shared in proportion to the races at this distance: with 3 of 40 races and a
    // total of 100 the result is 300 / 40, cut to 7. A distance that has races gets at least 1, so
    // the sum over all distances can exceed the total. The wide type keeps the product from
    // overflowing.
    return std::max(1, static_cast<int>(static_cast<long long>(total) * here / all));
}

int schedule::randomDistance(int region) const {
    const int all = raceRegionCount(region, 0);
    if (all <= 0) return 0;
    // Each distance is drawn with a weight equal to its number of races. With 2 races at the
    // shortest trip and 3 at the next, a pick of 0 or 1 falls on the first and 2 to 4 on the
    // second.
    int pick = randInt(all);
    for (int d = kShortestTrip; d <= kLongestTrip; ++d) {
        pick -= raceRegionCount(region, d);
        if (pick < 0) return d;
    }
    // Races longer than the longest trip: the longest trip stands in.
    return kLongestTrip;
}

int schedule::regionShare(int region) const {
    if (region == gGame.homeRegion || regionList(region) == nullptr) return 0;
    int foreignRaces = 0;
    for (int r = 1; r <= std::min(gWorld.regionCount(), kMaxRegions); ++r)
        if (r != gGame.homeRegion) foreignRaces += raceRegionCount(r, 0);
    if (foreignRaces == 0) return 0;
    // The share is the region's part of all foreign races: 30 of 120 races with 400 horses gives
    // 100. Fractions are cut off, so the shares together can fall short of the total. The zero
    // check above guards this division.
    const float share = static_cast<float>(raceRegionCount(region, 0)) / static_cast<float>(foreignRaces);
    return static_cast<int>(static_cast<float>(gWorld.foreignHorseTotal()) * share);
}

// ---- finishing the programme ---------------------------------------------------------------

// The other regions' feature races of the played code, grouped by course and month, are run as
// meetings on the month's big-race days of the home season: the k-th group of a month takes
// the k-th such day (cycling), or the next one with room.
void schedule::placeForeignRaces() {
    const int home = gGame.homeRegion;
    const regionRecord* homeTables = gWorld.regionTables(home);
    for (int region = 1; region <= kMaxRegions; ++region) {
        if (region == home) continue;
        const auto& list = features_[static_cast<std::size_t>(region)];
        std::array<int, 13> groupsInMonth{};
        std::vector<bool> done(list.size(), false);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const featureRace& lead = list[i];
            if (done[i] || !playedCode(lead) || lead.month < 1 || lead.month > 12 || isPlaced(lead.key)) continue;
            // The races are foreign but must fit the home region's season for the code of the lead
            // race. Without home tables the empty season lets every day through.
            const seasonDays season = homeTables != nullptr
                                          ? homeTables->seasons[lead.isFlat != 0 ? kFlatCode : kJumpsCode]
                                          : seasonDays{};
            std::vector<int> days;
            const int first = firstDayOfMonth(lead.month);
            // Big-race days go into the list first and the month's other days after them, so
            // ordinary days serve as a reserve. In January, with the season open, the list starts
            // 6, 13, 20, 27 and goes on with 1, 2, 3.
            for (int d = first; d < first + kMonthLengths[lead.month]; ++d)
                if (d % kWeekLength == kBigRaceWeekday && inSeason(d, season)) days.push_back(d);
            for (int d = first; d < first + kMonthLengths[lead.month]; ++d)
                if (d % kWeekLength != kBigRaceWeekday && inSeason(d, season)) days.push_back(d);
            if (days.empty()) continue;
            // Each group starts one place further on, which spreads the courses over the month.
            // The count wraps at the whole list, so after four big-race days the fifth group
            // starts on the first ordinary day.
            const int start = groupsInMonth[lead.month]++ % static_cast<int>(days.size());
            for (std::size_t j = i; j < list.size(); ++j) {
                const featureRace& f = list[j];
                if (done[j] || f.courseId != lead.courseId || f.month != lead.month || f.isFlat != lead.isFlat ||
                    !playedCode(f) || isPlaced(f.key))
                    continue;
                // Marked before placing, so a race for which no day has room is not taken up again
                // as the lead of a later group.
                done[j] = true;
                const racecourse* layout = layoutByWorldId(f.courseId, f.layoutType);
                const int timeCode = layout != nullptr && layout->hasFloodlights() ? kFloodlitTimeCode : kDaylightTimeCode;
                // Every race of the group tries the days from the same start, which brings them
                // together in one meeting while there is room. A refused day moves the race on to
                // the next, wrapping round, until each day has been tried once.
                for (std::size_t k = 0; k < days.size(); ++k) {
                    const int day = days[(static_cast<std::size_t>(start) + k) % days.size()];
                    int meeting = 0;
                    if (addScheduledRace(f.key, nullptr, day, timeCode, kAfternoon, region, meeting)) break;
                }
            }
        }
    }
}

// Slots in day order, then meeting and race; the links follow their slots' new numbers.
void schedule::sortSlots() {
    // The old indices are sorted and not the slots themselves, because the old positions are
    // needed to translate the links.
    std::vector<int> order(slots_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const programmeSlot& x = slots_[static_cast<std::size_t>(a)];
        const programmeSlot& y = slots_[static_cast<std::size_t>(b)];
        if (x.day != y.day) return x.day < y.day;
        if (x.meeting != y.meeting) return x.meeting < y.meeting;
        return x.raceNumber < y.raceNumber;
    });
    // Maps an old slot number to its new one, both counted from 1; entry 0 stays 0. If old slot 3
    // sorts to the front, newNumber[3] is 1.
    std::vector<int> newNumber(slots_.size() + 1, 0);
    for (std::size_t i = 0; i < order.size(); ++i) newNumber[static_cast<std::size_t>(order[i]) + 1] = static_cast<int>(i) + 1;
    std::vector<programmeSlot> sorted;
    sorted.reserve(slots_.size());
    for (int index : order) {
        programmeSlot s = std::move(slots_[static_cast<std::size_t>(index)]);
        // Links are slot numbers, so without this step they would point at whichever race now
        // holds the old place. addScheduledRace and setPreps store only numbers that pass
        // validSlot, which keeps this lookup inside the table.
        for (int32_t& link : s.links) link = newNumber[static_cast<std::size_t>(link)];
        sorted.push_back(std::move(s));
    }
    slots_ = std::move(sorted);
}

// Placing must come before sorting, since new slots are appended at the end. Slot numbers obtained
// before this call may name other races afterwards; only the links inside the slots are carried
// over.
void schedule::finish() {
    placeForeignRaces();
    sortSlots();
}

// ---- legends -------------------------------------------------------------------------------

int schedule::legendCount() const { return gLegends.count(); }

// Legends are held by gLegends and not in the tables here, so reset and clear leave them alone.
gc::horse* schedule::legendHorse(int n) const { return gLegends.legend(n); }

void schedule::addEnteredLegend(int slotId) { gLegends.addEnteredLegend(slotId); }

}  // namespace gc
