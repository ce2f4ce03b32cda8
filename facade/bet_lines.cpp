// The bet screens' lines: the n-th ante-post bet, single and multiple of a player, and the
// n-th bet of a player on a race of the entries window.
#include "facade/game_facade.h"
#include "model/betting/bets.h"
#include "model/betting/bookmaker.h"
#include "model/game/game_state.h"
#include "model/rules/racing_rules.h"

namespace {

// Looks up one bet at a time in the bookmaker's book and hands it to the screens as a flat record.
// Each lookup passes the bookOpen check first, lets the bookmaker fill a local betRecord, and
// touches the caller's record only when a bet was found. copyBet does that last step for the line
// and multiple lookups; the race lookups write single fields instead.
void copyBet(const gc::betRecord& b, GameFacade::BetLineRecord* out) {
    if (out == nullptr) return;
    GameFacade::BetLineRecord r;
    r.type = b.type;
    r.stake = b.stake;
    r.day = b.day;
    r.meeting = b.meeting;
    r.legs = b.isMultiple() ? b.legCount() : 1;
    // The copy stops at the shorter of the two leg arrays, so neither is overrun; legs beyond that
    // keep the defaults of a fresh record.
    constexpr int kLegs = static_cast<int>(sizeof r.raceNumber / sizeof r.raceNumber[0]);
    for (int i = 0; i < kLegs && static_cast<std::size_t>(i) < b.raceNumber.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        r.raceNumber[i] = b.raceNumber[at];
        r.runner[i] = b.runner[at];
        r.horseId[i] = b.horseId[at];
    }
    r.returned = b.returned;
    r.antePost = b.antePost;
    r.settled = b.settled;
    *out = r;
}

// Must come before every use of gGame.bookmaker below, which is dereferenced without another
// check.
bool bookOpen(int player) { return GameFacade::isPlayerRef(player) && gGame.bookmaker != nullptr; }

}  // namespace

const char* GameFacade::anteBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out) {
    if (!bookOpen(player)) return nullptr;
    gc::betRecord bet;
    // Day 0 stands for today here; singleBetLine passes its day on unchanged.
    const char* line = gGame.bookmaker->anteBetLine(player, n, day != 0 ? day : gGame.today, meeting, raceNumber, bet);
    if (line != nullptr) copyBet(bet, out);
    return line;
}

const char* GameFacade::singleBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out,
                                      int* seen) {
    if (seen != nullptr) *seen = 0;
    if (!bookOpen(player)) return nullptr;
    gc::betRecord bet;
    int count = 0;
    const char* line = gGame.bookmaker->singleBetLine(player, n, day, meeting, raceNumber, bet, count);
    // The count is handed out even when no line was found, so a caller can learn it from a failed
    // lookup.
    if (seen != nullptr) *seen = count;
    if (line != nullptr) copyBet(bet, out);
    return line;
}

bool GameFacade::multipleBet(int player, int meeting, int n, int raceKey, BetLineRecord* out) {
    if (!bookOpen(player)) return false;
    gc::betRecord bet;
    if (!gGame.bookmaker->multipleBet(player, gGame.today, meeting, n, raceKey, bet)) return false;
    copyBet(bet, out);
    return true;
}

bool GameFacade::findPlayerBet(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                               float* returned) {
    return findPlayerBetDetail(player, windowDay, meeting, raceNumber, n, stake, returned, nullptr, nullptr, nullptr,
                               nullptr);
}

bool GameFacade::findPlayerBetDetail(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                                     float* returned, int* type, int* runner, int* horseId, int* secondHorseId) {
    if (!bookOpen(player)) return false;
    gc::betRecord bet;
    // windowDay counts from the entries window and is turned into a calendar day first. On failure
    // the outputs keep what the caller had in them.
    if (!gGame.bookmaker->raceBetDetail(player, n, gRules.dayAfterToday(windowDay), meeting, raceNumber, bet))
        return false;
    if (stake != nullptr) *stake = bet.stake;
    if (returned != nullptr) *returned = bet.returned;
    if (type != nullptr) *type = bet.type;
    if (runner != nullptr) *runner = bet.runner[0];
    if (horseId != nullptr) *horseId = bet.horseId[0];
    // The second leg's horse, which matters for bets that name two runners.
    if (secondHorseId != nullptr) *secondHorseId = bet.horseId[1];
    return true;
}
