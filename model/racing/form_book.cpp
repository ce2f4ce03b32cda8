// gc::formBook: life cycle, saved form, recording races as form cards, the feature archive,
// selection and look-ups, statistics and searches.
#include "model/racing/form_book.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <strings.h>

#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "model/racing/race_run_state.h"
#include "model/racing/running_record.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// The name a runner races under: its world slot's, or its runner copy's.
const char* runnerName(const race& r, int i) {
    if (const gc::horseSlot* slot = r.runnerSlot(i)) return slot->name();
    const runnerCopy* copy = r.copyOf(i);
    return copy != nullptr && copy->horseCopy ? copy->horseCopy->name.c_str() : nullptr;
}

int runnerAtPosition(const runEntry& e, int position) {
    if (position < 1 || static_cast<std::size_t>(position) >= e.finishOrder.size()) return 0;
    return e.finishOrder[static_cast<std::size_t>(position)];
}

bool validRunner(const runEntry& e, int runner) { return runner >= 1 && runner <= e.runnerCount; }

}  // namespace

formBook::formBook() { reset(); }

formBook::~formBook() = default;

// ---- life cycle ------------------------------------------------------------------------------

void formBook::reset() {
    capacity = kDefaultCapacity;
    currentIndex = 0;
    featureIndex = 0;
    current = nullptr;
    droppedDay = 0;
    droppedYear = 0;
}

void formBook::clearAll() {
    cards.clear();
    featureCards.clear();
    filtered.clear();
    reset();
}

void formBook::clearCards() {
    const bool currentIsFeature = std::any_of(featureCards.begin(), featureCards.end(),
                                              [&](const auto& e) { return e.get() == current; });
    if (!currentIsFeature) current = nullptr;
    cards.clear();
    filtered.clear();
}

void formBook::dropCardAt(std::size_t index) {
    if (cards[index].get() == current) current = nullptr;
    cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
}

void formBook::dropOldest(int n) {
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(n, 0)), cards.size());
    const auto end = cards.begin() + static_cast<std::ptrdiff_t>(count);
    if (std::any_of(cards.begin(), end, [this](const auto& e) { return e.get() == current; })) current = nullptr;
    // One erase for the lot: dropping half of a large book card by card would move the rest once
    // for every card.
    cards.erase(cards.begin(), end);
}

void formBook::setCapacity(int n) {
    capacity = n;
    const int excess = cardCount() - std::max(n, 0);
    if (excess > 0) dropOldest(excess);
}

void formBook::trimFeatureCards() {
    auto end = featureCards.begin();
    for (; end != featureCards.end(); ++end) {
        const int year = (*end)->race ? (*end)->race->year : 0;
        if (year + kFeatureArchiveYears > gGame.yearNumber) break;
        if (end->get() == current) current = nullptr;
    }
    featureCards.erase(featureCards.begin(), end);
}

void formBook::save(binaryWriter& out) const {
    out.i32(capacity);
    out.u32(currentIndex);
    out.i32(droppedDay);
    out.i32(droppedYear);
    out.i32(cardCount());
    for (const auto& e : cards) e->write(out, false, false);
    out.i32(featureCardCount());
    for (const auto& e : featureCards) e->write(out, false, false);
}

bool formBook::load(binaryReader& in) {
    const int32_t newCapacity = in.i32();
    const uint32_t newIndex = in.u32();
    const int32_t newDroppedDay = in.i32();
    const int32_t newDroppedYear = in.i32();
    auto readList = [&](std::vector<std::unique_ptr<runEntry>>& list) {
        const int32_t n = in.count(runEntry::kHeaderBytes, "bad form-card count");
        for (int32_t i = 0; i < n && in.ok(); ++i) {
            auto e = std::make_unique<runEntry>();
            if (!e->read(in, false)) return;
            // Books saved before cards were kept at their field size shrink as they are read.
            if (e->race) e->race->fitToField();
            list.push_back(std::move(e));
        }
    };
    std::vector<std::unique_ptr<runEntry>> newCards;
    std::vector<std::unique_ptr<runEntry>> newFeatures;
    readList(newCards);
    readList(newFeatures);
    if (!in.ok()) return false;

    cards = std::move(newCards);
    featureCards = std::move(newFeatures);
    filtered.clear();
    capacity = newCapacity;
    currentIndex = newIndex;
    droppedDay = newDroppedDay;
    droppedYear = newDroppedYear;
    current = nullptr;
    // A loaded game is no replay.
    gRaceReplaying = false;
    return true;
}

// ---- recording -------------------------------------------------------------------------------

runEntry* formBook::addCard(const raceCard& card) {
    const int n = std::clamp(card.runnerCount(), 0, raceCard::kMaxCardRunners);
    try {
        cards.push_back(std::make_unique<runEntry>(n));
    } catch (const std::bad_alloc&) {
        LIB::fatalError("gFormBook::failed to create new form card. Out of memory");
    }
    // The book drops its oldest card when full, never the card just made.
    if (cardCount() > capacity && cards.size() > 1) {
        runEntry& oldest = *cards.front();
        droppedDay = oldest.race ? oldest.race->dayOfYear : 0;
        droppedYear = oldest.race ? oldest.race->year : 0;
        if (oldest.hasRaceFile != 0) deleteRaceFile(oldest);
        dropCardAt(0);
    }
    runEntry* e = cards.back().get();
    e->race = std::make_unique<gc::race>(0);
    current = e;
    currentIndex = static_cast<uint32_t>(cards.size());
    if (gReplaySetting || replaying()) showCardOf(card);
    return e;
}

void formBook::showCardOf(const raceCard& card) {
    shownCard.copyFrom(card);
    if (!shownCard.running) shownCard.running = std::make_unique<runningRecord>();
}

bool formBook::recordRace(raceCard& card, bool skipCopies) {
    runEntry* e = addCard(card);
    if (e == nullptr) return false;
    gc::racecourse* layout = runEntry::layoutOfCard(card);
    e->layout = layout;
    e->region = static_cast<uint8_t>(gGame.homeRegion);
    if (card.raceRef != nullptr) {
        e->race->copyHeaderFrom(*card.raceRef);
        e->race->copyFrom(*card.raceRef, true, skipCopies);
        e->race->fitToField();
    }
    // Five of the engine's six flags here; applyFinishOrder completes them.
    e->takeResults(card, raceRunState::kNonFinishFlags - 1, !replaying());
    int meetingNumber = 0;
    int raceNumber = 0;
    gRules.currentRaceSlot(meetingNumber, raceNumber);
    e->raceNumber = static_cast<uint8_t>(raceNumber);
    e->meetingIndex = static_cast<uint8_t>(meetingNumber);
    if (card.meetingRef != nullptr) e->meetingSlot = card.meetingRef->timeSlot;

    applyFinishOrder(card);

    const bool keepFiles = gReplaySetting || replaying();
    const bool lastFile = gGame.gameMode == kJockeyCareerMode;
    if (lastFile || keepFiles) {
        // The file must hold this race's card with the live running record, also when the
        // card was not shown yet.
        if (!keepFiles) shownCard.copyFrom(card);
        shownCard.running = std::make_unique<runningRecord>(gRunningRecord);
        writeRaceFile(*e, shownCard, lastFile);
    }
    e->hasRaceFile = keepFiles ? 1 : 0;
    archiveFeatureCard(*e, layout);
    return true;
}

void formBook::archiveFeatureCard(const runEntry& formCard, gc::racecourse* layout) {
    if (!formCard.race || formCard.race->featureRef == 0) return;
    auto archived = std::make_unique<runEntry>();
    archived->copyHeaderFrom(formCard);
    archived->copyFrom(formCard, true);
    archived->layout = layout;
    archived->region = static_cast<uint8_t>(gGame.homeRegion);
    archived->race = std::make_unique<gc::race>(0);
    archived->race->copyHeaderFrom(*formCard.race);
    archived->race->copyFrom(*formCard.race, true, false);
    archived->race->fitToField();
    archived->hasRaceFile = 0;
    featureCards.push_back(std::move(archived));
}

void formBook::applyFinishOrder(raceCard& card) {
    if (cards.empty()) return;
    runEntry& e = *cards.back();
    for (int i = 1; i <= e.runnerCount; ++i)
        if (gRaceRunState.didNotFinish(i)) e.didNotFinish[static_cast<std::size_t>(i)] = 1;
    e.takeFinishOrder(card);
}

// ---- selection and look-up -------------------------------------------------------------------

runEntry* formBook::card(int n) {
    if (n < 1 || n > cardCount()) return nullptr;
    current = cards[static_cast<std::size_t>(n) - 1].get();
    currentIndex = static_cast<uint32_t>(n);
    return current;
}

runEntry* formBook::selectLastCard() { return card(cardCount()); }

const runEntry* formBook::filteredEntry(int k) const {
    if (k < 1 || static_cast<std::size_t>(k) > filtered.size() || k > capacity) return nullptr;
    const uint32_t index = filtered[static_cast<std::size_t>(k) - 1];
    if (index < 1 || index > static_cast<uint32_t>(std::max(capacity, 0)) || index > cards.size()) return nullptr;
    return cards[index - 1].get();
}

runEntry* formBook::filteredCard(int k) {
    if (filteredEntry(k) == nullptr) return nullptr;
    return card(static_cast<int>(filtered[static_cast<std::size_t>(k) - 1]));
}

runEntry* formBook::featureCard(int i, bool* hasRaceFileOut) {
    if (i < 0 || i >= featureCardCount()) return nullptr;
    current = featureCards[static_cast<std::size_t>(i)].get();
    featureIndex = i;
    if (hasRaceFileOut != nullptr) *hasRaceFileOut = current->hasRaceFile != 0;
    return current;
}

runEntry* formBook::findFeatureCard(int featureRef) {
    // The oldest archive card is not searched.
    for (int i = featureCardCount() - 1; i >= 1; --i) {
        const runEntry& e = *featureCards[static_cast<std::size_t>(i)];
        if (e.race && e.race->featureRef == featureRef) return featureCard(i);
    }
    return nullptr;
}

runEntry* formBook::findFeatureCardByYear(int year, int featureRef, bool* hasRaceFileOut) {
    for (int i = 0; i < featureCardCount(); ++i) {
        const runEntry& e = *featureCards[static_cast<std::size_t>(i)];
        if (e.race && e.race->featureRef == featureRef && e.race->year == year) return featureCard(i, hasRaceFileOut);
    }
    return nullptr;
}

runEntry* formBook::nthLatestFeatureCard(int featureRef, int n, bool* hasRaceFileOut) {
    int seen = 0;
    for (int i = featureCardCount() - 1; i >= 0; --i) {
        const runEntry& e = *featureCards[static_cast<std::size_t>(i)];
        if (e.race && e.race->featureRef == featureRef && ++seen == n) return featureCard(i, hasRaceFileOut);
    }
    return nullptr;
}

runEntry* formBook::findLatestRun(int horseId, int n, int& runnerOut) {
    int seen = 0;
    // Searched from the newest card down to the second oldest.
    for (int index = cardCount(); index >= 2; --index) {
        const runEntry& e = *cards[static_cast<std::size_t>(index) - 1];
        if (!e.race) continue;
        for (int i = 1; i <= e.race->runners; ++i) {
            if (e.race->runnerId(i) != horseId) continue;
            if (++seen == n) {
                runnerOut = i;
                return card(index);
            }
            break;
        }
    }
    return nullptr;
}

int formBook::runnerOfHorse(int k, int horseId) const {
    const runEntry* e = filteredEntry(k);
    if (e == nullptr || !e->race) return 0;
    for (int i = 1; i <= e->race->runners; ++i)
        if (e->race->runnerId(i) == horseId) return i;
    return 0;
}

int formBook::runnerOfName(int k, const char* name) const {
    const runEntry* e = filteredEntry(k);
    if (e == nullptr || !e->race || name == nullptr) return 0;
    for (int i = 1; i <= e->race->runners; ++i) {
        const char* own = runnerName(*e->race, i);
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return 0;
}

int formBook::runnerOfJockey(int k, int jockeyId) const {
    const runEntry* e = filteredEntry(k);
    if (e == nullptr || !e->race) return 0;
    for (int i = 1; i <= e->race->runners; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const gc::jockey* j = at < e->race->jockeys.size() ? e->race->jockeys[at] : nullptr;
        if (j != nullptr && j->id == jockeyId) return i;
    }
    return 0;
}

void formBook::droppedDate(int& year, int& day) const {
    year = droppedYear;
    day = droppedDay;
}

bool formBook::lastRaceDeadHeat() const {
    if (cards.empty()) return false;
    const runEntry& e = *cards.back();
    const int w = e.winner();
    return validRunner(e, w) && e.margin[static_cast<std::size_t>(w)] == 0;
}

int formBook::estimatedSize() const {
    if (cards.empty()) return 0;
    return cardCount() * (cards.front()->hasRaceFile != 0 ? kCardBytesWithFile : kCardBytes);
}

void formBook::setCardDate(int index, int month, int day, int calendarYear) {
    if (index < 1 || index > cardCount()) return;
    runEntry& e = *cards[static_cast<std::size_t>(index) - 1];
    if (!e.race) return;
    e.race->dayOfYear = gRules.dayOfYearOf(month, day);
    e.race->year = calendarYear - kFirstCalendarYear;
}

// ---- statistics ------------------------------------------------------------------------------

void formBook::featureFavouriteRecord(int featureRef, int& runnings, int& favouriteWins) const {
    runnings = 0;
    favouriteWins = 0;
    for (const auto& e : featureCards) {
        if (!e->race || e->race->featureRef != featureRef) continue;
        ++runnings;
        const int w = e->winner();
        const std::size_t at = static_cast<std::size_t>(w);
        if (w >= 1 && at < e->race->favourite.size() && e->race->favourite[at] != 0) ++favouriteWins;
    }
}

bool formBook::featureTrainerRecord(int trainerId, int featureRef, int& wins, int& runners) const {
    wins = 0;
    runners = 0;
    for (const auto& e : featureCards) {
        if (!e->race || e->race->featureRef != featureRef) continue;
        for (int i = 1; i <= e->runnerCount; ++i)
            if (e->trainerId[static_cast<std::size_t>(i)] == trainerId) ++runners;
        const int w = e->winner();
        if (validRunner(*e, w) && e->trainerId[static_cast<std::size_t>(w)] == trainerId) ++wins;
    }
    return runners > 0;
}

// ---- searches --------------------------------------------------------------------------------

bool formBook::cardPassesFilters(const runEntry& e, int raceTypeFilter, int distance, int layoutFamily) const {
    if (!e.race) return false;
    if (raceTypeFilter != 0 && !gRules.raceMatchesFilter(raceTypeFilter, *e.race)) return false;
    if (distance != 0 && static_cast<int>(e.race->distance) != distance) return false;
    if (layoutFamily == kFlatLayouts && e.overObstacles()) return false;
    if (layoutFamily == kObstacleLayouts && !e.overObstacles()) return false;
    return true;
}

bool formBook::placingAccepted(const runEntry& e, int position, int placingFilter) const {
    if (placingFilter == 0) return true;
    return placingFilter == gRules.placingClass(position, e.runnerCount, e.race->raceType) + 1;
}

int formBook::searchByHorse(int horseId, int secondHorseId, int raceTypeFilter, int placingFilter, int distance,
                            int layoutFamily) {
    filtered.clear();
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const runEntry& e = *cards[index];
        if (!cardPassesFilters(e, raceTypeFilter, distance, layoutFamily)) continue;
        bool first = false;
        bool second = false;
        int matchAt = 0;
        for (int p = 1; p <= e.runnerCount && matchAt == 0; ++p) {
            const int id = e.race->runnerId(runnerAtPosition(e, p));
            if (id == horseId) first = true;
            if (secondHorseId != 0 && id == secondHorseId) second = true;
            if (first && (secondHorseId == 0 || second)) matchAt = p;
        }
        if (matchAt != 0 && placingAccepted(e, matchAt, placingFilter))
            filtered.push_back(static_cast<uint32_t>(index + 1));
    }
    return filteredCount();
}

int formBook::searchByName(const char* name, bool pairFlag, int raceTypeFilter, int placingFilter, int distance,
                           bool prefixFlag, int layoutFamily) {
    filtered.clear();
    // An empty name names no horse.
    if (name == nullptr || name[0] == '\0') return 0;
    const std::size_t searched = std::strlen(name);
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const runEntry& e = *cards[index];
        if (!cardPassesFilters(e, raceTypeFilter, distance, layoutFamily)) continue;
        int found = 0;
        int matchAt = 0;
        for (int p = 1; p <= e.runnerCount && matchAt == 0; ++p) {
            const char* own = runnerName(*e.race, runnerAtPosition(e, p));
            char buffer[kNameBuffer] = {};
            if (own != nullptr) std::strncpy(buffer, own, kNameBuffer - 1);
            const bool same = prefixFlag && searched < kNameBuffer ? strncasecmp(buffer, name, searched) == 0
                                                                     : strcasecmp(buffer, name) == 0;
            if (same && ++found == (pairFlag ? 2 : 1)) matchAt = p;
        }
        if (matchAt != 0 && placingAccepted(e, matchAt, placingFilter))
            filtered.push_back(static_cast<uint32_t>(index + 1));
    }
    return filteredCount();
}

int formBook::searchByJockey(int jockeyId) {
    filtered.clear();
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const runEntry& e = *cards[index];
        if (!e.race) continue;
        for (int i = 1; i <= e.race->runners; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            const gc::jockey* j = at < e.race->jockeys.size() ? e.race->jockeys[at] : nullptr;
            if (j != nullptr && j->id == jockeyId) {
                filtered.push_back(static_cast<uint32_t>(index + 1));
                break;
            }
        }
    }
    return filteredCount();
}

void formBook::runComment(std::string& out, int runner, int openingStep, int startingStep) const {
    if (current == nullptr || !validRunner(*current, runner)) {
        out.clear();
        return;
    }
    runHistory::runComment(out, current->commentCodes[static_cast<std::size_t>(runner)].data(), openingStep,
                           startingStep);
}

}  // namespace gc
