// The bet screens' questions to the bookmaker: the n-th bet of a kind and the text of a bet.
#include <cstdio>

#include "model/betting/bookmaker.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

constexpr int kMoneyPrefixText = 921;
constexpr int kWinText = 914;
constexpr int kEachWayText = 915;
constexpr int kStraightForecastText = 916;
constexpr int kReverseForecastText = 917;

// A key of 0 is a wildcard: keyMatches(0, 3) is true, keyMatches(2, 3) is false.
bool keyMatches(int key, int value) { return key == 0 || key == value; }

bool includesRace(const betRecord& b, int raceNumber) {
    // Only the legs in use are searched, so an empty slot can never match.
    const int legs = b.legCount();
    for (int j = 0; j < legs; ++j)
        if (b.raceNumber[static_cast<std::size_t>(j)] == raceNumber) return true;
    return false;
}

// The n-th bet (1-based, in order of placing) that the test accepts; none when there are fewer.
template <typename Test>
const betRecord* nthBet(const std::vector<betRecord>& bets, int n, Test accepts, int* seen = nullptr) {
    // seen is written only when the search fails, and then holds the number of accepted bets: with
    // three matches and n = 5 the result is null and seen is 3. On a hit it stays untouched. The
    // pointer leads into the vector and holds only until bets changes, which is why the callers
    // copy the record out.
    int count = 0;
    for (const betRecord& b : bets) {
        if (!accepts(b)) continue;
        if (++count == n) return &b;
    }
    if (seen != nullptr) *seen = count;
    return nullptr;
}

}  // namespace

// Takes the bets struck ante-post whose day is not before the given one; a meeting or race number
// of 0 admits any. Settled bets count too. When there is no n-th bet the result is null and out
// keeps its old contents.
const char* bookmaker::anteBetLine(int player, int n, int day, int meeting, int raceNumber, betRecord& out) const {
    const betRecord* b = nthBet(bets, n, [&](const betRecord& x) {
        return x.player == player && x.antePost != 0 && !gRules.isBeforeInSeason(day, x.day) &&
               keyMatches(meeting, x.meeting) && keyMatches(raceNumber, x.raceNumber[0]);
    });
    if (b == nullptr) return nullptr;
    out = *b;
    return betLine(*b);
}

const char* bookmaker::singleBetLine(int player, int n, int day, int meeting, int raceNumber, betRecord& out,
                                     int& seen) const {
    seen = 0;
    const betRecord* b = nthBet(
        bets, n,
        [&](const betRecord& x) {
            return x.player == player && x.isSingle() && keyMatches(day, x.day) && keyMatches(meeting, x.meeting) &&
                   keyMatches(raceNumber, x.raceNumber[0]);
        },
        &seen);
    if (b == nullptr) return nullptr;
    // nthBet leaves seen alone on a hit, so it is set here. The caller thus gets n when the bet
    // exists and otherwise the number of bets there are.
    seen = n;
    out = *b;
    return betLine(*b);
}

bool bookmaker::multipleBet(int player, int day, int meeting, int n, int raceKey, betRecord& out) const {
    // With raceKey 0 every multiple of the meeting counts, settled or not. With a race given, only
    // those still running that have a leg in it count. countMultiples uses the same test, so n
    // from 1 to its result reaches each of them; change both together.
    const betRecord* b = nthBet(bets, n, [&](const betRecord& x) {
        return x.player == player && x.isMultiple() && x.day == day && x.meeting == meeting &&
               (raceKey == 0 || (x.settled == 0 && includesRace(x, raceKey)));
    });
    if (b == nullptr) return false;
    out = *b;
    return true;
}

// The same search as raceBetDetail, with n passed last instead of second.
bool bookmaker::raceBet(int player, int day, int meeting, int raceNumber, int n, betRecord& out) const {
    return raceBetDetail(player, n, day, meeting, raceNumber, out);
}

bool bookmaker::raceBetDetail(int player, int n, int day, int meeting, int raceNumber, betRecord& out) const {
    // Day, meeting and race must match exactly here; 0 is no wildcard as it is in singleBetLine.
    const betRecord* b = nthBet(bets, n, [&](const betRecord& x) {
        return x.player == player && !x.isMultiple() && x.day == day && x.meeting == meeting &&
               x.raceNumber[0] == raceNumber;
    });
    if (b == nullptr) return false;
    out = *b;
    return true;
}

bool bookmaker::raceBetHorses(int player, int n, int day, int meeting, int raceNumber, int& horseId,
                              int& secondHorseId) const {
    // The record is copied to a local first, so both ids keep their old values when no such bet
    // exists. A withdrawn horse shows up as kVoidHorse.
    betRecord b;
    if (!raceBetDetail(player, n, day, meeting, raceNumber, b)) return false;
    horseId = b.horseId[0];
    secondHorseId = b.horseId[1];
    return true;
}

int bookmaker::countMultiples(int player, int day, int meeting, int raceNumber) const {
    int count = 0;
    for (const betRecord& b : bets)
        if (b.player == player && b.isMultiple() && b.day == day && b.meeting == meeting &&
            (raceNumber == 0 || (b.settled == 0 && includesRace(b, raceNumber))))
            ++count;
    return count;
}

bool bookmaker::holdsHorseInMultiple(int player, int horseId, int day, int meeting, int raceNumber) const {
    for (const betRecord& b : bets) {
        // Lost and paid-out multiples no longer hold a horse, so only unsettled ones are searched.
        // Race and horse must then agree in the same leg.
        if (b.player != player || !b.isMultiple() || b.settled != 0 || b.day != day || b.meeting != meeting) continue;
        const int legs = b.legCount();
        for (int j = 0; j < legs; ++j)
            if (b.raceNumber[static_cast<std::size_t>(j)] == raceNumber && b.horseId[static_cast<std::size_t>(j)] == horseId)
                return true;
    }
    return false;
}

// The result points into lineText_, which the next call overwrites, so a caller that needs two
// lines must copy the first. Types without a case, such as the multiples, give an empty string and
// not null.
const char* bookmaker::betLine(const betRecord& b) const {
    char text[256];
    const char* prefix = loc_text(kMoneyPrefixText);
    const char* price = stepText(b.step[0], false, false);
    // Step 0 is no price (a one-runner race): the line then ends at the bet's kind.
    const bool priced = price != nullptr && *price != '\0';
    switch (b.type) {
        case kBetWin:
            if (priced) std::snprintf(text, sizeof text, "%s%i  %s @%s", prefix, b.stake, loc_text(kWinText), price);
            else std::snprintf(text, sizeof text, "%s%i  %s", prefix, b.stake, loc_text(kWinText));
            break;
        case kBetEachWay:
            if (priced) std::snprintf(text, sizeof text, "%s%i %s @%s", prefix, b.stake, loc_text(kEachWayText), price);
            else std::snprintf(text, sizeof text, "%s%i %s", prefix, b.stake, loc_text(kEachWayText));
            break;
        case kBetStraightForecast:
            std::snprintf(text, sizeof text, "%s%i  %s", prefix, b.stake, loc_text(kStraightForecastText));
            break;
        case kBetReverseForecast:
            // A reverse forecast is two bets, one for each order, so the total outlay follows in
            // brackets: a stake of 10 is shown with 20. This agrees with the factor 2 in
            // stakeMultiplier.
            std::snprintf(text, sizeof text, "%s%i  %s  (%s%i)", prefix, b.stake, loc_text(kReverseForecastText),
                          prefix, 2 * b.stake);
            break;
        default:
            text[0] = '\0';
            break;
    }
    lineText_ = text;
    return lineText_.c_str();
}

}  // namespace gc
