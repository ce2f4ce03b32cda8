// The trainer's running bank loan as the finance page shows it.
#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "model/people/bank_loan.h"
#include "model/people/trainer.h"

// Blanks the caller's record first, so a false answer never leaves old figures; trainer 0 reads
// trainer 1, and a null out only asks whether a loan is running.
bool GameFacade::loanRecord(int trainer, LoanRecord* out) {
    if (out != nullptr) *out = LoanRecord{};
    const gc::trainer* t = stableops::trainerRef(trainer == 0 ? 1 : trainer);
    const gc::bankLoan* loan = t ? t->bankLoan() : nullptr;
    // A balance of 0 or less counts as no loan.
    if (loan == nullptr || loan->balance() <= 0) return false;
    if (out != nullptr) *out = {loan->rate(), loan->instalment(), loan->repaymentsLeft(), loan->repaymentsTotal()};
    return true;
}
