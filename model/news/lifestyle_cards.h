// The life-style event cards of the life-simulation mode, gLifestyleCards: the beach, pub and
// skint pub decks, the kebab-house menu and the player's life statistics.
//
// Operations live in files by role: lifestyle_cards.cpp (deck and menu files, dealing, a card's
// effect), life_stats.cpp (the statistics, time model, giro, score, high scores, saved section).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/news/life_stats.h"

namespace gc {

class binaryReader;
class binaryWriter;
class trainer;

struct lifestyleCard {
    static constexpr int kRecordSize = 32;

    std::string text;   // the card's story
    int32_t foodAdd = 0;
    int32_t drinkAdd = 0;
    int32_t happyAdd = 0;
    int32_t healthAdd = 0;
    int32_t cashAdd = 0;     // money units, added as they stand
    int32_t hoursLost = 0;   // hours the card takes; the screen moves the clock on
    uint8_t isGood = 0;      // on balance good news (set at load)
};

struct babHouseItem {
    static constexpr int kRecordSize = 12;

    std::string name;
    int32_t calories = 0;   // at most 100: a drink
    float price = 0.0f;     // pounds
};

// A deck's cards and its draw order: every card number (1-based) once, shuffled.
struct lifestyleDeck {
    std::vector<lifestyleCard> cards;
    std::vector<int32_t> order;
};

class lifestyleCards {
public:
    // The data root the card files lie under and the files (plain, or containers read in memory).
    static constexpr const char* kDataRoot = "./";
    static constexpr const char* kBeachFile = "db/_kvln/beachcards.db";
    static constexpr const char* kPubFile = "db/_kvln/pubcards.db";
    static constexpr const char* kSkintFile = "db/_kvln/pubcards_skint.db";
    static constexpr const char* kMenuFile = "db/_kvln/babhouse.db";
    // Titles are at least this long; a shorter line ends a deck.
    static constexpr int kMinTitleLength = 4;

    lifestyleCards() = default;
    lifestyleCards(const lifestyleCards&) = delete;
    lifestyleCards& operator=(const lifestyleCards&) = delete;

    // ---- decks and menu (lifestyle_cards.cpp) ----
    // Reloads the menu and the three decks with fresh statistics and every deck at its start.
    void loadDecks(const std::string& dataRoot = kDataRoot);
    // Appends a deck file's cards and their numbers; false for a broken file (the cards read
    // before the fault stay and the order is left unshuffled).
    bool loadDeck(std::vector<lifestyleCard>& cards, std::vector<int32_t>& order, const std::string& path);
    bool loadMenu(const std::string& dataRoot = kDataRoot);
    // The next card of a deck; none for a deck without cards.
    const lifestyleCard* drawBeachCard();
    const lifestyleCard* drawPubCard(bool skint);
    // The card's effect on the statistics and on the trainer's cash.
    void applyCard(const lifestyleCard& card, trainer* playerTrainer);
    bool cardAppliedToday() const;
    static void rateCard(lifestyleCard& card);
    // 2n random swaps of the order's entries.
    static void shuffle(std::vector<int32_t>& order);
    const std::vector<babHouseItem>& menuItems() const { return menu; }
    int menuCount() const { return static_cast<int>(menu.size()); }
    const char* menuTitle() const { return block.menuTitle.data(); }

    // ---- life statistics (life_stats.cpp) ----
    void freshStats();
    void clearLifeBlock();
    void clampStats();
    // Advances the statistics to the given time; false when no time was counted.
    bool passTime(int day, int hour, bool resting);
    // Eating or drinking an item of that many calories; a negative value is a pub drink.
    void consume(int calories);
    int32_t addMood(int steps);
    void addWinnings(int32_t amount);
    int32_t daysToGiro() const;
    // The giro to pay today in money units, or 0; asking marks today as handled.
    int32_t giroDue();
    int32_t lifeSimScore(int64_t cash) const;
    int32_t highScoreRank(int32_t score) const;
    int32_t addHighScore(int32_t score, const char* initials);
    void readHighScores(const std::string& path);
    void writeHighScores(const std::string& path) const;
    // Score of entry index (1-based) with its year and day; 0 past the end.
    int32_t getHighScore(int index, int32_t& gameYear, int32_t& day) const;
    int highScoreCount() const { return static_cast<int>(highScores.size()); }
    // The object's section of the game-state file. A load that fails changes nothing.
    void save(binaryWriter& out) const;
    bool load(binaryReader& in, int fileVersion);

    bool isDead() const { return block.dead != 0; }

    // The statistics, in saved order.
    int32_t food = 0;
    int32_t drink = 0;
    int32_t betBalance = 0;   // whole pounds: stakes lower it, winnings raise it
    int32_t happy = 0;        // mood
    int32_t health = 0;
    lifeBlock block;

    std::vector<babHouseItem> menu;
    lifestyleDeck beach;
    lifestyleDeck pub;
    lifestyleDeck skint;
    std::vector<highScoreEntry> highScores;   // best first

private:
    // The card at the deck's next position, moving the position on (and reshuffling at the end).
    const lifestyleCard* deal(lifestyleDeck& deck, int32_t& next);
    void restRecovery(int hours);
};

}  // namespace gc

extern gc::lifestyleCards gLifestyleCards;
