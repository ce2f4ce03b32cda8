// The entries window's fields: the players' entries and withdrawals, the AI trainers' field
// filling, the ballot, the race weights and the draw.
//
// How a field is filled: when a day comes within kFieldFillRow rows of today, every race of it
// (feature races first, then by prize) is offered to the AI trainers. A field size is aimed at
// (6..16, centred near 10; a hurdle race 6..14, centred near 10; a chase 5..10, centred near
// 7; the big handicaps and a festival's feature races more, see plannedFieldSize; never above
// the layout's declared field limit or 40). The candidates
// are the racing horses of AI trainers in the race's region and code (flat, or jumps for
// horses in a jumps career), in a random order, with horses of other regions sampled in for
// feature races; a random sample of a few times the field wanted is taken, the cheap conditions (sex, age, one
// race a day) are tested, and each survivor's trainer is asked gc::trainer::evaluateEntry (a
// bumper first gives some places to older horses not yet run over obstacles). The
// keenest answers make the field (in a race that is neither a handicap nor a feature race,
// those of about one level first; in an open-age race whose keen horses are all of one age, a
// further sample of the other ages is asked, a novice hurdle taking unexposed novices of them
// when no trainer offers one, and horses of another age take one place, two in a larger
// field); when that leaves fewer than kMinimumField runners a second,
// looser pass (flagA, flagB and priorPass set) tries a further sample, and failing that horses
// that the race's conditions admit make up the field (to 6..11 runners, as free horses allow)
// without their trainers' preferences. Each
// runner is entered with its trainer (the horse's own entry) and gets its trainer's jockey.
#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/pending_requests.h"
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

constexpr int kSampleFactor = 5;
constexpr int kSmallestSample = 40;
constexpr int kScanLimit = 1500;          // horses looked at for one sample
constexpr int kCeilingSlack = 2;          // the trainers' own ceiling test allows a little more
constexpr int kHurdlerStageA = 2;
constexpr int kHurdlerStageB = 3;
constexpr int kForeignShare = 5;          // one sampled candidate in this many comes from abroad
constexpr int kFieldSpread = 6;           // the aimed field is 6 + two draws below this, at most 16
constexpr int kSmallestChaseField = 5;    // a chase aims at 5 + draws below 5 and 2
constexpr int kChaseFieldSpread = 5;
constexpr int kChaseFieldSecondSpread = 2;
constexpr int kHurdleFieldSecondSpread = 4;   // a hurdle race aims at 6 + draws below 6 and 4
// The big races' fields (see plannedFieldSize): flat 18-30, feature handicaps over hurdles
// 14-24 and over fences 12-20, a festival card's feature races 8-19 (chases 7-14), the feature
// race of more than the layout's field 30-40; the upper bands are 0-90 and above.
constexpr int kSmallestBigFlatField = 18;
constexpr int kBigFlatFieldSpread = 13;
constexpr int kSmallestBigHurdleField = 14;
constexpr int kBigHurdleFieldSpread = 11;
constexpr int kSmallestBigChaseField = 12;
constexpr int kBigChaseFieldSpread = 9;
constexpr int kSmallestFestivalField = 8;
constexpr int kFestivalFieldSpread = 12;
constexpr int kSmallestFestivalChaseField = 7;
constexpr int kFestivalChaseFieldSpread = 8;
constexpr int kLargestMarathonField = 40;
constexpr int kMarathonFieldSpread = 11;
constexpr int kFestivalFeatures = 3;
constexpr int kBigFieldWidening = 3;
constexpr int kJumpsSampleRounds = 3;   // samples asked at most for a jumps handicap's keen list
constexpr int kUpperBandLimit = 90;
constexpr int kUpperBandBigFields = 3;   // one upper-band straight handicap in this many
constexpr int kFirstBigSummerMonth = 6;
constexpr int kLastBigSummerMonth = 8;
constexpr int kRefillBase = 3;
constexpr int kRefillSpread = 3;
constexpr int kHandicapWithdrawMode = 3;
// A race that is not a handicap weighs no horse down for its rating, so its field is kept to
// horses of about one level, as a race's class keeps them: a keen horse the form book rates this
// many pounds above the keen list's middle (by its trainer's placing) runs only when the field would be short without it.
constexpr double kFlatLevelBand = 10.0;
constexpr double kJumpsLevelBand = 10.0;
constexpr int kLeastForBand = 3;
// A bumper is for horses of four to six that have not run over obstacles. The trainers' own
// choice falls on the youngest, in their bumper year; of a hundred places this many go to older
// horses still unexposed, rested this many days, as real bumpers' fields mix their ages.
constexpr int kOldestBumperAge = 6;
constexpr int kOlderBumperShare = 35;
constexpr int kBumperRestDays = 21;
// An open-age field gets a horse of another age for every this many places still to fill, at
// most kMostMixedPlaces of them: a field whose one other age came from a single runner went back
// to one age whenever that runner came out.
constexpr int kPlacesPerMixed = 4;
constexpr int kMostMixedPlaces = 2;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A named race's ante-post book is made again when its field changes. Its draws come from a
// stream of the race's own, so that an entry or a withdrawal never moves the game's draws.
void repriceNamedRace(meetingRace& mr, int row, int m, int r) {
    if (!gGame.bookmaker || mr.programmeRef == 0) return;
    constexpr unsigned kRaceMix = 7919u;
    const unsigned seed = (static_cast<unsigned>(mr.programmeRef) * kRaceMix + static_cast<unsigned>(row)) * kRaceMix +
                          static_cast<unsigned>(mr.race.runners * 64 + m * 8 + r);
    const privateRandomStream stream(seed);
    gGame.bookmaker->priceNamedRace(mr.race, row, m, r);
}

// A runner has come into race r of meeting m of the window's row: the book, then the paper.
void tellEntry(day& d, int row, int m, int r, gc::horse* h) {
    meetingRace* mr = d.raceAt(m, r);
    if (mr == nullptr || mr->programmeRef == 0) return;
    repriceNamedRace(*mr, row, m, r);
    const storyDraws draws(kNewsEntry);
    gNews.writeEntryNews(h, mr->race, d.dayOfYear, m, r, mr->runnerOf(h), courseByWorldId(mr->courseId), mr->programmeRef);
}

// Takes the horse out of the race; a named race two or more days ahead is repriced and the paper
// tells of the withdrawal with the field that is left.
bool withdrawAndTell(day& d, int row, int m, int r, const gc::horse* leaving) {
    meetingRace* mr = d.raceAt(m, r);
    const int runner = mr != nullptr ? mr->runnerOf(leaving) : 0;
    gc::horse* h = runner != 0 ? mr->runnerHorse(runner) : nullptr;
    const bool told = runner != 0 && row >= 2 && mr->programmeRef != 0;
    const int step = told && at(runner) < mr->race.currentPrice.size() ? mr->race.currentPrice[at(runner)] : 0;
    const bool wasFavourite = told && at(runner) < mr->race.favourite.size() && mr->race.favourite[at(runner)] != 0;
    if (!d.withdrawRunner(row, m, r, leaving)) return false;
    if (!told) return true;
    repriceNamedRace(*mr, row, m, r);
    const storyDraws draws(kNewsWithdrawal);
    gNews.writeWithdrawalNews(h, step, wasFavourite, mr->race, d.dayOfYear, m, r, courseByWorldId(mr->courseId),
                              mr->programmeRef);
    return true;
}

const racecourse* layoutOf(const meetingRace& mr) { return layoutByWorldId(mr.courseId, mr.race.layoutType); }

int obstacleKindOfRace(const meetingRace& mr) {
    const racecourse* l = layoutOf(mr);
    return l != nullptr ? l->obstacleKind : racecourse::kNoObstacles;
}

raceOffer offerOf(const meetingRace& mr) {
    raceOffer o;
    o.courseId = mr.courseId;
    o.subCourse = mr.race.layoutType;
    o.raceType = mr.race.raceType;
    o.featureRef = mr.race.featureRef;
    o.definition = mr.programmeRef;
    o.distance = mr.race.distance;
    o.ageCode = mr.race.ageCode;
    o.sexFlags = mr.race.sexAllowed;
    o.ratingCeiling = static_cast<uint8_t>(std::clamp(mr.ratingLimit, 0, 255));
    o.conditions = mr.race.conditionsNumber;
    return o;
}

programmeRace programmeFormOf(const raceOffer& o) {
    programmeRace p;
    p.reference = o.definition;
    p.featureRef = o.featureRef;
    p.courseId = o.courseId;
    p.layoutType = o.subCourse;
    p.raceType = o.raceType;
    p.distance = o.distance;
    p.ageCode = o.ageCode;
    p.sexFlags = o.sexFlags;
    p.conditions = o.conditions;
    p.ratingLimit = o.ratingCeiling;
    return p;
}

// The window's own eligibility test that the AI trainers' decisions ask (the entry checks of
// the rules on the race's layout).
bool programmeEligibility(const gc::horse& h, const raceOffer& o, int, int, int) {
    return entryRefusalFor(h, programmeFormOf(o), layoutByWorldId(o.courseId, o.subCourse)) == entryRefusal::none;
}

// Sets the trainers' window and eligibility test for the length of a fill.
class decisionScope {
public:
    explicit decisionScope(raceEntryWindow* w) : previous_(trainer::entryWindow()) {
        trainer::setEntryWindow(w);
        trainer::setEntryEligibility(&programmeEligibility);
    }
    ~decisionScope() {
        trainer::setEntryWindow(previous_);
        trainer::setEntryEligibility(nullptr);
    }
    decisionScope(const decisionScope&) = delete;
    decisionScope& operator=(const decisionScope&) = delete;

private:
    raceEntryWindow* previous_;
};

// A uniform draw in 0..n-1 for lists longer than one draw reaches.
int wideDraw(int n) {
    constexpr int kDrawRange = 32768;
    if (n <= kDrawRange) return randInt(n);
    return static_cast<int>((static_cast<long long>(randInt(kDrawRange)) * kDrawRange + randInt(kDrawRange)) % n);
}

// The world's horses are numbered in age order (a new world's crops one after another), so a
// run of the list is a run of one crop: the lists are shuffled before any run is taken.
void shuffleList(std::vector<gc::horse*>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[at(i)], list[at(wideDraw(i + 1))]);
}

// The AI trainers' racing horses by region and code, for one day's fill.
struct candidatePool {
    // [region][code], regions 1-based.
    std::vector<std::array<std::vector<gc::horse*>, 2>> lists;
    std::vector<uint8_t> taken;   // by horse id: entered on the day being filled
    std::vector<int> askedIn;     // by horse id: the last sample that asked it
    int sampleNumber = 0;

    void build(int dayOfYear) {
        lists.assign(static_cast<std::size_t>(gWorld.regionCount()) + 1, {});
        taken.assign(gWorld.horseSlots.size() + 1, 0);
        askedIn.assign(gWorld.horseSlots.size() + 1, 0);
        gWorld.forEachSlotWithHorse([this, dayOfYear](horseSlot& slot) {
            if (slot.state != kSlotRacing && slot.state != kSlotRacingApart) return;
            gc::horse* h = slot.horse();
            if (h->id < 1) return;
            const gc::trainer* t = h->trainer();
            if (t == nullptr || t->isPlayer() || gWorld.isPlayerTrainer(t)) return;
            if (h->region < 1 || h->region > gWorld.regionCount() || h->ageOnDay(dayOfYear) < 2) return;
            // Horses in a jumps career race over jumps; hurdlers with a flat rating also on the flat.
            const int stage = h->career.jumpsStage;
            if (stage != 0) lists[at(h->region)][at(kCodeJumps)].push_back(h);
            if (stage == 0 || ((stage == kHurdlerStageA || stage == kHurdlerStageB) && h->isRated(kKindFlat)))
                lists[at(h->region)][at(kCodeFlat)].push_back(h);
        });
        for (auto& codes : lists)
            for (std::vector<gc::horse*>& list : codes) shuffleList(list);
    }
    bool isTaken(const gc::horse* h) const { return at(h->id) >= taken.size() || taken[at(h->id)] != 0; }
    void take(const gc::horse* h) { taken[at(h->id)] = 1; }
    // False when the horse was already asked in this sample (samples may draw a horse twice).
    bool firstAsk(const gc::horse* h) {
        if (askedIn[at(h->id)] == sampleNumber) return false;
        askedIn[at(h->id)] = sampleNumber;
        return true;
    }
};

// Up to n horses of the list that pass the test, looked at from a random place on, at most
// kScanLimit of them.
template <typename Test>
void sampleInto(const std::vector<gc::horse*>& list, int n, const Test& fits, std::vector<gc::horse*>& out) {
    const int size = static_cast<int>(list.size());
    if (size == 0 || n <= 0) return;
    const int start = randInt(size);
    int found = 0;
    for (int k = 0; k < std::min(size, kScanLimit) && found < n; ++k) {
        gc::horse* h = list[at((start + k) % size)];
        if (!fits(*h)) continue;
        out.push_back(h);
        ++found;
    }
}

// Chases draw smaller fields than hurdles and the flat: fewer horses are kept for fences.
// A jumps handicap's keen list is asked until it holds the field (see fillRace), so the jumps
// aim at about the fields they draw.
int plannedFieldSize(int kind) {
    if (kind == racecourse::kFences)
        return kSmallestChaseField + randInt(kChaseFieldSpread) + randInt(kChaseFieldSecondSpread);
    if (kind == racecourse::kHurdles)
        return kSmallestPlannedField + randInt(kFieldSpread) + randInt(kHurdleFieldSecondSpread);
    return std::min(kLargestPlannedField, kSmallestPlannedField + randInt(kFieldSpread) + randInt(kFieldSpread));
}

// The big races draw the big fields, as real racing's do: a handicap on a straight flat trip
// (a feature race, or now and then one of the upper bands), the summer's feature handicaps
// on the flat, the feature handicaps over jumps, the feature races of a festival card (one of
// several feature races), and the feature race the rules let take more than the layout's
// field. Every other race aims at its kind's usual field.
int plannedFieldSize(const day& d, int m, const meetingRace& mr) {
    const racecourse* layout = layoutOf(mr);
    const int kind = layout != nullptr ? layout->obstacleKind : racecourse::kNoObstacles;
    const race& r = mr.race;
    const int declared = gRules.declaredFieldLimit(mr.courseId, r);
    if (r.featureRef != 0 && declared > racingRules::kDefaultMaxEntries)
        return kLargestMarathonField - randInt(kMarathonFieldSpread);
    const bool handicap = gRules.isHandicap(r.raceType);
    const int month = gRules.monthOfDay(d.dayOfYear);
    if (kind == racecourse::kNoObstacles && handicap) {
        const bool straight = layout != nullptr && r.distance <= static_cast<float>(layout->straightMaxDistance);
        const bool summerFeature = r.featureRef != 0 && month >= kFirstBigSummerMonth && month <= kLastBigSummerMonth;
        const bool upperBand = gRules.isRatedHandicap(r.raceType) && mr.ratingLimit >= kUpperBandLimit;
        if (summerFeature || (straight && (r.featureRef != 0 || (upperBand && randInt(kUpperBandBigFields) == 0))))
            return kSmallestBigFlatField + randInt(kBigFlatFieldSpread);
    }
    if (r.featureRef == 0) return plannedFieldSize(kind);
    if (kind != racecourse::kNoObstacles && handicap)
        return kind == racecourse::kFences ? kSmallestBigChaseField + randInt(kBigChaseFieldSpread)
                                           : kSmallestBigHurdleField + randInt(kBigHurdleFieldSpread);
    const meeting* mt = d.meetingAt(m);
    const auto features = mt != nullptr ? std::count_if(mt->races.begin(), mt->races.end(),
                                                        [](const meetingRace& x) { return x.race.featureRef != 0; })
                                        : 0;
    if (features >= kFestivalFeatures)
        return kind == racecourse::kFences ? kSmallestFestivalChaseField + randInt(kFestivalChaseFieldSpread)
                                           : kSmallestFestivalField + randInt(kFestivalFieldSpread);
    return plannedFieldSize(kind);
}

// The field a short race is made up to: a smaller field than the trainers aim for, since the
// horses run without their trainers' choice, but a field and not the least.
int madeUpFieldSize() { return kSmallestPlannedField + randInt(kFieldSpread); }

// Races of the day in the order they are filled: feature races first, then by prize.
std::vector<std::pair<int, int>> fillOrder(const day& d) {
    std::vector<std::pair<int, int>> order;
    for (int m = 1; m <= d.meetingCount(); ++m)
        for (int r = 1; r <= d.raceCount(m); ++r) order.emplace_back(m, r);
    std::stable_sort(order.begin(), order.end(), [&d](const auto& a, const auto& b) {
        const race& x = d.raceAt(a.first, a.second)->race;
        const race& y = d.raceAt(b.first, b.second)->race;
        if ((x.featureRef != 0) != (y.featureRef != 0)) return x.featureRef != 0;
        return x.prizeFund > y.prizeFund;
    });
    return order;
}

// The cheap tests of the conditions before a trainer is asked: sex, age, the maiden and bumper
// rules and the handicap ceiling.
bool quickFit(const gc::horse& h, const meetingRace& mr, int dayOfYear, int kind) {
    const race& rc = mr.race;
    const auto& s = rc.sexAllowed;
    if (!h.sexIn(s[0] != 0, s[1] != 0, s[2] != 0, s[3] != 0, s[4] != 0)) return false;
    if (!horse::ageAllowed(rc.ageCode, h.ageOnDay(dayOfYear))) return false;
    const int code = kind != racecourse::kNoObstacles ? kCodeJumps : kCodeFlat;
    if (gRules.isMaiden(rc.raceType) && h.results.maiden[code] == 0) return false;
    // A bumper is for horses that have not yet run over obstacles; a hurdler or chaser brings
    // form the bumper's newcomers cannot meet.
    if (gRules.isBumper(rc.raceType) && (h.attributes.jumpsExperience > 0 || h.attributes.fenceExperience > 0 ||
                                         h.ageOnDay(dayOfYear) > kOldestBumperAge))
        return false;
    const int rating = h.rating(kind);
    if ((gRules.isHandicap(rc.raceType) || gRules.isClaimer(rc.raceType)) && rating == kUnrated) return false;
    return mr.ratingLimit == 0 || rating <= mr.ratingLimit + kCeilingSlack;
}

// The ages a race's age code is asked about.
constexpr int kYoungestRacingAge = 2, kOldestRacingAge = 15;

// The youngest age the race admits, 0 when it admits none.
int youngestAdmitted(int ageCode) {
    for (int age = kYoungestRacingAge; age <= kOldestRacingAge; ++age)
        if (gRules.ageCodeAllows(age, ageCode)) return age;
    return 0;
}

// Sound and rested these three weeks: a horse taken for a race without its trainer's choice.
bool soundAndRested(const gc::horse& h) {
    if (h.attributes.ailmentDays != 0) return false;
    for (const int32_t days : h.career.daysSinceRun)
        if (days != -1 && days < kBumperRestDays) return false;
    return true;
}

// A horse that a bumper's older places may take: past the youngest age, sound, rested, and
// still unexposed: neither a winner over jumps nor given a hurdles mark, either of which shows
// form that would make it a short favourite against the newcomers.
bool olderBumperHorse(const gc::horse& h, int youngest, int dayOfYear) {
    if (h.ageOnDay(dayOfYear) <= youngest || h.results.maiden[kCodeJumps] == 0 || h.isRated(kKindHurdles)) return false;
    return soundAndRested(h);
}

// A horse of another age that a novice hurdle may take when no trainer offers one: still a
// maiden over jumps, never over fences, neither chasing nor kept for the flat, sound and rested.
bool spareNoviceHurdler(const gc::horse& h) {
    if (h.results.maiden[kCodeJumps] == 0 || h.attributes.fenceExperience > 0) return false;
    const int stage = h.career.jumpsStage;
    return stage >= 1 && stage <= kHurdlerStageB && soundAndRested(h);
}

// A race open to more than one age.
bool admitsSeveralAges(int ageCode) {
    int admitted = 0;
    for (int age = kYoungestRacingAge; age <= kOldestRacingAge && admitted < 2; ++age) admitted += gRules.ageCodeAllows(age, ageCode) ? 1 : 0;
    return admitted > 1;
}

// The age every runner of the race shares: 0 when its runners mix their ages, -1 when it has
// none.
int sharedAge(const meetingRace& mr, int dayOfYear) {
    int age = -1;
    for (int i = 1; i <= mr.runnerCount(); ++i) {
        const gc::horse* h = mr.runnerHorse(i);
        if (h == nullptr) continue;
        const int a = h->ageOnDay(dayOfYear);
        if (age != -1 && a != age) return 0;
        age = a;
    }
    return age;
}

// The keen list (keenest first) whose first `places` would make an open-age field (nearly) of
// one age with the race's runners: the keenest horses of other ages move up to the last of those
// places, one for every kPlacesPerMixed places, at most kMostMixedPlaces. Real open-age fields
// mix their ages; a crop that outnumbers the others would otherwise fill some fields alone.
void mixAges(std::vector<std::pair<int, gc::horse*>>& keen, int places, const meetingRace& mr, int dayOfYear) {
    if (places < 2 || static_cast<int>(keen.size()) <= places || !admitsSeveralAges(mr.race.ageCode)) return;
    int age = sharedAge(mr, dayOfYear);
    if (age == 0) return;
    if (age == -1) age = keen.front().second->ageOnDay(dayOfYear);
    const int wanted = std::clamp(places / kPlacesPerMixed, 1, kMostMixedPlaces);
    int mixed = 0;
    for (int k = 0; k < places; ++k) mixed += keen[at(k)].second->ageOnDay(dayOfYear) != age ? 1 : 0;
    int slot = places - 1;   // the last place still held by the one age
    for (std::size_t k = at(places); k < keen.size() && mixed < wanted; ++k) {
        if (keen[k].second->ageOnDay(dayOfYear) == age) continue;
        while (slot >= 0 && keen[at(slot)].second->ageOnDay(dayOfYear) != age) --slot;
        if (slot < 0) return;
        std::rotate(keen.begin() + slot, keen.begin() + static_cast<std::ptrdiff_t>(k),
                    keen.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        ++mixed;
    }
}

// The one age that the race's runners and every keen horse share, 0 when they mix their ages
// (or the race admits one age only): mixAges then has no horse of another age to move up. A
// bumper mixes its ages through its older places.
int keenListAge(const std::vector<std::pair<int, gc::horse*>>& keen, const meetingRace& mr, int dayOfYear) {
    if (keen.empty() || !admitsSeveralAges(mr.race.ageCode) || gRules.isBumper(mr.race.raceType)) return 0;
    int age = sharedAge(mr, dayOfYear);
    if (age == 0) return 0;
    if (age == -1) age = keen.front().second->ageOnDay(dayOfYear);
    for (const auto& entry : keen)
        if (entry.second->ageOnDay(dayOfYear) != age) return 0;
    return age;
}

// A race whose conditions leave the field's ratings open: not a handicap and not one of the
// feature races, which are there for the best.
bool levelledRace(const meetingRace& mr) {
    const int type = mr.race.raceType;
    return mr.race.featureRef == 0 && !gRules.isHandicap(type) && !gRules.isListedOrGroup(type);
}

// Each keen horse's level by its trainer's placing, in the list's order.
std::vector<double> keenLevels(const std::vector<std::pair<int, gc::horse*>>& keen, int kind) {
    std::vector<double> levels;
    levels.reserve(keen.size());
    for (const auto& entry : keen) levels.push_back(placingRating(*entry.second, kind));
    return levels;
}

// The highest level of a band of levels (a copy, reordered here): its middle level and the band
// above it.
double bandCeiling(std::vector<double> levels, int kind) {
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2), levels.end());
    return levels[levels.size() / 2] + (kind != racecourse::kNoObstacles ? kJumpsLevelBand : kFlatLevelBand);
}

// The highest level of the keen list's band; no ceiling for a list too short to tell.
double levelCeiling(const std::vector<std::pair<int, gc::horse*>>& keen, int kind) {
    if (static_cast<int>(keen.size()) < kLeastForBand) return std::numeric_limits<double>::infinity();
    return bandCeiling(keenLevels(keen, kind), kind);
}

// Moves the keen horses far above the list's middle level behind the others, keeping the order
// of each part.
void keepToOneLevel(std::vector<std::pair<int, gc::horse*>>& keen, int kind) {
    if (static_cast<int>(keen.size()) < kLeastForBand) return;
    const std::vector<double> levels = keenLevels(keen, kind);
    const double ceiling = bandCeiling(levels, kind);
    std::vector<std::pair<int, gc::horse*>> within;
    std::vector<std::pair<int, gc::horse*>> above;
    for (std::size_t k = 0; k < keen.size(); ++k) (levels[k] > ceiling ? above : within).push_back(keen[k]);
    within.insert(within.end(), above.begin(), above.end());
    keen = std::move(within);
}

}  // namespace

// ---- the AI trainers' fields --------------------------------------------------------------------

namespace {

// Fills one race towards `target` runners from the pool; answers the runners added.
int fillRace(day& d, int row, int m, int r, int target, candidatePool& pool,
             const gc::horse* excluded) {
    meetingRace* mr = d.raceAt(m, r);
    if (mr == nullptr) return 0;
    const racecourse* layout = layoutOf(*mr);
    if (layout == nullptr) return 0;
    const int kind = layout->obstacleKind;
    const int code = kind != racecourse::kNoObstacles ? kCodeJumps : kCodeFlat;
    const int limit = std::min(kMaxRaceField, gRules.declaredFieldLimit(mr->courseId, mr->race));
    target = std::min(target, limit);
    const raceOffer offer = offerOf(*mr);
    const racecourse* course = courseByWorldId(mr->courseId);
    const int region = course != nullptr && course->region() >= 1 ? course->region() : gGame.homeRegion;
    const std::vector<gc::horse*>* regionList =
        static_cast<std::size_t>(region) < pool.lists.size() ? &pool.lists[at(region)][at(code)] : nullptr;
    int added = 0;
    // Horses the race's conditions admit, entered by their trainers without their own choice.
    const auto admitted = [&](const gc::horse& h) {
        return &h != excluded && !pool.isTaken(&h) && pool.firstAsk(&h) && h.findEntry(row) == 0 &&
               quickFit(h, *mr, d.dayOfYear, kind) && d.raceAcceptsHorse(h, m, r);
    };
    const auto enter = [&](gc::horse* h) {
        if (d.addRunner(m, r, h, 0) != nullptr) return false;
        h->trainer()->enterHorse(h, d.dayOfYear, m, r, mr->programmeRef);
        pool.take(h);
        ++added;
        tellEntry(d, row, m, r, h);
        return true;
    };

    // A bumper's older places first, from the region's list walked from a random place; the
    // trainers' choice fills the rest.
    if (gRules.isBumper(mr->race.raceType) && regionList != nullptr && !regionList->empty()) {
        int older = 0;
        for (int k = mr->runnerCount(); k < target; ++k) older += randInt(100) < kOlderBumperShare ? 1 : 0;
        const int youngest = youngestAdmitted(mr->race.ageCode);
        const int size = static_cast<int>(regionList->size());
        const int start = randInt(size);
        ++pool.sampleNumber;
        for (int k = 0; k < size && older > 0; ++k) {
            gc::horse* h = (*regionList)[at((start + k) % size)];
            if (olderBumperHorse(*h, youngest, d.dayOfYear) && admitted(*h) && enter(h)) --older;
        }
    }

    for (int pass = 1; pass <= 2 && mr->runnerCount() < target; ++pass) {
        if (pass == 2 && mr->runnerCount() >= kMinimumField) break;
        const int need = target - mr->runnerCount();
        // A levelled jumps race asks more horses, so that its short list of keen ones (fewer
        // jumpers are ready on a day) still holds enough of its level to choose from.
        // A big field asks more again: few of the horses of its band want its trip and day.
        const bool wider = code == kCodeJumps && levelledRace(*mr);
        const int widening = target > kLargestPlannedField ? kBigFieldWidening : wider ? 2 : 1;
        const int sampleSize = std::max(kSmallestSample, kSampleFactor * need) * widening;
        ++pool.sampleNumber;
        const auto fits = [&](const gc::horse& h) {
            return &h != excluded && !pool.isTaken(&h) && pool.firstAsk(&h) && h.findEntry(row) == 0 &&
                   quickFit(h, *mr, d.dayOfYear, kind);
        };
        std::vector<gc::horse*> sample;
        if (regionList != nullptr) sampleInto(*regionList, sampleSize, fits, sample);
        if (mr->race.featureRef != 0)
            for (int other = 1; other < static_cast<int>(pool.lists.size()); ++other)
                if (other != region)
                    sampleInto(pool.lists[at(other)][at(code)], sampleSize / kForeignShare, fits, sample);

        std::vector<std::pair<int, gc::horse*>> keen;
        const auto ask = [&](const std::vector<gc::horse*>& horses, std::vector<std::pair<int, gc::horse*>>& into) {
            for (gc::horse* h : horses) {
                entryRequest req;
                req.horse = h;
                req.race = &offer;
                req.kind = kind;
                req.windowDay = row;
                req.raceRegion = mr->raceRegion;
                req.flagA = 1;
                req.flagB = pass == 2 ? 1 : 0;
                req.priorPass = pass == 2 ? 1 : 0;
                req.score = h->region == 4 ? 1 : 0;
                const int score = h->trainer()->evaluateEntry(req);
                if (score > 0) into.emplace_back(score, h);
            }
            std::stable_sort(into.begin(), into.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        };
        ask(sample, keen);
        // One crop can make up nearly all of a code's novices: when every keen horse is of the
        // field's one age, a further sample of the other ages is asked, and those keen go
        // behind the others for mixAges to call on.
        if (const int age = keenListAge(keen, *mr, d.dayOfYear); age != 0 && regionList != nullptr) {
            ++pool.sampleNumber;
            std::vector<gc::horse*> others;
            sampleInto(*regionList, sampleSize, [&](const gc::horse& h) {
                return h.ageOnDay(d.dayOfYear) != age && fits(h) && programmeEligibility(h, offer, 0, 0, 0);
            }, others);
            std::vector<std::pair<int, gc::horse*>> keenOthers;
            ask(others, keenOthers);
            // Novice hurdlers of the other ages are few, and their trainers mostly keep them for
            // other races: when none is keen, unexposed ones of about the keen list's level run
            // without their trainers' choice, behind the keen.
            if (keenOthers.empty() && gRules.isNovice(mr->race.raceType) && kind == racecourse::kHurdles) {
                const double ceiling = levelCeiling(keen, kind);
                for (gc::horse* h : others) {
                    if (static_cast<int>(keenOthers.size()) >= kMostMixedPlaces) break;
                    if (spareNoviceHurdler(*h) && placingRating(*h, kind) <= ceiling) keenOthers.emplace_back(0, h);
                }
            }
            keen.insert(keen.end(), keenOthers.begin(), keenOthers.end());
        }
        // Jumps horses are fewer, and most are kept for one kind of race (a new world's first
        // season has few hurdlers among its many chasers): while a jumps handicap's keen list is
        // short of the field, a further sample of horses not yet asked is asked. (The races for
        // the young keep to one sample: a wider one fills them from the one crop.)
        const bool askOn = code == kCodeJumps && gRules.isHandicap(mr->race.raceType);
        for (int round = 1; askOn && regionList != nullptr && round < kJumpsSampleRounds &&
                            static_cast<int>(keen.size()) < need;
             ++round) {
            std::vector<gc::horse*> more;
            sampleInto(*regionList, sampleSize, [&](const gc::horse& h) {
                return std::none_of(keen.begin(), keen.end(), [&h](const auto& k) { return k.second == &h; }) && fits(h);
            }, more);
            if (more.empty()) break;
            std::vector<std::pair<int, gc::horse*>> keenMore;
            ask(more, keenMore);
            keen.insert(keen.end(), keenMore.begin(), keenMore.end());
            std::stable_sort(keen.begin(), keen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        }
        if (levelledRace(*mr)) keepToOneLevel(keen, kind);
        mixAges(keen, target - mr->runnerCount(), *mr, d.dayOfYear);
        // The keenest make the field; the others may be asked again for the day's other races.
        for (const auto& [score, h] : keen) {
            if (mr->runnerCount() >= target) break;
            if (d.addRunner(m, r, h, 0) != nullptr) continue;
            h->trainer()->enterHorse(h, d.dayOfYear, m, r, mr->programmeRef);
            pool.take(h);
            ++added;
            tellEntry(d, row, m, r, h);
        }
    }

    // Still short of a race: the trainers run horses that the conditions admit to make up the
    // field, without asking their own preferences. The field is made up to a size that real
    // fields have (not only to the least), as far as free horses allow.
    if (mr->runnerCount() < std::min(kMinimumField, target)) {
        ++pool.sampleNumber;
        // The whole list is walked from a random place (not only the sampled stretch), and a
        // horse the race refuses makes way for the next, so a race that can be made up is.
        const int least = std::min(madeUpFieldSize(), target);
        if (regionList != nullptr) {
            const std::vector<gc::horse*>& list = *regionList;
            const int size = static_cast<int>(list.size());
            const int start = size > 0 ? randInt(size) : 0;
            // The last place of an open-age field of one age goes to a horse of another age
            // when the list holds one; the first of that age passed over is the fallback.
            const bool open = admitsSeveralAges(mr->race.ageCode);
            gc::horse* passedOver = nullptr;
            for (int k = 0; k < size && mr->runnerCount() < least; ++k) {
                gc::horse* h = list[at((start + k) % size)];
                if (!admitted(*h)) continue;
                if (open && passedOver == nullptr && least > 1 && mr->runnerCount() == least - 1 &&
                    sharedAge(*mr, d.dayOfYear) == h->ageOnDay(d.dayOfYear)) {
                    passedOver = h;
                    continue;
                }
                enter(h);
            }
            if (passedOver != nullptr && mr->runnerCount() < least) enter(passedOver);
        }
    }
    return added;
}

}  // namespace

void raceEntries::fillFields(int row) {
    day* d = dayAt(row);
    if (d == nullptr) return;
    decisionScope scope(this);
    candidatePool pool;
    pool.build(d->dayOfYear);
    for (const auto& [m, r] : fillOrder(*d)) {
        const meetingRace* mr = d->raceAt(m, r);
        if (mr == nullptr) continue;
        fillRace(*d, row, m, r, plannedFieldSize(*d, m, *mr), pool, nullptr);
    }
    d->fieldsFilled = 1;
    bookAiJockeys(row);
}

bool raceEntries::refillPlace(int row, int m, int r, bool force, gc::horse& h, int) {
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr || mr->declared != 0) return false;
    if (!force && mr->runnerCount() > kRefillBase + randInt(kRefillSpread)) return false;
    decisionScope scope(this);
    candidatePool pool;
    pool.build(d->dayOfYear);
    const int before = mr->runnerCount();
    if (fillRace(*d, row, m, r, before + 1, pool, &h) == 0) return false;
    bookAiJockeys(row);
    return true;
}

// ---- entries ---------------------------------------------------------------------------------

const char* raceEntries::enterHorse(int row, int m, int r, gc::horse* h, int allowance, bool& transportOk) {
    transportOk = false;
    day* d = dayAt(row);
    meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr || h == nullptr || h->trainer() == nullptr) return kEntryParamError;
    gc::trainer* t = h->trainer();
    if (t->isSuspendedFor(row)) return loc_text(kTextEntryBlocked);
    const int code = obstacleKindOfRace(*mr) != racecourse::kNoObstacles ? kCodeJumps : kCodeFlat;
    if (allowance < 0 || allowance > gWorld.weightRange(code)) return loc_text(kTextBadAllowance);
    if (h->findEntry(row) != 0) return loc_text(kTextEnteredThatDay);
    if (mr->runnerOf(h) != 0) return loc_text(kTextAlreadyRunner);
    if (!transportCheck(row, t, m, 1)) return loc_text(kTextNoTransport);
    transportOk = true;
    const char* result = d->addRunner(m, r, h, allowance);
    if (result == nullptr) {
        t->enterHorse(h, d->dayOfYear, m, r, mr->programmeRef);
        tellEntry(*d, row, m, r, h);
    }
    return result;
}

bool raceEntries::canEnter(int row, int m, int r, const gc::horse* h) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr || h == nullptr || h->findEntry(row) != 0 || mr->runnerOf(h) != 0) return false;
    return d->raceAcceptsHorse(*h, m, r);
}

void raceEntries::makeEntry(gc::trainer* player) {
    std::vector<gc::trainer*> players;
    if (player != nullptr) {
        players.push_back(player);
    } else if (const regionRecord* home = gWorld.regionTables(gGame.homeRegion)) {
        for (gc::trainer* t : home->trainers)
            if (t != nullptr && t->isPlayer()) players.push_back(t);
    }
    for (gc::trainer* t : players) {
        pendingRequests* requests = t->requests();
        if (requests == nullptr) continue;
        for (int row = 1; row <= dayCount(); ++row) {
            day& d = *days_[at(row) - 1];
            for (int m = 1; m <= d.meetingCount(); ++m)
                for (int r = 1; r <= d.raceCount(m); ++r) {
                    const meetingRace& mr = *d.raceAt(m, r);
                    if (mr.programmeRef == 0 || mr.declared != 0) continue;
                    for (int n = requests->count(); n >= 1; --n) {
                        const pendingRequest q = *requests->at(n);
                        if (q.kind != kEntryRequestKind || q.key != mr.programmeRef) continue;
                        gc::horse* h = gWorld.horse(q.horseId);
                        requests->remove(n);
                        if (h == nullptr || h->trainer() != t) continue;
                        bool transportOk = true;
                        const bool eligible = canEnter(row, m, r, h);
                        const char* refusal = eligible ? enterHorse(row, m, r, h, 0, transportOk) : "";
                        // A refusal is for want of transport (0) or the horse is not eligible (1).
                        const bool forTransport =
                            refusal != nullptr && eligible && std::strcmp(refusal, loc_text(kTextNoTransport)) == 0;
                        if (refusal == nullptr)
                            t->letterAutoEntryMade(d.dayOfYear, q, q.key, row);
                        else
                            t->letterAutoEntryFailed(d.dayOfYear, q, q.key, forTransport ? 0 : 1);
                    }
                }
        }
    }
}

// ---- withdrawals ---------------------------------------------------------------------------------

bool raceEntries::removeFromField(int row, int m, int r, const gc::horse& h, bool) {
    day* d = dayAt(row);
    return d != nullptr && withdrawAndTell(*d, row, m, r, &h);
}

bool raceEntries::withdrawHorse(int row, int m, int r, gc::horse* h) {
    day* d = dayAt(row);
    if (d == nullptr || h == nullptr || !removeFromField(row, m, r, *h, true)) return false;
    h->removeEntry(d->dayOfYear, m, r);
    return true;
}

bool raceEntries::removeHorse(int row, int m, int r, gc::horse& h) {
    // The runner's jockey is released too, so that no booking outlives its ride.
    return removeFromField(row, m, r, h, true);
}

void raceEntries::withdrawRunner(int row, int m, int r, gc::horse& h) { removeFromField(row, m, r, h, true); }

void raceEntries::withdrawEverywhere(gc::horse& h) {
    for (int row = 1; row <= dayCount(); ++row) {
        day& d = *days_[at(row) - 1];
        for (int m = 1; m <= d.meetingCount(); ++m)
            for (int r = 1; r <= d.raceCount(m); ++r)
                if (withdrawAndTell(d, row, m, r, &h)) h.removeEntry(d.dayOfYear, m, r);
    }
}

void raceEntries::withdrawEverywhere(int horseId) {
    if (gc::horse* h = gWorld.horse(horseId)) withdrawEverywhere(*h);
}

int raceEntries::withdrawTrainerRunners(int days, int trainerId) {
    int withdrawn = 0;
    for (int row = 2; row <= std::min(days + 1, dayCount()); ++row) {
        day& d = *days_[at(row) - 1];
        for (int m = 1; m <= d.meetingCount(); ++m)
            for (int r = 1; r <= d.raceCount(m); ++r) {
                meetingRace& mr = *d.raceAt(m, r);
                for (int i = mr.runnerCount(); i >= 1; --i) {
                    gc::horse* h = mr.runnerHorse(i);
                    if (h == nullptr || h->trainer() == nullptr || h->trainer()->id != trainerId) continue;
                    if (withdrawAndTell(d, row, m, r, h)) {
                        h->removeEntry(d.dayOfYear, m, r);
                        ++withdrawn;
                    }
                }
            }
    }
    return withdrawn;
}

int raceEntries::sameMeetingCount(int row, const gc::horse* h) const {
    const day* d = dayAt(row);
    if (d == nullptr || h == nullptr || h->findEntry(row) == 0) return 0;
    int meetingOf = 0;
    for (int m = 1; m <= d->meetingCount() && meetingOf == 0; ++m)
        for (int r = 1; r <= d->raceCount(m); ++r)
            if (d->raceAt(m, r)->runnerOf(h) != 0) meetingOf = m;
    if (meetingOf == 0) return 0;
    int count = 1;
    for (int r = 1; r <= d->raceCount(meetingOf); ++r) {
        const meetingRace& mr = *d->raceAt(meetingOf, r);
        for (int i = 1; i <= mr.runnerCount(); ++i) {
            const gc::horse* other = mr.runnerHorse(i);
            if (other != nullptr && other != h && other->trainer() == h->trainer()) ++count;
        }
    }
    return count;
}

// ---- declarations: ballot, weights, draws ------------------------------------------------------

void raceEntries::runBallot(int row) {
    day* d = dayAt(row);
    if (d == nullptr) return;
    for (int m = 1; m <= d->meetingCount(); ++m)
        for (int r = 1; r <= d->raceCount(m); ++r) {
            meetingRace& mr = *d->raceAt(m, r);
            const int limit = std::min(kMaxRaceField, gRules.declaredFieldLimit(mr.courseId, mr.race));
            if (mr.runnerCount() <= limit) continue;
            // The field is kept by rating in the race's kind; the rest miss the cut.
            const int kind = obstacleKindOfRace(mr);
            std::vector<std::pair<int, gc::horse*>> ranked;
            for (int i = 1; i <= mr.runnerCount(); ++i)
                if (gc::horse* h = mr.runnerHorse(i)) ranked.emplace_back(h->rating(kind), h);
            std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (std::size_t k = static_cast<std::size_t>(limit); k < ranked.size(); ++k) {
                gc::horse* h = ranked[k].second;
                if (!d->withdrawRunner(row, m, r, h)) continue;
                h->removeEntry(d->dayOfYear, m, r);
                if (gc::trainer* t = h->trainer(); t != nullptr && t->isPlayer())
                    t->letterEliminated(d->dayOfYear, h, r, limit);
            }
        }
}

void raceEntries::settleRaceWeights(gc::day& d, int r, int m) {
    meetingRace* mr = d.raceAt(m, r);
    if (mr == nullptr) return;
    // An AI trainer takes a horse that is out of the handicap out before the weights are set.
    const int kind = obstacleKindOfRace(*mr);
    if (gRules.isHandicap(mr->race.raceType)) {
        const int row = static_cast<int>(
            std::find_if(days_.begin(), days_.end(), [&d](const auto& p) { return p.get() == &d; }) - days_.begin()) + 1;
        for (int i = mr->runnerCount(); i >= 1; --i) {
            gc::horse* h = mr->runnerHorse(i);
            gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
            if (t == nullptr || t->isPlayer()) continue;
            int top = 0;
            if (t->withdrawFromHandicap(&mr->race, h, kHandicapWithdrawMode, kind, top) &&
                d.withdrawRunner(row, m, r, h))
                h->removeEntry(d.dayOfYear, m, r);
        }
    }
    d.setWeights(m, r);
}

void raceEntries::drawStalls(gc::day& d) {
    for (meeting& mt : d.meetings)
        for (meetingRace& mr : mt.races) {
            race& rc = mr.race;
            const int n = rc.runners;
            for (int i = 1; i <= n; ++i) rc.draw[at(i)] = static_cast<uint8_t>(i);
            for (int i = 1; i <= n; ++i) std::swap(rc.draw[at(i)], rc.draw[at(1 + randInt(n))]);
        }
}

}  // namespace gc
