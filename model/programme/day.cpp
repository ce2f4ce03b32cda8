// The day record of the entries window: adding races and runners, taking runners out, the weight
// rules and the field order, meeting conditions, the running order and the saved form.
#include "model/programme/day.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/entry_checks.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Base weights of the non-handicap races, pounds: 11st 0lb over jumps, 12st 0lb in hunter chases.
constexpr int kJumpsBaseWeight = 154;
constexpr int kHunterChaseWeight = 168;
// The weight-for-age scale, pounds a younger horse gets from its elders: a three-year-old on the
// flat by month and trip (5f, 1m, 1m4f, 2m; trips between are read between the columns), a
// two-year-old that much more again, and a four-year-old over jumps by month.
constexpr std::array<float, 4> kScaleTrips = {5.0f, 8.0f, 12.0f, 16.0f};
constexpr std::array<std::array<int, 4>, 12> kThreeYearOldScale = {{
    {11, 15, 20, 23}, {10, 14, 19, 22}, {9, 13, 18, 21}, {8, 12, 16, 19}, {7, 10, 14, 17}, {6, 9, 12, 15},
    {5, 8, 11, 13},   {4, 7, 9, 11},    {3, 5, 7, 10},   {2, 4, 6, 9},    {1, 3, 5, 8},    {1, 2, 4, 7},
}};
constexpr int kTwoYearOldExtra = 13;
constexpr std::array<int, 12> kFourYearOldJumpsScale = {9, 8, 7, 6, 5, 5, 4, 4, 3, 3, 2, 2};
constexpr int kSexAllowance = 3;
// Claimers and sellers are run below the base weight.
constexpr int kClaimerReduction = 7;
constexpr int kSellerReduction = 10;
constexpr int kNeutralConfidence = 5;
constexpr int kMaxWeightByte = 255;
// Localised texts of the conditions test.
constexpr int kTextConditionsNotMet = 33;
constexpr int kTextMaidenRule = 28;
constexpr int kTextAboveRatingLimit = 31;

// The first and the usual minute of a meeting's first race by meeting number mod 3.
constexpr int kMorningHour = 9;
constexpr int kAfternoonHour = 13;
constexpr int kEveningHour = 18;
constexpr int kMinutesBetweenRaces = 30;

// A season that does not wrap counts the window's days past the year's end on from the year's
// length (day 366 is the next year's first day), so the last window day can lie that far on.
constexpr int kLastWindowDayOfYear = kDaysInYear + kEntriesWindowDays - 1;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

template <typename T>
void swapAt(std::vector<T>& v, int i, int j) {
    if (at(i) < v.size() && at(j) < v.size()) std::swap(v[at(i)], v[at(j)]);
}

// Swaps runners i and j in every per-runner array of the race and of the window.
void swapRunners(meetingRace& mr, int i, int j) {
    race& r = mr.race;
    for (std::vector<uint8_t>* a : {&r.draw, &r.weight, &r.allowance, &r.tactics, &r.openingPrice, &r.currentPrice,
                                    &r.previousPrice, &r.favourite, &r.marketMove, &r.bookAdjust, &r.confidence})
        swapAt(*a, i, j);
    swapAt(r.slots, i, j);
    swapAt(r.jockeys, i, j);
    swapAt(r.colourCode, i, j);
    swapAt(r.colourCode2, i, j);
    r.swapRunnerCopies(i, j);
    swapAt(mr.runnerStates, i, j);
    swapAt(mr.runnerOrders, i, j);
}

// Clears runner i's entries (the place past the field after a removal).
void clearRunner(meetingRace& mr, int i) {
    race& r = mr.race;
    for (std::vector<uint8_t>* a : {&r.draw, &r.weight, &r.allowance, &r.tactics, &r.openingPrice, &r.currentPrice,
                                    &r.previousPrice, &r.favourite, &r.marketMove, &r.bookAdjust, &r.confidence})
        if (at(i) < a->size()) (*a)[at(i)] = 0;
    if (at(i) < r.slots.size()) r.slots[at(i)] = nullptr;
    if (at(i) < r.jockeys.size()) r.jockeys[at(i)] = nullptr;
    if (at(i) < r.colourCode.size()) r.colourCode[at(i)] = 0;
    if (at(i) < r.colourCode2.size()) r.colourCode2[at(i)] = 0;
    r.deleteRunnerCopy(i);
    if (at(i) < mr.runnerStates.size()) mr.runnerStates[at(i)] = 0;
    if (at(i) < mr.runnerOrders.size()) mr.runnerOrders[at(i)] = {};
}

// A colours value as the silks design the cards and the course show: modulo the game's designs,
// 0 taken as 1 (so designs 1..count - 1 are the ones a race can show apart).
int shownDesign(int colour, int designs) {
    if (designs <= 0) return 1;
    const int d = colour % designs;
    return d == 0 ? 1 : d;
}

// The jersey design runner i wears; 0 outside the field.
int jerseyOf(const meetingRace& mr, int i, int designs) {
    return mr.valid(i) && at(i) < mr.race.colourCode.size() ? shownDesign(mr.race.colourCode[at(i)], designs) : 0;
}

// The first design from `from` on (around 1..designs - 1) that no runner of the field but those
// of trainer `except` wears; `from` itself when every design is worn.
int freeDesign(const meetingRace& mr, int from, int designs, const trainer* except) {
    const int count = std::max(1, designs - 1);
    for (int step = 0; step < count; ++step) {
        const int d = (from - 1 + step) % count + 1;
        bool worn = false;
        for (int j = 1; j <= mr.runnerCount() && !worn; ++j)
            worn = mr.runnerTrainer(j) != except && jerseyOf(mr, j, designs) == d;
        if (!worn) return d;
    }
    return from;
}

void setColours(meetingRace& mr, int i, int16_t jersey, int16_t cap) {
    mr.race.colourCode[at(i)] = jersey;
    mr.race.colourCode2[at(i)] = cap;
}

// Runner i (just added) in its trainer's colours. A trainer's runners all wear the same colours,
// and no two trainers' runners of a race look alike: a trainer whose jersey another trainer's
// runner already wears takes the next design nobody in the race wears. A player's trainer keeps
// the colours the player chose, and the computer trainer wearing them moves instead.
void dressInRace(meetingRace& mr, int i, const trainer& t) {
    race& r = mr.race;
    for (int j = 1; j < i; ++j)
        if (mr.runnerTrainer(j) == &t) return setColours(mr, i, r.colourCode[at(j)], r.colourCode2[at(j)]);
    const int designs = gGame.colourCount;
    setColours(mr, i, t.silks[0][0], t.silks[1][0]);
    if (designs <= 2) return;   // no second design to tell them apart by
    const int own = jerseyOf(mr, i, designs);
    int clash = 0;
    for (int j = 1; j < i && clash == 0; ++j)
        if (jerseyOf(mr, j, designs) == own) clash = j;
    if (clash == 0) return;
    const trainer* other = mr.runnerTrainer(clash);
    if (t.isPlayer() && other != nullptr && !other->isPlayer()) {
        const auto jersey = static_cast<int16_t>(freeDesign(mr, own, designs, other));
        for (int j = 1; j < i; ++j)
            if (mr.runnerTrainer(j) == other) r.colourCode[at(j)] = jersey;
    } else {
        r.colourCode[at(i)] = static_cast<int16_t>(freeDesign(mr, own, designs, &t));
    }
}

const racecourse* layoutOf(const meetingRace& mr) { return layoutByWorldId(mr.courseId, mr.race.layoutType); }

// The programme's form of the race, for the entry checks.
programmeRace offerOf(const meetingRace& mr) {
    programmeRace p;
    p.reference = mr.programmeRef;
    p.featureRef = mr.race.featureRef;
    p.courseId = mr.courseId;
    p.layoutType = mr.race.layoutType;
    p.raceType = mr.race.raceType;
    p.distance = mr.race.distance;
    p.ageCode = mr.race.ageCode;
    p.sexFlags = mr.race.sexAllowed;
    p.prize = mr.race.prizeFund;
    p.conditions = mr.race.conditionsNumber;
    p.ratingLimit = mr.ratingLimit;
    p.region = mr.raceRegion;
    return p;
}

// A three-year-old's allowance on the flat in that month (1..12) over that trip.
int threeYearOldScale(int month, float furlongs) {
    const auto& row = kThreeYearOldScale[at(std::clamp(month, 1, 12)) - 1];
    if (furlongs <= kScaleTrips.front()) return row.front();
    for (std::size_t c = 1; c < kScaleTrips.size(); ++c)
        if (furlongs <= kScaleTrips[c]) {
            const float share = (furlongs - kScaleTrips[c - 1]) / (kScaleTrips[c] - kScaleTrips[c - 1]);
            return static_cast<int>(std::lround(row[c - 1] + share * static_cast<float>(row[c] - row[c - 1])));
        }
    return row.back();
}

// The weight-for-age allowance of a horse in a race of mixed ages, by the month and the trip.
int ageAllowance(int age, int ageCode, bool jumps, int month, float furlongs) {
    if (!gRules.isMixedAgeCode(ageCode)) return 0;
    if (jumps)
        return age <= 4 && gRules.ageCodeAllows(5, ageCode) ? kFourYearOldJumpsScale[at(std::clamp(month, 1, 12)) - 1]
                                                            : 0;
    if (age <= 2) return threeYearOldScale(month, furlongs) + kTwoYearOldExtra;
    if (age == 3 && gRules.ageCodeAllows(4, ageCode)) return threeYearOldScale(month, furlongs);
    return 0;
}

}  // namespace

int day::runnerTotal() const {
    int total = 0;
    for (const meeting& m : meetings)
        for (const meetingRace& r : m.races) total += r.runnerCount();
    return total;
}

const char* day::addRace(const raceDefinition& def, int* meetingOut, int* raceOut) {
    int m = 0;
    for (std::size_t i = 0; i < meetings.size(); ++i)
        if (meetings[i].courseId == def.courseId) m = static_cast<int>(i) + 1;
    if (m == 0) {
        if (meetingCount() >= kMaxDayMeetings) return kTooManyMeetings;
        meeting fresh;
        fresh.courseId = def.courseId;
        fresh.timeSlot = static_cast<uint8_t>(def.timeSlot);
        fresh.meetingIndex = meetingCount() + 1;
        meetings.push_back(std::move(fresh));
        m = meetingCount();
    }
    meeting& mt = meetings[at(m) - 1];
    if (static_cast<int>(mt.races.size()) >= kMaxMeetingRaces) return kTooManyRaces;

    meetingRace mr;
    race& r = mr.race;
    r.plannedField = def.plannedField;
    r.raceType = def.raceType;
    r.featureRef = def.featureRef;
    r.gradeByte = def.gradeByte;
    r.planByte = def.planByte;
    r.ageCode = static_cast<uint8_t>(def.ageCode);
    r.sexAllowed = def.sexFlags;
    r.conditionsNumber = def.conditions;
    r.year = year;
    r.dayOfYear = dayOfYear;
    r.prizeFund = def.prize;
    r.distance = def.distance;
    r.layoutType = def.layoutType;
    if (const racecourse* layout = layoutByWorldId(def.courseId, def.layoutType)) {
        r.drawBiasDistance = layout->drawBiasDistance;
        r.drawBiasStrength = layout->drawBiasStrength;
        r.drawBiasSide = layout->drawBiasSide;
        const int jumps = layout->obstacleKind != racecourse::kNoObstacles ? 1 : 0;
        mt.firstByte = static_cast<uint8_t>(mt.races.empty() ? jumps : (mt.firstByte == jumps ? jumps : 2));
    }
    mr.courseId = def.courseId;
    mr.programmeRef = def.programmeRef;
    mr.ratingLimit = def.ratingLimit;
    mr.raceRegion = def.raceRegion;
    mt.races.push_back(std::move(mr));
    mt.raceCount = static_cast<int32_t>(mt.races.size());
    mt.racesMade = mt.raceCount;
    if (meetingOut != nullptr) *meetingOut = m;
    if (raceOut != nullptr) *raceOut = mt.raceCount;
    return nullptr;
}

const char* day::addRunner(int m, int r, gc::horse* h, int allowance) {
    meetingRace* mr = raceAt(m, r);
    if (mr == nullptr || h == nullptr || h->id < 1 || at(h->id) > gWorld.horseSlots.size()) return kAddRunnerError;
    horseSlot* slot = gWorld.horseSlots[at(h->id) - 1];
    if (slot == nullptr || mr->runnerOf(h) != 0 || !mr->race.addRunnerSlot()) return kAddRunnerError;
    race& rc = mr->race;
    const int i = rc.runners;
    rc.slots[at(i)] = slot;
    rc.jockeys[at(i)] = gWorld.nullJockey();
    rc.weight[at(i)] = static_cast<uint8_t>(defaultWeight());
    rc.allowance[at(i)] = static_cast<uint8_t>(std::clamp(allowance, 0, kMaxWeightByte));
    rc.confidence[at(i)] = kNeutralConfidence;
    rc.draw[at(i)] = 0;
    if (const gc::trainer* t = h->trainer()) dressInRace(*mr, i, *t);
    mr->runnerStates[at(i)] = 0;
    mr->runnerOrders[at(i)] = {};
    return nullptr;
}

bool day::removeRunner(int m, int r, int position) {
    meetingRace* mr = raceAt(m, r);
    if (mr == nullptr || !mr->valid(position)) return false;
    const int n = mr->race.runners;
    for (int i = position; i < n; ++i) swapRunners(*mr, i, i + 1);
    clearRunner(*mr, n);
    mr->race.setRunnerCount(n - 1);
    return true;
}

bool day::withdrawRunner(int row, int m, int r, const gc::horse* h) {
    meetingRace* mr = raceAt(m, r);
    if (mr == nullptr) return false;
    const int i = mr->runnerOf(h);
    if (i == 0) return false;
    gc::jockey* j = mr->race.jockeys[at(i)];
    if (j != nullptr && j != gWorld.nullJockey()) j->cancelBooking(row, m, r);
    return removeRunner(m, r, i);
}

void day::setWeights(int m, int r) {
    meetingRace* mr = raceAt(m, r);
    if (mr == nullptr || mr->race.runners <= 0) return;
    race& rc = mr->race;
    const racecourse* layout = layoutOf(*mr);
    const int kind = layout != nullptr ? layout->obstacleKind : racecourse::kNoObstacles;
    const bool jumps = kind != racecourse::kNoObstacles;
    const int type = rc.raceType;

    if (gRules.isHandicap(type)) {
        gRules.assignHandicapWeights(rc, kind);
    } else {
        int base = jumps ? kJumpsBaseWeight : defaultWeight();
        if (gRules.isHunterChase(type)) base = kHunterChaseWeight;
        if (gRules.isClaimer(type)) base -= kClaimerReduction;
        if (gRules.isSeller(type)) base -= kSellerReduction;
        const bool malesAdmitted = rc.sexAllowed[0] != 0 || rc.sexAllowed[1] != 0 || rc.sexAllowed[2] != 0;
        for (int i = 1; i <= rc.runners; ++i) {
            const gc::horse* h = rc.runnerHorse(i);
            int w = base;
            if (h != nullptr) {
                w -= ageAllowance(h->ageOnDay(dayOfYear), rc.ageCode, jumps, gRules.monthOfDay(dayOfYear), rc.distance);
                if (malesAdmitted && (h->tail.sex == kSexFilly || h->tail.sex == kSexMare)) w -= kSexAllowance;
            }
            rc.weight[at(i)] = static_cast<uint8_t>(std::clamp(w, 0, kMaxWeightByte));
        }
    }
    sortField(m, r);
}

void day::sortField(int m, int r) {
    meetingRace* mr = raceAt(m, r);
    if (mr == nullptr) return;
    race& rc = mr->race;
    auto key = [&rc](int i) { return static_cast<int>(rc.weight[at(i)]) - static_cast<int>(rc.allowance[at(i)]); };
    // Insertion by swaps keeps equal weights in entry order and carries every array along.
    for (int i = 2; i <= rc.runners; ++i)
        for (int j = i; j > 1 && key(j) > key(j - 1); --j) swapRunners(*mr, j, j - 1);
}

void day::setMeetingConditions(int m, int going, int rain, int weather, int strength, int fifth) {
    meeting* mt = meetingAt(m);
    if (mt == nullptr) return;
    if (going > 0) {
        for (int type = racecourse::kFirstLayoutType; type <= racecourse::kLastLayoutType; ++type)
            if (gRules.isTurfSurface(type)) mt->going[at(type)] = static_cast<int8_t>(going);
    }
    mt->weatherCode = weather;
    mt->weatherBytes = {static_cast<uint8_t>(rain), static_cast<uint8_t>(strength), static_cast<uint8_t>(fifth),
                        static_cast<uint8_t>(going)};
}

void day::finishDay() {
    for (std::size_t i = 0; i < meetings.size(); ++i) {
        meeting& mt = meetings[i];
        mt.meetingIndex = static_cast<int32_t>(i) + 1;
        mt.raceCount = static_cast<int32_t>(mt.races.size());
        mt.nextRace = std::clamp(mt.nextRace, 1, mt.raceCount + 1);
        for (meetingRace& mr : mt.races) {
            mr.race.dayOfYear = dayOfYear;
            mr.race.year = year;
        }
    }
}

int day::offMinute(int m, int r) const {
    const meeting* mt = meetingAt(m);
    int minutes = 0;
    const int hour = dayRaceTime(m, r, mt != nullptr ? mt->timeSlot : 0, minutes);
    return hour * 60 + minutes;
}

int day::nextMeeting() const {
    int best = 0, bestOff = 0;
    for (int m = 1; m <= meetingCount(); ++m) {
        const meeting& mt = meetings[at(m) - 1];
        if (mt.isDone()) continue;
        const int off = offMinute(m, mt.nextRace);
        if (best == 0 || off < bestOff) {
            best = m;
            bestOff = off;
        }
    }
    return best;
}

bool day::allDone() const {
    return std::all_of(meetings.begin(), meetings.end(), [](const meeting& m) { return m.isDone(); });
}

bool day::raceAcceptsHorse(const gc::horse& h, int m, int r) const {
    const meetingRace* mr = raceAt(m, r);
    return mr != nullptr && entryRefusalFor(h, offerOf(*mr), layoutOf(*mr)) == entryRefusal::none;
}

const char* day::checkConditions(const gc::horse& h, int raceType, int, int obstacleKind, int conditions, int ageCode,
                                 int age) {
    const int code = obstacleKind != racecourse::kNoObstacles ? kCodeJumps : kCodeFlat;
    if (!horse::ageAllowed(ageCode, age)) return loc_text(kTextConditionsNotMet);
    if (gRules.isMaiden(raceType) && h.results.maiden[code] == 0) return loc_text(kTextMaidenRule);
    if (conditions != 0 && !h.meetsConditions(conditions, code)) return loc_text(kTextConditionsNotMet);
    const int rating = h.rating(obstacleKind);
    if (rating == kUnrated && (gRules.isHandicap(raceType) || gRules.isClaimer(raceType)))
        return loc_text(kTextConditionsNotMet);
    if (gRules.isRatedHandicap(raceType) && rating > gRules.handicapRatingLimit(raceType))
        return loc_text(kTextAboveRatingLimit);
    return nullptr;
}

void day::write(binaryWriter& out) const {
    out.i32(dayOfYear);
    out.i32(year);
    out.u8(fieldsFilled);
    out.u8(settled);
    out.i32(meetingCount());
    for (const meeting& m : meetings) m.write(out);
}

bool day::read(binaryReader& in) {
    day fresh;
    fresh.dayOfYear = in.i32();
    fresh.year = in.i32();
    fresh.fieldsFilled = in.u8();
    fresh.settled = in.u8();
    const int32_t count = in.i32();
    if (!in.ok()) return false;
    if (count < 0 || count > kMaxDayMeetings || fresh.dayOfYear < 0 || fresh.dayOfYear > kLastWindowDayOfYear) {
        in.fail("bad day");
        return false;
    }
    fresh.meetings.resize(at(count));
    for (meeting& m : fresh.meetings)
        if (!m.read(in)) return false;
    *this = std::move(fresh);
    return true;
}

int dayRaceTime(int m, int r, int timeKind, int& minutes) {
    if (m == 0 || r < 1 || r > kMaxMeetingRaces) return 1;
    const int hour = timeKind == 1 ? kAfternoonHour : timeKind == 2 ? kEveningHour : kMorningHour;
    static constexpr int kFirstMinute[3] = {15, 30, 35};
    const int total = hour * 60 + kFirstMinute[m % 3] + kMinutesBetweenRaces * (r - 1);
    minutes = total % 60;
    return total / 60;
}

}  // namespace gc
