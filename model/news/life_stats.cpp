// The player's life statistics: hours passing, eating and drinking, mood, the giro, the score,
// the high-score table and the object's section of the game-state file.
#include <algorithm>
#include <cstring>
#include <utility>

#include "model/betting/money_units.h"
#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/lifestyle_cards.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The game year that passTime saw last; outside the object and the saved state, so that a new
// year (or a fresh program) starts the clock afresh.
int32_t lastYearSeen = 0;

// Hunger and thirst: each hour food falls 7..9 and drink 10..12; below 40..59 the player
// suffers, below 20..29 badly, and at nothing at all worse still.
constexpr int kFoodFall = 7;
constexpr int kDrinkFall = 10;
constexpr int kFallNoise = 3;
constexpr int kLowLevel = 40;
constexpr int kLowNoise = 20;
constexpr int kLowHappyLoss = 5;
constexpr int kLowHappyNoise = 5;
constexpr int kVeryLowLevel = 20;
constexpr int kVeryLowNoise = 10;
constexpr int kVeryLowHappyLoss = 2;
constexpr int kVeryLowHealthLoss = 2;
constexpr int kEmptyLoss = 3;

// Resting: full recovery below 100, a third of it below 200, none above; needs food and drink.
constexpr int kRecoveryFull = 100;
constexpr int kRecoveryNone = 200;
constexpr int kHealthRestBonus = 5;
constexpr int kMoodRestBonus = 10;
constexpr int kWellFed = 50;
constexpr int kHalfFed = 25;

// Eating and drinking: the mood a meal, a soft drink and a pint bring, and when a meal helps
// health most.
constexpr int kFoodCheersBelow = 90;
constexpr int kDrinkCheersBelow = 120;
constexpr int kNotThirsty = 50;
constexpr int kPintCheer = 15;
constexpr int kPintCheerNoise = 8;

constexpr int kMaxStoredText = 1023;
constexpr int kCardPadding = 3;

void clampStat(int32_t& v) { v = std::clamp(v, life::kStatMin, life::kStatMax); }
void capStat(int32_t& v) { v = std::min(v, life::kStatMax); }
void floorStat(int32_t& v) { v = std::max(v, life::kStatMin); }

void writeBlock(binaryWriter& out, const lifeBlock& b) {
    out.bytes(b.menuTitle.data(), b.menuTitle.size());
    for (int32_t v : {b.clockDay, b.clockHour, b.giroDay, b.beachNext, b.pubNext, b.skintNext,
                      b.lastCardDay, b.zeroHealthDay})
        out.i32(v);
    out.u8(b.dead);
    out.bytes(b.padding.data(), b.padding.size());
}

lifeBlock readBlock(binaryReader& in) {
    lifeBlock b;
    in.bytes(b.menuTitle.data(), b.menuTitle.size());
    b.menuTitle.back() = '\0';   // the title is shown as a text
    for (int32_t* v : {&b.clockDay, &b.clockHour, &b.giroDay, &b.beachNext, &b.pubNext, &b.skintNext,
                       &b.lastCardDay, &b.zeroHealthDay})
        *v = in.i32();
    b.dead = in.u8();
    in.bytes(b.padding.data(), b.padding.size());
    return b;
}

void writeCards(binaryWriter& out, const std::vector<lifestyleCard>& cards) {
    out.i32(static_cast<int32_t>(cards.size()));
    for (const lifestyleCard& c : cards) {
        out.u32(0);   // no meaning in the file
        for (int32_t v : {c.foodAdd, c.drinkAdd, c.happyAdd, c.healthAdd, c.cashAdd, c.hoursLost}) out.i32(v);
        out.u8(c.isGood);
        out.zeros(kCardPadding);
        out.text(c.text.c_str());
    }
}

std::vector<lifestyleCard> readCards(binaryReader& in) {
    std::vector<lifestyleCard> cards;
    const int32_t n = in.count(lifestyleCard::kRecordSize + 4, "bad card count");
    for (int32_t k = 0; k < n && in.ok(); ++k) {
        lifestyleCard c;
        in.u32();
        for (int32_t* v : {&c.foodAdd, &c.drinkAdd, &c.happyAdd, &c.healthAdd, &c.cashAdd, &c.hoursLost})
            *v = in.i32();
        c.isGood = in.u8();
        in.skip(kCardPadding);
        c.text = in.text(kMaxStoredText, "bad card text length").value_or("");
        cards.push_back(std::move(c));
    }
    return cards;
}

void writeOrder(binaryWriter& out, const std::vector<int32_t>& order) {
    out.i32(static_cast<int32_t>(order.size()));
    for (int32_t n : order) out.i32(n);
}

std::vector<int32_t> readOrder(binaryReader& in) {
    std::vector<int32_t> order;
    const int32_t n = in.count(4, "bad draw order length");
    for (int32_t k = 0; k < n && in.ok(); ++k) order.push_back(in.i32());
    return order;
}

}  // namespace

void lifestyleCards::freshStats() {
    food = life::kFreshFood;
    drink = life::kFreshDrink;
    happy = life::kFreshHappy;
    health = life::kFreshHealth;
}

void lifestyleCards::clearLifeBlock() { block = lifeBlock{}; }

void lifestyleCards::clampStats() {
    clampStat(drink);
    clampStat(food);
    clampStat(happy);
    clampStat(health);
}

bool lifestyleCards::passTime(int day, int hour, bool resting) {
    if (gGame.yearNumber != lastYearSeen) {
        block.clockDay = day;
        block.clockHour = hour;
        lastYearSeen = gGame.yearNumber;
        return false;
    }
    if (block.clockDay == 0 && block.clockHour == 0) {
        block.clockDay = day;
        block.clockHour = hour;
        return false;
    }
    const int d = (day - block.clockDay) * life::kHoursPerDay + hour - block.clockHour;
    // A clock that went back is taken to have passed midnight within the same day.
    const int hours = d < 0 ? life::kHoursPerDay + d : d;
    capStat(food);
    capStat(happy);
    capStat(health);
    capStat(drink);
    if (hours == 0) return false;

    for (int i = 0; i < hours; ++i) {
        food -= kFoodFall + randInt(kFallNoise);
        drink -= kDrinkFall + randInt(kFallNoise);
        if (food < kLowLevel + randInt(kLowNoise) || drink < kLowLevel + randInt(kLowNoise)) {
            const int r = randInt(kLowHappyNoise);
            health -= 1;
            happy -= kLowHappyLoss + r;
            if (food < kVeryLowLevel + randInt(kVeryLowNoise) || drink < kVeryLowLevel + randInt(kVeryLowNoise)) {
                happy -= kVeryLowHappyLoss + randInt(3);
                health -= kVeryLowHealthLoss + randInt(2);
                if (food == 0 && drink == 0) {
                    happy -= kEmptyLoss + randInt(3);
                    health -= kEmptyLoss + randInt(3);
                }
            }
        }
        floorStat(food);
        floorStat(happy);
        floorStat(health);
        floorStat(drink);
    }
    if (resting && d != 0) restRecovery(d);
    block.clockDay = day;
    block.clockHour = hour;

    // Health at zero ends the life only when it is still zero on a later day.
    if (block.zeroHealthDay == 0) {
        if (health <= 0) block.zeroHealthDay = gGame.today;
    } else if (health > 0) {
        block.zeroHealthDay = 0;
    } else if (gGame.today != block.zeroHealthDay) {
        block.dead = 1;
    }
    return true;
}

void lifestyleCards::restRecovery(int hours) {
    int g = health < kRecoveryFull ? hours + kHealthRestBonus
            : health < kRecoveryNone ? (hours + kHealthRestBonus) / 3 : 0;
    int m = happy < kRecoveryFull ? hours + kMoodRestBonus
            : happy < kRecoveryNone ? (hours + kMoodRestBonus) / 3 : 0;
    // A clock that went back gives a negative count; rest never takes health or mood away.
    g = std::max(g, 0);
    m = std::max(m, 0);
    if (drink > kWellFed && food > kWellFed) {
        health += g;
        happy += m;
    } else if (drink > kHalfFed && food > kHalfFed) {
        health += g / 2 + 1;
        happy += m / 2 + 1;
    }
}

void lifestyleCards::consume(int calories) {
    const int q = calories / 10 + 1;
    if (calories > life::kDrinkCalories) {
        food = std::min(food + q, life::kStatMax);
        if (happy < kFoodCheersBelow) happy += randInt(q / 10 + 10);
        // A meal does most good to a player who is not thirsty.
        if (drink > kNotThirsty && health < 100)
            health += 20 + randInt(8);
        else if (drink > kNotThirsty && health < 180)
            health += 8 + randInt(6);
        else
            health += 2 + randInt(4);
    } else if (calories >= 0) {
        // The calories of a drink do not matter; the thirstier the player, the more it quenches.
        if (drink < 150)
            drink += 70 + randInt(20);
        else if (drink < 220)
            drink += 35 + randInt(6);
        else
            drink += 15 + randInt(3);
        drink = std::min(drink, life::kStatMax);
        if (happy < kDrinkCheersBelow) happy += randInt(20);
        if (health < 60)
            health += 20 + randInt(8);
        else if (health < 120)
            health += 8 + randInt(6);
        else
            health += 2 + randInt(4);
    } else {
        // A pint at the pub: it cheers but does not quench.
        drink += calories;
        if (drink < 0) drink = randInt(3);
        happy = std::min(happy + kPintCheer + randInt(kPintCheerNoise), life::kStatMax);
    }
}

int32_t lifestyleCards::addMood(int steps) {
    const int32_t change = life::kMoodPerStep * steps;
    happy += change;
    clampStat(happy);
    return change;
}

void lifestyleCards::addWinnings(int32_t amount) {
    betBalance += amount;
    happy += amount + 50;
}

int32_t lifestyleCards::daysToGiro() const { return life::kGiroPeriod - gGame.today % life::kGiroPeriod; }

int32_t lifestyleCards::giroDue() {
    if (daysToGiro() != 1 || block.giroDay == gGame.today) return 0;
    const int32_t previous = block.giroDay;
    block.giroDay = gGame.today;
    // The first payday after the day count wrapped pays nothing.
    return gGame.today >= previous ? moneyUnitsFloat(life::kGiroAmount) : 0;
}

int32_t lifestyleCards::lifeSimScore(int64_t cash) const {
    // Whole pounds (low 32 bits) plus the days lived, in wrapping arithmetic.
    const auto pounds = static_cast<uint32_t>(cash / life::kUnitsPerPound);
    const auto days = static_cast<uint32_t>(gWorld.daysInYear()) * static_cast<uint32_t>(gGame.yearNumber - 1) +
                      static_cast<uint32_t>(gGame.today);
    return static_cast<int32_t>(pounds + days);
}

int32_t lifestyleCards::highScoreRank(int32_t score) const {
    const int n = highScoreCount();
    for (int i = 0; i < n; ++i)
        if (highScores[static_cast<std::size_t>(i)].score < score) return i + 1;
    return n < life::kHighScoreEntries ? n + 1 : 0;
}

int32_t lifestyleCards::addHighScore(int32_t score, const char* initials) {
    const int32_t place = highScoreRank(score);
    if (place == 0) return 0;
    highScoreEntry e;
    if (initials != nullptr && initials[0] != '\0' && std::strlen(initials) <= life::kMaxInitials)
        std::strcpy(e.initials.data(), initials);
    e.score = score;
    e.gameYear = gGame.yearNumber;
    e.day = gGame.today;
    highScores.insert(highScores.begin() + (place - 1), e);
    if (highScoreCount() > life::kHighScoreEntries) highScores.resize(life::kHighScoreEntries);
    return place;
}

void lifestyleCards::readHighScores(const std::string& path) {
    binaryReader in = binaryReader::fromFile(path);
    if (!in.ok()) return;
    highScores.clear();
    const int32_t n = in.i32();
    // The count is trusted only as far as the file holds records and the table has places.
    for (int32_t k = 0; k < n && highScoreCount() < life::kHighScoreEntries && in.remaining() >= highScoreEntry::kSize;
         ++k) {
        highScoreEntry e;
        in.bytes(e.initials.data(), e.initials.size());
        e.initials.back() = '\0';
        e.score = in.i32();
        e.gameYear = in.i32();
        e.day = in.i32();
        highScores.push_back(e);
    }
}

void lifestyleCards::writeHighScores(const std::string& path) const {
    binaryWriter out;
    out.i32(highScoreCount());
    for (const highScoreEntry& e : highScores) {
        out.bytes(e.initials.data(), e.initials.size());
        out.i32(e.score);
        out.i32(e.gameYear);
        out.i32(e.day);
    }
    out.saveToFile(path);
}

int32_t lifestyleCards::getHighScore(int index, int32_t& gameYear, int32_t& day) const {
    if (index < 1 || index > highScoreCount()) return 0;
    const highScoreEntry& e = highScores[static_cast<std::size_t>(index - 1)];
    gameYear = e.gameYear;
    day = e.day;
    return e.score;
}

void lifestyleCards::save(binaryWriter& out) const {
    writeBlock(out, block);
    for (int32_t v : {food, drink, betBalance, happy, health}) out.i32(v);
    out.i32(menuCount());
    for (const babHouseItem& item : menu) {
        out.u32(0);   // no meaning in the file
        out.i32(item.calories);
        out.f32(item.price);
        out.text(item.name.c_str());
    }
    writeCards(out, beach.cards);
    writeCards(out, pub.cards);
    writeCards(out, skint.cards);
    writeOrder(out, beach.order);
    writeOrder(out, pub.order);
}

bool lifestyleCards::load(binaryReader& in, int fileVersion) {
    const lifeBlock newBlock = readBlock(in);
    int32_t stats[5] = {};
    for (int32_t& v : stats) v = in.i32();
    std::vector<babHouseItem> newMenu;
    const int32_t items = in.count(babHouseItem::kRecordSize + 4, "bad menu count");
    for (int32_t k = 0; k < items && in.ok(); ++k) {
        babHouseItem item;
        in.u32();
        item.calories = in.i32();
        item.price = in.f32();
        item.name = in.text(kMaxStoredText, "bad menu item length").value_or("");
        newMenu.push_back(std::move(item));
    }
    std::vector<lifestyleCard> newBeach = readCards(in);
    std::vector<lifestyleCard> newPub = readCards(in);
    std::vector<lifestyleCard> newSkint = readCards(in);
    std::vector<int32_t> newBeachOrder = readOrder(in);
    std::vector<int32_t> newPubOrder = readOrder(in);
    if (!in.ok()) return false;

    block = newBlock;
    food = stats[0];
    drink = stats[1];
    betBalance = fileVersion <= life::kLastVersionWithoutBetBalance ? 0 : stats[2];
    happy = stats[3];
    health = stats[4];
    menu = std::move(newMenu);
    beach.cards = std::move(newBeach);
    pub.cards = std::move(newPub);
    skint.cards = std::move(newSkint);
    beach.order = std::move(newBeachOrder);
    pub.order = std::move(newPubOrder);
    // The skint order is not saved: it stays as the last deck load built it.
    return true;
}

}  // namespace gc
