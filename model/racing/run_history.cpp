// gc::runEntry (arrays, copies, results taken from a race card, saved form) and gc::runHistory
// (adding, finding and removing run records, families, saved form).
#include "model/racing/run_history.h"

#include <algorithm>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// One slot for each per-runner array that makeArrays sizes; write puts a 1 in each and read skips
// all 52 bytes.
constexpr int kArraySlots = 13;
// Bytes each runner takes in the saved arrays, and the fixed bytes of entry 0.
constexpr std::size_t kRunnerArrayBytes = 1 + 4 * 4 + 3 + 4 + 80 + 5 + 20 + 20;
// Comment codes and calls are saved from runner 1 on, so entry 0 takes only 24 bytes against 149
// for a runner.
constexpr std::size_t kEntryZeroBytes = 1 + 4 * 4 + 3 + 4;
constexpr int kNameMax = 255;
constexpr int kNoteMax = 4095;
constexpr int kFirstObstacleLayout = 6;
constexpr int kLastObstacleLayout = 10;

// Gives the target exactly n entries: a shorter source leaves zeros at the end, a longer one is
// cut. The two vectors must be different ones, because the target is cleared before the copy.
template <typename T>
void copyEntries(std::vector<T>& to, const std::vector<T>& from, std::size_t n) {
    to.assign(n, T{});
    std::copy_n(from.begin(), std::min(n, from.size()), to.begin());
}

// The pointer is good only while the optional keeps its present text.
const char* textOrNull(const std::optional<std::string>& t) { return t ? t->c_str() : nullptr; }

// The per-runner arrays of an entry travel as one block: a single append or bounded copy instead
// of a call for every value, since the form book holds thousands of entries.
std::size_t arrayBlockBytes(int runners) {
    // Ten runners need 24 + 10 * 149 = 1514 bytes. The block writer and reader check no bounds, so
    // this sum must match the loops in write and read whenever an array is added or changes type.
    return kEntryZeroBytes + static_cast<std::size_t>(std::max(runners, 0)) * kRunnerArrayBytes;
}

// Little-endian values into a block sized beforehand.
class blockWriter {
public:
    explicit blockWriter(char* at) : at_(at) {}
    void u8(uint8_t v) { *at_++ = static_cast<char>(v); }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        // Lowest byte first, whatever the machine's own order: 300 goes out as 44, 1, 0, 0.
        for (int i = 0; i < 4; ++i) *at_++ = static_cast<char>(u >> (8 * i));
    }

private:
    char* at_;
};

class blockReader {
public:
    // Read as unsigned bytes, since a plain char of 128 or more may be negative and would spoil
    // the upper bits when or-ed in.
    explicit blockReader(const char* at) : at_(reinterpret_cast<const unsigned char*>(at)) {}
    uint8_t u8() { return *at_++; }
    int32_t i32() {
        uint32_t u = 0;
        // Starts from the highest byte, so 44, 1, 0, 0 builds up as 1 * 256 + 44 = 300.
        for (int i = 3; i >= 0; --i) u = (u << 8) | at_[i];
        at_ += 4;
        return static_cast<int32_t>(u);
    }

private:
    const unsigned char* at_;
};

}  // namespace

// ---- gc::runEntry ----------------------------------------------------------------------------

runEntry::runEntry(int n) {
    runnerCount = std::max(n, 0);
    makeArrays(runnerCount);
}

// Destroying the owned race needs its full type, which race.h supplies in this file.
runEntry::~runEntry() = default;
runEntry::runEntry(runEntry&&) noexcept = default;
runEntry& runEntry::operator=(runEntry&&) noexcept = default;

// Runners and finishing places count from 1, so each array has one entry more than there are
// runners and entry 0 is spare: 8 runners give 9 entries. Whatever the arrays held before is lost.
void runEntry::makeArrays(int n) {
    const std::size_t size = static_cast<std::size_t>(std::max(n, 0)) + 1;
    sexCode.assign(size, 0);
    trainerId.assign(size, 0);
    ownerId.assign(size, 0);
    margin.assign(size, 0);
    rating.assign(size, 0);
    finishState.assign(size, 0);
    didNotFinish.assign(size, 0);
    equipment.assign(size, 0);
    finishOrder.assign(size, 0);
    commentCodes.assign(size, {});
    callPositions.assign(size, {});
    callMargins.assign(size, {});
    callTimes.assign(size, {});
}

// Copies the plain values only; the race, the layout and the per-runner arrays stay as they are.
// Since runnerCount changes here without the arrays, copyFrom should follow to bring them to the
// new size.
void runEntry::copyHeaderFrom(const runEntry& source) {
    featureValue = source.featureValue;
    going = source.going;
    trackBiasKind = source.trackBiasKind;
    meetingSlot = source.meetingSlot;
    officialTime = source.officialTime;
    raceNumber = source.raceNumber;
    meetingIndex = source.meetingIndex;
    meetingData = source.meetingData;
    meetingCode = source.meetingCode;
    hasRaceFile = source.hasRaceFile;
    region = source.region;
    runnerCount = source.runnerCount;
}

void runEntry::copyFrom(const runEntry& source, bool reallocate) {
    // Every array ends with runnerCount + 1 entries whether or not it is made afresh.
    (void)reallocate;
    // The size comes from this entry's own runnerCount, not the source's, so the header has to be
    // copied first when the two differ.
    const std::size_t n = static_cast<std::size_t>(std::max(runnerCount, 0)) + 1;
    copyEntries(sexCode, source.sexCode, n);
    copyEntries(trainerId, source.trainerId, n);
    copyEntries(ownerId, source.ownerId, n);
    copyEntries(margin, source.margin, n);
    copyEntries(rating, source.rating, n);
    copyEntries(finishState, source.finishState, n);
    copyEntries(didNotFinish, source.didNotFinish, n);
    copyEntries(equipment, source.equipment, n);
    copyEntries(finishOrder, source.finishOrder, n);
    copyEntries(commentCodes, source.commentCodes, n);
    copyEntries(callPositions, source.callPositions, n);
    copyEntries(callMargins, source.callMargins, n);
    copyEntries(callTimes, source.callTimes, n);
}

// Finds the layout from the meeting's course id and the race's layout type; a card that lacks
// either reference gives none, and addRun then falls back on its caller's layout.
gc::racecourse* runEntry::layoutOfCard(const raceCard& card) {
    if (card.meetingRef == nullptr || card.raceRef == nullptr) return nullptr;
    return layoutByWorldId(card.meetingRef->courseId, card.raceRef->layoutType);
}

// The layout decides when there is one. Otherwise the race's layout type does: 6 and 7 are hurdles
// and 8 to 10 fences, while 11, the parade, falls outside. An entry with neither layout nor race
// counts as not over obstacles.
bool runEntry::overObstacles() const {
    if (layout != nullptr) return layout->obstacleKind != racecourse::kNoObstacles;
    const int type = race ? race->layoutType : 0;
    return type >= kFirstObstacleLayout && type <= kLastObstacleLayout;
}

// Gives the runner number in first place, or 0 when there are no runners or the order has not been
// filled in. The size test matters when runnerCount was set without sizing the arrays.
int runEntry::winner() const { return runnerCount >= 1 && finishOrder.size() > 1 ? finishOrder[1] : 0; }

// Fills the entry from a run card. The race, the layout and arrays for runnerCount runners must be
// in place beforehand, because ratings, going and connections are looked up through them; the
// finishing order is left to takeFinishOrder.
void runEntry::takeResults(raceCard& card, int engineFlags, bool recordEquipment) {
    const gc::race* r = race.get();
    const gc::meeting* m = card.meetingRef;
    const int n = runnerCount;

    for (int i = 1; i <= n; ++i)
        for (int k = 0; k < kCommentCodes; ++k)
            commentCodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = card.commentCode(i, k);

    going = (m != nullptr && r != nullptr) ? m->goingFor(r->layoutType) : 0;
    trackBiasKind = layout != nullptr ? layout->trackBiasKind : 0;
    featureValue = r != nullptr ? gSchedule.raceValue(r->featureRef) : 0;
    // The ratio is passed by reference and later scales the call times; starting at 1, it leaves
    // them as they are if the call does not change it. The difference is not kept.
    int difference = 0;
    float ratio = 1.0f;
    officialTime = static_cast<int32_t>(gRules.raceTimeVersusStandard(card, difference, ratio));
    if (m != nullptr) {
        meetingData = m->displayData;
        meetingCode = m->displayCode;
    }

    // Picks which of a horse's ratings is stored, so a race over hurdles records the hurdles
    // rating; without a layout it is 0, the flat one.
    const int obstacleKind = layout != nullptr ? layout->obstacleKind : 0;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        margin[at] = card.margin(i);
        const gc::horseSlot* slot = r != nullptr ? r->runnerSlot(i) : nullptr;
        if (slot != nullptr) {
            rating[at] = slot->rating(obstacleKind);
            sexCode[at] = static_cast<uint8_t>(slot->sex());
            trainerId[at] = slot->trainer() != nullptr ? slot->trainer()->id : 0;
            ownerId[at] = slot->owner() != nullptr ? slot->owner()->id : 0;
        } else if (const runnerCopy* copy = r != nullptr ? r->copyOf(i) : nullptr; copy && copy->horseCopy) {
            // A runner copy has no connections in this world.
            rating[at] = copy->horseCopy->rating(obstacleKind);
            sexCode[at] = static_cast<uint8_t>(copy->horseCopy->tail.sex);
        }
        didNotFinish[at] = gRaceRunState.didNotFinish(i, engineFlags) ? 1 : 0;
        // The card's state codes are translated into the entry's own; any other state is stored as
        // 0.
        const int state = card.finishState(i);
        finishState[at] = static_cast<uint8_t>(state == raceCard::kFinishStateA   ? kFinishStateOfCodeA
                                               : state == raceCard::kFinishStateB ? kFinishStateOfCodeB
                                                                                  : 0);
        if (recordEquipment) {
            const gc::horse* h = r != nullptr ? r->runnerHorse(i) : nullptr;
            if (h != nullptr && h->trainer() != nullptr)
                equipment[at] = static_cast<uint8_t>(h->trainer()->yardPacifier(h->id));
        }
        for (int k = 0; k < kCalls; ++k) {
            const std::size_t call = static_cast<std::size_t>(k);
            callPositions[at][call] = static_cast<uint8_t>(card.callPosition(i, k));
            callMargins[at][call] = card.callMargin(i, k);
            // Call times are scaled by the same ratio as the official time's calculation gave, and
            // the fraction is dropped: 6001 at a ratio of 0.5 becomes 3000.
            const int32_t t = card.callTime(i, k);
            callTimes[at][call] =
                t == 0 ? 0 : static_cast<int32_t>(static_cast<float>(t) * 100.0f * ratio / 100.0f);
        }
    }
}

// Relies on didNotFinish, so takeResults must have run on this entry first.
void runEntry::takeFinishOrder(raceCard& card) {
    const int n = runnerCount;
    for (int p = 1; p <= n; ++p) finishOrder[static_cast<std::size_t>(p)] = card.finishOrder(p);
    for (int i = 1; i <= n; ++i) {
        if (didNotFinish[static_cast<std::size_t>(i)] == 0) continue;
        const int code = gRaceRunState.nonFinishCode(i);
        // This changes the card, not the entry: margin was already copied in takeResults and keeps
        // the value the card had then. A code of 0 leaves the card's margin alone.
        if (code != 0) card.setMargin(i, code);
    }
    // Non-finishers move behind the finishers; the order is kept otherwise.
    auto failed = [&](int32_t runner) {
        return runner >= 1 && runner <= n && didNotFinish[static_cast<std::size_t>(runner)] != 0;
    };
    // Swaps neighbours until no non-finisher stands directly before a finisher. With 4 and 3
    // failed, the order 4, 1, 3, 2 becomes 1, 4, 2, 3 after one pass and 1, 2, 4, 3 after the
    // next, with 4 still ahead of 3. Each swap removes one wrongly ordered pair, so the loop ends.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int p = 1; p < n; ++p) {
            int32_t& a = finishOrder[static_cast<std::size_t>(p)];
            int32_t& b = finishOrder[static_cast<std::size_t>(p) + 1];
            if (failed(a) && !failed(b)) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
}

void runEntry::write(binaryWriter& out, bool anonymousIds, bool withCopies) const {
    const int n = std::max(runnerCount, 0);
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    // These two flags only fill their places: read skips them and learns about the race and layout
    // from the end of the record.
    out.u32(layout != nullptr ? 1u : 0u);
    out.u32(race ? 1u : 0u);
    out.i32(featureValue);
    out.i32(going);
    out.i32(trackBiasKind);
    out.u8(meetingSlot);
    out.zeros(3);
    out.i32(officialTime);
    out.u8(raceNumber);
    out.u8(meetingIndex);
    out.bytes(meetingData.data(), meetingData.size());
    out.u8(meetingCode);
    out.zeros(1);
    for (int i = 0; i < kArraySlots; ++i) out.u32(1);
    out.u8(hasRaceFile);
    out.u8(region);
    out.zeros(2);
    out.i32(n);

    // An array shorter than runnerCount + 1 is padded with zero values, so the block always has
    // its full size.
    auto at = [](const auto& a, std::size_t i) { return i < a.size() ? a[i] : typename std::decay_t<decltype(a)>::value_type{}; };
    std::string block(arrayBlockBytes(n), '\0');
    blockWriter w(block.data());
    // The order of these loops is the saved format and read repeats it step for step. The arrays
    // down to finishOrder include the spare entry 0; those after it start at runner 1.
    for (std::size_t i = 0; i < size; ++i) w.u8(at(sexCode, i));
    for (const std::vector<int32_t>* a : {&trainerId, &ownerId, &margin, &rating})
        for (std::size_t i = 0; i < size; ++i) w.i32(at(*a, i));
    for (const std::vector<uint8_t>* a : {&didNotFinish, &finishState, &equipment})
        for (std::size_t i = 0; i < size; ++i) w.u8(at(*a, i));
    for (std::size_t i = 0; i < size; ++i) w.i32(at(finishOrder, i));
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t code : at(commentCodes, i)) w.i32(code);
    for (std::size_t i = 1; i < size; ++i)
        for (uint8_t p : at(callPositions, i)) w.u8(p);
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t v : at(callMargins, i)) w.i32(v);
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t v : at(callTimes, i)) w.i32(v);
    out.bytes(block.data(), block.size());

    if (race) {
        race->write(out, anonymousIds, withCopies);
    } else {
        // An entry without a race still writes a blank one, because the reader expects a race in
        // every record.
        gc::race(0).write(out, anonymousIds, withCopies);
    }
    // The layout is saved as its course's id and its type, since a pointer means nothing in a
    // later session; 0 and 0 stand for none.
    out.i32(layout != nullptr ? layout->worldId : 0);
    out.i32(layout != nullptr ? layout->layoutType : 0);
}

bool runEntry::read(binaryReader& in, bool withCopies) {
    // Fields gather in a new entry that replaces this one only after the last check, so a failed
    // read changes nothing here.
    runEntry fresh;
    in.skip(8);
    fresh.featureValue = in.i32();
    fresh.going = in.i32();
    fresh.trackBiasKind = in.i32();
    fresh.meetingSlot = in.u8();
    in.skip(3);
    fresh.officialTime = in.i32();
    fresh.raceNumber = in.u8();
    fresh.meetingIndex = in.u8();
    in.bytes(fresh.meetingData.data(), fresh.meetingData.size());
    fresh.meetingCode = in.u8();
    in.skip(1);
    in.skip(4 * kArraySlots);
    fresh.hasRaceFile = in.u8();
    fresh.region = in.u8();
    in.skip(2);
    const int32_t n = in.i32();
    if (!in.ok()) return false;
    // Checks the count before any memory is reserved for it. Dividing instead of multiplying keeps
    // a huge count from overflowing: with 1514 bytes left, at most (1514 - 24) / 149 = 10 runners
    // pass. If fewer than 24 bytes are left the subtraction wraps to a huge number, and the last
    // test catches that case.
    if (n < 0 || (in.remaining() - kEntryZeroBytes) / kRunnerArrayBytes < static_cast<std::size_t>(n) ||
        in.remaining() < kEntryZeroBytes) {
        in.fail("bad runner count");
        return false;
    }
    fresh.runnerCount = n;
    fresh.makeArrays(n);

    std::string block(arrayBlockBytes(n), '\0');
    if (!in.bytes(block.data(), block.size())) return false;
    blockReader r(block.data());
    // The arrays already have n + 1 entries, so whole-array loops take in entry 0, as the writer
    // did.
    for (uint8_t& v : fresh.sexCode) v = r.u8();
    for (std::vector<int32_t>* a : {&fresh.trainerId, &fresh.ownerId, &fresh.margin, &fresh.rating})
        for (int32_t& v : *a) v = r.i32();
    for (std::vector<uint8_t>* a : {&fresh.didNotFinish, &fresh.finishState, &fresh.equipment})
        for (uint8_t& v : *a) v = r.u8();
    for (int32_t& v : fresh.finishOrder) v = r.i32();
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t& code : fresh.commentCodes[i]) code = r.i32();
    for (std::size_t i = 1; i < size; ++i)
        for (uint8_t& p : fresh.callPositions[i]) p = r.u8();
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t& v : fresh.callMargins[i]) v = r.i32();
    for (std::size_t i = 1; i < size; ++i)
        for (int32_t& v : fresh.callTimes[i]) v = r.i32();

    // Always made, so an entry that was read successfully has a race even if it was saved without
    // one.
    fresh.race = std::make_unique<gc::race>(0);
    if (!fresh.race->read(in, withCopies)) return false;
    const int32_t courseId = in.i32();
    const int32_t layoutType = in.i32();
    if (!in.ok()) return false;
    // The ids are looked up at this moment, so the courses must be in place before the run history
    // is read. A layout that is not found leaves overObstacles to go by the race's type.
    fresh.layout = layoutByWorldId(courseId, layoutType);
    *this = std::move(fresh);
    return true;
}

// ---- gc::runHistory --------------------------------------------------------------------------

runRecord::runRecord() = default;
runRecord::~runRecord() = default;

runHistory::~runHistory() = default;

// Stores the result of a run under its three keys. A second call with the same keys replaces the
// entry and names of the record already there, so a run is not listed twice.
bool runHistory::addRun(gc::racecourse* layout, raceCard& card, const char* note, int key, int key2, int key3) {
    // The count sizes the entry and also bounds the runner index into the name slots further down.
    const int n = std::clamp(card.runnerCount(), 0, raceCard::kMaxCardRunners);
    runRecord* rec = findRecord(key, key2, key3);
    if (rec != nullptr) {
        // Old names are dropped first, because the new field may be smaller or lack some of them.
        // The record's first note stays and the note passed in is ignored.
        rec->horseNames = {};
        rec->trainerNames = {};
    } else {
        records.push_back(std::make_unique<runRecord>());
        rec = records.back().get();
        // An empty note is stored as no note at all.
        if (note != nullptr && note[0] != '\0') rec->note = std::string(note);
    }
    // Any earlier entry of the record is destroyed here, along with the race it owned; pointers
    // handed out by entryOf do not survive this.
    rec->entry = std::make_unique<runEntry>(n);
    current = rec;
    runEntry& e = *rec->entry;

    gc::racecourse* cardLayout = runEntry::layoutOfCard(card);
    // The card's own meeting and race take precedence; the layout passed in serves only when they
    // lead to none.
    e.layout = cardLayout != nullptr ? cardLayout : layout;
    rec->key = key;
    // The second and third keys are kept as single bytes, so 257 is stored as 1; findRecord
    // narrows its arguments the same way.
    rec->key2 = static_cast<uint8_t>(key2);
    rec->key3 = static_cast<uint8_t>(key3);
    e.region = static_cast<uint8_t>(gGame.homeRegion);

    // The entry owns its own copy of the race, and the steps below read runners from this copy,
    // not from the card's race. It therefore has to be filled before takeResults.
    e.race = std::make_unique<gc::race>(0);
    if (card.raceRef != nullptr) {
        e.race->copyHeaderFrom(*card.raceRef);
        e.race->copyFrom(*card.raceRef, true, false);
    }

    e.takeResults(card, raceRunState::kNonFinishFlags, true);
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const gc::horseSlot* slot = e.race->runnerSlot(i);
        const runnerCopy* copy = e.race->copyOf(i);
        if (slot != nullptr) {
            if (const char* name = slot->name()) rec->horseNames[at] = std::string(name);
            if (const gc::trainer* t = slot->trainer()) rec->trainerNames[at] = t->name;
        } else if (copy != nullptr && copy->horseCopy) {
            // A runner copy gives a horse name only, so the trainer's name stays empty.
            rec->horseNames[at] = copy->horseCopy->name;
        }
    }
    // Comes after takeResults, which sets the non-finisher marks that the reordering needs.
    e.takeFinishOrder(card);
    e.hasRaceFile = 0;
    return true;
}

runRecord* runHistory::findRecord(int key, int key2, int key3) const {
    for (const auto& rec : records)
        if (rec->key == key && rec->key2 == static_cast<uint8_t>(key2) && rec->key3 == static_cast<uint8_t>(key3))
            return rec.get();
    return nullptr;
}

// Removes every record with this first key, whatever its other two, and returns how many went.
int runHistory::removeByKey(int key) {
    int removed = 0;
    for (auto it = records.begin(); it != records.end();) {
        if ((*it)->key == key) {
            // Has to be tested before the erase, which destroys the record that current may point
            // to.
            if (it->get() == current) current = nullptr;
            it = records.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void runHistory::clearRecords() {
    records.clear();
    current = nullptr;
}

// Records are numbered from 1 in the order they were added; any other number gives none.
runRecord* runHistory::record(int n) const {
    if (n < 1 || n > count()) return nullptr;
    return records[static_cast<std::size_t>(n) - 1].get();
}

int runHistory::countOf(int family) const {
    if (family == kAllFamilies) return count();
    int n = 0;
    // Any family other than kAllFamilies and kObstacleFamily counts the runs not over obstacles. A
    // record without an entry belongs to neither side, so the two counts can add up to less than
    // count().
    for (const auto& rec : records)
        if (rec->entry && rec->entry->overObstacles() == (family == kObstacleFamily)) ++n;
    return n;
}

// Here n counts within the family: with a flat run, a hurdles run and another flat run, n = 2 in
// the flat family is the third record. The filter must stay the same as in countOf, or a caller
// looping up to that count would miss records.
runRecord* runHistory::familyRecord(int n, int family) const {
    if (family == kAllFamilies) return record(n);
    if (n < 1) return nullptr;
    int seen = 0;
    for (const auto& rec : records) {
        if (!rec->entry || rec->entry->overObstacles() != (family == kObstacleFamily)) continue;
        if (++seen == n) return rec.get();
    }
    return nullptr;
}

runEntry* runHistory::entryOf(int n, int family, std::string& noteOut) const {
    const runRecord* rec = familyRecord(n, family);
    // Cleared before the null check, so a caller never sees the note of an earlier lookup. The
    // returned entry still belongs to its record.
    noteOut.clear();
    if (rec == nullptr) return nullptr;
    if (rec->note) noteOut = *rec->note;
    return rec->entry.get();
}

const char* runHistory::horseNameOf(int n, int family, int runner) const {
    const runRecord* rec = familyRecord(n, family);
    // Slot 0 is unused, so valid runners are 1 to kNameSlots - 1. The text returned belongs to the
    // record and ends with it or when the same run is added again.
    if (rec == nullptr || runner < 1 || runner >= runRecord::kNameSlots) return nullptr;
    return textOrNull(rec->horseNames[static_cast<std::size_t>(runner)]);
}

const char* runHistory::trainerNameOf(int n, int family, int runner) const {
    const runRecord* rec = familyRecord(n, family);
    if (rec == nullptr || runner < 1 || runner >= runRecord::kNameSlots) return nullptr;
    return textOrNull(rec->trainerNames[static_cast<std::size_t>(runner)]);
}

void runHistory::write(binaryWriter& out, bool withCopies) const {
    out.i32(count());
    auto writeNames = [&](const runRecord& rec, int n) {
        for (int i = 1; i <= n; ++i) {
            // Runners beyond the name slots are written as missing names, so the list has as many
            // pairs as the count promises.
            const bool kept = i < runRecord::kNameSlots;
            out.text(kept ? rec.horseNames[static_cast<std::size_t>(i)] : std::nullopt);
            out.text(kept ? rec.trainerNames[static_cast<std::size_t>(i)] : std::nullopt);
        }
    };
    for (const auto& rec : records) {
        out.u32(rec->entry ? 1u : 0u);
        for (const auto& name : rec->horseNames) out.u32(name ? 1u : 0u);
        for (const auto& name : rec->trainerNames) out.u32(name ? 1u : 0u);
        out.u32(rec->note ? 1u : 0u);
        out.i32(rec->key);
        out.u8(rec->key2);
        out.u8(rec->key3);
        out.zeros(2);
        out.text(rec->note);
        // Stands in for a missing entry, so each record has the same parts in the same order.
        const runEntry empty;
        const runEntry& e = rec->entry ? *rec->entry : empty;
        out.i32(e.runnerCount);
        writeNames(*rec, e.runnerCount);
        e.write(out, true, withCopies);
        // The names go out a second time without a count of their own; the reader takes it from
        // the race it has just read, so this list must directly follow the entry.
        writeNames(*rec, e.race ? e.race->runners : 0);
    }
}

bool runHistory::read(binaryReader& in, bool withCopies) {
    const int32_t n = in.count(runRecord::kBytes, "bad run-history count");
    std::vector<std::unique_ptr<runRecord>> fresh;
    auto readNames = [&](runRecord* rec, int32_t count) {
        if (count < 0) {
            in.fail("bad name count");
            return;
        }
        for (int32_t i = 1; i <= count && in.ok(); ++i) {
            std::optional<std::string> horseName = in.text(kNameMax);
            std::optional<std::string> trainerName = in.text(kNameMax);
            // Names past the slots, or read with no record to fill, are still taken from the
            // stream and dropped, which keeps the next field in its place.
            if (rec != nullptr && i < runRecord::kNameSlots) {
                rec->horseNames[static_cast<std::size_t>(i)] = std::move(horseName);
                rec->trainerNames[static_cast<std::size_t>(i)] = std::move(trainerName);
            }
        }
    };
    for (int32_t k = 0; k < n && in.ok(); ++k) {
        auto rec = std::make_unique<runRecord>();
        // Passes over the entry flag, the flags of both name arrays and the note flag; the texts
        // themselves show what is present.
        in.skip(4 + 4 * runRecord::kNameSlots * 2 + 4);
        rec->key = in.i32();
        rec->key2 = in.u8();
        rec->key3 = in.u8();
        in.skip(2);
        rec->note = in.text(kNoteMax);
        // The first name list is superseded by the one after the entry.
        readNames(nullptr, in.i32());
        // Made for every record, so one saved without an entry comes back with an empty one and
        // from then on counts in the family of runs not over obstacles.
        rec->entry = std::make_unique<runEntry>();
        if (!in.ok() || !rec->entry->read(in, withCopies)) return false;
        readNames(rec.get(), rec->entry->race ? rec->entry->race->runners : 0);
        fresh.push_back(std::move(rec));
    }
    if (!in.ok()) return false;
    // Replaces the list only after all records were read, so a failed read keeps the old history.
    records = std::move(fresh);
    // It pointed into the list just destroyed.
    current = nullptr;
    return true;
}

}  // namespace gc
