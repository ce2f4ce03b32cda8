// gc::bankLoan: a trainer's bank loan: the loan taken, its repayment schedule and the five tiers.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

class binaryReader;
class binaryWriter;

class bankLoan {
public:
    struct tier {
        int32_t ceiling = 0;      // largest amount the tier lends
        int32_t repayments = 0;   // monthly instalments
        float yearlyRate = 0.0f;
    };
    static constexpr int kTierCount = 5;
    static constexpr int32_t kLimitCap = 500000;
    static constexpr int32_t kLimitBase = 25000;
    static constexpr int32_t kLimitPerPoint = 5000;
    static constexpr int kDaysPerRepayment = 31;
    static constexpr int kDaysInYear = 365;
    static constexpr std::array<tier, kTierCount> kTiers{{
        {10000, 12, 0.24f}, {30000, 14, 0.21f}, {75000, 18, 0.19f}, {200000, 24, 0.16f}, {500000, 36, 0.13f}}};

    bankLoan() = default;

    // The most a trainer of standing a may borrow.
    static int32_t limitFor(int a);
    // Tier i's ceiling and repayments; answers its yearly rate (0 and nothing set outside 0..4).
    static float termsAt(int i, int32_t& ceiling, int32_t& repayments);
    // The instalment and repayments of a loan of that amount under the first tier whose ceiling
    // covers it; answers the rate (0, with nothing owed, for an amount above every ceiling).
    static float termsFor(int32_t amount, int32_t& instalment, int32_t& repayments);
    // Takes a loan of that amount today; answers the amount granted (0 when refused).
    int32_t take(int32_t amount);
    // The repayments due since the last one, taken from the balance; answers their sum.
    int32_t dueRepayment();

    int64_t balance() const { return balance_; }
    float rate() const { return rate_; }
    int32_t instalment() const { return instalment_; }
    int32_t tierIndex() const { return tierIndex_; }
    int32_t lastRepaymentDay() const { return lastRepaymentDay_; }
    int32_t repaymentsLeft() const { return repaymentsLeft_; }
    int32_t repaymentsTotal() const { return repaymentsTotal_; }

    void write(binaryWriter& out) const;
    // A short or bad record answers false and leaves the loan as it was.
    bool read(binaryReader& in);

    static constexpr int kBytes = 8 + 4 * 6;

private:
    int64_t balance_ = 0;
    float rate_ = 0.0f;
    int32_t instalment_ = 0;
    int32_t tierIndex_ = 0;
    int32_t lastRepaymentDay_ = 0;
    int32_t repaymentsLeft_ = 0;
    int32_t repaymentsTotal_ = 0;
};

}  // namespace gc
