// gc::bankLoan: the loan tiers, taking a loan, the monthly repayments and the saved form.
#include "model/people/bank_loan.h"

#include <algorithm>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"

namespace gc {

namespace {
// The monthly instalment of a loan: the amount plus half a year's rate over the term, spread
// over the repayments.
int32_t instalmentOf(int32_t amount, float rate, int32_t repayments) {
    // Keeps the division below from dividing by zero.
    if (repayments <= 0) return 0;
    // For 10000 at 0.24 over 12 repayments the total is 10000 + 1200 = 11200, and a twelfth of it,
    // cut to whole units, is 933.
    const double total = amount + rate * 0.5 * amount * repayments / 12.0;
    return static_cast<int32_t>(total / repayments);
}
}  // namespace

int32_t bankLoan::limitFor(int a) {
    // Worked out in 64 bits so that a large a can't overflow before the cap applies. The cap is
    // reached at a = 95: 5000 * 95 + 25000 = 500000.
    const int64_t limit = static_cast<int64_t>(kLimitPerPoint) * a + kLimitBase;
    return static_cast<int32_t>(std::min<int64_t>(kLimitCap, limit));
}

float bankLoan::termsAt(int i, int32_t& ceiling, int32_t& repayments) {
    if (i < 0 || i >= kTierCount) return 0.0f;
    const tier& t = kTiers[static_cast<std::size_t>(i)];
    ceiling = t.ceiling;
    repayments = t.repayments;
    return t.yearlyRate;
}

float bankLoan::termsFor(int32_t amount, int32_t& instalment, int32_t& repayments) {
    for (const tier& t : kTiers) {
        // The tiers must stay sorted by rising ceiling for the first match to be the right one:
        // 30000 falls in the second tier, 30001 in the third.
        if (amount > t.ceiling) continue;
        repayments = t.repayments;
        instalment = instalmentOf(amount, t.yearlyRate, t.repayments);
        return t.yearlyRate;
    }
    instalment = 0;
    repayments = 0;
    return 0.0f;
}

int32_t bankLoan::take(int32_t amount) {
    // A loan is granted only while nothing is owed: a second loan would wipe the first debt.
    if (amount <= 0 || balance_ > 0) return 0;
    for (int i = 0; i < kTierCount; ++i) {
        const tier& t = kTiers[static_cast<std::size_t>(i)];
        if (amount > t.ceiling) continue;
        balance_ = amount;
        rate_ = t.yearlyRate;
        tierIndex_ = i;
        instalment_ = instalmentOf(amount, t.yearlyRate, t.repayments);
        lastRepaymentDay_ = gGame.today;
        repaymentsLeft_ = t.repayments;
        repaymentsTotal_ = t.repayments;
        return amount;
    }
    return 0;
}

int32_t bankLoan::dueRepayment() {
    if (balance_ == 0 || repaymentsLeft_ <= 0) return 0;
    int days = gGame.today - lastRepaymentDay_;
    // The day number starts again each year: last paid on day 350 and today day 16 gives -334 +
    // 365 = 31 days, so one repayment is due.
    if (days < 0) days += kDaysInYear;
    if (days < kDaysPerRepayment) return 0;
    // Several missed repayments are taken together, 70 days making two, but never more than the
    // schedule has left.
    const int32_t n = std::min(repaymentsLeft_, days / kDaysPerRepayment);
    const int32_t paid = n * instalment_;
    balance_ -= paid;
    repaymentsLeft_ -= n;
    // A zero balance marks the loan as finished: dueRepayment then takes nothing more and take may
    // grant a new one.
    if (balance_ < 0 || repaymentsLeft_ == 0) balance_ = 0;
    lastRepaymentDay_ = gGame.today;
    return paid;
}

// read must keep this order; the fields add up to kBytes, 8 + 6 * 4 = 32.
void bankLoan::write(binaryWriter& out) const {
    out.i64(balance_);
    out.f32(rate_);
    out.i32(instalment_);
    out.i32(tierIndex_);
    out.i32(lastRepaymentDay_);
    out.i32(repaymentsLeft_);
    out.i32(repaymentsTotal_);
}

bool bankLoan::read(binaryReader& in) {
    // Read into a separate loan, so that a failed read can be dropped without harming this one.
    bankLoan fresh;
    fresh.balance_ = in.i64();
    fresh.rate_ = in.f32();
    fresh.instalment_ = in.i32();
    fresh.tierIndex_ = in.i32();
    fresh.lastRepaymentDay_ = in.i32();
    fresh.repaymentsLeft_ = in.i32();
    fresh.repaymentsTotal_ = in.i32();
    if (!in.ok()) return false;
    *this = fresh;
    return true;
}

}  // namespace gc
