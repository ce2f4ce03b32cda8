// The facade's forwarders to the life simulation of the betting mode (cards, statistics, high
// scores, the players' cash) and to the sports paper gNewsB.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/news/lifestyle_cards.h"
#include "model/news/newspaper.h"
#include "model/people/trainer.h"

namespace {

// Money handed over as a number is in hundredths of a pound.
constexpr float kHundredths = 100.0f;
// Milestones that the life simulation grants outright.
constexpr int kGrantedMilestoneA = 12;
constexpr int kGrantedMilestoneB = 13;
// A pub drink: its price and its calories, −(10 + randInt(5)).
constexpr float kPubDrinkPrice = 0.92f;
constexpr int kPubDrinkCalories = 10;
constexpr int kPubDrinkCaloriesSpread = 5;
// The football round is kicked off on this weekday (today modulo 7) once past this hour.
constexpr int kDaysPerWeek = 7;
constexpr int kFootballWeekday = 5;
constexpr int kFootballEarliestHour = 13;

// applyLifeCard and restartLife act on player 1 through this helper, whichever player the other
// methods are asked about. The result can be null.
gc::trainer* firstPlayerTrainer() { return GameFacade::playerTrainer(1); }

// The pointer leads into the stored string, so it is good only while that text exists unchanged.
// Null means that there is no text at all, as opposed to an empty one.
const char* textOf(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

// ---- cards and statistics ------------------------------------------------------------------------

bool GameFacade::cardAppliedToday() { return gLifestyleCards.cardAppliedToday(); }

const gc::lifestyleCard* GameFacade::drawBeachCard() { return gLifestyleCards.drawBeachCard(); }

bool GameFacade::beachCardHours(int& least, int& most) {
    least = most = 0;
    const std::vector<gc::lifestyleCard>& cards = gLifestyleCards.beach.cards;
    if (cards.empty()) return false;
    // Both bounds start from the first card; starting from the zeros above would hold the minimum
    // at 0. Cards costing 3, 5 and 2 hours give 2 and 5.
    least = most = cards.front().hoursLost;
    for (const gc::lifestyleCard& c : cards) {
        least = std::min(least, c.hoursLost);
        most = std::max(most, c.hoursLost);
    }
    return true;
}

const gc::lifestyleCard* GameFacade::drawPubCard(bool skint) { return gLifestyleCards.drawPubCard(skint); }

int GameFacade::highScoreCount() { return gLifestyleCards.highScoreCount(); }

int GameFacade::highScoreRank(int score) { return gLifestyleCards.highScoreRank(score); }

void GameFacade::loadHighScores(const char* path) {
    if (path != nullptr) gLifestyleCards.readHighScores(path);
}

int GameFacade::addLifeMood(int steps) { return gLifestyleCards.addMood(steps); }

int GameFacade::lifeFlagByte() { return gLifestyleCards.block.dead; }

int GameFacade::daysUntilGiro() { return gLifestyleCards.daysToGiro(); }

// The four numbered values are, in order, drink, food, happy and health; callers depend on this
// numbering.
int GameFacade::lifeValue0() { return gLifestyleCards.drink; }
int GameFacade::lifeValue1() { return gLifestyleCards.food; }
int GameFacade::lifeValue2() { return gLifestyleCards.happy; }
int GameFacade::lifeValue3() { return gLifestyleCards.health; }

bool GameFacade::passLifeTime(int day, int hour, bool resting) { return gLifestyleCards.passTime(day, hour, resting); }

int GameFacade::applyLifeCard(const gc::lifestyleCard* card) {
    // No card costs no time. Otherwise the card's hours are returned for the caller to use;
    // passLifeTime is a separate call.
    if (card == nullptr) return 0;
    gLifestyleCards.applyCard(*card, firstPlayerTrainer());
    return card->hoursLost;
}

void GameFacade::clearLife() { gLifestyleCards.clearLifeBlock(); }

void GameFacade::restartLife(std::uint32_t cashLow, std::int32_t cashHigh) {
    // The 64-bit amount arrives in two halves. The high half goes through an unsigned type before
    // the shift so that its sign does not spread: high 0 with low 5000 gives 5000, and high 1 with
    // low 0 gives 4294967296.
    if (gc::trainer* t = firstPlayerTrainer())
        t->setCash(static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(cashHigh)) << 32) |
                                             cashLow));
    // The statistics start afresh even when player 1 has no trainer and no cash could be set.
    gLifestyleCards.freshStats();
}

int GameFacade::storeHighScore(int score, const char* initials, const char* savePath) {
    const int place = gLifestyleCards.addHighScore(score, initials);
    // The table is written after the new score has gone in, so the file includes it. Without a
    // path the score is entered but nothing is written here.
    if (savePath != nullptr && savePath[0] != '\0') gLifestyleCards.writeHighScores(savePath);
    return place;
}

// ---- the players' cash --------------------------------------------------------------------------

void GameFacade::setPlayerMoney(int player, int amount, int milestoneCode) {
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr) return;
    // The amount is added to the cash and does not replace it: 1250 adds 12.50 pounds.
    t->addCashFloat(static_cast<float>(amount) / kHundredths);
    // Other milestone codes are ignored without notice; the money has been added by then in either
    // case.
    if (milestoneCode == kGrantedMilestoneA || milestoneCode == kGrantedMilestoneB) t->reachMilestone(milestoneCode);
}

std::int64_t GameFacade::playerCash(int player) {
    const gc::trainer* t = playerTrainer(player);
    // A missing player counts as having no cash, and lifeSimScore and playerCashFloat, which build
    // on this method, inherit that.
    return t != nullptr ? t->cash() : 0;
}

int GameFacade::lifeSimScore(int player) { return gLifestyleCards.lifeSimScore(playerCash(player)); }

float GameFacade::playerCashFloat(int player) { return static_cast<float>(playerCash(player)) / kHundredths; }

bool GameFacade::spendPlayerMoney(int player, int amount) {
    gc::trainer* t = playerTrainer(player);
    // The comparison is made in whole hundredths, before the conversion to float, and spending the
    // exact balance is allowed.
    if (t == nullptr || t->cash() < amount) return false;
    t->spendCashFloat(static_cast<float>(amount) / kHundredths, gc::kLedgerNone);
    return true;
}

bool GameFacade::chargePlayer(int player, int pence) {
    gc::trainer* t = playerTrainer(player);
    // A negative charge is refused because subtracting it would add money. A charge of 0 succeeds.
    if (t == nullptr || pence < 0 || t->cash() < pence) return false;
    t->addCash(-pence, gc::kLedgerNone);
    return true;
}

void GameFacade::creditPlayer(int player, int pence, int ledgerCode) {
    gc::trainer* t = playerTrainer(player);
    // Zero and negative amounts are dropped silently, so this method cannot be used to take money
    // away.
    if (t != nullptr && pence > 0) t->addCash(pence, ledgerCode);
}

void GameFacade::changeMood(int player, int steps) {
    // The player only has to exist: the mood belongs to the one shared life simulation, and the
    // number is not passed on.
    if (playerTrainer(player) != nullptr) gLifestyleCards.addMood(steps);
}

bool GameFacade::buyPubDrink(int player) {
    gc::trainer* t = playerTrainer(player);
    // The means are checked first, so a drink that cannot be paid for changes neither the cash nor
    // the statistics.
    if (t == nullptr || !t->canAffordFloat(kPubDrinkPrice)) return false;
    t->spendCashFloat(kPubDrinkPrice, gc::kLedgerNone);
    // The calories are passed as a negative number: a random part of 3 gives -(10 + 3) = -13.
    gLifestyleCards.consume(-(kPubDrinkCalories + randInt(kPubDrinkCaloriesSpread)));
    return true;
}

// ---- the week's football round ------------------------------------------------------------------

void GameFacade::footballRoundHook(int hour, int minute) {
    // Day 19 qualifies, as 19 % 7 is 5; on other weekdays and in other game modes the hook does
    // nothing.
    if (gGame.gameMode != gc::kBettingLifeMode || gGame.today % kDaysPerWeek != kFootballWeekday) return;
    // The rounds completed must equal the full weeks passed: on day 19, 19 / 7 is 2, so
    // currentRound has to be 2. The hour must be beyond 13, which makes 14:00 the earliest
    // kick-off.
    if (gFootballLeague.currentRound + 1 != gGame.today / kDaysPerWeek + 1 || hour <= kFootballEarliestHour) return;
    // A round that is running (its kick-off hour is set until it finishes) is not kicked off
    // again: before the first round has finished the round numbers would let it restart at 0-0.
    if (gFootballLeague.kickOffHour != 0) return;
    gFootballLeague.kickOff(hour, minute);
}

// ---- the sports paper ---------------------------------------------------------------------------

const char* GameFacade::newsBItem(int n, int* date, std::uint8_t* flag, bool filtered) {
    const gc::newsItem* item = gNewsB.item(n, filtered);
    if (item == nullptr) return nullptr;
    // The date and the flag are filled before the text is looked at. An item without a body
    // therefore returns null with both already set, while an unknown n leaves them untouched.
    if (date != nullptr) *date = item->date;
    // Only the lowest 8 bits of the kind are handed out: 0x102 becomes 2.
    if (flag != nullptr) *flag = static_cast<std::uint8_t>(item->kind & 0xff);
    return textOf(item->body);
}

const char* GameFacade::newsBHeadline(int n, int* date, bool filtered) {
    const gc::newsItem* item = gNewsB.item(n, filtered);
    if (item == nullptr) return nullptr;
    if (date != nullptr) *date = item->date;
    return textOf(item->headline);
}

int GameFacade::newsBCount() { return gNewsB.itemCount(); }
