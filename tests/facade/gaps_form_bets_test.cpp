// The form-book queries by race key and name, and the bet lines of the bet screens, over a
// hand-made form book and bet list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "facade/views/horse_view.h"
#include "facade/views/race_run_view.h"
#include "model/betting/bets.h"
#include "model/betting/bookmaker.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/run_history.h"

namespace {

// Puts GameFacade's form-book queries and bet lookups to cards and bets built by hand, without
// starting a game. Both fixtures work on globals: this one empties gFormBook and sets the day and
// year in gGame, the later one swaps in its own bookmaker, and each puts the saved gGame values
// back. The tests add cards or bets in a chosen order, because several queries pick the n-th
// match. Refused calls are given outputs already holding odd values, which shows whether the call
// wrote to them.
class GapsFormBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedToday_ = gGame.today;
        savedYear_ = gGame.yearNumber;
        gFormBook.clearAll();
        gGame.today = 120;
        gGame.yearNumber = 3;
    }
    void TearDown() override {
        // The cards go before slots_, because their races point at horse slots that slots_ owns.
        gFormBook.clearAll();
        slots_.clear();
        gGame.today = savedToday_;
        gGame.yearNumber = savedYear_;
    }

    gc::horseSlot* slotOf(int id, const char* name) {
        auto slot = std::make_unique<gc::horseSlot>();
        slot->setHorse(std::make_unique<gc::horse>(), gc::kSlotRacing);
        slot->horse()->id = id;
        slot->horse()->setName(name, false);
        // slots_ keeps ownership. The returned pointer stays good as the vector grows, since only
        // the unique_ptrs move and not the slots.
        slots_.push_back(std::move(slot));
        return slots_.back().get();
    }

    // A card of race key `key` in `year`: runner i is horse 10 + i trained by trainers[i - 1];
    // runner `winner` finishes first, and `favourite` (0 none) is the market favourite.
    std::unique_ptr<gc::runEntry> makeCard(int key, int year, std::vector<int> trainers, int winner, int favourite,
                                           bool withFile = false) {
        const int n = static_cast<int>(trainers.size());
        auto card = std::make_unique<gc::runEntry>(n);
        card->race = std::make_unique<gc::race>(n);
        // This is the race key that the by-key queries look for; tests that search by name pass 0.
        card->race->featureRef = key;
        card->race->year = year;
        card->race->dayOfYear = 100;
        card->race->distance = 8.0f;
        card->raceNumber = 3;
        card->runnerCount = n;
        // Place 1 is kept for the winner and the others fill places from 2 in runner order. With
        // three runners and winner 2, finishOrder[1] is 2, [2] is 1 and [3] is 3.
        int position = 2;
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Runner i has the same id and name on every card, but each card gets a horse object
            // of its own. A search for one name can therefore match several cards.
            card->race->slots[at] = slotOf(10 + i, ("Horse " + std::to_string(i)).c_str());
            card->trainerId[at] = trainers[at - 1];
            card->finishOrder[i == winner ? 1 : static_cast<std::size_t>(position++)] = i;
            card->race->favourite[at] = i == favourite ? 1 : 0;
        }
        card->hasRaceFile = withFile ? 1 : 0;
        return card;
    }
    // Cards are appended, so the last one added for a key is its newest.
    void addFeature(std::unique_ptr<gc::runEntry> card) { gFormBook.featureCards.push_back(std::move(card)); }

    int savedToday_ = 0;
    int savedYear_ = 0;
    std::vector<std::unique_ptr<gc::horseSlot>> slots_;
};

TEST_F(GapsFormBookTest, StrikeRatesAndTrainerCountsByKey) {
    // A key without cards gives a zero rate rather than a division by zero, and the run count may
    // be left out.
    EXPECT_STREQ(GameFacade::strikeRateText(7, nullptr), "0/0 (0%)");
    int runs = -1;
    GameFacade::strikeRateText(7, &runs);
    EXPECT_EQ(runs, 0);
    // Key 7 is run four times; the favourite wins three of them.
    addFeature(makeCard(7, 1, {100001, 100002}, 1, 1));
    addFeature(makeCard(7, 2, {100002, 100001}, 2, 2));
    // A card of another key in the middle of the list, which the figures for key 7 must pass over.
    addFeature(makeCard(9, 2, {100001, 100001}, 1, 1));
    // The one beaten favourite of key 7: runner 2 wins while runner 1 is favourite, which leaves 3
    // of 4, or 75%.
    addFeature(makeCard(7, 3, {100001, 100003}, 2, 1));
    addFeature(makeCard(7, 4, {100003, 100001}, 1, 1));
    EXPECT_STREQ(GameFacade::strikeRateText(7, &runs), "3/4 (75%)");
    EXPECT_EQ(runs, 4);
    EXPECT_STREQ(GameFacade::strikeRateText(9, &runs), "1/1 (100%)");

    // count is the trainer's winners and n his runners, not the runnings: on key 9 both runners of
    // the single card are his, giving 1 and 2. any is true as soon as he had a runner.
    struct Case { int trainer; int key; bool any; int count; int n; };
    const Case cases[] = {
        {100001, 7, true, 2, 4},    // two winners, a runner in every running
        {100002, 7, true, 0, 2},    // runners without a winner still count
        {100003, 7, true, 2, 2},
        {100001, 9, true, 1, 2},
        {100002, 9, false, 0, 0},
        {100001, 5, false, 0, 0},   // a key without cards
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that both counts are written, as 0, even when the answer is
        // false.
        int count = -1, n = -1;
        EXPECT_EQ(GameFacade::trainerKeyCounts(c.trainer, c.key, &count, &n), c.any) << c.trainer << " " << c.key;
        EXPECT_EQ(count, c.count) << c.trainer << " " << c.key;
        EXPECT_EQ(n, c.n) << c.trainer << " " << c.key;
    }
}

TEST_F(GapsFormBookTest, CardsByYearAndKeyBecomeCurrent) {
    addFeature(makeCard(7, 1, {100001}, 1, 0, true));
    addFeature(makeCard(7, 2, {100001, 100002}, 1, 0));
    addFeature(makeCard(8, 2, {100001, 100002, 100003}, 1, 0));
    gc::RaceCardView view;
    view.runners = 77;
    std::uint8_t flag = 9;
    // Refusals leave the view and the flag alone.
    EXPECT_FALSE(GameFacade::findFormCard(&view, 3, 7, &flag));
    // Key 8 does have a card, but in year 2, so year and key must match together.
    EXPECT_FALSE(GameFacade::findFormCard(&view, 1, 8, &flag));
    EXPECT_FALSE(GameFacade::findFormCard(nullptr, 1, 7, &flag));
    // Key 7 has two cards, so place 3 is past the end; place 0 is refused too, as places count
    // from 1.
    EXPECT_FALSE(GameFacade::findFormCardByKey(&view, 7, 3, &flag));
    EXPECT_FALSE(GameFacade::findFormCardByKey(&view, 7, 0, &flag));
    EXPECT_FALSE(GameFacade::findFormCardByKey(&view, 5, 1, &flag));
    EXPECT_EQ(view.runners, 77);
    EXPECT_EQ(flag, 9);

    // The year comes before the key here, while findFormCardByKey takes the key and then the
    // place.
    EXPECT_TRUE(GameFacade::findFormCard(&view, 1, 7, &flag));
    EXPECT_EQ(view.runners, 1);
    EXPECT_EQ(flag, 1);   // that card has its race file
    EXPECT_EQ(gFormBook.currentCard(), gFormBook.featureCards[0].get());
    EXPECT_TRUE(GameFacade::findFormCard(&view, 2, 7, &flag));
    EXPECT_EQ(flag, 0);
    // Counted from the newest card of the key.
    EXPECT_TRUE(GameFacade::findFormCardByKey(&view, 7, 1, &flag));
    // The year 2 card of key 7 has two runners. The three-runner card added after it belongs to
    // key 8 and is not counted.
    EXPECT_EQ(view.runners, 2);
    // The flag is 1 although this card was made without a race file and findFormCard answered 0
    // for it, so the flag cannot be read the same way after both calls.
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(GameFacade::findFormCardByKey(&view, 7, 2, nullptr));
    EXPECT_EQ(view.runners, 1);
    EXPECT_EQ(gFormBook.currentCard(), gFormBook.featureCards[0].get());
}

TEST_F(GapsFormBookTest, NameSearchesAndTheirShortcuts) {
    for (int k = 0; k < 3; ++k) gFormBook.cards.push_back(makeCard(0, 3, {100001, 100002}, 1, 0));
    // The runners are named "Horse 2" with a capital, so the match ignores case; each of the three
    // cards has one.
    EXPECT_EQ(GameFacade::searchFormBook("horse 2", false, 0, 0, 0, false, 0, gc::formBook::kAllLayouts, 0), 3);
    // Set by hand to one entry, a size that differs from the three a real search finds, so the
    // next answer can only come from this list.
    gFormBook.filtered = {2};
    // "*" answers the last result's size and leaves the result alone.
    EXPECT_EQ(GameFacade::searchFormBook("*", false, 0, 0, 0, false, 0, 0, 0), 1);
    EXPECT_EQ(gFormBook.filteredCount(), 1);
    EXPECT_EQ(GameFacade::searchFormBook("Nobody", false, 0, 0, 0, false, 0, 0, 0), 0);

    HorseView horse{};
    horse.name = "Horse 1";
    horse.lastRunDay[0] = -1;
    horse.lastRunDay[1] = -1;
    // A search for "Horse 1" would find three cards, so a list still holding two shows that none
    // was made.
    gFormBook.filtered = {1, 2};
    EXPECT_EQ(GameFacade::searchFormBookForHorse(&horse, nullptr, 0, 0, 0, 0), 0);   // never ran
    EXPECT_EQ(gFormBook.filteredCount(), 2);                                        // no search made
    EXPECT_EQ(GameFacade::searchFormBookForHorse(nullptr, nullptr, 0, 0, 0, 0), 0);
    // One run day other than -1 is enough for the horse to count as having run.
    horse.lastRunDay[1] = 12;
    EXPECT_EQ(GameFacade::searchFormBookForHorse(&horse, nullptr, 0, 0, 0, 0), 3);
}

TEST_F(GapsFormBookTest, CardRefusalsWithoutCards) {
    RaceRunView run{};
    run.raceNumber = 5;
    EXPECT_FALSE(GameFacade::useFormCardAsRaceCard(run));
    EXPECT_EQ(run.raceNumber, 5);
    EXPECT_FALSE(GameFacade::rebuildFormCard());
    EXPECT_EQ(GameFacade::findTrainerEntry(0, 100001, 1), 0);
    // The book is empty, so card 1 is as much out of range as card 0.
    EXPECT_EQ(GameFacade::findTrainerEntry(1, 100001, 1), 0);
    gc::RaceCardView view;
    view.runners = 77;
    EXPECT_FALSE(GameFacade::getHorseDatabaseFormCard(0, 1, &view, nullptr, gc::runHistory::kAllFamilies));
    EXPECT_EQ(view.runners, 77);
}

TEST_F(GapsFormBookTest, CurrentCardBecomesTheRaceRunHeader) {
    gFormBook.cards.push_back(makeCard(0, 3, {100001, 100002}, 1, 0));
    ASSERT_NE(gFormBook.card(1), nullptr);
    RaceRunView run{};
    ASSERT_TRUE(GameFacade::useFormCardAsRaceCard(run));
    EXPECT_EQ(run.raceNumber, 3);
    EXPECT_EQ(run.race, nullptr);
    EXPECT_EQ(run.constantA, 370);
    EXPECT_EQ(run.constantB, 85);
    // The card's distance of 8 furlongs goes through the same helper here, so the test holds
    // whatever scale the helper uses.
    EXPECT_EQ(run.tripValue, raceRunTripValue(8.0f));
}

// One player's bets on a bookmaker of its own.
class GapsBetLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedToday_ = gGame.today;
        savedPlayers_ = gGame.playerCount;
        // The game's own bookmaker is set aside whole, so a test can fill or even drop the current
        // one without touching it.
        savedBook_ = std::move(gGame.bookmaker);
        gGame.bookmaker = std::make_unique<gc::bookmaker>();
        gGame.today = 120;
        // Two players make 1 and 2 the valid numbers, with 3 the first one out of range.
        gGame.playerCount = 2;
    }
    void TearDown() override {
        // Moving the saved bookmaker back destroys the test's own and its bets, and works equally
        // well if the test has already reset it.
        gGame.bookmaker = std::move(savedBook_);
        gGame.today = savedToday_;
        gGame.playerCount = savedPlayers_;
    }
    static gc::betRecord single(int player, int day, int meeting, int race, int horse, bool antePost = false) {
        gc::betRecord b;
        b.player = player;
        b.day = day;
        b.meeting = meeting;
        b.raceNumber[0] = race;
        b.runner[0] = 2;
        b.horseId[0] = horse;
        // The second horse is the first id plus one, so a test can tell the two apart when both
        // are answered.
        b.horseId[1] = horse + 1;
        b.type = gc::kBetWin;
        b.stake = 10;
        b.returned = 2.5f;
        b.antePost = antePost ? 1 : 0;
        return b;
    }
    static gc::betRecord multiple(int player, int day, int meeting, std::vector<int> races, bool settled) {
        gc::betRecord b;
        b.player = player;
        b.day = day;
        b.meeting = meeting;
        for (std::size_t i = 0; i < races.size(); ++i) {
            // Legs are packed from index 0; the number of races given is what a found line later
            // answers as its legs.
            b.raceNumber[i] = races[i];
            b.runner[i] = static_cast<int>(i) + 1;
            b.horseId[i] = 500 + static_cast<int>(i);
        }
        b.type = gc::kBetWinMultiple;
        b.stake = 4;
        b.settled = settled ? 1 : 0;
        return b;
    }
    // Bets keep the order they are added in, which decides which one is first or second in a
    // lookup.
    void add(const gc::betRecord& b) { gGame.bookmaker->bets.push_back(b); }

    int savedToday_ = 0;
    int savedPlayers_ = 0;
    std::unique_ptr<gc::bookmaker> savedBook_;
};

TEST_F(GapsBetLinesTest, RefusalsForPlayersAndMissingBets) {
    add(single(1, 120, 1, 2, 40));
    GameFacade::BetLineRecord out;
    out.stake = 99;
    int seen = -1;
    for (int player : {0, 3, -1}) {
        EXPECT_EQ(GameFacade::anteBetLine(player, 1, 0, 0, 0, &out), nullptr) << player;
        EXPECT_EQ(GameFacade::singleBetLine(player, 1, 0, 0, 0, &out, &seen), nullptr) << player;
        EXPECT_FALSE(GameFacade::multipleBet(player, 1, 1, 0, &out)) << player;
        EXPECT_FALSE(GameFacade::findPlayerBet(player, 1, 1, 2, 1, nullptr, nullptr)) << player;
    }
    // The refused calls set the count to 0 instead of leaving the caller's -1.
    EXPECT_EQ(seen, 0);
    // Asks for a second single when the player has one; the count still tells the caller how many
    // there were.
    EXPECT_EQ(GameFacade::singleBetLine(1, 2, 0, 0, 0, &out, &seen), nullptr);
    EXPECT_EQ(seen, 1);   // the one bet that matched
    EXPECT_EQ(GameFacade::anteBetLine(1, 1, 0, 0, 0, &out), nullptr);   // not ante-post
    EXPECT_EQ(out.stake, 99);
    // With no bookmaker at all the lookup must answer null; TearDown puts the game's own back.
    gGame.bookmaker.reset();
    EXPECT_EQ(GameFacade::singleBetLine(1, 1, 0, 0, 0, &out, &seen), nullptr);
}

TEST_F(GapsBetLinesTest, SinglesAnteBetsAndMultiplesByTheirKeys) {
    add(single(1, 120, 1, 2, 40));
    // Player 2's bet sits between those of player 1 and must not be counted for him.
    add(single(2, 120, 1, 2, 41));
    add(single(1, 125, 2, 1, 42, true));
    add(single(1, 118, 2, 1, 43, true));   // an ante-post bet on a day already past
    add(multiple(1, 120, 1, {1, 2, 3}, false));
    add(multiple(1, 120, 1, {4, 5}, true));
    // A multiple on tomorrow's day, which the lookup for today's meeting must leave out.
    add(multiple(1, 121, 1, {2}, false));

    GameFacade::BetLineRecord out;
    int seen = 0;
    ASSERT_NE(GameFacade::singleBetLine(1, 1, 0, 0, 0, &out, &seen), nullptr);
    EXPECT_EQ(out.horseId[0], 40);
    EXPECT_EQ(out.legs, 1);
    ASSERT_NE(GameFacade::singleBetLine(1, 1, 125, 0, 0, &out, &seen), nullptr);
    EXPECT_EQ(out.horseId[0], 42);
    EXPECT_EQ(GameFacade::singleBetLine(1, 4, 0, 0, 0, &out, &seen), nullptr);
    // Day 0 sets no limit on the day here: the singles of days 120, 125 and 118 all count, while
    // the multiples do not, not even the one with a single leg.
    EXPECT_EQ(seen, 3);

    // Day 0 is today: only the ante-post bet still to come counts.
    ASSERT_NE(GameFacade::anteBetLine(1, 1, 0, 0, 0, &out), nullptr);
    EXPECT_EQ(out.horseId[0], 42);
    EXPECT_EQ(out.antePost, 1);
    EXPECT_EQ(out.day, 125);
    // The other ante-post bet is on day 118, before today's 120, so there is no second one.
    EXPECT_EQ(GameFacade::anteBetLine(1, 2, 0, 0, 0, &out), nullptr);
    // The day given is a lower bound: from 110 on, both the bet of 125 and that of 118 count.
    EXPECT_NE(GameFacade::anteBetLine(1, 2, 110, 0, 0, &out), nullptr);

    // Multiples of today's meeting; a race key keeps only unsettled ones with that leg.
    struct Case { int meeting; int n; int raceKey; bool found; int legs; };
    // Without a race key the settled multiple still counts as the second. Race 5 is a leg of that
    // settled one only, so asking for it finds nothing, while race 2 finds the open three-leg bet.
    const Case cases[] = {{1, 1, 0, true, 3}, {1, 2, 0, true, 2}, {1, 3, 0, false, 0},
                          {1, 1, 2, true, 3}, {1, 1, 5, false, 0}, {2, 1, 0, false, 0}};
    for (const Case& c : cases) {
        // Cleared for each case, so legs of 0 on a refusal cannot be left over from the case
        // before.
        out = GameFacade::BetLineRecord{};
        EXPECT_EQ(GameFacade::multipleBet(1, c.meeting, c.n, c.raceKey, &out), c.found)
            << c.meeting << " " << c.n << " " << c.raceKey;
        EXPECT_EQ(out.legs, c.legs) << c.meeting << " " << c.n << " " << c.raceKey;
    }
    ASSERT_TRUE(GameFacade::multipleBet(1, 1, 1, 0, &out));
    EXPECT_EQ(out.raceNumber[2], 3);
    EXPECT_EQ(out.horseId[1], 501);
    EXPECT_EQ(out.runner[0], 1);
}

TEST_F(GapsBetLinesTest, PlayerBetsOnARaceOfTheWindow) {
    add(single(1, 120, 1, 2, 40));
    add(single(1, 125, 2, 1, 42, true));
    add(multiple(1, 120, 1, {2}, false));   // multiples are not race bets
    int stake = 0;
    float returned = 0.0f;
    ASSERT_TRUE(GameFacade::findPlayerBet(1, 1, 1, 2, 1, &stake, &returned));
    EXPECT_EQ(stake, 10);
    EXPECT_FLOAT_EQ(returned, 2.5f);
    // The multiple also has a leg in race 2 today, but it does not become the player's second bet
    // there.
    EXPECT_FALSE(GameFacade::findPlayerBet(1, 1, 1, 2, 2, &stake, &returned));
    int type = 0, runner = 0, horse = 0, second = 0;
    // Window day 6 is today + 5.
    ASSERT_TRUE(GameFacade::findPlayerBetDetail(1, 6, 2, 1, 1, &stake, &returned, &type, &runner, &horse, &second));
    EXPECT_EQ(type, gc::kBetWin);
    EXPECT_EQ(runner, 2);
    EXPECT_EQ(horse, 42);
    EXPECT_EQ(second, 43);
    // Window day 5 is day 124, one short of the bet's 125, so the day has to match exactly.
    EXPECT_FALSE(GameFacade::findPlayerBetDetail(1, 5, 2, 1, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
