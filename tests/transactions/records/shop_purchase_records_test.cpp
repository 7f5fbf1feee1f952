/*
 * Applies shop purchase records to a database and checks what they do to credits, energy, space
 * cash, microchips and stored items. Each test sets up the wallet, applies one or more records in
 * a chosen order and reads the balances back. Credits and energy are set to the balance the record
 * carries, while costs are subtracted from what is there, even below zero.
 */
#include "family_record_test.h"

namespace {

using family_records_test::AtJune1st;
using family_records_test::FamilyRecordTest;

class ShopPurchaseTest : public FamilyRecordTest {
protected:
    InventoryCurrencies& Currencies() { return db.Inventory().currencies; }
};

// The 10,000 credits are replaced by 750.5, with the 500 bought not added on top. Space cash goes
// from 25 to 5.
TEST_F(ShopPurchaseTest, InstantCreditsSetTheCarriedBalanceAndTakeTheSpaceCash) {
    Currencies().SetCredits(10'000, AtJune1st(-60));
    Currencies().AddSpaceCash(25);
    PurchaseInstantCreditsTransaction record(500, 750.5, 20, AtJune1st());
    ASSERT_TRUE(Apply(record));
    EXPECT_EQ(Currencies().Credits(), 750.5);
    EXPECT_EQ(Currencies().CreditsTimestamp(), AtJune1st());
    EXPECT_EQ(Currencies().SpaceCash(), 5);
}

TEST_F(ShopPurchaseTest, ItemPurchaseTakesTheCostInItsCurrencyAndAlwaysAddsTheItems) {
    struct Case {
        CurrencyTypes currency;
        std::int32_t spaceCash;
        std::int32_t microChips;
    };
    // Only the first two currencies are charged. For the others, including a number outside the
    // named values, the items are added and both balances stay 0.
    const Case cases[] = {
        {CurrencyTypes::SpaceCash, -40, 0},
        {CurrencyTypes::Microchips, 0, -40},
        {CurrencyTypes::Credits, 0, 0},
        {CurrencyTypes::Energy, 0, 0},
        {static_cast<CurrencyTypes>(17), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        TransactionDB caseDb;
        PurchaseItemTransaction_v2 record(ItemTypes::Boost_x2_1h, 3, c.currency, 40);
        // No precondition: an empty wallet goes negative.
        ASSERT_TRUE(record.CheckPreConditions(caseDb));
        ASSERT_TRUE(ApplyTo(caseDb, record));
        EXPECT_EQ(caseDb.Inventory().currencies.SpaceCash(), c.spaceCash);
        EXPECT_EQ(caseDb.Inventory().currencies.MicroChips(), c.microChips);
        EXPECT_EQ(caseDb.Inventory().items.GetItemCount(ItemTypes::Boost_x2_1h), 3);
    }
}

// Having exactly the cost is enough: 39 is refused for a cost of 40, and 40 passes and leaves 0.
TEST_F(ShopPurchaseTest, TheOldestItemPurchaseNeedsTheSpaceCashItCosts) {
    Currencies().AddSpaceCash(39);
    PurchaseItemTransaction tooDear(ItemTypes::Credits_1h, 1, 40);
    EXPECT_FALSE(tooDear.CheckPreConditions(db));
    Currencies().AddSpaceCash(1);
    ASSERT_TRUE(tooDear.CheckPreConditions(db));
    ASSERT_TRUE(Apply(tooDear));
    EXPECT_EQ(Currencies().SpaceCash(), 0);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Credits_1h), 1);
}

TEST_F(ShopPurchaseTest, EnergyIsSetOnlyFromALaterSecondWhileTheSpaceCashIsAlwaysTaken) {
    PurchaseEnergyTransaction first("e5", 5, 6.0f, 10, AtJune1st());
    ASSERT_TRUE(Apply(first));
    EXPECT_EQ(Currencies().GetEnergyPrecise(AtJune1st()), 6.0f);

    // Half a second later in ticks, but equal once cut to whole seconds, so it does not count as
    // later.
    const engine::DateTime sameSecond = engine::DateTime::Utc(AtJune1st().ticks + 5'000'000);
    PurchaseEnergyTransaction inTheSameSecond("e5", 5, 11.0f, 10, sameSecond);
    PurchaseEnergyTransaction earlier("e5", 5, 16.0f, 10, AtJune1st(-10));
    ASSERT_TRUE(Apply(inTheSameSecond));
    ASSERT_TRUE(Apply(earlier));
    EXPECT_EQ(Currencies().GetEnergyPrecise(AtJune1st()), 6.0f);
    // Three purchases at 10 each from an empty wallet, two of which left the energy alone.
    EXPECT_EQ(Currencies().SpaceCash(), -30);

    PurchaseEnergyTransaction later("e5", 5, 11.0f, 10, AtJune1st(1));
    ASSERT_TRUE(Apply(later));
    EXPECT_EQ(Currencies().GetEnergyPrecise(AtJune1st(1)), 11.0f);
}

TEST_F(ShopPurchaseTest, UsingInstantCreditsSetsTheBalanceAndUsesOneItemNeverBelowZero) {
    db.Inventory().items.AddItem(ItemTypes::Credits_3h, 1);
    UseInstantCreditsTransaction use(3600, 4000.25, ItemTypes::Credits_3h, AtJune1st());
    // No item is left for this one, yet the balance is still set and the count stays at 0.
    UseInstantCreditsTransaction again(3600, 8000.5, ItemTypes::Credits_3h, AtJune1st(5));
    UseInstantCreditsTransaction unstored(3600, 9000, ItemTypes::Credits_1h, AtJune1st(9));
    ASSERT_TRUE(Apply(use));
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Credits_3h), 0);
    ASSERT_TRUE(Apply(again));
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Credits_3h), 0);
    EXPECT_EQ(Currencies().Credits(), 8000.5);
    ASSERT_TRUE(Apply(unstored));
    EXPECT_EQ(Currencies().Credits(), 9000);
    EXPECT_EQ(db.Inventory().items.GetItemCount(ItemTypes::Credits_1h), 0);
}

}  // namespace
