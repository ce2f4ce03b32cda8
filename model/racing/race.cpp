// gc::race: construction and capacity, runner places, runner queries and the runner copies.
#include "model/racing/race.h"

#include <utility>

#include "model/horse/creator_tag.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// Display numbers skip 11, 22 and 33: one more for each of the first three tens passed.
constexpr int kDisplayStep = 10;

// A deep copy of a horse for a runner copy: the copy owns its own texts, legend data and tag,
// and shares no run history with the source.
std::unique_ptr<gc::horse> copyHorse(const gc::horse& source) {
    auto copy = std::make_unique<gc::horse>(0, 0, 0, 0);
    *copy = source;
    copy->detachOwned();
    copy->copyOwnedFrom(source);
    // The tag is built anew from its two texts, so each horse holds a tag object of its own.
    if (source.creatorTag)
        copy->creatorTag = std::make_unique<gc::creatorTag>(source.creatorTag->playerName(),
                                                            source.creatorTag->idText());
    return copy;
}

// The result has exactly the requested number of entries. With 21 entries and a source of 13,
// places 0 to 12 are copied and 13 to 20 stay zero or null; a longer source is cut.
template <typename T>
void copyArray(std::vector<T>& to, const std::vector<T>& from, std::size_t entries) {
    to.assign(entries, T{});
    for (std::size_t i = 0; i < entries && i < from.size(); ++i) to[i] = from[i];
}

}  // namespace

// Defined here and not in the header, where horse is only declared: destroying the unique_ptr
// needs the complete type.
runnerCopy::runnerCopy() = default;
runnerCopy::~runnerCopy() = default;

// The capacity is held within 0 to 50, and the race starts with all its places counted as runners,
// unlike resize, which leaves none. A request for 60 gives 50 runners and arrays of 51 entries.
race::race(int capacity) {
    if (capacity < 0) capacity = 0;
    if (capacity > kMaxRaceRunners) capacity = kMaxRaceRunners;
    makeArrays(capacity);
    runners = capacity;
}

race::~race() = default;
// Moving hands over the vectors but only copies the plain numbers, so the source still reports its
// old runners and maxField with no arrays behind them. Treat it as spent.
race::race(race&&) noexcept = default;
race& race::operator=(race&&) noexcept = default;

// Keeps the per-runner arrays at one common length. The extra entry lets runner i be used directly
// as the index; capacity 0 leaves the arrays empty. The runner count is not touched here, so
// callers set it themselves.
void race::makeArrays(int capacity) {
    maxField = static_cast<uint8_t>(capacity);
    const std::size_t n = capacity > 0 ? static_cast<std::size_t>(capacity) + 1 : 0;
    for (std::vector<uint8_t>* a : {&draw, &weight, &allowance, &tactics, &openingPrice, &currentPrice,
                                    &previousPrice, &favourite, &marketMove, &bookAdjust, &confidence})
        a->assign(n, 0);
    slots.assign(n, nullptr);
    jockeys.assign(n, nullptr);
    colourCode.assign(n, 0);
    colourCode2.assign(n, 0);
    // Cleared first because resize alone would keep the old copies in the surviving places.
    runnerCopies.clear();
    runnerCopies.resize(n);
}

void race::resize(int newMaxField) {
    // With the present capacity the runners and their entries stay, so this call does not serve to
    // empty a race.
    if (newMaxField == maxField) return;
    if (newMaxField < 0) newMaxField = 0;
    if (newMaxField > kMaxRaceRunners) newMaxField = kMaxRaceRunners;
    makeArrays(newMaxField);
    runners = 0;
}

// Changes the count only. Places that come into the field keep whatever their entries already
// hold.
bool race::setRunnerCount(int n) {
    if (n > maxField || n < 0) return false;
    runners = n;
    return true;
}

void race::fitToField() {
    // An empty race keeps its capacity, and a full one has nothing to cut.
    if (runners <= 0 || runners >= maxField) return;
    maxField = static_cast<uint8_t>(runners);
    // With 12 runners in a race of 20, the arrays go from 21 entries to 13. Runner copies beyond
    // the field are destroyed, and addRunnerSlot then finds the race full.
    const std::size_t n = static_cast<std::size_t>(runners) + 1;
    const auto fit = [n](auto& a) {
        a.resize(n);
        a.shrink_to_fit();
    };
    for (std::vector<uint8_t>* a : {&draw, &weight, &allowance, &tactics, &openingPrice, &currentPrice,
                                    &previousPrice, &favourite, &marketMove, &bookAdjust, &confidence})
        fit(*a);
    fit(slots);
    fit(jockeys);
    fit(colourCode);
    fit(colourCode2);
    fit(runnerCopies);
}

bool race::addRunnerSlot() {
    // The test for 0 runners lets a race without arrays pass, since 0 >= 0 would otherwise refuse
    // it before its arrays are made.
    if (runners >= maxField && runners != 0) return false;
    if (maxField == 0) {
        // Arrays made afresh for the rules' entry limit; the field so far (none) is kept.
        const int keep = runners;
        makeArrays(gRules.maxEntries(*this));
        runners = keep;
        if (maxField == 0) return false;
    }
    runners += 1;
    return true;
}

// The bound is the array length, not the runner count, so a place past the field still answers
// with what it holds. The result is null for an empty place too.
gc::horseSlot* race::runnerSlot(int i) const {
    if (i < 1 || static_cast<std::size_t>(i) >= slots.size()) return nullptr;
    return slots[static_cast<std::size_t>(i)];
}

gc::horse* race::runnerHorse(int i) const {
    const gc::horseSlot* slot = runnerSlot(i);
    // The state is tested before the slot is asked for its horse, so a slot in another state
    // counts as having none.
    if (slot == nullptr || !horseSlot::holdsHorseState(slot->state)) return nullptr;
    return slot->horse();
}

int race::runnerId(int i) const {
    const gc::horseSlot* slot = runnerSlot(i);
    return slot != nullptr ? slot->id() : 0;
}

// Grade 5 gives a limit of 1 and grade 12 a limit of 8. A result of 0 means that the grade sets no
// limit, not that no runner may enter.
int race::raceFieldLimit() const {
    return gradeByte >= kFirstLimitGrade ? gradeByte - kGradeLimitOffset : 0;
}

// 10 stays 10, 11 becomes 12, 20 becomes 21, 21 becomes 23, 30 becomes 32 and 31 becomes 34. Later
// doubles are not skipped: 41 becomes 44.
int race::displayNumber(int n) {
    if (n <= kDisplayStep) return n;
    if (n <= 2 * kDisplayStep) return n + 1;
    if (n <= 3 * kDisplayStep) return n + 2;
    return n + 3;
}

// The race keeps ownership. The pointer holds until that copy is replaced or deleted or the arrays
// are remade; a swap moves it to another index but leaves it valid.
gc::runnerCopy* race::copyOf(int i) const {
    if (i < 1 || static_cast<std::size_t>(i) >= runnerCopies.size()) return nullptr;
    return runnerCopies[static_cast<std::size_t>(i)].get();
}

void race::setRunnerCopy(int i, const gc::horse& entryHorse,
                         std::span<const uint8_t, runnerCopy::kEntryBytes> entryBytes) {
    if (i < 1 || static_cast<std::size_t>(i) >= runnerCopies.size()) return;
    // The new copy is complete before the old one is released, so entryHorse may be the horse of
    // the copy being replaced.
    auto copy = std::make_unique<runnerCopy>();
    std::copy(entryBytes.begin(), entryBytes.end(), copy->entry.begin());
    copy->horseCopy = copyHorse(entryHorse);
    runnerCopies[static_cast<std::size_t>(i)] = std::move(copy);
}

// Empties the place without moving the later ones, so the other runners keep their numbers.
void race::deleteRunnerCopy(int i) {
    if (i < 1 || static_cast<std::size_t>(i) >= runnerCopies.size()) return;
    runnerCopies[static_cast<std::size_t>(i)].reset();
}

// Only the copies change places. Draw, weight, jockey and the other arrays stay, so a caller that
// swaps two runners must swap those as well.
void race::swapRunnerCopies(int i, int j) {
    const std::size_t n = runnerCopies.size();
    if (i < 1 || j < 1 || static_cast<std::size_t>(i) >= n || static_cast<std::size_t>(j) >= n) return;
    std::swap(runnerCopies[static_cast<std::size_t>(i)], runnerCopies[static_cast<std::size_t>(j)]);
}

// Sets maxField without resizing the arrays, so the two may disagree until copyFrom runs. Follow
// it with copyFrom before any place is used.
void race::copyHeaderFrom(const race& source) {
    plannedField = source.plannedField;
    raceType = source.raceType;
    featureRef = source.featureRef;
    statusWord = source.statusWord;
    marketFlag = source.marketFlag;
    gradeByte = source.gradeByte;
    planByte = source.planByte;
    ageCode = source.ageCode;
    sexAllowed = source.sexAllowed;
    conditionsNumber = source.conditionsNumber;
    year = source.year;
    dayOfYear = source.dayOfYear;
    drawBiasDistance = source.drawBiasDistance;
    drawBiasStrength = source.drawBiasStrength;
    drawBiasSide = source.drawBiasSide;
    prizeFund = source.prizeFund;
    distance = source.distance;
    layoutType = source.layoutType;
    runners = source.runners;
    maxField = source.maxField;
}

// The source must be another race, because each target array is zeroed before it is filled. Slots
// and jockeys are copied as pointers and stay shared with the source; runner copies are duplicated
// with their horses.
void race::copyFrom(const race& source, bool reallocate, bool skipCopies) {
    // The arrays always end up with this race's capacity + 1 entries, whether or not they
    // are made afresh, so a copy never reads or writes past either race's arrays.
    (void)reallocate;
    // The length comes from this race's maxField, which is why copyHeaderFrom goes first: with a
    // smaller capacity left in place, the source's last runners would be cut off.
    const std::size_t n = maxField > 0 ? static_cast<std::size_t>(maxField) + 1 : 0;
    copyArray(draw, source.draw, n);
    copyArray(weight, source.weight, n);
    copyArray(allowance, source.allowance, n);
    copyArray(tactics, source.tactics, n);
    copyArray(openingPrice, source.openingPrice, n);
    copyArray(currentPrice, source.currentPrice, n);
    copyArray(previousPrice, source.previousPrice, n);
    copyArray(favourite, source.favourite, n);
    copyArray(slots, source.slots, n);
    copyArray(jockeys, source.jockeys, n);
    copyArray(marketMove, source.marketMove, n);
    copyArray(bookAdjust, source.bookAdjust, n);
    copyArray(confidence, source.confidence, n);
    copyArray(colourCode, source.colourCode, n);
    copyArray(colourCode2, source.colourCode2, n);
    runnerCopies.clear();
    runnerCopies.resize(n);
    // The old copies are already gone by now, so skipping leaves empty places rather than those of
    // the earlier race.
    if (skipCopies) return;
    for (std::size_t i = 1; i < n && i < source.runnerCopies.size(); ++i) {
        const runnerCopy* from = source.runnerCopies[i].get();
        if (from == nullptr) continue;
        auto copy = std::make_unique<runnerCopy>();
        copy->entry = from->entry;
        if (from->horseCopy) copy->horseCopy = copyHorse(*from->horseCopy);
        runnerCopies[i] = std::move(copy);
    }
}

}  // namespace gc
