/*
 * Pins down the player inventory: its binary blob, its JSON form and the rules of its currencies,
 * items and premium purchases. One test compares a filled inventory with a blob written out by
 * hand and reads that blob back; the others build small objects and check one rule at a time.
 * Times are passed in as arguments, so no test waits on a clock. Purchase changes post on the
 * global event bus and ownership checks go through the global shop instance, so those two tests
 * touch state that outlives their locals.
 */
#include "statedb/partitions/inventory.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/bus_messages.h"
#include "foundation/global_event_bus.h"
#include "statedb/partition_test_support.h"

namespace {

using engine::TicksPerSecond;

// The values here and the bytes in PopulatedInventoryHex describe the same inventory, so a change
// to one needs the matching change in the other. Energy 2.25, for example, is the little-endian
// float 00001040, followed by its time as the whole second 8.
Inventory PopulatedInventory() {
    Inventory inventory;
    inventory.SetSequenceToken(std::string("t"));
    auto& c = inventory.currencies;
    c.SetCredits(1234.5, Seconds(3));
    c.AddSpaceCash(5);
    c.AddMicroChips(6);
    c.SetEnergy(2.25f, Seconds(8));
    c.DepositDailyReward("vip", 10);
    inventory.premiumPurchases.AddNonConsumable(std::string("p1"), std::string("t1"), Seconds(2));
    inventory.premiumPurchases.UpdateSubscription(std::string("s"), std::string("t2"), Seconds(1), Seconds(2),
                                                  Seconds(3), true);
    inventory.items.AddItem(ItemTypes::Boost_x2_1h, 2);
    return inventory;
}

// Derived by hand from the Inventory blob tables for PopulatedInventory().
const char* const PopulatedInventoryHex =
    "04000000 01 01000000 74"                                      // v4, token "t"
    "04000000 00000000004a9340 03000000"                           // currencies v4: credits 1234.5 at 3
    "05000000 06000000 00001040 08000000"                          //   spaceCash 5, chips 6, energy 2.25 at 8
    "01000000 01 03000000 766970 0a000000"                         //   deposit "vip" = 10
    "03000000"                                                     // premiumPurchases v3
    "01000000 01000000 01 02000000 7031 01 02000000 7431 02000000" //   non-consumable p1 / t1 at 2
    "00000000"                                                     //   no consumables
    "01000000 02000000 01 01000000 73 01 02000000 7432"            //   subscription s / t2
    "01000000 02000000 03000000 01"                                //     start 1, expires 2, check 3, renews
    "01000000 01000000 01000000 02000000";                         // items v1: type 1 x 2

TEST(Inventory, PopulatedPartitionWritesTheGoldenBlobAndReadsItBack) {
    const Inventory inventory = PopulatedInventory();
    // Sending the literal through FromHex and ToHex removes its spacing, so both sides compare in
    // the same form.
    EXPECT_EQ(HexOf(inventory), ToHex(FromHex(PopulatedInventoryHex)));

    Inventory readBack;
    ASSERT_TRUE(ReadBlob(readBack, FromHex(PopulatedInventoryHex)));
    EXPECT_EQ(readBack.currencies.Credits(), 1234.5);
    EXPECT_EQ(readBack.currencies.GetDepositAmount("vip"), 10);
    EXPECT_TRUE(readBack.premiumPurchases.ContainsTransactionId(std::string("t2")));
    EXPECT_EQ(readBack.items.GetItemCount(ItemTypes::Boost_x2_1h), 2);
    // Writing the read-back copy again covers the fields that have no check of their own above,
    // such as the energy time and the subscription dates.
    EXPECT_EQ(HexOf(readBack), HexOf(inventory));
}

TEST(InventoryCurrencies, EnergyRegeneratesToTheSecondUpToFive) {
    InventoryCurrencies fresh;
    // An energy that was never set reads as full at this time, and a full store has no wait for
    // the next point.
    EXPECT_EQ(fresh.GetEnergy(Seconds(1'700'000'000)), 5);
    EXPECT_EQ(fresh.GetTimeToNextEnergy(Seconds(1'700'000'000)).ticks, 0);

    InventoryCurrencies c;
    c.SetEnergy(2.25f, Seconds(1000));
    // One point takes 1800 seconds: 900 seconds after the stored time add 0.5 to 2.25. The
    // whole-number getter cuts 2.75 down to 2, and the missing 0.25 takes 450 seconds. By second
    // 11000 the sum would be about 7.8, so the limit of 5 applies.
    EXPECT_FLOAT_EQ(c.GetEnergyPrecise(Seconds(1900)), 2.75f);
    EXPECT_EQ(c.GetEnergy(Seconds(1900)), 2);
    EXPECT_EQ(c.GetTimeToNextEnergy(Seconds(1900)).TotalSeconds(), 450.0);
    EXPECT_EQ(c.GetEnergy(Seconds(11000)), 5);
    EXPECT_FLOAT_EQ(c.GetEnergyPrecise(Seconds(500)), 2.25f);  // before the stored time

    struct Case {
        float stored;
        float amount;
        float expected;
    };
    // The limit of 5 belongs to regeneration, not to changes: 7 - 1 stays 6, while 4.5 + 3 = 7.5
    // is cut to 7. Storing and changing at the same second keeps regeneration out of the sums.
    const Case modify[] = {{7.0f, -1.0f, 6.0f}, {4.5f, 3.0f, 7.0f}, {1.5f, 3.0f, 4.5f}};
    for (const auto& m : modify) {
        InventoryCurrencies e;
        e.SetEnergy(m.stored, Seconds(1000));
        EXPECT_FLOAT_EQ(e.CalculateModifyEnergy(m.amount, Seconds(1000)), m.expected) << m.stored << " " << m.amount;
    }
    InventoryCurrencies above;
    above.SetEnergy(7.0f, Seconds(1000));
    // Energy above 5 neither grows nor drops back to 5 as time passes.
    EXPECT_EQ(above.GetEnergy(Seconds(99'999)), 7);
}

TEST(InventoryCurrencies, SecondEnergyChangeWithinTheSameSecondHasNoEffect) {
    InventoryCurrencies c;
    c.SetEnergy(3.0f, Seconds(1000));
    // One tick short of second 1001 still counts as second 1000, so this change is dropped and the
    // 3.0 stays. The change at second 1001 below is accepted.
    c.SetEnergy(1.0f, engine::DateTime::Utc(Seconds(1000).ticks + TicksPerSecond - 1));
    EXPECT_FLOAT_EQ(c.GetEnergyPrecise(Seconds(1000)), 3.0f);
    c.SetEnergy(1.0f, Seconds(1001));
    EXPECT_FLOAT_EQ(c.GetEnergyPrecise(Seconds(1001)), 1.0f);
}

TEST(InventoryCurrencies, DepositsAddUpAndWithdrawRemoves) {
    InventoryCurrencies c;
    c.DepositDailyReward("a", 5);
    c.DepositDailyReward("a", 7);
    c.DepositDailyReward("b", 1);
    EXPECT_EQ(c.GetDepositAmount("a"), 12);
    EXPECT_EQ(c.GetTotalDepositAmount(), 13);
    c.WithdrawDailyReward("a");
    EXPECT_EQ(c.GetDepositAmount("a"), 0);
    EXPECT_EQ(c.GetTotalDepositAmount(), 1);
    // The balance starts at 0 and ends at -4, not 8, which also shows that withdrawing the 12 from
    // "a" paid nothing into it.
    c.UseSpaceCash(4);
    EXPECT_EQ(c.SpaceCash(), -4);  // no lower bound: callers check the balance
}

TEST(InventoryCurrencies, BlobOfVersion2LeavesChipsEnergyAndDeposits) {
    InventoryCurrencies c;
    // Set before the read so that values the blob leaves alone can be told from defaults. The
    // version 2 blob ends after spaceCash, and reading it must not clear the later fields.
    c.AddMicroChips(9);
    c.SetEnergy(1.5f, Seconds(50));
    c.DepositDailyReward("d", 3);
    // Version 2: credits 50.0 at 4, spaceCash 2.
    ASSERT_TRUE(ReadBlob(c, FromHex("02000000 0000000000004940 04000000 02000000")));
    EXPECT_EQ(c.Credits(), 50.0);
    EXPECT_EQ(c.CreditsTimestamp(), Seconds(4));
    EXPECT_EQ(c.SpaceCash(), 2);
    EXPECT_EQ(c.MicroChips(), 9);
    EXPECT_FLOAT_EQ(c.GetEnergyPrecise(Seconds(50)), 1.5f);
    EXPECT_EQ(c.GetDepositAmount("d"), 3);
}

TEST(InventoryItems, UseNeverGoesBelowZeroAndNeverCreates) {
    InventoryItems items;
    items.AddItem(ItemTypes::Credits_3h, 2);
    // Asks for 3 when there are 2: the count stops at 0 instead of going to -1.
    items.UseItem(ItemTypes::Credits_3h, 3);
    EXPECT_EQ(items.GetItemCount(ItemTypes::Credits_3h), 0);
    items.UseItem(ItemTypes::Boost_x5_7d, 1);
    // The used-up item stays at 0; the never-added one has no entry.
    EXPECT_EQ(HexOf(items), ToHex(FromHex("01000000 01000000 08000000 00000000")));
}

TEST(InventoryItems, JsonEntriesOfOneTypeAddUpAndNonNumbersCountAsType0) {
    std::string error;
    auto inventory = Inventory::FromJson(
        R"({"sequenceToken":null,"gameVersion":"0.0","v":{"h":0,"l":0,"u":1},)"
        R"("currencies":{"creditsValue":0,"creditsTimestamp":0,"spaceCash":0,"microChips":0,"energyValue":0,)"
        R"("energyTimestamp":0,"spaceCashDepositEntries":[]},)"
        R"("premiumPurchases":{"nonConsumables":[],"consumables":[],"subscriptions":[]},)"
        R"("items":{"entries":[{"id":"1","c":2},{"id":"1","c":3},{"id":"boost","c":4},{"id":" 6 ","c":1}]}})",
        error);
    ASSERT_TRUE(inventory) << error;
    // Entries with id "1" give 2 + 3 = 5. The id "boost" is no number and lands on type 0, which
    // is Unknown, and " 6 " is read as 6 despite its spaces.
    EXPECT_EQ(inventory->items.GetItemCount(ItemTypes::Boost_x2_1h), 5);
    EXPECT_EQ(inventory->items.GetItemCount(ItemTypes::Unknown), 4);
    EXPECT_EQ(inventory->items.GetItemCount(ItemTypes::Boost_x100_30m), 1);
}

TEST(InventoryPremiumPurchases, AStoreTransactionIsRecordedOnce) {
    InventoryPremiumPurchases purchases;
    int posted = 0;
    auto subscription = GlobalEventBus::Instance().Subscribe<NonConsumablesUpdatedMessage>(
        EventBus::Listener<NonConsumablesUpdatedMessage>::Lambda(
            [&](const NonConsumablesUpdatedMessage&) { ++posted; }));
    purchases.AddNonConsumable(std::string("noads"), std::string("T1"), Seconds(1));
    purchases.UpdateSubscription(std::string("vip"), std::string("T2"), Seconds(1), Seconds(2), Seconds(1), false);
    // Only the non-consumable posts this message; the subscription adds nothing to the count. The
    // check follows the calls directly, so the listener has to run during the post.
    EXPECT_EQ(posted, 1);

    // A transaction id is unique across all three kinds of purchase. T1 is refused both as a
    // repeat and as a consumable, and T2 is refused because a subscription holds it. A refused
    // repeat posts no message either.
    purchases.AddNonConsumable(std::string("noads"), std::string("T1"), Seconds(5));
    purchases.AddConsumable(std::string("cash"), std::string("T1"), Seconds(5));
    purchases.AddConsumable(std::string("cash"), std::string("T2"), Seconds(5));
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(purchases.NonConsumables().size(), 1u);
    EXPECT_TRUE(purchases.Consumables().empty());
    EXPECT_FALSE(purchases.ContainsTransactionId(std::string("t1")));  // case-sensitive

    // The same product under a new transaction id is accepted, so the id decides and not the
    // product.
    purchases.AddConsumable(std::string("cash"), std::string("T3"), Seconds(5));
    EXPECT_EQ(purchases.Consumables().size(), 1u);
}

TEST(InventoryPremiumPurchases, SubscriptionUpdateKeepsItsProductAndPeriodsSortByStart) {
    InventoryPremiumPurchases purchases;
    purchases.UpdateSubscription(std::string("vip"), std::string("A"), Seconds(100), Seconds(200), Seconds(100), true);
    // Transaction A is already known, so its dates and renewal flag are replaced while its product
    // stays "vip" and "other" is ignored.
    purchases.UpdateSubscription(std::string("other"), std::string("A"), Seconds(50), Seconds(300), Seconds(60), false);
    purchases.UpdateSubscription(std::string("vip"), std::string("B"), Seconds(10), Seconds(40), Seconds(10), true);
    const auto a = purchases.GetSubscriptionByTransactionId(std::string("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ProductId, "vip");
    EXPECT_EQ(a->Start, Seconds(50));
    EXPECT_FALSE(a->AutoRenew);
    EXPECT_FALSE(purchases.GetSubscriptionByTransactionId(std::string("none")));

    // B was added last but starts at 10, so it comes before A, which now starts at 50. B expires
    // at 40 and is still included for time 40, but not for 41.
    const auto periods = purchases.GetSubscriptionsAfter("vip", Seconds(40));
    ASSERT_EQ(periods.size(), 2u);  // expiry equal to the time counts
    EXPECT_EQ(periods[0].Start, Seconds(10));
    EXPECT_EQ(periods[1].Start, Seconds(50));
    EXPECT_EQ(purchases.GetSubscriptionsAfter("vip", Seconds(41)).size(), 1u);
}

// A shop with a fixed set of configs, found by any of their ids.
class FakeShop : public IPremiumShopContext {
public:
    // Holds plain pointers, so the configs have to outlive the shop's use.
    std::map<std::string, const PremiumPurchaseConfig*> byId;
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override {
        auto it = byId.find(std::string(id));
        return it == byId.end() ? nullptr : it->second;
    }
};

TEST(InventoryPremiumPurchases, OwnershipFollowsIdsAndOverwritesAndSurvivesCycles) {
    PremiumPurchaseConfig noAds{"no_ads", "android.no_ads", "ios.no_ads", {}, {}, 0};
    PremiumPurchaseConfig bundle{"bundle", "android.bundle", "", {}, {}, 0};
    PremiumPurchaseConfig loopA{"loop_a", "", "", {}, {}, 0};
    PremiumPurchaseConfig loopB{"loop_b", "", "", {}, {}, 0};
    // An entry in overwrites names a product whose purchase also counts as owning this one. The
    // null entry has to be skipped, and loopA and loopB point at each other so that a search
    // without a stop would never return.
    noAds.overwrites = {{&bundle}, {nullptr}};
    loopA.overwrites = {{&loopB}};
    loopB.overwrites = {{&loopA}};
    FakeShop shop;
    for (auto* config : {&noAds, &bundle, &loopA, &loopB}) {
        shop.byId[config->productId] = config;
        if (!config->androidProductId.empty()) shop.byId[config->androidProductId] = config;
    }

    InventoryPremiumPurchases purchases;
    EXPECT_FALSE(purchases.HasPurchasedNonConsumable(&noAds));  // no shop yet
    IPremiumShopContext::SetInstance(&shop);
    EXPECT_FALSE(purchases.HasPurchasedNonConsumable(&noAds));
    EXPECT_FALSE(purchases.HasPurchasedNonConsumable(&loopA));  // a cycle in the data ends
    EXPECT_FALSE(purchases.HasPurchasedNonConsumable(nullptr));

    // Recorded under the Android id, which the shop maps to the bundle config, so ownership has to
    // be found through a store id as well as the product id.
    purchases.AddNonConsumable(std::string("android.bundle"), std::string("T"), Seconds(1));
    EXPECT_TRUE(purchases.HasPurchasedNonConsumable(&bundle));
    EXPECT_TRUE(purchases.HasPurchasedNonConsumable(&noAds));  // bought in its place
    EXPECT_FALSE(purchases.HasPurchasedNonConsumable(&loopA));
    // The shop is a local of this test, so the global pointer has to be cleared before it goes out
    // of scope. The checks above don't end the test when they fail, so this line is still reached.
    IPremiumShopContext::SetInstance(nullptr);
}

}  // namespace
