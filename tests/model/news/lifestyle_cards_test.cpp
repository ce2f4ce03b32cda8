// Tests of the life-style cards: deck and menu files (plain and zipped), rating, dealing, a
// card's effect, and the shipped decks and menu.
#include "model/news/lifestyle_cards.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Writes small deck and menu files into a scratch folder, loads them into a lifestyleCards object
// and checks the cards, their order and their effect. A deck's text becomes a list of cards and an
// order of card numbers; drawing walks that order through a counter in the life block, and
// applying a card changes the stats, the player's cash and the day of the last card. The game
// mode, the day and the user folder are globals, so the fixture sets them for each test and
// restores them afterwards. The last test reads the decks and menu in the source tree instead of
// made-up ones.
class LifestyleCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old mode, day and user folder are copied before anything is changed, as TearDown has
        // nothing else to restore them from.
        savedMode_ = gGame.gameMode;
        savedToday_ = gGame.today;
        savedFolder_ = LIB::userFolder();
        gGame.gameMode = gc::kBettingLifeMode;
        gGame.today = 50;
        // Both folders must exist before a test writes into them. Decks and the menu are looked up
        // under db/_kvln, and saves is where the zip tests look for leftover work files.
        fs::create_directories(dir_.path() / "saves");
        fs::create_directories(dir_.path() / "db" / "_kvln");
        LIB::setUserFolder(dir_.prefix());
        seedRandom(777u);
    }
    void TearDown() override {
        gGame.gameMode = savedMode_;
        gGame.today = savedToday_;
        // Without this the process would go on using the scratch folder of a finished test as its
        // user folder.
        LIB::setUserFolder(savedFolder_);
    }

    // Writes a deck under the scratch folder and loads it into a fresh deck.
    bool loadDeckText(const std::string& text, gc::lifestyleDeck& deck) {
        const fs::path path = dir_.file("deck.db");
        testsupport::writeFile(path, text);
        return cards_.loadDeck(deck.cards, deck.order, path.string());
    }

    testsupport::TempDir dir_;
    gc::lifestyleCards cards_;

private:
    int savedMode_ = 0;
    int savedToday_ = 0;
    std::string savedFolder_;
};

TEST_F(LifestyleCardsTest, DeckFileSyntax) {
    // loads is the expected return value, while titles and values say what the deck holds
    // afterwards. The two are separate because a broken deck returns false and still keeps the
    // cards read before the fault.
    struct deckCase {
        const char* what;
        std::string text;
        bool loads;
        std::vector<std::string> titles;
        std::vector<std::vector<int>> values;   // food, drink, happy, health, cash, hours
    };
    // A value with a decimal point is taken times 100 and a whole one as it stands: -1.5 gives
    // -150, 2.50 gives 250, but 5 stays 5. Lines starting with an underscore belong to the title
    // above them. An empty file fails, whereas a file that opens with a modifier loads as a deck
    // of no cards.
    const std::vector<deckCase> cases = {
        {"an empty line ends the deck", "A day at the races\r\n_happyAdd: 10\r\n_cashAdd: -1.5\r\n\r\nSecond card\r\n",
         true, {"A day at the races"}, {{0, 0, 10, 0, -150, 0}}},
        {"a comment is cut before the value", "Chips on the prom\r\n_foodAdd: 20 (a big portion)\r\n", true,
         {"Chips on the prom"}, {{20, 0, 0, 0, 0, 0}}},
        {"every key, whole and decimal", "All of it\r\n_foodAdd:1\r\n_drinkAdd:  -2\r\n_happyAdd: 2.50\r\n"
                                         "_healthAdd: -0.25\r\n_cashAdd: 5\r\n_hoursLost: 3\r\nNext one here\r\n\r\n",
         true, {"All of it", "Next one here"}, {{1, -2, 250, -25, 5, 3}, {0, 0, 0, 0, 0, 0}}},
        {"a later line for a key overwrites", "Twice over\r\n_happyAdd: 4\r\n_happyAdd: 9\r\n", true, {"Twice over"},
         {{0, 0, 9, 0, 0, 0}}},
        {"an unknown key with a colon changes nothing", "Odd key\r\n_luckAdd: 7\r\n_foodAdd: 3\r\n", true, {"Odd key"},
         {{3, 0, 0, 0, 0, 0}}},
        {"a short line where a title belongs ends it", "First card\r\n_hoursLost: 1\r\nEnd\r\nLost card\r\n", true,
         {"First card"}, {{0, 0, 0, 0, 0, 1}}},
        {"a title followed by a title has no modifiers", "Plain one\r\nPlain two\r\n_foodAdd: 1\r\n", true,
         {"Plain one", "Plain two"}, {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}},
        {"a modifier line without a colon breaks the deck", "Good card\r\n_foodAdd: 5\r\nBad card\r\n_happyAdd 5\r\n",
         false, {"Good card"}, {{5, 0, 0, 0, 0, 0}}},
        {"a file that ends after a title breaks the deck", "Only card\r\n_foodAdd: 5\r\nDangling title\r\n", false,
         {"Only card"}, {{5, 0, 0, 0, 0, 0}}},
        {"an empty file", "", false, {}, {}},
        {"a deck that starts with a modifier is empty", "_foodAdd: 5\r\nA card\r\n", true, {}, {}},
    };
    for (const deckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new deck for each case keeps cards of an earlier text out of the counts.
        gc::lifestyleDeck deck;
        EXPECT_EQ(loadDeckText(c.text, deck), c.loads);
        // This has to be an ASSERT: the loop below indexes titles and values by card number and
        // would run past their ends if there were too many cards.
        ASSERT_EQ(deck.cards.size(), c.titles.size());
        // Dealing goes through order, so it needs one entry for each card, also in a deck that
        // broke off early.
        EXPECT_EQ(deck.order.size(), deck.cards.size());
        for (std::size_t i = 0; i < deck.cards.size(); ++i) {
            const gc::lifestyleCard& card = deck.cards[i];
            EXPECT_EQ(card.text, c.titles[i]);
            EXPECT_EQ((std::vector<int>{card.foodAdd, card.drinkAdd, card.happyAdd, card.healthAdd, card.cashAdd,
                                        card.hoursLost}),
                      c.values[i]);
        }
    }
}

TEST_F(LifestyleCardsTest, MissingDeckFileIsAnEmptyDeck) {
    gc::lifestyleDeck deck;
    EXPECT_FALSE(cards_.loadDeck(deck.cards, deck.order, dir_.file("none.db").string()));
    EXPECT_TRUE(deck.cards.empty());
    // Drawing from an empty deck gives a null pointer, so a caller has to check before using the
    // card. The decks inside cards_ were never filled in this test.
    EXPECT_EQ(cards_.drawBeachCard(), nullptr);
    EXPECT_EQ(cards_.drawPubCard(true), nullptr);
}

TEST_F(LifestyleCardsTest, RatingCountsGoodAndBadValues) {
    struct rateCase {
        const char* what;
        int food, drink, happy, health, cash, hours;
        uint8_t good;
    };
    // Values are counted by sign and not added up: -5, 10 and -3 sum to +2, but two bad against
    // one good makes a bad card. A tie is good, which is why a card with no modifiers is good as
    // well.
    const rateCase cases[] = {
        {"no modifiers", 0, 0, 0, 0, 0, 0, 1},
        {"one bad, one good", -5, 0, 10, 0, 0, 0, 1},
        {"two bad, one good", -5, 0, 10, -3, 0, 0, 0},
        {"hours do not count", 0, 0, 0, 0, 0, 5, 1},
        {"cash counts", 0, 0, 0, 0, -100, 0, 0},
    };
    for (const rateCase& c : cases) {
        gc::lifestyleCard card;
        card.foodAdd = c.food, card.drinkAdd = c.drink, card.happyAdd = c.happy;
        card.healthAdd = c.health, card.cashAdd = c.cash, card.hoursLost = c.hours;
        gc::lifestyleCards::rateCard(card);
        EXPECT_EQ(card.isGood, c.good) << c.what;
    }
}

TEST_F(LifestyleCardsTest, DealingRunsThroughEveryCardBeforeAnyComesAgain) {
    // Three cards are the smallest deck here in which a repeated card and a changed order can both
    // be seen.
    ASSERT_TRUE(loadDeckText("Card number one\r\nCard number two\r\nCard number three\r\n_hoursLost: 1\r\n", cards_.beach));
    // The counter is a position in the order and starts at 1, not 0.
    cards_.block.beachNext = 1;
    for (int cycle = 0; cycle < 20; ++cycle) {
        // Cards are told apart by address. The deck is not reloaded during the test, so the
        // pointers stay valid, and three different ones mean that no card came twice.
        std::set<const gc::lifestyleCard*> seen;
        for (int i = 0; i < 3; ++i) seen.insert(cards_.drawBeachCard());
        EXPECT_EQ(seen.size(), 3u) << "cycle " << cycle;
        // The counter is back at 1 right after the third draw, so the new order already exists
        // before anybody asks for a fourth card.
        EXPECT_EQ(cards_.block.beachNext, 1);
        // The fourth draw is the first card of the order shuffled after the third.
        const gc::lifestyleCard* expected = &cards_.beach.cards[static_cast<std::size_t>(cards_.beach.order[0] - 1)];
        EXPECT_EQ(cards_.drawBeachCard(), expected);
        // These two draws finish the round begun by the fourth. Without them the next cycle would
        // take cards from two different orders and could meet the same card twice.
        cards_.drawBeachCard();
        cards_.drawBeachCard();
    }
}

TEST_F(LifestyleCardsTest, AnOrderThatDoesNotFitItsDeckIsDealtAfresh) {
    // The skint order is not saved: after a load it may belong to a deck of another size.
    ASSERT_TRUE(loadDeckText("Skint card one\r\nSkint card two\r\n_happyAdd: -2\r\n", cards_.skint));
    // Four entries for two cards, with the counter on the third, which asks for card 4. Dealing
    // from this order would reach past the deck, so it has to be replaced by one of two entries
    // before a card is picked.
    cards_.skint.order = {5, 1, 4, 2};
    cards_.block.skintNext = 3;
    std::set<const gc::lifestyleCard*> seen;
    for (int i = 0; i < 2; ++i) {
        // The argument true draws from the skint deck, the only one filled here.
        const gc::lifestyleCard* card = cards_.drawPubCard(true);
        ASSERT_NE(card, nullptr);
        seen.insert(card);
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(cards_.skint.order.size(), 2u);
}

TEST_F(LifestyleCardsTest, ApplyingACardChangesStatsCashAndTheDay) {
    // The player starts with 1000, so the card's 250 must bring the cash to 1250.
    std::unique_ptr<gc::trainer> player = gc::trainer::trainerForPlayer(1, 1000);
    // Fresh stats are 200 food, 200 drink, 100 mood and 120 health. The card turns them into 300
    // cut to 255, -50 raised to 0, 120 and 100.
    cards_.freshStats();
    // A stored day other than today's 50 means that no card has been applied today.
    cards_.block.lastCardDay = 0;
    EXPECT_FALSE(cards_.cardAppliedToday());
    gc::lifestyleCard card;
    card.foodAdd = 100;      // 300: clamped to 255
    card.drinkAdd = -250;    // below 0: clamped
    card.happyAdd = 20;
    card.healthAdd = -20;
    card.cashAdd = 250;      // money units as they stand
    card.hoursLost = 2;
    cards_.applyCard(card, player.get());
    EXPECT_EQ(cards_.food, 255);
    EXPECT_EQ(cards_.drink, 0);
    EXPECT_EQ(cards_.happy, 120);
    EXPECT_EQ(cards_.health, 100);
    EXPECT_EQ(player->cash(), 1250);
    EXPECT_TRUE(cards_.cardAppliedToday());
    // A card of nothing changes nothing but the day.
    gGame.today = 51;
    cards_.applyCard(gc::lifestyleCard{}, player.get());
    EXPECT_EQ(cards_.block.lastCardDay, 51);
    EXPECT_EQ(cards_.happy, 120);
    EXPECT_EQ(player->cash(), 1250);
    // Values as large as the file can hold do not overflow.
    card.happyAdd = 2147483647;
    cards_.applyCard(card, nullptr);
    EXPECT_EQ(cards_.happy, 255);
}

TEST_F(LifestyleCardsTest, MenuFile) {
    // The title is longer than the 63 characters kept, so the test shows it being cut rather than
    // refused.
    const std::string longTitle(80, 'K');
    testsupport::writeFile(dir_.path() / "db" / "_kvln" / "babhouse.db",
                           longTitle + "\r\nDoner (large)\r\n900\r\n4.5\r\n0 calorie cola\r\n0\r\n0.75\r\n"
                                       "Water\r\n100\r\n0.5\r\nSoup\r\n101\r\n1.25\r\n");
    // After the title each item takes three lines: name, calories and price. The bracketed part of
    // a name is dropped together with the space before it, so "Doner (large)" becomes "Doner".
    EXPECT_TRUE(cards_.loadMenu(dir_.prefix()));
    EXPECT_EQ(std::string(cards_.menuTitle()), std::string(63, 'K'));
    ASSERT_EQ(cards_.menuCount(), 4);
    EXPECT_EQ(cards_.menuItems()[0].name, "Doner");
    EXPECT_EQ(cards_.menuItems()[0].calories, 900);
    EXPECT_FLOAT_EQ(cards_.menuItems()[0].price, 4.5f);
    EXPECT_EQ(cards_.menuItems()[1].name, "0 calorie cola") << "a name may begin with 0";

    // 100 calories is a drink, 101 is food adding 11.
    cards_.freshStats();
    // 100 goes to drink and leaves food at 200. The next item, 101, is food: 101 / 10 + 1 is 11 in
    // whole numbers, so food ends at 211.
    cards_.consume(cards_.menuItems()[2].calories);
    EXPECT_EQ(cards_.food, 200);
    EXPECT_GT(cards_.drink, 200);
    cards_.consume(cards_.menuItems()[3].calories);
    EXPECT_EQ(cards_.food, 211);

    // A name line that starts with 1..9 stops the menu, as a failure; what came before stays.
    gc::lifestyleCards other;
    testsupport::writeFile(dir_.path() / "db" / "_kvln" / "babhouse.db", "Menu\r\nChips\r\n300\r\n1.2\r\n2 for 1\r\n5\r\n1\r\n");
    EXPECT_FALSE(other.loadMenu(dir_.prefix()));
    EXPECT_EQ(other.menuCount(), 1);
    // With nothing in the file there is not even a title line, and the load reports failure.
    testsupport::writeFile(dir_.path() / "db" / "_kvln" / "babhouse.db", "");
    gc::lifestyleCards empty;
    EXPECT_FALSE(empty.loadMenu(dir_.prefix()));
}

TEST_F(LifestyleCardsTest, ZippedDeckIsReadInMemoryWithNoWorkFile) {
    const fs::path plain = dir_.file("plain.db");
    testsupport::writeFile(plain, "Zipped card one\r\n_happyAdd: 3\r\nZipped card two\r\n_foodAdd: 4\r\n");
    const fs::path archive = dir_.file("zipped.db");
    // The archive also ends in .db, so its name gives no hint that it is zipped. loadDeck gets the
    // same kind of path as for a plain deck.
    ASSERT_TRUE(gSaveZip.store(plain.string(), archive.string(), false));
    const fs::path work = dir_.path() / "saves" / "temp.db";

    gc::lifestyleDeck deck;
    EXPECT_TRUE(cards_.loadDeck(deck.cards, deck.order, archive.string()));
    ASSERT_EQ(deck.cards.size(), 2u);
    EXPECT_EQ(deck.cards[1].text, "Zipped card two");
    // Nothing may appear under saves/temp.db. The check is repeated after the failing load,
    // because an early return is an easy place to leave a file behind.
    EXPECT_FALSE(fs::exists(work));

    // A broken zipped deck fails as before and leaves no file either.
    testsupport::writeFile(plain, "Zipped card one\r\n_happyAdd 3\r\n");
    // With the old archive gone, the new one cannot still carry the two good cards, and the
    // failure below must come from the modifier without a colon.
    fs::remove(archive);
    ASSERT_TRUE(gSaveZip.store(plain.string(), archive.string(), false));
    gc::lifestyleDeck broken;
    EXPECT_FALSE(cards_.loadDeck(broken.cards, broken.order, archive.string()));
    EXPECT_FALSE(fs::exists(work));

    // A plain deck is read directly and never deleted.
    gc::lifestyleDeck direct;
    // The plain file holds the broken text by now, so the load fails. The fault is in the very
    // first card, so none is kept.
    EXPECT_FALSE(cards_.loadDeck(direct.cards, direct.order, plain.string()));
    EXPECT_TRUE(direct.cards.empty());
    EXPECT_TRUE(fs::exists(plain));
}

// A folder where the shared work file was stands for a folder the game may not write in (the
// tests run as root): zipped decks and the menu read all the same, and nothing is left behind.
TEST_F(LifestyleCardsTest, ZippedFilesReadWithAFolderWhereTheWorkFileWas) {
    const fs::path work = dir_.path() / "saves" / "temp.db";
    // A file cannot be opened for writing where a folder of that name stands, so any attempt to
    // unpack to this path would fail and the loads below with it.
    fs::create_directory(work);
    const fs::path plain = dir_.file("plain.db");
    testsupport::writeFile(plain, "Zipped card one\r\n_happyAdd: 3\r\n");
    const fs::path archive = dir_.path() / "db" / "_kvln" / "beachcards.db";
    // The same plain file serves twice, so the deck has to be zipped before the next line replaces
    // the text with the menu.
    ASSERT_TRUE(gSaveZip.store(plain.string(), archive.string(), true));
    testsupport::writeFile(plain, "Menu\r\nChips\r\n300\r\n1.2\r\n");
    const fs::path menu = dir_.path() / "db" / "_kvln" / "babhouse.db";
    ASSERT_TRUE(gSaveZip.store(plain.string(), menu.string(), true));

    gc::lifestyleDeck deck;
    EXPECT_TRUE(cards_.loadDeck(deck.cards, deck.order, archive.string()));
    ASSERT_EQ(deck.cards.size(), 1u);
    EXPECT_EQ(deck.cards[0].text, "Zipped card one");
    cards_.loadMenu(dir_.prefix());
    EXPECT_EQ(cards_.menuCount(), 1);
    EXPECT_TRUE(fs::is_directory(work) && fs::is_empty(work));
    // The single entry allowed in saves is the folder made above. A work file under any other name
    // would raise the count to two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "saves"), fs::directory_iterator()), 1);
}

TEST_F(LifestyleCardsTest, LoadDecksStartsEveryDeckAndFreshStats) {
    // Only the three decks are written and no menu, which shows that a missing menu does not keep
    // the decks from loading.
    for (const char* name : {"beachcards.db", "pubcards.db", "pubcards_skint.db"})
        testsupport::writeFile(dir_.path() / "db" / "_kvln" / name,
                               std::string(name) + " card one\r\n_foodAdd: 1\r\n" + name + " card two\r\n_foodAdd: 2\r\n");
    // Values that a fresh start would not have are planted first, so each reset by loadDecks can
    // be seen.
    cards_.food = 3;
    cards_.betBalance = 99;
    cards_.block.pubNext = 7;
    cards_.loadDecks(dir_.prefix());
    EXPECT_EQ(cards_.menuCount(), 0) << "no menu file";
    EXPECT_EQ(cards_.food, 200);
    EXPECT_EQ(cards_.drink, 200);
    EXPECT_EQ(cards_.happy, 100);
    EXPECT_EQ(cards_.health, 120);
    EXPECT_EQ(cards_.betBalance, 0);
    EXPECT_EQ(cards_.block.beachNext, 1);
    EXPECT_EQ(cards_.block.pubNext, 1);
    EXPECT_EQ(cards_.block.skintNext, 1);
    for (const gc::lifestyleDeck* deck : {&cards_.beach, &cards_.pub, &cards_.skint}) EXPECT_EQ(deck->cards.size(), 2u);
    // Loading again replaces, not appends.
    cards_.loadDecks(dir_.prefix());
    // Two cards and not four: the deck is emptied before it is filled again.
    EXPECT_EQ(cards_.pub.cards.size(), 2u);
}

// Lines of a shipped file, without their CR LF.
std::vector<std::string> linesOf(const fs::path& path) {
    // Binary mode keeps the CR in each line on every platform. In text mode some systems would
    // strip it and the check below would fail.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The test for an empty line comes first, as back() may not be called on an empty string.
        // A wrong line ending is reported but does not stop the reading, so the caller still gets
        // all the lines.
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << path << ": lines end in CR LF";
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST_F(LifestyleCardsTest, ShippedCardsAndMenuLoadWhole) {
    const fs::path root = fs::path(CORVANEL_SOURCE_DIR) / "data";
    // Folder and file name are joined as plain text further down, so the closing slash is needed.
    const std::string rootText = root.string() + "/";
    cards_.loadDecks(rootText);
    struct shipped {
        const char* file;
        const gc::lifestyleDeck* deck;
    };
    for (const shipped& s : {shipped{gc::lifestyleCards::kBeachFile, &cards_.beach},
                             shipped{gc::lifestyleCards::kPubFile, &cards_.pub},
                             shipped{gc::lifestyleCards::kSkintFile, &cards_.skint}}) {
        SCOPED_TRACE(s.file);
        // loadDecks gives no result to check for a single deck, so each file is loaded once more
        // into a spare deck to see that it succeeds by itself.
        gc::lifestyleDeck again;
        EXPECT_TRUE(cards_.loadDeck(again.cards, again.order, rootText + s.file));
        // Every title line of the file became a card: nothing ended the deck early.
        int titles = 0;
        // Lines that do not start with an underscore are counted as titles, and so are empty ones.
        // An empty line ends a deck, so one in the middle of a file makes this count larger than
        // the number of cards and the test fails.
        for (const std::string& line : linesOf(root / s.file)) titles += line.empty() || line[0] != '_' ? 1 : 0;
        EXPECT_EQ(static_cast<int>(s.deck->cards.size()), titles);
        EXPECT_GE(titles, 12);
        bool someGood = false, someBad = false;
        for (const gc::lifestyleCard& card : s.deck->cards) {
            // A shipped card must cost at least one hour, so playing one always takes time. Each
            // deck must also hold both good and bad cards.
            EXPECT_GE(card.hoursLost, 1) << card.text;
            someGood = someGood || card.isGood;
            someBad = someBad || !card.isGood;
        }
        EXPECT_TRUE(someGood && someBad);
    }
    gc::lifestyleCards menuOnly;
    EXPECT_TRUE(menuOnly.loadMenu(rootText));
    EXPECT_EQ(menuOnly.menuCount(), cards_.menuCount());
    EXPECT_GT(std::strlen(cards_.menuTitle()), 0u);
    const std::vector<std::string> menuLines = linesOf(root / gc::lifestyleCards::kMenuFile);
    // One title line plus three lines for each item: a menu of 4 items needs 13 lines. Any surplus
    // means that the loader stopped early.
    EXPECT_EQ(cards_.menuCount() * 3 + 1, static_cast<int>(menuLines.size()));
    int drinks = 0;
    for (const gc::babHouseItem& item : cards_.menuItems()) {
        EXPECT_GT(item.price, 0.0f) << item.name;
        // Items of up to 100 calories count as drinks when consumed. The two checks after the loop
        // make sure that the menu offers both something to drink and something to eat.
        drinks += item.calories <= 100 ? 1 : 0;
    }
    EXPECT_GT(drinks, 0);
    EXPECT_LT(drinks, cards_.menuCount());
}

}  // namespace
