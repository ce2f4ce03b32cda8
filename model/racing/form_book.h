// The form book gFormBook: form cards of past races, the archive of feature-race cards, the shown
// race card, the race files under saves/fbr/<slot>/, searches and statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/racing/race_card.h"
#include "model/racing/run_history.h"

namespace gc {

class binaryReader;
class binaryWriter;
class racecourse;

class formBook {
public:
    static constexpr int kDefaultCapacity = 2000;
    // A feature card this many years old is trimmed from the archive.
    static constexpr int kFeatureArchiveYears = 50;
    // Bytes estimated per card with and without a race file.
    static constexpr int kCardBytesWithFile = 40140;
    static constexpr int kCardBytes = 1840;
    static constexpr int kNameBuffer = 128;
    // Layout families of the searches.
    static constexpr int kAllLayouts = 0;
    static constexpr int kFlatLayouts = 1;
    static constexpr int kObstacleLayouts = 2;

    formBook();
    ~formBook();
    formBook(const formBook&) = delete;
    formBook& operator=(const formBook&) = delete;

    // ---- life cycle ----
    // Capacity 2000, no selection, no dropped date; the cards stay.
    void reset();
    void clearAll();
    void clearCards();
    void dropOldest(int n);
    void setCapacity(int n);
    void trimFeatureCards();
    void save(binaryWriter& out) const;
    // False on a short or bad record; the book is then unchanged.
    bool load(binaryReader& in);

    // ---- recording ----
    runEntry* addCard(const raceCard& card);
    bool recordRace(raceCard& card, bool skipCopies);
    void archiveFeatureCard(const runEntry& formCard, gc::racecourse* layout);
    // The finishing-order step on the newest form card; its didNotFinish flags are completed
    // from all six engine flags first.
    void applyFinishOrder(raceCard& card);

    // ---- selection and look-up (each sets current; the cards also currentIndex) ----
    runEntry* card(int n);
    runEntry* selectLastCard();
    runEntry* currentCard() const { return current; }
    runEntry* filteredCard(int k);
    runEntry* featureCard(int i, bool* hasRaceFileOut = nullptr);
    runEntry* findFeatureCard(int featureRef);
    runEntry* findFeatureCardByYear(int year, int featureRef, bool* hasRaceFileOut = nullptr);
    runEntry* nthLatestFeatureCard(int featureRef, int n, bool* hasRaceFileOut = nullptr);
    runEntry* findLatestRun(int horseId, int n, int& runnerOut);
    int runnerOfHorse(int k, int horseId) const;
    int runnerOfName(int k, const char* name) const;
    int runnerOfJockey(int k, int jockeyId) const;
    void droppedDate(int& year, int& day) const;
    bool lastRaceDeadHeat() const;
    int estimatedSize() const;
    void setCardDate(int index, int month, int day, int calendarYear);
    int cardCount() const { return static_cast<int>(cards.size()); }
    int featureCardCount() const { return static_cast<int>(featureCards.size()); }
    int filteredCount() const { return static_cast<int>(filtered.size()); }

    // ---- statistics ----
    void featureFavouriteRecord(int featureRef, int& runnings, int& favouriteWins) const;
    bool featureTrainerRecord(int trainerId, int featureRef, int& wins, int& runners) const;

    // ---- searches: fill filtered (oldest first) and answer its size ----
    int searchByHorse(int horseId, int secondHorseId, int raceTypeFilter, int placingFilter,
                      int distance, int layoutFamily);
    int searchByName(const char* name, bool pairFlag, int raceTypeFilter, int placingFilter,
                     int distance, bool prefixFlag, int layoutFamily);
    int searchByJockey(int jockeyId);

    // ---- race files and the shown card (form_book_files.cpp) ----
    static std::string raceFileName(const runEntry& formCard);
    // The path of the card's race file, or of the last-race file.
    static std::string raceFilePath(const runEntry& formCard, bool lastFile);
    void writeRaceFile(const runEntry& formCard, const raceCard& source, bool lastFile);
    bool openRaceFile(const runEntry& formCard, bool checkOnly, bool lastFile);
    bool raceFileExists(const runEntry& formCard);
    bool loadCurrentRaceFile();
    bool deleteRaceFile(const runEntry& formCard);
    void copyShownCardTo(raceCard& target) const;
    bool importShownCard(binaryReader& in);
    void exportShownCard(binaryWriter& out) const;
    // Replaces form card 1 by a run entry read from the stream; false (no change) on a bad
    // record or an empty book.
    bool importCard(binaryReader& in);
    // Form card n, or current for 0; nothing when there is none.
    void exportCard(binaryWriter& out, int n, bool anonymousIds) const;
    void beginReplay(bool replaying);
    bool replaying() const;

    // The in-running comment of runner `runner` of current.
    void runComment(std::string& out, int runner, int openingStep, int startingStep) const;

    // ---- fields, in declaration order ----
    int32_t capacity = kDefaultCapacity;
    uint32_t currentIndex = 0;
    int32_t droppedDay = 0;
    int32_t droppedYear = 0;
    std::vector<std::unique_ptr<runEntry>> cards;      // oldest first
    std::vector<uint32_t> filtered;                     // 1-based indices into cards
    raceCard shownCard;
    int32_t featureIndex = 0;
    runEntry* current = nullptr;
    std::vector<std::unique_ptr<runEntry>> featureCards;   // oldest first

private:
    void dropCardAt(std::size_t index);
    bool cardPassesFilters(const runEntry& e, int raceTypeFilter, int distance, int layoutFamily) const;
    bool placingAccepted(const runEntry& e, int position, int placingFilter) const;
    const runEntry* filteredEntry(int k) const;
    void showCardOf(const raceCard& card);
};

}  // namespace gc
