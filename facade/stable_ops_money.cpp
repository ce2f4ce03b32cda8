// The player's money and the stable's settings: cash, the money ledger, bank loans, fees and
// vehicles, the life-simulation shop, and letters flagged as read.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "model/game/game_state.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/bank_loan.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/rules/loc_text.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

constexpr int kShopLedger = 0;            // shop purchases book nothing in the ledger
constexpr int kSmallItemCalories = 101;   // items below this are drinks
constexpr int kFeePercentLevels = 5;

// Loans are asked of a trainer id, 0 standing for trainer 1.
gc::trainer* loanTrainer(int trainer) { return stableops::trainerRef(trainer == 0 ? 1 : trainer); }

// Gives the settings readers below one null to test, whether the id is bad or the trainer has no
// stable.
const gc::stable* stableOf(int trainer) {
    const gc::trainer* t = stableops::trainerRef(trainer);
    return t ? t->stable() : nullptr;
}

const gc::babHouseItem* shopItemAt(int k) {
    const auto& items = gLifestyleCards.menuItems();
    // Menu numbers start at 1, so k = 1 is element 0 and k equal to the size is the last item. The
    // result points at the menu's entry and is not a copy.
    if (k < 1 || k > static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(k) - 1];
}

}  // namespace

// ---- cash and the ledger ---------------------------------------------------------------------

std::int64_t GameFacade::playerMoney(int player) {
    const gc::trainer* t = playerTrainer(player);
    return t ? t->cash() : 0;
}

bool GameFacade::ledgerEntry(int player, int k, LedgerLine* out) {
    const gc::trainer* t = stableops::isPlayerSlot(player) ? playerTrainer(player) : nullptr;
    const gc::LedgerEntry* e = t ? t->ledgerEntry(k) : nullptr;
    // Nothing is written to out unless the entry exists, so the caller's line keeps its old
    // contents on failure.
    if (e == nullptr || out == nullptr) return false;
    // The copy is bounded by the size of the date field: a longer text is cut and still ends in a
    // null. The entry holds a day but the year comes from the current game.
    std::snprintf(out->date, sizeof out->date, "%s", gc::dateText(gGame.yearNumber, e->day, false));
    out->text = loc_text(e->code);
    // The ledger counts in hundredths, so 12345 is shown as 123.45.
    out->amount = static_cast<float>(e->hundredths) / 100.0f;
    return true;
}

int GameFacade::ledgerEntryCount(int player) {
    const gc::trainer* t = stableops::isPlayerSlot(player) ? playerTrainer(player) : nullptr;
    return t ? t->ledgerCount() : 0;
}

bool GameFacade::balanceFigures(int player, std::int64_t* first, std::int64_t* second, std::int64_t* change) {
    std::int64_t before = 0, now = 0, lines = 0;
    const gc::trainer* t = stableops::isPlayerSlot(player) ? playerTrainer(player) : nullptr;
    if (t != nullptr) {
        // Ledger lines are numbered from 1 to ledgerCount, both included.
        for (int k = 1; k <= t->ledgerCount(); ++k) lines += t->ledgerEntry(k)->hundredths;
        now = t->cash();
        // The opening balance is worked back from today's cash. The lines are in hundredths and
        // are summed before dividing, so small parts add up first: with cash 1000 and lines of
        // -150 and -100, the sum -250 becomes -2, the opening balance 1002 and the change -2.
        before = now - lines / 100;
    }
    // Written even without a trainer, when all three figures are 0 and the result is false.
    if (first) *first = before;
    if (second) *second = now;
    if (change) *change = now - before;
    return t != nullptr;
}

// ---- bank loans ------------------------------------------------------------------------------

int GameFacade::loanBandCount(int trainer) {
    gc::trainer* t = loanTrainer(trainer);
    if (t == nullptr) return 0;
    // Asking for the count also makes sure the trainer has a loan record, so this is more than a
    // plain read.
    t->ensureLoanRecord();
    return gc::bankLoan::kTierCount;
}

float GameFacade::loanBand(int trainer, int band, int* amount, int* months) {
    gc::trainer* t = loanTrainer(trainer);
    if (t == nullptr || band < 1 || band > gc::bankLoan::kTierCount) return 0.0f;
    std::int32_t ceiling = 0, repayments = 0;
    // Callers number the bands from 1, the trainer's loan terms from 0.
    const float rate = t->loanTerms(band - 1, ceiling, repayments);
    if (amount != nullptr) *amount = ceiling;
    if (months != nullptr) *months = repayments;
    return rate;
}

float GameFacade::loanQuote(int trainer, int amount, int* monthly, int* months) {
    gc::trainer* t = loanTrainer(trainer);
    if (t == nullptr) return 0.0f;
    std::int32_t instalment = 0, repayments = 0;
    float rate = t->loanTermsFor(amount, instalment, repayments);
    // A rate of 0 is the sign that no band covered the amount, not an interest-free loan.
    if (rate == 0.0f) {
        // Above every band's limit the last band's terms apply.
        const auto& last = gc::bankLoan::kTiers.back();
        rate = last.yearlyRate;
        repayments = last.repayments;
        // Interest is charged for the whole term on half the amount, about the average debt of a
        // loan paid off evenly. For 12000 at a rate of 0.25 over 24 months it is 12000 * 0.25 *
        // 0.5 * 2 = 3000, so the total is 15000 and the instalment 625. A fraction of the
        // instalment is dropped.
        const double total = amount + rate * 0.5 * amount * repayments / 12.0;
        instalment = static_cast<std::int32_t>(total / repayments);
    }
    if (monthly != nullptr) *monthly = instalment;
    if (months != nullptr) *months = repayments;
    return rate;
}

int GameFacade::takeLoan(int trainer, int amount) {
    gc::trainer* t = loanTrainer(trainer);
    // Trainer 0 borrows as trainer 1 here too, through loanTrainer.
    return t ? t->takeLoan(amount) : 0;   // books the loan under ledger code 1088
}

// ---- stable settings -------------------------------------------------------------------------

int GameFacade::trainingFee(int trainer, int level) {
    const gc::stable* s = stableOf(trainer);
    return s ? s->trainingFee(level) : 0;
}

int GameFacade::feePercent(int trainer, int level) {
    const gc::trainer* t = stableops::trainerRef(trainer);
    return t ? t->prizeSharePercent(level) : 0;
}

int GameFacade::feePercentLevel(int trainer) {
    const gc::trainer* t = stableops::trainerRef(trainer);
    return t ? t->prizeShareLevel : 0;
}

int GameFacade::feePercentLevelCount(int trainer) {
    // The count is the same for each valid trainer; the id merely decides between it and 0.
    return stableops::trainerRef(trainer) != nullptr ? kFeePercentLevels : 0;
}

int GameFacade::trainingFeeLevel(int trainer) {
    const gc::stable* s = stableOf(trainer);
    return s ? s->feeLevel : 0;
}

bool GameFacade::setTrainerPercent(int trainer, int level) {
    gc::trainer* t = stableops::trainerRef(trainer);
    if (t == nullptr) return false;
    // Levels out of range are pulled in and not refused: 0 is stored as 1 and 9 as 5, and the call
    // still returns true.
    t->setPrizeShareLevel(static_cast<std::uint8_t>(std::clamp(level, 1, kFeePercentLevels)));
    return true;
}

int GameFacade::vehicleCount(int trainer) {
    const gc::stable* s = stableOf(trainer);
    return s ? s->vehicleCount : 0;
}

bool GameFacade::hasVehicle(int trainer, int kind) {
    const gc::stable* s = stableOf(trainer);
    // The range is tested before the cast to unsigned, which would turn a negative kind into a
    // huge one.
    return s != nullptr && kind >= 1 && kind <= gc::stable::kMaxVehicles &&
           s->vehicleOfType(static_cast<std::uint32_t>(kind)) != nullptr;
}

// ---- the life-simulation shop ------------------------------------------------------------------

int GameFacade::shopItemCount() { return gLifestyleCards.menuCount(); }

const char* GameFacade::shopItem(int k, int* value, float* price) {
    const gc::babHouseItem* item = shopItemAt(k);
    // The out values are written for a bad k as well, as 0; the null name is what tells a missing
    // item from a free one.
    if (value != nullptr) *value = item ? item->calories : 0;
    if (price != nullptr) *price = item ? item->price : 0.0f;
    return item ? item->name.c_str() : nullptr;
}

bool GameFacade::shopItemIsSmall(int k) {
    const gc::babHouseItem* item = shopItemAt(k);
    // An unknown item is not small, so false alone does not prove that item k exists.
    return item != nullptr && item->calories < kSmallItemCalories;
}

const char* GameFacade::shopText() { return gLifestyleCards.menuTitle(); }

bool GameFacade::buyShopItem(int player, int k) {
    gc::trainer* t = playerTrainer(player);
    const gc::babHouseItem* item = shopItemAt(k);
    // All refusals come before the spending, so a failed purchase neither costs money nor counts
    // as eaten.
    if (t == nullptr || item == nullptr || !t->canAffordFloat(item->price)) return false;
    t->spendCashFloat(item->price, kShopLedger);
    // The calories go to the one shared lifestyle state, not to the buying player's trainer.
    gLifestyleCards.consume(item->calories);
    return true;
}

void GameFacade::setShopAchievement(int player) {
    // Does nothing for a player number without a trainer.
    if (gc::trainer* t = playerTrainer(player)) t->reachMilestone(gc::kGrantedMilestoneB);
}

// ---- mail ------------------------------------------------------------------------------------

void GameFacade::setLetterRead(int trainer, int jockey, int k) {
    // The trainer id takes precedence: when it is not 0 the jockey is ignored, even if the id
    // names no trainer. Pass trainer 0 to reach a jockey's letters.
    if (trainer != 0) {
        if (gc::trainer* t = stableops::trainerRef(trainer)) t->setLetterRead(k);
    } else if (gc::jockey* j = stableops::jockeyRef(jockey)) {
        j->setLetterRead(k);
    }
}
