// The running loan record the finance page reads: none before a loan, the granted loan's terms
// after it, and no second loan while the first is owed.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "model/people/bank_loan.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class FinanceOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Fenna Ledger"}); }
    static void TearDownTestSuite() { endGame(); }
    static int playerId() { return gWorld.trainerListId(&player()); }
};

TEST_F(FinanceOpsTest, LoanRecordFollowsTheGrantedLoan) {
    const int id = playerId();
    GameFacade::LoanRecord r{1.0f, 7, 7, 7};
    EXPECT_FALSE(GameFacade::loanRecord(id, &r));
    EXPECT_EQ(r.monthly, 0);
    EXPECT_EQ(r.paymentsLeft, 0);
    EXPECT_FALSE(GameFacade::loanRecord(999999, &r));

    ASSERT_EQ(GameFacade::takeLoan(id, 30000), 30000);
    int monthly = 0, months = 0;
    const float rate = GameFacade::loanQuote(id, 30000, &monthly, &months);
    ASSERT_TRUE(GameFacade::loanRecord(id, &r));
    EXPECT_FLOAT_EQ(r.rate, rate);
    EXPECT_EQ(r.monthly, monthly);
    EXPECT_EQ(r.paymentsLeft, months);
    EXPECT_EQ(r.paymentsTotal, months);
    EXPECT_TRUE(GameFacade::loanRecord(id, nullptr));
    // A second loan is refused while the first is owed; the record keeps the first.
    EXPECT_EQ(GameFacade::takeLoan(id, 5000), 0);
    ASSERT_TRUE(GameFacade::loanRecord(id, &r));
    EXPECT_EQ(r.monthly, monthly);
}

}  // namespace
