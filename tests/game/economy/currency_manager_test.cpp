/*
 * Checks that credits live twice, as a balance in the database and a working balance in
 * CurrencyManager, and how the two move. Income and spending through the manager change memory
 * alone; the stored balance moves when a transaction carrying the new value is applied. A purchase
 * therefore needs both steps, and the first test walks through them in order. The last test ties
 * TimeManager to the manual clock of the fixture.
 */
#include "game/economy/currency_manager.h"

#include <gtest/gtest.h>

#include "game/economy/economy_fixture.h"
#include "game/economy/time_manager.h"
#include "transactions/records/floor_records.h"

namespace {

class CurrencyManagerTest : public ::testing::Test, public EconomyTest {};

TEST_F(CurrencyManagerTest, ASpendRecordsTheBalanceAfterItAndThenLowersTheMemoryBalanceOnce) {
    CurrencyManager& currency = CurrencyManager::Instance();
    int changes = 0;
    engine::Subscription listening = currency.CreditsChanged.Subscribe(engine::Action::Lambda([&] { ++changes; }));

    Db().Inventory().currencies.SetCredits(250, Now());
    currency.SyncWithDB(Db().Inventory().currencies);
    EXPECT_EQ(currency.Credits(), 250);
    EXPECT_EQ(changes, 0);  // taking the stored balance is no change the HUD hears of

    ClaimFloor(LiveTowers(), "Tower_01", 1, 1);
    const double cost = 100;
    ASSERT_LE(cost, currency.Credits());
    BuyShipTransaction_v2 purchase(std::string("Tower_01"), 1, 1);
    // The transaction carries the resulting balance, here 250 - 100 = 150, so it must be computed
    // before ReduceCredits lowers the memory value.
    purchase.SetCost(cost, currency.Credits() - cost, TimeManager::UtcNow());
    ASSERT_TRUE(Db().ApplyTransaction(purchase));
    currency.ReduceCredits(cost);

    EXPECT_EQ(Db().Inventory().currencies.Credits(), 150);
    EXPECT_EQ(currency.Credits(), 150);
    EXPECT_EQ(changes, 1);
}

TEST_F(CurrencyManagerTest, IncomeRunsAheadOfTheDatabaseAndConditionsReadTheMemoryBalance) {
    CurrencyManager& currency = CurrencyManager::Instance();
    currency.AddCredits(40.5);
    currency.AddCredits(2);
    currency.ReduceCredits(50);  // never clamped: callers check first
    EXPECT_DOUBLE_EQ(currency.Credits(), -7.5);
    EXPECT_EQ(Db().Inventory().currencies.Credits(), 0);

    // A new instance starts at 0 again, so income that was never stored is lost with the old one.
    CurrencyManager::ResetInstance();
    EXPECT_EQ(CurrencyManager::Instance().Credits(), 0);
}

TEST_F(CurrencyManagerTest, TheGameClockIsTheEngineClock) {
    EXPECT_EQ(TimeManager::UtcNow(), Start);
    Clock().Advance(Hours(3));
    EXPECT_EQ(TimeManager::UtcNow(), Start + Hours(3));
    EXPECT_EQ(TimeManager::UtcNow().kind, engine::DateTimeKind::Utc);
}

}  // namespace
