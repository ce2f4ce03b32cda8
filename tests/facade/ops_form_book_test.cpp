// The facade's form-book browsing: card numbers and search positions, today's results, the
// memory estimate, past performances, runners' comments, the capacity class and trimmed names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "facade/ops/form_book_ops.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"

namespace {

using namespace facadeops;

class OpsFormBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedToday_ = gGame.today;
        savedYear_ = gGame.yearNumber;
        gFormBook.clearAll();
        gGame.today = 120;
        gGame.yearNumber = 3;
    }
    void TearDown() override {
        gFormBook.clearAll();
        slots_.clear();
        gGame.today = savedToday_;
        gGame.yearNumber = savedYear_;
    }
    int savedToday_ = 0;
    int savedYear_ = 0;

    // A slot holding a horse of that id, owned by the fixture.
    gc::horseSlot* slotOf(int id) {
        auto slot = std::make_unique<gc::horseSlot>();
        slot->setHorse(std::make_unique<gc::horse>(), gc::kSlotRacing);
        slot->horse()->id = id;
        slots_.push_back(std::move(slot));
        return slots_.back().get();
    }

    // A card of a race run on that day with runner horse ids.
    gc::runEntry& addCard(int day, std::initializer_list<int> horses, bool withFile = false) {
        const int n = static_cast<int>(horses.size());
        auto card = std::make_unique<gc::runEntry>(n);
        card->race = std::make_unique<gc::race>(n);
        card->race->dayOfYear = day;
        card->race->year = gGame.yearNumber;
        int i = 1;
        for (int id : horses) {
            card->race->slots[static_cast<std::size_t>(i)] = slotOf(id);
            card->trainerId[static_cast<std::size_t>(i)] = 100000 + id;
            card->finishOrder[static_cast<std::size_t>(i)] = i;
            ++i;
        }
        card->hasRaceFile = withFile ? 1 : 0;
        gFormBook.cards.push_back(std::move(card));
        return *gFormBook.cards.back();
    }

    std::vector<std::unique_ptr<gc::horseSlot>> slots_;
};

TEST_F(OpsFormBookTest, SearchPositionsAndTodaysResults) {
    EXPECT_EQ(formSearchCount(), 0);
    EXPECT_EQ(searchMemoryEstimate(), 0);
    EXPECT_EQ(todaysSearchResults(), 0);
    addCard(118, {5, 6});
    addCard(119, {7});
    addCard(120, {5, 8}, true);
    addCard(120, {5});
    gFormBook.filtered = {1, 3, 4, 9};   // the last entry is beyond the cards
    EXPECT_EQ(formSearchCount(), 4);
    const int numbers[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 0}, {5, 0}, {-1, 0}};
    for (const auto& n : numbers) EXPECT_EQ(searchResultCardNumber(n[0]), n[1]) << n[0];
    gFormBook.filtered = {1, 3, 4};
    EXPECT_EQ(todaysSearchResults(), 2);
    EXPECT_EQ(searchMemoryEstimate(), 3 * gc::formBook::kCardBytes);
    gFormBook.filtered = {3, 4};
    EXPECT_EQ(searchMemoryEstimate(), 2 * gc::formBook::kCardBytesWithFile);   // the first is a full card
}

// The book's card count, not the last search's: the newest card is read through it.
TEST_F(OpsFormBookTest, TheCardCountIsTheBooksWhateverTheSearchHolds) {
    EXPECT_EQ(GameFacade::formCardCount(), 0);
    addCard(118, {5, 6});
    addCard(119, {7});
    addCard(120, {5, 8});
    gFormBook.filtered = {1};
    EXPECT_EQ(GameFacade::formCardCount(), 3);
    gc::RaceCardView view;
    ASSERT_TRUE(GameFacade::getFormCard(GameFacade::formCardCount(), &view, false));
    EXPECT_EQ(view.dayOfYear, 120);
    EXPECT_FALSE(GameFacade::getFormCard(GameFacade::formCardCount() + 1, &view, false));
}

TEST_F(OpsFormBookTest, MissingCardsLeaveTheViewAsItWas) {
    gc::RaceCardView view;
    view.runners = 77;
    EXPECT_FALSE(getLatestFormCard(&view));
    EXPECT_FALSE(getFormCard(0, &view, false));
    EXPECT_FALSE(getFormCard(1, &view, false));
    EXPECT_FALSE(getFormCardAt(&view, 0));
    EXPECT_EQ(getFormCardFiltered(1, &view), nullptr);
    EXPECT_EQ(view.runners, 77);
    addCard(100, {5});
    EXPECT_FALSE(getFormCard(2, &view, false));
    EXPECT_FALSE(getFormCard(1, nullptr, false));
    EXPECT_EQ(view.runners, 77);
}

TEST_F(OpsFormBookTest, PastPerformancesAndRunnersOfASearchCard) {
    addCard(100, {5, 6});
    addCard(101, {7});
    addCard(102, {8, 5});
    EXPECT_EQ(horsePastPerformances(5), 2);
    EXPECT_EQ(searchResultCardNumber(1), 1);
    EXPECT_EQ(searchResultCardNumber(2), 3);
    std::string line = "unchanged";
    EXPECT_FALSE(getFormCardRunner(1, 7, &line));       // not on that card
    EXPECT_FALSE(getFormCardRunner(3, 5, &line));       // beyond the result
    EXPECT_FALSE(getFormCardRunner(1, 0, &line));
    EXPECT_FALSE(getFormCardRunnerByTrainer(2, 100007, &line));
    EXPECT_FALSE(getFormCardRunnerByName(1, nullptr, &line));
    EXPECT_EQ(line, "unchanged");
    EXPECT_TRUE(getFormCardRunner(2, 5, &line));
    EXPECT_EQ(gFormBook.currentCard(), gFormBook.cards[2].get());
    EXPECT_EQ(currentFormCardIndex(), 2);
    EXPECT_TRUE(getFormCardRunnerByTrainer(1, 100006, &line));
    EXPECT_EQ(horsePastPerformances(0), 0);
    EXPECT_EQ(formSearchCount(), 0);
}

TEST_F(OpsFormBookTest, TheDateTextNeedsAYear) {
    gFormBook.droppedYear = 0;
    gFormBook.droppedDay = 30;
    EXPECT_EQ(formBookDateText(), nullptr);
    gFormBook.droppedYear = 2;
    const char* text = formBookDateText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(gc::dateText(2, 30, false)));
}

TEST_F(OpsFormBookTest, CapacityClassAndTrimmedNames) {
    const int classes[][2] = {{2000, 1}, {30000, 2}, {50000, 3}, {40000, 1}};
    for (const auto& c : classes) {
        gFormBook.capacity = c[0];
        EXPECT_EQ(formBookCapacityClass(), c[1]) << c[0];
    }
    gFormBook.capacity = gc::formBook::kDefaultCapacity;
    const char* names[][2] = {{"  Copper Lane  ", "Copper Lane"}, {"Ballyhoo", "Ballyhoo"}, {"   ", ""}, {"", ""}, {" a b ", "a b"}};
    for (const auto& n : names) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s", n[0]);
        EXPECT_FALSE(trimName(buffer));
        EXPECT_STREQ(buffer, n[1]) << "'" << n[0] << "'";
    }
    EXPECT_FALSE(trimName(nullptr));
}

}  // namespace
