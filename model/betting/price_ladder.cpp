// The bookmaker's price ladder: the 60 fractional prices, their values, favourite and decimal
// texts, the settings of a fresh market and the difficulty's caps.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/money_units.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// The ladder texts, step 1 first; a text without "/" is evens.
constexpr std::array<const char*, kLadderSteps> kLadderTexts = {
    "1/20", "1/10", "1/8",   "1/7",  "1/6",  "1/5",  "1/4",  "1/3",  "1/2",  "8/15",
    "4/7",  "8/13", "4/6",   "8/11", "4/5",  "10/11", "evs", "evs",  "evs",  "11/10",
    "5/4",  "11/8", "6/4",   "13/8", "7/4",  "15/8", "2/1",  "9/4",  "5/2",  "11/4",
    "3/1",  "10/3", "7/2",   "4/1",  "9/2",  "5/1",  "11/2", "6/1",  "13/2", "7/1",
    "15/2", "8/1",  "9/1",   "10/1", "11/1", "12/1", "14/1", "16/1", "18/1", "20/1",
    "25/1", "28/1", "33/1",  "33/1", "40/1", "50/1", "66/1", "66/1", "66/1", "100/1"};

// The decimal texts are a table of their own, not computed from the values.
constexpr std::array<const char*, kLadderSteps> kDecimalTexts = {
    "1.05", "1.1",   "1.125", "1.14",  "1.16", "1.2",   "1.25", "1.33", "1.5",  "1.53",
    "1.57", "1.61",  "1.66",  "1.72",  "1.8",  "1.9",   "2.0",  "2.0",  "2.0",  "2.1",
    "2.25", "2.375", "2.5",   "2.625", "2.75", "2.875", "3.0",  "3.25", "3.5",  "3.75",
    "4.0",  "4.33",  "4.5",   "5.0",   "5.5",  "6.0",   "6.5",  "7.0",  "7.5",  "8.0",
    "8.5",  "9.0",   "10.0",  "11.0",  "12.0", "13.0",  "15.0", "17.0", "19.0", "21.0",
    "26.0", "29.0",  "34.0",  "34.0",  "41.0", "51.0",  "67.0", "67.0", "67.0", "101.0"};

// targetBook adds this to the book in percentage points: ten runners close to the race give 13.5 -
// 1 + 5 + 3 + 100 = 120.5 %.
constexpr int32_t kStartMargin = 5;
constexpr int32_t kStartSetting = 5;
constexpr int kBaseAge = 28;
constexpr int kAgeSpread = 40;
constexpr int kMultiStakeBase = 1000;
constexpr int kMultiStakeDivisor = 3;
constexpr int kHardPayoutCap = 20000;
constexpr int kPayoutCap = 30000;
constexpr int kHardDifficulty = 3;
constexpr int kEasyDifficulty = 1;
// Only a tenth of this reaches the target book, so hard adds 2.5 points and easy takes off 2.5.
constexpr int8_t kHardBookAdjustment = 25;
constexpr int8_t kEasyBookAdjustment = -25;

bool isLadderStep(int step) { return step >= 1 && step <= kLadderSteps; }

// The buffer is cleared first because strncat appends to what is there. Its limit does not count
// the closing zero, hence the - 1; the suffix gets only the room the price leaves.
void copyText(std::array<char, kPriceTextBytes>& to, const char* text, const char* suffix) {
    to.fill('\0');
    std::strncat(to.data(), text, kPriceTextBytes - 1);
    std::strncat(to.data(), suffix, kPriceTextBytes - 1 - std::strlen(to.data()));
}

}  // namespace

bookmaker::bookmaker() { resetMarket(); }

// Builds the price tables without resetMarket, and so without its random draw for the age.
bookmaker::bookmaker(ladderOnlyTag) : lifeForm(noRollTag{}) { buildLadder(); }

// Built on the first call and kept for the rest of the run.
const bookmaker& bookmaker::builtInLadder() {
    static const bookmaker ladder{ladderOnlyTag{}};
    return ladder;
}

// Lets the static price lookups work when the game has no bookmaker.
const bookmaker& bookmaker::current() { return gGame.bookmaker ? *gGame.bookmaker : builtInLadder(); }

// Fills the tables that the step lookups read. Entry 0 keeps value 0 and empty texts, so step s
// comes from kLadderTexts[s - 1].
void bookmaker::buildLadder() {
    ladderValue.fill(0.0f);
    for (auto* table : {&plainText, &jointFavouriteText, &favouriteText})
        for (auto& text : *table) text.fill('\0');
    for (int step = 1; step <= kLadderSteps; ++step) {
        const char* text = kLadderTexts[static_cast<std::size_t>(step - 1)];
        const auto s = static_cast<std::size_t>(step);
        copyText(plainText[s], text, "");
        copyText(favouriteText[s], text, "f");
        copyText(jointFavouriteText[s], text, "jf");
        reserved[s] = 0;
        const char* slash = std::strchr(text, '/');
        if (slash == nullptr) {
            ladderValue[s] = 1.0f;
            continue;
        }
        // atoi stops at the slash, so "11/10" reads as 11 and then 10, a value of 1.1. A zero on
        // either side is reported as fatal before the division.
        const int numerator = std::atoi(text);
        const int denominator = std::atoi(slash + 1);
        if (numerator == 0 || denominator == 0) LIB::fatalErrorRef("getOdds'0'item. cell:", step);
        ladderValue[s] = static_cast<float>(numerator) / static_cast<float>(denominator);
    }
}

const char* bookmaker::priceText(int step, bool favourite, int marketFlag) {
    return current().stepText(step, favourite, marketFlag != 0);
}

float bookmaker::oddsValue(int step) { return current().stepValue(step); }

// Gives an empty text for step 0 and for steps off the ladder. Decimal display carries no
// favourite mark, and joint matters only when favourite is set.
const char* bookmaker::stepText(int step, bool favourite, bool joint) const {
    // Narrowed to a signed byte before the range check, so 255 becomes -1 and gives an empty text.
    const int s = static_cast<int8_t>(step);
    if (s < 0 || s > kLadderSteps) return "";
    const auto i = static_cast<std::size_t>(s);
    if (decimalDisplay != 0) return s == 0 ? "" : kDecimalTexts[i - 1];
    if (!favourite) return plainText[i].data();
    return joint ? jointFavouriteText[i].data() : favouriteText[i].data();
}

// A step off the ladder has the value 0, which callers must not take for a real price.
float bookmaker::stepValue(int step) const {
    return isLadderStep(step) ? ladderValue[static_cast<std::size_t>(step)] : 0.0f;
}

// The match is exact, so the value should come from this ladder. Where steps share a price the
// first is used: 1.0 finds step 17. No match gives the empty text of step 0.
const char* bookmaker::stepOfValue(float value, bool favourite, bool joint) const {
    for (int step = 1; step <= kLadderSteps; ++step)
        if (ladderValue[static_cast<std::size_t>(step)] == value) return stepText(step, favourite, joint);
    return stepText(0, favourite, joint);
}

// resetMarket puts both fields back to their normal values, so the difficulty has to be set after
// it, not before.
void bookmaker::setDifficulty(int difficulty) {
    bookAdjustment = difficulty == kHardDifficulty  ? kHardBookAdjustment
                     : difficulty == kEasyDifficulty ? kEasyBookAdjustment
                                                     : 0;
    // Scaled first and then turned into units: if scaling leaves 20000 unchanged, the hard cap is
    // 2000000 in pence mode.
    payoutCap = moneyUnits(gRules.scaleMoney(difficulty == kHardDifficulty ? kHardPayoutCap : kPayoutCap));
}

void bookmaker::resetMarket() {
    margin = kStartMargin;
    settingA = kStartSetting;
    settingB = kStartSetting;
    // Ages run from 28 to 67.
    lifeForm::setAge(kBaseAge + randInt(kAgeSpread));
    buildLadder();
    bets.clear();
    topStep = kLadderSteps;
    bookAdjustment = 0;
    // The division is in whole numbers: a setting of 5 gives 5 / 3 = 1, so the cap is 2000 before
    // scaling. settingB must be set by now.
    multiStakeCap = gRules.scaleMoney(kMultiStakeBase) * (settingB / kMultiStakeDivisor) +
                    gRules.scaleMoney(kMultiStakeBase);
    payoutCap = moneyUnits(gRules.scaleMoney(kPayoutCap));
}

// Returns 0 for no favourite, 1 for a sole one and 2 for a joint one. Steps are compared, not
// values: of two runners at evens on steps 17 and 18, only the first is favourite.
int bookmaker::favouriteKind(std::span<const uint8_t> prices, int runner, int count) {
    const int n = std::min<int>(count, static_cast<int>(prices.size()) - 1);
    // An empty list makes n -1, so the range check returns before prices[1] is read.
    if (runner < 1 || runner > n) return 0;
    int shortest = prices[1];
    int holders = 0;
    for (int i = 1; i <= n; ++i) shortest = std::min<int>(shortest, prices[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= n; ++i)
        if (prices[static_cast<std::size_t>(i)] == shortest) ++holders;
    if (prices[static_cast<std::size_t>(runner)] != shortest) return 0;
    return holders == 1 ? 1 : 2;
}

}  // namespace gc
