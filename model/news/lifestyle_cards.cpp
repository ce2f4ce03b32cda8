// The life-style event cards: reading the deck and menu files, dealing cards and their effect.
#include "model/news/lifestyle_cards.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "framework/core/KResource.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"

gc::lifestyleCards gLifestyleCards;

namespace gc {

namespace {

// Card cash is paid with no ledger code.
constexpr int32_t kNoLedgerCode = 0;
// A value written with a decimal point counts in hundredths: 2.50 is 250.
constexpr float kDecimalScale = 100.0f;
constexpr int kShufflePasses = 2;

// One open data file: a container is inflated into memory and read from there, anything else
// is read directly; reading writes nothing.
class dataFile {
public:
    explicit dataFile(const std::string& path) : stream_(false) {
        if (gSaveZip.isEnabled()) {
            const zipReadResult read = unpacked_.open(path, zipContainer::kDataFileLimit);
            if (read != zipReadResult::noArchive) {
                stream_.open(unpacked_.path().c_str(), "rb");
                return;
            }
        }
        if (!stream_.open(path.c_str(), "rb")) KResource::reportIfMissing(path.c_str());
    }
    bool readLine(char* line) { return stream_.readLine(line, true); }
    textStream& stream() { return stream_; }
    // After a good read: closes the file and lets its memory go.
    void finish() {
        stream_.close();
        unpacked_.close();
    }

private:
    zipMemoryFile unpacked_;
    textStream stream_;
};

int32_t clampToInt32(double v) {
    if (!(v == v)) return 0;   // not a number
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// The value after the line's first ":"; with a "." from there on, in hundredths.
int32_t modifierValue(const char* colon) {
    const char* number = colon + 1;
    if (std::strchr(colon, '.') != nullptr) {
        const float scaled = static_cast<float>(std::atof(number)) * kDecimalScale;
        return clampToInt32(static_cast<double>(scaled));
    }
    const long long v = std::strtoll(number, nullptr, 10);
    return clampToInt32(static_cast<double>(v));
}

// A modifier line ("_key: value"); false for a line without a colon, which breaks the deck.
bool readModifier(lifestyleCard& card, const char* line) {
    const char* colon = std::strchr(line, ':');
    if (colon == nullptr) return false;
    const int32_t value = modifierValue(colon);
    // The first key found wins, in this order; a line with none of them changes nothing.
    const std::pair<const char*, int32_t lifestyleCard::*> keys[] = {
        {"_happyAdd:", &lifestyleCard::happyAdd}, {"_healthAdd:", &lifestyleCard::healthAdd},
        {"_hoursLost:", &lifestyleCard::hoursLost}, {"_cashAdd:", &lifestyleCard::cashAdd},
        {"_foodAdd:", &lifestyleCard::foodAdd},     {"_drinkAdd:", &lifestyleCard::drinkAdd},
    };
    for (const auto& [key, field] : keys)
        if (std::strstr(line, key) != nullptr) {
            card.*field = value;
            break;
        }
    return true;
}

// v + d without overflow: a card value from the file may be as large as an int32 holds.
void addSaturating(int32_t& v, int32_t d) {
    v = clampToInt32(static_cast<double>(static_cast<int64_t>(v) + d));
}

}  // namespace

void lifestyleCards::shuffle(std::vector<int32_t>& order) {
    const int n = static_cast<int>(order.size());
    for (int i = 0; i < kShufflePasses * n; ++i) {
        const int a = randInt(n);
        const int b = randInt(n);
        if (a != b) std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
    }
}

void lifestyleCards::rateCard(lifestyleCard& card) {
    int positives = 0;
    int negatives = 0;
    for (int32_t v : {card.cashAdd, card.drinkAdd, card.foodAdd, card.happyAdd, card.healthAdd}) {
        if (v > 0) ++positives;
        if (v < 0) ++negatives;
    }
    card.isGood = negatives <= positives ? 1 : 0;
}

bool lifestyleCards::loadDeck(std::vector<lifestyleCard>& cards, std::vector<int32_t>& order,
                              const std::string& path) {
    dataFile file(path);
    char line[kTextLineSize];
    if (!file.readLine(line)) return false;
    bool more = true;
    while (more) {
        // Where a title is expected, a modifier line or a short or empty line ends the deck.
        if (line[0] == '_' || std::strlen(line) < static_cast<std::size_t>(kMinTitleLength)) break;
        lifestyleCard card;
        card.text = line;
        if (!file.readLine(line)) return false;   // a title must be followed by another line
        while (line[0] == '_') {
            if (!readModifier(card, line)) return false;
            if (!file.readLine(line)) {
                more = false;
                break;
            }
        }
        rateCard(card);
        cards.push_back(std::move(card));
        order.push_back(static_cast<int32_t>(cards.size()));
    }
    shuffle(order);
    file.finish();
    return true;
}

bool lifestyleCards::loadMenu(const std::string& dataRoot) {
    dataFile file(dataRoot + kMenuFile);
    char line[kTextLineSize];
    if (!file.readLine(line)) return false;
    // A longer title is cut to fit its field.
    block.menuTitle.fill('\0');
    const std::size_t titleLength = std::min(std::strlen(line), block.menuTitle.size() - 1);
    std::memcpy(block.menuTitle.data(), line, titleLength);
    while (file.readLine(line)) {
        // A name that starts like a number means the file has lost its step.
        if (line[0] >= '1' && line[0] <= '9') return false;
        babHouseItem item;
        item.name = line;
        file.stream().readInt(item.calories);
        file.stream().readFloat(item.price);
        menu.push_back(std::move(item));
    }
    file.finish();
    return true;
}

void lifestyleCards::loadDecks(const std::string& dataRoot) {
    menu.clear();
    // A new life: nothing of the last one (its death, its clock, its giro day) carries over.
    block = lifeBlock{};
    beach = {};
    pub = {};
    skint = {};
    loadMenu(dataRoot);
    freshStats();
    betBalance = 0;
    loadDeck(beach.cards, beach.order, dataRoot + kBeachFile);
    block.beachNext = 1;
    loadDeck(pub.cards, pub.order, dataRoot + kPubFile);
    block.pubNext = 1;
    loadDeck(skint.cards, skint.order, dataRoot + kSkintFile);
    block.skintNext = 1;
}

const lifestyleCard* lifestyleCards::deal(lifestyleDeck& deck, int32_t& next) {
    const int n = static_cast<int>(deck.cards.size());
    if (n == 0) return nullptr;
    // An order that does not name every card once (the skint order is not saved, so a load
    // may pair it with another deck) is dealt afresh.
    bool sound = static_cast<int>(deck.order.size()) == n;
    for (int32_t number : deck.order) sound = sound && number >= 1 && number <= n;
    if (!sound) {
        deck.order.clear();
        for (int i = 1; i <= n; ++i) deck.order.push_back(i);
        shuffle(deck.order);
        next = 1;
    }
    if (next < 1 || next > n) next = 1;
    const lifestyleCard* card = &deck.cards[static_cast<std::size_t>(deck.order[static_cast<std::size_t>(next - 1)] - 1)];
    ++next;
    if (next > n) {
        next = 1;
        shuffle(deck.order);
    }
    return card;
}

const lifestyleCard* lifestyleCards::drawBeachCard() { return deal(beach, block.beachNext); }

const lifestyleCard* lifestyleCards::drawPubCard(bool skintVisit) {
    return skintVisit ? deal(skint, block.skintNext) : deal(pub, block.pubNext);
}

void lifestyleCards::applyCard(const lifestyleCard& card, trainer* playerTrainer) {
    // Card cash is already in money units.
    if (card.cashAdd != 0 && playerTrainer != nullptr) playerTrainer->addCash(card.cashAdd, kNoLedgerCode);
    addSaturating(drink, card.drinkAdd);
    addSaturating(food, card.foodAdd);
    addSaturating(happy, card.happyAdd);
    addSaturating(health, card.healthAdd);
    block.lastCardDay = gGame.today;
    clampStats();
}

bool lifestyleCards::cardAppliedToday() const { return gGame.today == block.lastCardDay; }

}  // namespace gc
