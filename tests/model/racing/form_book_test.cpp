// gc::formBook: recording races as form cards, capacity and the dropped date, the feature archive,
// searches and statistics, and the book's saved form.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/programme/day.h"
#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::kHurdlesLayout;
using racetest::RaceWorld;

// Runs short made-up races through recordRace and checks what the form book keeps of them. A
// recorded race becomes the newest card and the current one; with a feature reference it also gets
// a copy in the archive. Capacity, searches, statistics and saving are then tested on those cards.
// Card numbers in calls and in search results start at 1, while the cards and featureCards vectors
// are indexed from 0. The tests also depend on shared state such as gGame, gReplaySetting and
// gRaceReplaying.
class FormBook : public RaceWorld {
protected:
    // The horses take slots 1 to 4 in this order, so id 3 in a test's race is Corn Dolly.
    void SetUp() override {
        RaceWorld::SetUp();
        for (const char* n : {"Ash Grove", "Bell Tower", "Corn Dolly", "Dry Stone"}) addHorse(n);
        book_ = std::make_unique<gc::formBook>();
    }
    void TearDown() override {
        book_.reset();
        RaceWorld::TearDown();
    }

    // Records a race of the given slot ids and finishing order on day `dayOfYear`.
    gc::runEntry* record(const std::vector<int>& ids, const std::vector<int>& order, int dayOfYear = 100,
                         int featureRef = 0, int year = 3, int layoutType = racetest::kFlatLayout) {
        races_.push_back(raceOf(ids, layoutType));
        gc::race& r = *races_.back();
        r.dayOfYear = dayOfYear;
        r.year = year;
        r.featureRef = featureRef;
        // A local card: the entry returned below is read after this one is gone, so the book must
        // not keep pointers into it.
        gc::raceCard card;
        fillCard(card, r, order);
        EXPECT_TRUE(book_->recordRace(card, false));
        return book_->cards.back().get();
    }

    std::unique_ptr<gc::formBook> book_;
    // Keeps the source races alive until the test ends, apart from the races that the book's cards
    // hold.
    std::vector<std::unique_ptr<gc::race>> races_;
};

TEST_F(FormBook, RecordRaceMakesAFormCard) {
    gc::day today;
    today.meetings.resize(2);
    today.meetings[1].raceCount = 6;
    // The meeting's next race is number 4, and recordRace must take the card's race number from
    // here. currentMeeting is 2 because meetings are counted from 1, so it means meetings[1].
    today.meetings[1].nextRace = 4;
    gGame.currentDay = &today;
    gGame.currentMeeting = 2;
    gRaceRunState.nonFinish[5][2] = 1;   // completed by the finishing-order step

    gc::runEntry* e = record({1, 2, 3}, {2, 1, 3}, 120, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(book_->cardCount(), 1);
    EXPECT_EQ(book_->current, e);
    EXPECT_EQ(book_->currentIndex, 1u);
    EXPECT_EQ(e->layout, course_.get());
    EXPECT_EQ(e->raceNumber, 4);
    EXPECT_EQ(e->meetingIndex, 2);
    EXPECT_EQ(e->meetingSlot, 3);
    EXPECT_EQ(e->hasRaceFile, 0);
    EXPECT_EQ(e->race->dayOfYear, 120);
    EXPECT_EQ(e->didNotFinish[2], 1);
    // Holds runner numbers by place, with index 0 unused. The order given was 2, 1, 3; runner 2
    // did not finish and moves behind the others, which leaves 1, 3, 2.
    EXPECT_EQ(e->finishOrder, (std::vector<int32_t>{0, 1, 3, 2}));
    EXPECT_EQ(book_->featureCardCount(), 0);

    std::string comment;
    book_->runComment(comment, 1, 0, 0);
    EXPECT_EQ(comment, "[12]. [40]. ");
    // There is no runner 9. The string still holds the text from the call before, so an empty
    // result shows that it is cleared.
    book_->runComment(comment, 9, 0, 0);
    EXPECT_EQ(comment, "");
}

TEST_F(FormBook, FullBookDropsTheOldestWithItsRaceFile) {
    // Turned on so that the cards get race files and the test can see the oldest file go together
    // with its card.
    gReplaySetting = true;
    book_->setCapacity(3);
    gc::runEntry* first = record({1, 2}, {1, 2}, 101, 0, 2);
    // The path is worked out while the entry exists, because first is gone once the fourth race is
    // recorded.
    const std::string firstFile = gc::formBook::raceFilePath(*first, false);
    ASSERT_TRUE(std::filesystem::exists(firstFile));
    record({1, 2}, {2, 1}, 102);
    record({2, 3}, {1, 2}, 103);
    EXPECT_EQ(book_->cardCount(), 3);

    // Three cards are the limit, so day 101 drops out and days 102, 103 and 104 remain.
    gc::runEntry* fourth = record({3, 4}, {1, 2}, 104);
    EXPECT_EQ(book_->cardCount(), 3);
    EXPECT_EQ(book_->cards.front()->race->dayOfYear, 102);
    EXPECT_FALSE(std::filesystem::exists(firstFile));
    EXPECT_TRUE(std::filesystem::exists(gc::formBook::raceFilePath(*fourth, false)));
    int year = 0;
    int day = 0;
    // Gives the date of the card that was dropped, year 2 and day 101, and not that of the oldest
    // one left.
    book_->droppedDate(year, day);
    EXPECT_EQ(year, 2);
    EXPECT_EQ(day, 101);
    EXPECT_EQ(book_->current, fourth);
    // Counted from 1, and still pointing at the newest card after the drop moved the others down.
    EXPECT_EQ(book_->currentIndex, 3u);
    EXPECT_EQ(fourth->hasRaceFile, 1);
}

TEST_F(FormBook, SetCapacityKeepsTheNewest) {
    for (int d = 1; d <= 5; ++d) record({1, 2}, {1, 2}, d);
    book_->selectLastCard();
    // Selects the oldest card on purpose, so that the lower capacity removes the current one.
    book_->card(1);
    book_->setCapacity(2);
    ASSERT_EQ(book_->cardCount(), 2);
    EXPECT_EQ(book_->cards[0]->race->dayOfYear, 4);
    EXPECT_EQ(book_->cards[1]->race->dayOfYear, 5);
    EXPECT_EQ(book_->current, nullptr);   // the selected card was dropped
    // Asking for more cards than the book holds empties it without an error.
    book_->dropOldest(9);
    EXPECT_EQ(book_->cardCount(), 0);
    EXPECT_EQ(book_->selectLastCard(), nullptr);
}

TEST_F(FormBook, FeatureArchiveTrimsFiftyYearOldCards) {
    record({1, 2}, {1, 2}, 100, 7, 10);
    record({1, 2}, {1, 2}, 100, 7, 11);
    record({1, 2}, {1, 2}, 100, 0, 11);   // not a feature race
    ASSERT_EQ(book_->featureCardCount(), 2);
    EXPECT_EQ(book_->featureCards[0]->hasRaceFile, 0);
    // The archive has a race object of its own, so dropping the card from the book cannot take the
    // archived race with it.
    EXPECT_NE(book_->featureCards[0]->race.get(), book_->cards[0]->race.get());
    // Year 10 is now 50 years back and is trimmed; year 11 is 49 years back and stays.
    gGame.yearNumber = 60;
    book_->trimFeatureCards();
    ASSERT_EQ(book_->featureCardCount(), 1);
    EXPECT_EQ(book_->featureCards[0]->race->year, 11);
}

TEST_F(FormBook, FeatureLookupsSkipTheOldestArchiveCard) {
    record({1, 2}, {1, 2}, 100, 7, 1);
    EXPECT_EQ(book_->findFeatureCard(7), nullptr);   // an archive of one card gives none
    // Starts as true so that the false below must have been written by the call.
    bool hasFile = true;
    EXPECT_EQ(book_->nthLatestFeatureCard(7, 1, &hasFile), book_->featureCards[0].get());
    EXPECT_FALSE(hasFile);

    record({1, 2}, {2, 1}, 100, 8, 2);
    record({1, 2}, {1, 2}, 100, 7, 3);
    // The archive now holds races 7, 8 and 7 from years 1, 2 and 3. The latest running of 7 is at
    // index 2, and featureIndex records that position counted from 0.
    EXPECT_EQ(book_->findFeatureCard(7), book_->featureCards[2].get());
    EXPECT_EQ(book_->featureIndex, 2);
    // Unlike findFeatureCard, this lookup also reaches the oldest card of the archive. A third
    // running does not exist and gives null.
    EXPECT_EQ(book_->nthLatestFeatureCard(7, 2), book_->featureCards[0].get());
    EXPECT_EQ(book_->nthLatestFeatureCard(7, 3), nullptr);
    EXPECT_EQ(book_->findFeatureCardByYear(1, 7), book_->featureCards[0].get());
    EXPECT_EQ(book_->findFeatureCardByYear(2, 7), nullptr);
    EXPECT_EQ(book_->featureCard(5), nullptr);
}

TEST_F(FormBook, FeatureStatisticsCountFavouritesAndTrainers) {
    gc::trainer* t = addTrainer("Jo Marsh");
    // Set before the races are made, so that the trainer is known when they are recorded.
    slot(1)->horse()->setTrainer(t);
    // Runner 1 (slot 1) is favourite in every running; it wins the first and third.
    for (const auto& order : {std::vector<int>{1, 2}, std::vector<int>{2, 1}, std::vector<int>{1, 2}}) {
        races_.push_back(raceOf({1, 2}));
        gc::race& r = *races_.back();
        r.featureRef = 9;
        r.favourite[1] = 1;
        gc::raceCard card;
        fillCard(card, r, order);
        book_->recordRace(card, false);
    }
    // Runner 1 is favourite three times and wins twice, so the record is 2 from 3. Its trainer has
    // the same figures, as the other runner belongs to someone else.
    int runnings = 0;
    int favouriteWins = 0;
    book_->featureFavouriteRecord(9, runnings, favouriteWins);
    EXPECT_EQ(runnings, 3);
    EXPECT_EQ(favouriteWins, 2);
    int wins = 0;
    int runners = 0;
    EXPECT_TRUE(book_->featureTrainerRecord(t->id, 9, wins, runners));
    EXPECT_EQ(wins, 2);
    EXPECT_EQ(runners, 3);
    // A trainer without runners gives false, and the count left over from the previous call is set
    // back to 0.
    EXPECT_FALSE(book_->featureTrainerRecord(t->id + 1, 9, wins, runners));
    EXPECT_EQ(runners, 0);
}

TEST_F(FormBook, SearchesByNameFilterAndPlace) {
    record({1, 2, 3, 4}, {3, 1, 2, 4});                          // 1: Corn Dolly won
    record({1, 2}, {1, 2}, 100, 0, 3, kHurdlesLayout);          // 2: over hurdles
    // Slot 1 fills five places. That brings the field to eight, which makes third a placing, and
    // puts one name in the field more than once for the pair search.
    record({2, 3, 4, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8});  // 3: eight runners
    // The values for placing are 0 for no condition, 1 for winners, 2 for placed and 3 for
    // unplaced. Names match whatever their case, but a partial name such as CORN needs prefix. An
    // empty name finds nothing.
    struct Case {
        const char* name;
        bool pair;
        int placing;
        bool prefix;
        int family;
        std::vector<uint32_t> cards;
    } cases[] = {
        {"corn dolly", false, 0, false, 0, {1, 3}},
        {"CORN", false, 0, true, 0, {1, 3}},
        {"CORN", false, 0, false, 0, {}},
        {"corn dolly", false, 1, false, 0, {1}},               // winners only
        {"Dry Stone", false, 2, false, 0, {3}},                // placed third of eight
        {"Dry Stone", false, 3, false, 0, {1}},                // unplaced
        {"ash grove", false, 0, false, gc::formBook::kObstacleLayouts, {2}},
        {"ash grove", false, 0, false, gc::formBook::kFlatLayouts, {1, 3}},
        {"ash grove", true, 0, false, 0, {3}},                  // the name twice in one field
        {"", false, 0, false, 0, {}},
    };
    for (const Case& c : cases) {
        const int n = book_->searchByName(c.name, c.pair, 0, c.placing, 0, c.prefix, c.family);
        EXPECT_EQ(n, static_cast<int>(c.cards.size())) << c.name << " " << c.placing;
        // The search leaves its result in filtered, as card numbers in book order, and returns how
        // many there are.
        EXPECT_EQ(book_->filtered, c.cards) << c.name << " " << c.placing;
    }
    // The race-type filter: the races are conditions races (filter 6), none a maiden (3).
    EXPECT_EQ(book_->searchByName("Bell Tower", false, 6, 0, 0, false, 0), 3);
    EXPECT_EQ(book_->searchByName("Bell Tower", false, 3, 0, 0, false, 0), 0);
    EXPECT_EQ(book_->searchByName("Bell Tower", false, 0, 0, 9, false, 0), 0);   // no 9-furlong race
}

TEST_F(FormBook, SearchesByHorseAndJockeyAndRunnerLookups) {
    gc::jockey* j = addJockey("Dee Kerr");
    record({1, 2, 3}, {1, 2, 3});
    races_.push_back(raceOf({4, 2}));
    // Runner 2 of this race is horse 2, and the finishing order below makes it the winner.
    races_.back()->jockeys[2] = j;
    gc::raceCard card;
    fillCard(card, *races_.back(), {2, 1});
    book_->recordRace(card, false);

    EXPECT_EQ(book_->searchByHorse(2, 0, 0, 0, 0, 0), 2);
    // The second argument asks for another horse in the same race. Horses 2 and 3 met in the first
    // race only.
    EXPECT_EQ(book_->searchByHorse(2, 3, 0, 0, 0, 0), 1);
    EXPECT_EQ(book_->filtered, (std::vector<uint32_t>{1}));
    EXPECT_EQ(book_->searchByHorse(2, 0, 0, 1, 0, 0), 1);   // horse 2 won only the second
    EXPECT_EQ(book_->filtered, (std::vector<uint32_t>{2}));
    EXPECT_EQ(book_->runnerOfHorse(1, 2), 2);
    EXPECT_EQ(book_->runnerOfName(1, "Bell Tower"), 2);
    EXPECT_EQ(book_->runnerOfName(1, "bell tower"), 0);     // exact
    // Takes a place in the search result, not a card number: the first hit is card 2, which is
    // cards[1]. The call also makes that card current.
    EXPECT_EQ(book_->filteredCard(1), book_->cards[1].get());
    EXPECT_EQ(book_->currentIndex, 2u);
    // One hit was found, so a second place gives null.
    EXPECT_EQ(book_->filteredCard(2), nullptr);

    EXPECT_EQ(book_->searchByJockey(j->id), 1);
    // The jockey rode in the second race only, so the 1 here means the first hit of the search
    // just made.
    EXPECT_EQ(book_->runnerOfJockey(1, j->id), 2);
    EXPECT_EQ(book_->runnerOfHorse(1, 99), 0);
}

TEST_F(FormBook, FindLatestRunSkipsTheOldestCard) {
    record({1, 2}, {1, 2}, 1);
    record({3, 1}, {1, 2}, 2);
    record({3, 4}, {1, 2}, 3);
    int runner = 0;
    // The second argument counts back from the latest run, and runner receives the horse's number
    // in that field. Horse 3 is runner 1 on day 3; horse 1 is runner 2 on day 2.
    EXPECT_EQ(book_->findLatestRun(3, 1, runner), book_->cards[2].get());
    EXPECT_EQ(runner, 1);
    EXPECT_EQ(book_->findLatestRun(1, 1, runner), book_->cards[1].get());
    EXPECT_EQ(runner, 2);
    EXPECT_EQ(book_->findLatestRun(1, 2, runner), nullptr);   // its other run is the oldest card
}

TEST_F(FormBook, DeadHeatIsAWinningMarginOfZero) {
    // An empty book has no last race and must answer false.
    EXPECT_FALSE(book_->lastRaceDeadHeat());
    races_.push_back(raceOf({1, 2}));
    gc::raceCard card;
    fillCard(card, *races_.back(), {2, 1});
    card.setMargin(2, 0);
    book_->recordRace(card, false);
    EXPECT_TRUE(book_->lastRaceDeadHeat());
    // A later race with ordinary margins turns the answer back, so it depends on the newest card
    // and not on earlier ones.
    record({1, 2}, {1, 2});
    EXPECT_FALSE(book_->lastRaceDeadHeat());
}

TEST_F(FormBook, SavedBookRoundTripsAndATruncatedOneChangesNothing) {
    record({1, 2, 3}, {3, 2, 1}, 10);
    record({2, 4}, {1, 2}, 11, 5);
    book_->setCapacity(40);
    // Selects a card so that the saved index is 1. After loading the index is back, but current is
    // null until a card is selected again.
    book_->card(1);

    gc::binaryWriter w;
    book_->save(w);
    gc::formBook loaded;
    // Set to true so that the check after loading shows that a successful load ends a replay.
    gRaceReplaying = true;
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(loaded.load(in));
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(gRaceReplaying);
    EXPECT_EQ(loaded.capacity, 40);
    EXPECT_EQ(loaded.currentIndex, 1u);
    EXPECT_EQ(loaded.current, nullptr);
    ASSERT_EQ(loaded.cardCount(), 2);
    ASSERT_EQ(loaded.featureCardCount(), 1);
    // The saved runner ids are resolved to the slots of the running game, so the pointer equals
    // the fixture's own.
    EXPECT_EQ(loaded.cards[0]->race->runnerSlot(1), slot(1));   // real ids in the saved game
    EXPECT_EQ(loaded.cards[0]->finishOrder, book_->cards[0]->finishOrder);
    gc::binaryWriter again;
    loaded.save(again);
    EXPECT_EQ(again.buffer(), w.buffer());

    // Set again because a failed load must leave the flag alone, just like the cards, the archive
    // and the capacity. The loaded book is full already, so a partly applied load would show.
    gRaceReplaying = true;
    // Cuts near the start, in the middle and one byte before the end, so reading breaks off at
    // different depths.
    for (std::size_t cut : {std::size_t{8}, std::size_t{30}, w.size() / 2, w.size() - 1}) {
        gc::binaryReader part(w.buffer().substr(0, cut));
        EXPECT_FALSE(loaded.load(part)) << cut;
        EXPECT_EQ(loaded.cardCount(), 2) << cut;
        EXPECT_EQ(loaded.featureCardCount(), 1) << cut;
        EXPECT_EQ(loaded.capacity, 40) << cut;
        EXPECT_TRUE(gRaceReplaying) << cut;
    }
}

// A race that has been run is kept at its field's size, in the book and in the archive; a book
// saved with cards of the programme's whole capacity shrinks as it is read, loses nothing the
// cards show, and saves again byte for byte after that.
TEST_F(FormBook, CardsKeepNoPlacesBeyondTheirFieldAndOlderBooksShrinkAsRead) {
    // Room for 40 runners but three declared: this gap between maxField and runners is what
    // recording has to close.
    races_.push_back(std::make_unique<gc::race>(40));
    gc::race& r = *races_.back();
    ASSERT_TRUE(r.setRunnerCount(3));
    r.raceType = 24;
    r.layoutType = racetest::kFlatLayout;
    r.distance = 8.0f;
    r.year = 3;
    r.dayOfYear = 50;
    r.featureRef = 7;
    for (int i = 1; i <= 3; ++i) {
        r.slots[static_cast<std::size_t>(i)] = slot(i);
        r.jockeys[static_cast<std::size_t>(i)] = gWorld.nullJockey();
        // Index 0 stays unused in the runner vectors. The values differ by runner, so a shifted
        // copy would be noticed: draws 3, 2, 1, weights 127 to 129 and colours 301 to 303.
        r.draw[static_cast<std::size_t>(i)] = static_cast<uint8_t>(4 - i);
        r.weight[static_cast<std::size_t>(i)] = static_cast<uint8_t>(126 + i);
        r.colourCode[static_cast<std::size_t>(i)] = static_cast<int16_t>(300 + i);
    }
    gc::raceCard card;
    fillCard(card, r, {2, 3, 1});
    ASSERT_TRUE(book_->recordRace(card, false));
    ASSERT_EQ(book_->featureCardCount(), 1);
    for (const gc::race* kept : {book_->cards[0]->race.get(), book_->featureCards[0]->race.get()}) {
        EXPECT_EQ(kept->maxField, 3);
        EXPECT_EQ(kept->runners, 3);
        EXPECT_EQ(kept->draw, (std::vector<uint8_t>{0, 3, 2, 1}));
        EXPECT_EQ(kept->weight, (std::vector<uint8_t>{0, 127, 128, 129}));
        EXPECT_EQ(kept->colourCode, (std::vector<int16_t>{0, 301, 302, 303}));
        EXPECT_EQ(kept->runnerSlot(3), slot(3));
        // Three runners and the unused place at index 0 make four.
        EXPECT_EQ(kept->runnerCopies.size(), 4u);
    }

    // The book as it was saved before: both cards' races at the programme's capacity.
    for (gc::runEntry* e : {book_->cards[0].get(), book_->featureCards[0].get()}) {
        auto wide = std::make_unique<gc::race>(0);
        wide->copyHeaderFrom(*e->race);
        // Set after the header is copied, so that a copied value cannot replace it, and before the
        // runners are, so that they go into a race with 40 places.
        wide->maxField = 40;
        wide->copyFrom(*e->race, true, true);
        e->race = std::move(wide);
    }
    gc::binaryWriter older;
    book_->save(older);

    gc::formBook loaded;
    gc::binaryReader in(older.buffer());
    ASSERT_TRUE(loaded.load(in));
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(loaded.cardCount(), 1);
    ASSERT_EQ(loaded.featureCardCount(), 1);
    // The same values as before the widening must come back, with the 37 empty places gone.
    for (const gc::runEntry* e : {loaded.cards[0].get(), loaded.featureCards[0].get()}) {
        EXPECT_EQ(e->race->maxField, 3);
        EXPECT_EQ(e->race->weight, (std::vector<uint8_t>{0, 127, 128, 129}));
        EXPECT_EQ(e->race->runnerSlot(1), slot(1));
        EXPECT_EQ(e->finishOrder, (std::vector<int32_t>{0, 2, 3, 1}));
    }
    gc::binaryWriter shrunk;
    loaded.save(shrunk);
    EXPECT_LT(shrunk.size(), older.size());
    // The wide book cannot equal its reloaded form byte for byte, so the exact comparison starts
    // from the shrunk one.
    gc::formBook again;
    gc::binaryReader in2(shrunk.buffer());
    ASSERT_TRUE(again.load(in2));
    gc::binaryWriter same;
    again.save(same);
    EXPECT_EQ(same.buffer(), shrunk.buffer());
}

TEST_F(FormBook, ImportAndExportOfACard) {
    record({1, 2}, {1, 2}, 10);
    record({3, 4}, {2, 1}, 11);
    gc::binaryWriter w;
    book_->exportCard(w, 2, false);
    gc::binaryWriter none;
    // There are two cards, so number 3 does not exist and not a byte is written.
    book_->exportCard(none, 3, false);
    EXPECT_EQ(none.size(), 0u);

    gc::binaryReader in(w.buffer());
    // The imported card takes the place of the first one: cards[0] held day 10 and now holds day
    // 11.
    ASSERT_TRUE(book_->importCard(in));
    EXPECT_EQ(book_->cards[0]->race->dayOfYear, 11);
    EXPECT_EQ(book_->cards[0]->race->runnerSlot(1), slot(3));

    gc::binaryReader shortRecord(w.buffer().substr(0, 50));
    // A record that ends early is refused, and the card imported before stays in place.
    EXPECT_FALSE(book_->importCard(shortRecord));
    EXPECT_EQ(book_->cards[0]->race->dayOfYear, 11);
    gc::formBook empty;
    gc::binaryReader again(w.buffer());
    // The record is whole, but a book without cards has none that the import could replace.
    EXPECT_FALSE(empty.importCard(again));
}

TEST_F(FormBook, ResetAndClearAll) {
    record({1, 2}, {1, 2}, 10, 4);
    // Moved away from the default so that the check after clearAll means something.
    book_->setCapacity(10);
    book_->clearAll();
    EXPECT_EQ(book_->cardCount(), 0);
    EXPECT_EQ(book_->featureCardCount(), 0);
    EXPECT_EQ(book_->capacity, gc::formBook::kDefaultCapacity);
    EXPECT_EQ(book_->current, nullptr);
    EXPECT_EQ(book_->estimatedSize(), 0);
    record({1, 2}, {1, 2});
    // With one card and an empty archive, the estimate is exactly one card's bytes.
    EXPECT_EQ(book_->estimatedSize(), gc::formBook::kCardBytes);
    // Month 2 and day 30 give 31 + 30 = 61 as the day of the year, and 1990 is stored as year
    // number 5.
    book_->setCardDate(1, 2, 30, 1990);
    EXPECT_EQ(book_->cards[0]->race->dayOfYear, 61);
    EXPECT_EQ(book_->cards[0]->race->year, 5);
}

}  // namespace
