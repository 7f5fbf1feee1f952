/*
 * Plays one journal of crew, boost and purchase records through the game database manager in three
 * ways: live, by replay after a restart, and by acknowledgement into ACK. MixedJournal pairs the
 * records with their expected verdicts, and the test applies them in that order, since later
 * records spend what earlier ones granted. The live run is checked against hand-computed values;
 * its version and state JSON then become the reference for both replays. A counting tracker and a
 * recording log stay in place throughout, to show that replay reports no purchase again and that
 * secrets stay out of the log.
 */
#include "family_record_test.h"
#include "statedb/transaction_db_manager_base.h"
#include "support/recording_log.h"
#include "transactions/game_hooks.h"

namespace {

using family_records_test::AtJune1st;
using family_records_test::FamilyRecordTest;
using engine::TimeSpan;
using GameManager = TransactionDBManagerBase<TransactionDB>;

// Registers itself as the shared tracker for its own lifetime, so it must exist before the first
// record is applied and outlive the managers that may report to it.
class CountingPurchaseTracking : public IPurchaseTracking {
public:
    CountingPurchaseTracking() { IPurchaseTracking::SetInstance(this); }
    ~CountingPurchaseTracking() override { IPurchaseTracking::SetInstance(nullptr); }
    void TrackIAPPurchase(const std::string&, float, const NullableString&) override { ++reports; }
    int reports = 0;
};

class FamilyReplayTest : public FamilyRecordTest {
protected:
    // The checks here are non-fatal, so a manager that failed to get ready is still returned.
    // Initialize runs over frames and has to be driven to its end before LIVE is read.
    std::unique_ptr<GameManager> StartGameManager() {
        auto manager = std::make_unique<GameManager>(std::string("v2"));
        EXPECT_TRUE(frames.RunToEnd(manager->Initialize()));
        EXPECT_TRUE(manager->IsReady());
        return manager;
    }

    // Joins the JSON of three partitions into one comparable string. The version is not added
    // here, so the test compares it separately.
    static std::string StateOf(const TransactionDB& image) {
        return image.Statistics().ToJson() + image.Towers().ToJson() + image.Inventory().ToJson();
    }
};

// Old and new versions of the crew, boost and purchase families, in the order a player's journal
// could hold them, and two records the manager refuses. The receipt and the purchase token are
// secrets that no log line may show.
std::vector<std::pair<std::shared_ptr<ITransaction>, bool>> MixedJournal() {
    const PerkPair perks[] = {{CrewMemberPerkTypes::Income, 0.5f}};
    std::vector<std::pair<std::shared_ptr<ITransaction>, bool>> records;  // record, accepted
    auto add = [&](std::shared_ptr<ITransaction> record, bool accepted = true) { records.emplace_back(record, accepted); };

    // SetCreditsBalance gives the balance after the hire, not the price: 900, then 700, then 400,
    // which is what the instant credits further down start from.
    auto hire1 = std::make_shared<AddCrewMemberTransaction>("T1", TowersTowerCrewMember("c1", "Ann", "a", 1, 100, perks));
    hire1->SetCreditsBalance(900, AtJune1st());
    add(hire1);
    auto hire2 = std::make_shared<AddCrewMemberTransaction_v2>("T1", true, TowersTowerCrewMember("c2", "Bob", "b", 2, 200, {}));
    hire2->SetCreditsBalance(700, AtJune1st(10));
    add(hire2);
    auto hire5 = std::make_shared<AddCrewMemberTransaction_v5>("T1", 1, TowersTowerCrewMember("c3", "Cy", "c", 3, 300, perks));
    hire5->SetCreditsBalance(400, AtJune1st(20));
    add(hire5);
    add(std::make_shared<AssignCrewMemberTransaction>("T1", 1, 0, 0, "c1"));
    add(std::make_shared<AssignCrewMemberTransaction_v2>("T1", 1, 0, 1, "c2"));
    // No hire adds a member with this id, so the assignment is refused and slot 2 stays empty.
    add(std::make_shared<AssignCrewMemberTransaction_v2>("T1", 1, 0, 2, "nobody"), false);
    // Frees the slot that c2 took above. c2 remains in the crew, hence a crew count of 3 with one
    // slot filled.
    add(std::make_shared<ResignCrewMemberTransaction_v2>("T1", 1, 0, 1));

    add(std::make_shared<AddTowerBoostTransaction>("Tower_01", GlobalBoostTypes::Boost_x2_Ad, AtJune1st(), TimeSpan::FromSeconds(3600)));
    // Moves the boost from the tower to the global boosts with its own start and length: it ends
    // at 30 + 1800 = 1830, not at the 3600 of the tower boost.
    add(std::make_shared<MigrateTowerBoostTransaction>(AtJune1st(30), TimeSpan::FromSeconds(1800)));

    auto pack = std::make_shared<PremiumPurchaseTransaction_v4>(1, "RECEIPT-SECRET", AtJune1st(40));
    pack->AddPurchase("store-1", "pack", "s.pack", false, 200);
    pack->SetPrice(1.99f, "EUR");
    add(pack);
    // Delivers store-1 again beside a new store-2. Only the new id pays out, so the cash comes to
    // 200 + 300 = 500, not 700.
    auto redelivery = std::make_shared<PremiumPurchaseTransaction_v6>(1, AtJune1st(50));
    redelivery->AddPurchase("store-1", "pack", "s.pack", false, 200);
    redelivery->AddPurchase("store-2", "pack", "s.pack", false, 300);
    redelivery->SetPrice("s.pack", 1.99f, "EUR");
    add(redelivery);
    add(std::make_shared<UpdateGoogleSubscriptionTransaction>("store-3", "vip", "s.vip", AtJune1st(), AtJune1st(86400),
                                                              AtJune1st(60), true, "TOKEN-SECRET"));

    // With 500 SpaceCash a price of 9999 cannot be met, so this is refused and grants nothing. The
    // next record pays 40 for both items together, not 40 each.
    add(std::make_shared<PurchaseItemTransaction>(ItemTypes::Boost_x2_1h, 2, 9999), false);
    add(std::make_shared<PurchaseItemTransaction>(ItemTypes::Boost_x2_1h, 2, 40));
    // Supplies the Credits_3h item that is used up further down, so it has to come first. It is
    // paid in microchips, which takes that balance from 0 to -10 and leaves SpaceCash alone.
    add(std::make_shared<PurchaseItemTransaction_v2>(ItemTypes::Credits_3h, 1, CurrencyTypes::Microchips, 10));
    auto boost = std::make_shared<AddGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Item, AtJune1st(100),
                                                             TimeSpan::FromSeconds(3600), false);
    // Uses up one of the two Boost_x2_1h items bought above, which leaves 1.
    boost->SetCost(ItemTypes::Boost_x2_1h, 1);
    add(boost);
    // Moves the end from 100 + 3600 = 3700 to 4300.
    add(std::make_shared<ExtendGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Item, TimeSpan::FromSeconds(600), true));
    // Takes the 60 seconds from the front: the start moves from 100 to 160 while the end stays at
    // 4300.
    add(std::make_shared<ReduceGlobalBoostTransaction>(GlobalBoostTypes::Boost_x2_Item, TimeSpan::FromSeconds(60)));
    // The second argument is the balance afterwards: 400 + 1000 = 1400 here, then 1400 + 2000 =
    // 3400 from the item in the next record.
    add(std::make_shared<PurchaseInstantCreditsTransaction>(1000, 1400, 20, AtJune1st(200)));
    add(std::make_shared<UseInstantCreditsTransaction>(2000, 3400, ItemTypes::Credits_3h, AtJune1st(300)));
    add(std::make_shared<PurchaseEnergyTransaction>("e5", 2, 4.5f, 30, AtJune1st(400)));
    return records;
}

TEST_F(FamilyReplayTest, AMixedJournalOfOldAndNewRecordsReplaysFromAFreshDatabaseToTheSameKnownState) {
    // The tracker and the log are set up before the first manager starts, so that no report or
    // line is missed.
    CountingPurchaseTracking tracking;
    RecordingLog log;

    std::string liveState;
    std::uint64_t latest = 0;
    NullableString liveToken;
    {
        // The enclosing scope destroys this manager before Restart, so the second start cannot
        // draw on its memory. What the later checks need is copied out first.
        auto manager = StartGameManager();
        for (const auto& [record, accepted] : MixedJournal()) {
            SCOPED_TRACE(record->TypeName());
            EXPECT_EQ(manager->ApplyTransaction(*record), accepted);
        }
        const TransactionDB& live = *manager->LiveDB();
        latest = live.LatestTransaction();
        liveState = StateOf(live);
        liveToken = live.SequenceToken();

        // The known state, worked out from the records by hand.
        TransactionDB& state = *manager->LiveDB();
        EXPECT_EQ(latest, 19u);  // 21 records, 2 refused
        const TowersTowerCrew& crew = state.Towers().GetTower("T1").Crew();
        EXPECT_EQ(crew.Count(), 3);
        EXPECT_EQ(state.Towers().GetTower("T1").GetFloor(1).GetAssignedCrewMember(0, 0), "c1");
        EXPECT_FALSE(state.Towers().GetTower("T1").GetFloor(1).GetAssignedCrewMember(0, 1).has_value());
        EXPECT_FALSE(state.Towers().GetTower("T1").GetFloor(1).GetAssignedCrewMember(0, 2).has_value());
        // v2 hire with ad, v5 hire by video, the tower boost, the extend with ad.
        EXPECT_EQ(state.Statistics().ads.RewardedAds(), 4);
        EXPECT_TRUE(state.Towers().GetTower("Tower_01").Boosts().Entries().empty());
        const TowersBoostsEntry* migrated = state.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
        ASSERT_NE(migrated, nullptr);
        EXPECT_EQ(migrated->EndTime(), AtJune1st(1830));
        const TowersBoostsEntry* item = state.Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->StartTime(), AtJune1st(160));
        EXPECT_EQ(item->EndTime(), AtJune1st(4300));
        const InventoryCurrencies& currencies = state.Inventory().currencies;
        // 500 from the two packs, less 40 for items, 20 for instant credits and 30 for energy,
        // leaves 410.
        EXPECT_EQ(currencies.SpaceCash(), 200 + 300 - 40 - 20 - 30);
        EXPECT_EQ(currencies.MicroChips(), -10);
        EXPECT_EQ(currencies.Credits(), 3400);
        EXPECT_EQ(currencies.CreditsTimestamp(), AtJune1st(300));
        // Read at the moment of the energy purchase, so no time has passed since the value was
        // stored.
        EXPECT_EQ(currencies.GetEnergyPrecise(AtJune1st(400)), 4.5f);
        EXPECT_EQ(state.Inventory().items.GetItemCount(ItemTypes::Boost_x2_1h), 1);
        EXPECT_EQ(state.Inventory().items.GetItemCount(ItemTypes::Credits_3h), 0);
        EXPECT_TRUE(state.Inventory().premiumPurchases.GetSubscriptionByTransactionId("store-3").has_value());
        // Matches the two distinct pack ids, store-1 and store-2.
        EXPECT_EQ(tracking.reports, 2);
    }

    // The next start reads every record back from the journal and replays it onto an empty LIVE.
    Restart();
    auto manager = StartGameManager();
    EXPECT_EQ(manager->LiveDB()->LatestTransaction(), latest);
    EXPECT_EQ(StateOf(*manager->LiveDB()), liveState);

    // Acknowledged, the same journal brings ACK to the same state.
    manager->ApplyAckTransactions(latest);
    EXPECT_EQ(manager->AckDB()->LatestTransaction(), latest);
    EXPECT_EQ(StateOf(*manager->AckDB()), liveState);
    // Still 2 after the journal ran onto LIVE again and then onto ACK: replay must not report a
    // purchase a second time.
    EXPECT_EQ(tracking.reports, 2);

    // Fatal, because the loop dereferences the token. The loop covers the log lines of both starts
    // and of the acknowledgement.
    ASSERT_TRUE(liveToken);
    for (const std::string& line : log.Texts()) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find("RECEIPT-SECRET"), std::string::npos);
        EXPECT_EQ(line.find("TOKEN-SECRET"), std::string::npos);
        EXPECT_EQ(line.find(*liveToken), std::string::npos);
    }
}

}  // namespace
