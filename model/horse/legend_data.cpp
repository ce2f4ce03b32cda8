// gc::legendData: the legend's targets (sorting, adding, finding), entry ages and saved form.
#include "model/horse/legend_data.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "model/core/binary_stream.h"

namespace gc {

namespace {

// Keeps a list of race targets ordered by age and then month, and carries it with the start ages,
// ratings and names to and from a binary stream. The writing and reading routines mirror each
// other field by field, so a change to one needs the same change in the other. Adding a target or
// advancing its age sorts the list again, and the search by key and age relies on that order.
// Target numbers passed in by callers count from 1, while the search reports a position from 0.
constexpr int kFlags = 5;
constexpr int kMinTargetBytes = legendTarget::kBytes + 8;   // the block and two text lengths

// Null or a text shorter than the minimum gives no name, so setting such a text also clears the
// name held before.
std::optional<std::string> nameFrom(const char* text) {
    if (text == nullptr || std::strlen(text) < static_cast<std::size_t>(legendData::kMinNameLength))
        return std::nullopt;
    return std::string(text);
}

// Unlike nameFrom, this has no minimum length: an empty text is kept as a present, empty string.
std::optional<std::string> copyOf(const char* text) {
    if (text == nullptr) return std::nullopt;
    return std::string(text);
}

void writeTarget(binaryWriter& out, const legendTarget& t) {
    out.i32(t.raceKey);
    out.u8(t.age);
    out.zeros(3);
    out.i32(t.region);
    out.u8(t.month);
    out.zeros(3);
    out.i32(t.raceRef);
    out.u32(t.raceName ? 1 : 0);   // text slots: mean nothing in the file
    out.u32(t.raceText ? 1 : 0);
    out.u8(t.matchA);
    out.u8(t.matchB);
    out.u8(t.matchC);
    out.zeros(1);
    // Both texts are written whether present or not, and readTarget reads both without looking at
    // the slots above.
    out.text(t.raceName);
    out.text(t.raceText);
}

legendTarget readTarget(binaryReader& in) {
    legendTarget t;
    t.raceKey = in.i32();
    t.age = in.u8();
    in.skip(3);
    t.region = in.i32();
    t.month = in.u8();
    in.skip(3);
    t.raceRef = in.i32();
    in.skip(8);
    t.matchA = in.u8();
    t.matchB = in.u8();
    t.matchC = in.u8();
    in.skip(1);
    t.raceName = in.text(legendData::kMaxTextLength, "bad target name length");
    t.raceText = in.text(legendData::kMaxTextLength, "bad target text length");
    return t;
}

}  // namespace

void legendData::write(binaryWriter& out) const {
    for (int32_t v : {startAge, flatStartAge, fencesStartAge, hurdlesStartAge, flatRating, fencesRating,
                      hurdlesRating, forceRetireAge})
        out.i32(v);
    // These two flags decide whether read() expects a name after the spare bytes, so they must
    // agree with the conditional writes below.
    out.u32(trainerName ? 1 : 0);
    out.u32(jockeyName ? 1 : 0);
    out.u32(0);   // the jockey reference means nothing in the file
    for (uint8_t v : {noviceJuvHurdler, noviceChaser, racedBumpers, fixedSchedule, poorOverAltCode}) out.u8(v);
    out.zeros(3);
    out.i32(silks);
    out.i32(entryYear);
    for (uint8_t v : {included, retireFlag, spareByte, careerFlag}) out.u8(v);
    out.bytes(spare, sizeof spare);
    if (trainerName) out.text(trainerName);
    if (jockeyName) out.text(jockeyName);
    out.i32(targetCount());
    for (const legendTarget& t : targets) writeTarget(out, t);
}

bool legendData::read(binaryReader& in) {
    // Everything is read into a separate object and moved over at the end, so a failed read leaves
    // this one as it was.
    legendData fresh;
    for (int32_t* v : {&fresh.startAge, &fresh.flatStartAge, &fresh.fencesStartAge, &fresh.hurdlesStartAge,
                       &fresh.flatRating, &fresh.fencesRating, &fresh.hurdlesRating, &fresh.forceRetireAge})
        *v = in.i32();
    const bool hasTrainerName = in.u32() != 0;
    const bool hasJockeyName = in.u32() != 0;
    in.u32();
    uint8_t flags[kFlags] = {};
    in.bytes(flags, sizeof flags);
    // The indexes follow the order in which write() puts out the five flag bytes.
    fresh.noviceJuvHurdler = flags[0];
    fresh.noviceChaser = flags[1];
    fresh.racedBumpers = flags[2];
    fresh.fixedSchedule = flags[3];
    fresh.poorOverAltCode = flags[4];
    in.skip(3);
    fresh.silks = in.i32();
    fresh.entryYear = in.i32();
    fresh.included = in.u8();
    fresh.retireFlag = in.u8();
    fresh.spareByte = in.u8();
    fresh.careerFlag = in.u8();
    in.bytes(fresh.spare, sizeof fresh.spare);
    if (hasTrainerName) fresh.trainerName = in.text(kMaxTextLength, "bad trainer name length");
    if (hasJockeyName) fresh.jockeyName = in.text(kMaxTextLength, "bad jockey name length");
    const int32_t count = in.count(kMinTargetBytes, "bad target count");
    fresh.targets.reserve(static_cast<std::size_t>(count));
    // Testing the stream on each pass stops the loop at the first bad target instead of running
    // through the whole count.
    for (int32_t i = 0; i < count && in.ok(); ++i) fresh.targets.push_back(readTarget(in));
    if (!in.ok()) return false;
    *this = std::move(fresh);
    return true;
}

void legendData::setTrainerName(const char* text) { trainerName = nameFrom(text); }
void legendData::setJockeyName(const char* text) { jockeyName = nameFrom(text); }

void legendData::releaseTexts() {
    trainerName.reset();
    jockeyName.reset();
    for (legendTarget& t : targets) {
        t.raceName.reset();
        t.raceText.reset();
    }
}

// Without drop the entries stay, with their ages, months and keys, and lose only their texts; the
// target count does not change.
void legendData::clearTargets(bool drop) {
    for (legendTarget& t : targets) {
        t.raceName.reset();
        t.raceText.reset();
    }
    if (drop) targets.clear();
}

// For code 1 a hurdles age wins over a fences age, and the result is never below startAge: hurdles
// 3 with startAge 4 gives 4 and kind 2. startAgeFor gives 3 for the same values, as it applies no
// such floor.
int legendData::entryAge(int code, int& kind) const {
    kind = kNoKind;
    if (code != 1) return startAge;
    if (hurdlesStartAge > 0) {
        kind = 2;
        return std::max(hurdlesStartAge, startAge);
    }
    if (fencesStartAge > 0) {
        kind = 1;
        return std::max(fencesStartAge, startAge);
    }
    return startAge;
}

int legendData::startAgeFor(int code) const {
    if (code != 1) return startAge;
    if (hurdlesStartAge > 0) return hurdlesStartAge;
    if (fencesStartAge > 0) return fencesStartAge;
    return startAge;
}

// The pointer goes into the vector, so adding, removing or sorting targets can leave it dangling
// or on another target.
legendTarget* legendData::target(int n) {
    if (n < 1 || n > targetCount()) return nullptr;
    return &targets[static_cast<std::size_t>(n) - 1];
}

const legendTarget* legendData::target(int n) const {
    if (n < 1 || n > targetCount()) return nullptr;
    return &targets[static_cast<std::size_t>(n) - 1];
}

int legendData::addTarget(int region, const char* raceName, const char* raceText, int month, int raceRef) {
    legendTarget t;
    if (targets.empty()) {
        t.age = kFirstTargetAge;
    } else {
        const legendTarget& last = targets.back();
        // A month earlier than the last target's is taken to fall in the next year of age. After a
        // last target at age 3, month 10, month 4 gets age 4 and month 11 stays at age 3.
        t.age = static_cast<uint8_t>(last.age + (last.month > month ? 1 : 0));
    }
    t.raceKey = 0;
    t.region = region;
    t.month = static_cast<uint8_t>(month);
    t.raceRef = raceRef;
    t.raceName = copyOf(raceName);
    t.raceText = copyOf(raceText);
    targets.push_back(std::move(t));
    sortTargets();
    // In a list already in order the new target sorts last, so the count is also its number.
    return targetCount();
}

void legendData::removeTarget(int n) {
    if (n < 1 || n > targetCount()) return;
    // Later targets move down, so their numbers drop by one.
    targets.erase(targets.begin() + (n - 1));
}

int legendData::advanceTargetAge(int n) {
    legendTarget* t = target(n);
    if (t == nullptr) return 0;
    int newAge = t->age + 1;
    if (newAge > kLastTargetAge) newAge = kFirstTargetAge;
    t->age = static_cast<uint8_t>(newAge);
    // The target may move in the list, so n can mean a different one afterwards.
    sortTargets();
    return newAge;
}

// Equal (age, month) pairs keep their order, as the neighbour-swapping passes leave them.
void legendData::sortTargets() {
    std::stable_sort(targets.begin(), targets.end(), [](const legendTarget& a, const legendTarget& b) {
        return a.age != b.age ? a.age < b.age : a.month < b.month;
    });
}

bool legendData::findTarget(int key, int age, int& position) const {
    for (std::size_t p = 0; p < targets.size(); ++p) {
        const legendTarget& t = targets[p];
        if (t.age == age && t.raceKey == key) {
            position = static_cast<int>(p);
            return true;
        }
        // The first older target ends the search, which is right only in a sorted list. Its index
        // is where a target of the wanted age would go: for ages 2, 2, 4 and a missing key at age
        // 3, position is 2.
        if (t.age > age) {
            position = static_cast<int>(p);
            return false;
        }
    }
    position = targetCount();
    return false;
}

int legendData::mostTargetsRegion() const {
    std::map<int, int> counts;
    int answer = 0;
    for (const legendTarget& t : targets) {
        const int c = ++counts[t.region];
        // Only a strictly higher count takes over, so on a tie the region that reached the count
        // first stays: regions 7, 2 give 7. With no targets the answer is 0.
        if (c > counts[answer]) answer = t.region;
    }
    return answer;
}

int legendData::mostTargetsRegionLowest() const {
    std::map<int, int> counts;
    for (const legendTarget& t : targets) ++counts[t.region];
    int answer = 0;
    // Region 0 sets the count to beat, so a tie with it returns 0.
    int best = counts[0];
    // The map runs in ascending order, so the lowest of tied regions wins: regions 7, 2 give 2
    // here.
    for (const auto& [region, count] : counts) {
        if (region >= 1 && count > best) {
            answer = region;
            best = count;
        }
    }
    return answer;
}

}  // namespace gc
