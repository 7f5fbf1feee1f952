/*
 * Applies purchase records of several versions to a test database and checks the SpaceCash
 * granted, the purchases stored and the reports sent to tracking. The fixture's recorder registers
 * itself as the tracking instance, so reports made while a record is applied land in its list. Two
 * inputs decide most outcomes: an id already stored stops a second grant, and the reapply flag
 * lets a new id grant but sends no report. Stored ids carry over between records within a test, so
 * the order of the Apply calls is part of each scenario.
 */
#include <tuple>

#include "family_record_test.h"
#include "transactions/game_hooks.h"

namespace {

using family_records_test::AtJune1st;
using family_records_test::FamilyRecordTest;

// Stands in for the tracking hub: keeps every report.
class RecordingPurchaseTracking : public IPurchaseTracking {
public:
    // The hub is handed a plain pointer to this object, so the destructor has to clear it. Two
    // recorders must not overlap: the second takes over the slot, and whichever dies first empties
    // it.
    RecordingPurchaseTracking() { IPurchaseTracking::SetInstance(this); }
    ~RecordingPurchaseTracking() override { IPurchaseTracking::SetInstance(nullptr); }

    void TrackIAPPurchase(const std::string& productId, float price, const NullableString& currency) override {
        reports.emplace_back(productId, price, currency);
    }

    std::vector<std::tuple<std::string, float, NullableString>> reports;
};

class PremiumPurchaseTest : public FamilyRecordTest {
protected:
    std::int32_t SpaceCash() const { return db.Inventory().currencies.SpaceCash(); }
    const InventoryPremiumPurchases& Purchases() const { return db.Inventory().premiumPurchases; }

    // Built after the base fixture, destroyed before it and new for each test, so the list starts
    // empty and stays registered for the whole test body.
    RecordingPurchaseTracking tracking;
};

PremiumPurchaseTransaction_v6 PackOf(const char* transactionId, std::int32_t spaceCash) {
    PremiumPurchaseTransaction_v6 record(1, AtJune1st());
    record.SetPrice("pack_store_id", 4.99f, "EUR");
    record.AddPurchase(transactionId, "pack", "pack_store_id", false, spaceCash);
    return record;
}

TEST_F(PremiumPurchaseTest, APurchaseReplayedFromTheJournalGrantsOnceAndIsReportedOnce) {
    PremiumPurchaseTransaction_v6 record = PackOf("t1", 500);
    ASSERT_TRUE(Apply(record));
    // The second pass finds t1 already stored, so the balance stays at 500 instead of reaching
    // 1000.
    ASSERT_TRUE(Apply(record, /*reapply=*/true));
    EXPECT_EQ(SpaceCash(), 500);
    ASSERT_EQ(tracking.reports.size(), 1u);
    // The product bought travels in the record only; the report always names "unknown_pid".
    EXPECT_EQ(tracking.reports[0], std::make_tuple(std::string("unknown_pid"), 4.99f, NullableString("EUR")));
    ASSERT_EQ(Purchases().Consumables().size(), 1u);
    EXPECT_EQ(Purchases().Consumables()[0].TransactionId(), "t1");
}

TEST_F(PremiumPurchaseTest, AReplayOfANewPurchaseGrantsButIsNotReported) {
    // Journal replay onto ACK is the first application there.
    PremiumPurchaseTransaction_v6 record = PackOf("t1", 500);
    // The database is empty, so t1 is new and grants its 500; the report is missing because of the
    // reapply flag alone.
    ASSERT_TRUE(Apply(record, /*reapply=*/true));
    EXPECT_EQ(SpaceCash(), 500);
    EXPECT_TRUE(tracking.reports.empty());
}

TEST_F(PremiumPurchaseTest, ADeliveryRepeatingKnownIdsGrantsNothingButStillUpdatesASubscriptionPeriod) {
    PremiumPurchaseTransaction_v6 first(1, AtJune1st());
    first.AddPurchase("t1", "pack", "s1", false, 500);
    first.AddSubscription("t2", "vip", "s2", AtJune1st(), AtJune1st(100), false);
    // Two new entries in one record give one report: reporting goes by record, not by entry.
    ASSERT_TRUE(Apply(first));

    PremiumPurchaseTransaction_v6 again(1, AtJune1st(50));
    again.AddPurchase("t1", "pack", "s1", false, 500);
    again.AddSubscription("t2", "vip", "s2", AtJune1st(100), AtJune1st(200), true);
    // Neither id is new, so there is no cash and no second report. Still, t2 takes its new end,
    // 200, from the entry and its LastCheck, 50, from the record's own date.
    ASSERT_TRUE(Apply(again));

    EXPECT_EQ(SpaceCash(), 500);
    EXPECT_EQ(tracking.reports.size(), 1u);
    ASSERT_EQ(Purchases().Subscriptions().size(), 1u);
    const auto subscription = Purchases().GetSubscriptionByTransactionId("t2");
    ASSERT_TRUE(subscription);
    EXPECT_EQ(subscription->Expires, AtJune1st(200));
    EXPECT_EQ(subscription->LastCheck, AtJune1st(50));
    EXPECT_TRUE(subscription->AutoRenew);
}

TEST_F(PremiumPurchaseTest, EachEntryGrantsByItsKindAndOnlyAnUnknownConsumableGrantsSpaceCash) {
    struct Case {
        const char* what;
        NullableString type;
        const char* transactionId;
        std::int32_t expectedSpaceCash;
    };
    // "t-known-nc" and "t-known-sub" are recorded before each case as a non-consumable and a
    // subscription.
    const Case cases[] = {
        {"consumable", std::string("Consumable"), "t-new", 500},
        {"lower-case type is a consumable", std::string("nonconsumable"), "t-new", 500},
        {"empty type is a consumable", std::string(""), "t-new", 500},
        {"no type is a consumable", std::nullopt, "t-new", 500},
        {"non-consumable grants no SpaceCash", std::string("NonConsumable"), "t-new", 0},
        {"subscription grants no SpaceCash", std::string("Subscription"), "t-new", 0},
        {"consumable of a known non-consumable id", std::string("Consumable"), "t-known-nc", 0},
        {"consumable of a known subscription id", std::string("Consumable"), "t-known-sub", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database per case keeps t-new unknown each time; with a shared one, the second
        // case would be a repeat and grant 0.
        TransactionDB caseDb;
        caseDb.Inventory().premiumPurchases.AddNonConsumable("p0", "t-known-nc", AtJune1st());
        caseDb.Inventory().premiumPurchases.UpdateSubscription("p1", "t-known-sub", AtJune1st(), AtJune1st(9), AtJune1st(), false);

        // The entry is written as the journal holds it, so that any text can stand in `ty`.
        TypedPurchaseData entry;
        entry.tid = c.transactionId;
        entry.pid = "p";
        entry.ty = c.type;
        entry.sc = 500;
        // An empty record supplies a valid JSON frame; its list is then replaced by the single
        // hand-made entry and read back.
        PremiumPurchaseTransaction_v6 record;
        std::string json = record.ToJson();
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
        parsed["pu"] = nlohmann::ordered_json::array({JsonFieldWriter::Encode(entry)});
        ASSERT_TRUE(record.fromJson(parsed.dump()));

        ASSERT_TRUE(ApplyTo(caseDb, record));
        EXPECT_EQ(caseDb.Inventory().currencies.SpaceCash(), c.expectedSpaceCash);
        // True for the known ids through the setup above, and for t-new because entries that grant
        // nothing are stored too.
        EXPECT_TRUE(caseDb.Inventory().premiumPurchases.ContainsTransactionId(c.transactionId));
    }
}

TEST_F(PremiumPurchaseTest, TwoConsumablesOfOneIdInOneRecordGrantTheFirstOnly) {
    PremiumPurchaseTransaction_v6 record(1, AtJune1st());
    record.AddPurchase("t1", "pack", "s", false, 500);
    // The first entry is already stored when this one is examined, so the total is 500, not 800.
    record.AddPurchase("t1", "pack", "s", false, 300);
    ASSERT_TRUE(Apply(record));
    EXPECT_EQ(SpaceCash(), 500);
    EXPECT_EQ(Purchases().Consumables().size(), 1u);
    EXPECT_EQ(tracking.reports.size(), 1u);
}

TEST_F(PremiumPurchaseTest, AnEmptyPurchaseListChangesNothingAndIsNotReported) {
    PremiumPurchaseTransaction_v6 record(1, AtJune1st());
    record.SetPrice("p", 1.0f, "USD");
    ASSERT_TRUE(Apply(record));
    EXPECT_EQ(SpaceCash(), 0);
    EXPECT_TRUE(Purchases().NonConsumables().empty());
    EXPECT_TRUE(tracking.reports.empty());
}

TEST_F(PremiumPurchaseTest, OlderVersionsGrantAsTheyWereWrittenAndOnlyOncePerId) {
    PremiumPurchaseTransaction v1(1, "noads", "s", "t1", "RECEIPT", AtJune1st());
    PremiumPurchaseTransaction_v2 v2(1, "RECEIPT", AtJune1st());
    v2.AddPurchase("t2", "boost", "s");
    v2.AddPurchase("t1", "noads", "s");  // known: recorded by v1
    PremiumPurchaseTransaction_v4 v4(1, "RECEIPT", AtJune1st());
    v4.AddPurchase("t3", "pack", "s", false, 200);
    v4.AddPurchase("t4", "vip", "s", true, 900);  // a non-consumable's SpaceCash is never granted
    PremiumPurchaseTransaction_v5 v5(1, "RECEIPT", AtJune1st());
    v5.AddPurchase("t3", "pack", "s", false, 200);  // known: granted by v4
    v5.AddPurchase("t5", "pack", "s", false, 100);
    // The order matters: v1 must store t1 before v2 repeats it, and v4 must grant t3 before v5
    // does. Each record runs once normally and once as a reapply, which must add nothing.
    for (ITransaction* record : std::initializer_list<ITransaction*>{&v1, &v2, &v4, &v5}) {
        ASSERT_TRUE(Apply(*record));
        ASSERT_TRUE(Apply(*record, /*reapply=*/true));
    }
    // 200 for t3 from v4 plus 100 for t5 from v5.
    EXPECT_EQ(SpaceCash(), 300);
    std::vector<NullableString> nonConsumables;
    for (const auto& entry : Purchases().NonConsumables()) nonConsumables.push_back(entry.TransactionId());
    // Entries keep the order in which they were applied, and t1 appears once although v1 and v2
    // both carry it.
    EXPECT_EQ(nonConsumables, (std::vector<NullableString>{"t1", "t2", "t4"}));
    EXPECT_EQ(Purchases().Consumables().size(), 2u);
    // Version 1 reports nothing; the others once each, as each held a new id.
    EXPECT_EQ(tracking.reports.size(), 3u);
}

TEST_F(PremiumPurchaseTest, SubscriptionUpdateRecordsOrRenewsThePeriodWithoutReporting) {
    // The third date is stored as LastCheck, apart from the period's end.
    UpdateGoogleSubscriptionTransaction record("t1", "vip", "s", AtJune1st(), AtJune1st(60), AtJune1st(30), true, "TOKEN");
    ASSERT_TRUE(Apply(record));
    const auto subscription = Purchases().GetSubscriptionByTransactionId("t1");
    ASSERT_TRUE(subscription);
    EXPECT_EQ(subscription->ProductId, "vip");
    EXPECT_EQ(subscription->Start, AtJune1st());
    EXPECT_EQ(subscription->Expires, AtJune1st(60));
    EXPECT_EQ(subscription->LastCheck, AtJune1st(30));
    EXPECT_TRUE(subscription->AutoRenew);
    EXPECT_TRUE(tracking.reports.empty());
}

}  // namespace
