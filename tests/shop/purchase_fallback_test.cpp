/*
 * Drives the fallback that picks up purchases the store has charged but the game has not finished,
 * plus the sync screen shown while an acknowledgement is awaited. Most cases run one fixture to
 * leave an open purchase in the store folder, let it go out of scope, and start a second fixture
 * on that folder as the next launch. From there a purchase is granted in LIVE and put on the
 * waiting list with its record's id, and the store is told to finish it once the acknowledged id
 * has reached that record. The tests therefore acknowledge first and then step a frame before they
 * read the ledger. The sync screen case replaces the database manager with a settable one, so the
 * bar can be checked frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/kestrel_v2_game_db_service.h"
#include "shop_flow_fixture.h"
#include "statedb/i_transaction_db_manager.h"
#include "support/recording_log.h"

namespace {

using platform::StoreOutcome;
using Ledger = std::vector<std::string>;

// Leaves `count` charged, unfinished pack purchases in the store folder, as a game that died
// before granting them would.
void LeaveOpenPurchases(const std::filesystem::path& data, const std::filesystem::path& store, int count) {
    ShopFlowFixture first(data, store);
    // One scripted outcome per purchase, so each of them is charged and then left without an
    // answer.
    first.Start(std::vector<StoreOutcome>(static_cast<std::size_t>(count), StoreOutcome::OfflineAfterCharge));
    for (int i = 0; i < count; ++i) {
        // The first purchase is the small pack, worth 100 SpaceCash, and later ones are the medium
        // pack, worth 550, so a count of 2 must add up to 650 once granted.
        first.shop->InitiatePurchase(first.Config(i == 0 ? "spacecash_pack_s" : "spacecash_pack_m"), nullptr);
    }
}

// The match may sit anywhere in a logged text; whatever precedes it is cut off, so expectations
// need not repeat a prefix. A text gives at most one entry, and the order of logging is kept.
std::vector<std::string> LinesStartingWith(const RecordingLog& log, const std::string& start) {
    std::vector<std::string> lines;
    for (const std::string& text : log.Texts()) {
        const std::size_t at = text.find(start);
        if (at != std::string::npos) lines.push_back(text.substr(at));
    }
    return lines;
}

TEST(PurchaseFallback, PurchasesWaitingAtStartAreGrantedAndFinishedLaterQueuedFirst) {
    ScratchFolder data, store;
    LeaveOpenPurchases(data.Path(), store.Path(), 2);
    // Has to exist before the fixture starts, because the line about pending purchases is logged
    // during the start.
    RecordingLog log;
    ShopFlowFixture f(data.Path(), store.Path());
    f.Start();
    EXPECT_EQ(LinesStartingWith(log, "Handling "), (std::vector<std::string>{"Handling 2 pending purchases!"}));
    EXPECT_EQ(f.LiveSpaceCash(), 100 + 550);
    ASSERT_EQ(f.fallback->WaitingList().size(), 2u);
    // Thirty frames without an acknowledgement must change nothing in the store: the grant is
    // already in LIVE, but the finish waits for the backend.
    f.Step(30);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s open", "android.spacecash_pack_m open"}));

    f.Acknowledge();  // both records at once
    f.Step();
    EXPECT_EQ(LinesStartingWith(log, "Completing purchase after sync: "),
              (std::vector<std::string>{"Completing purchase after sync: GPA.local-2 spacecash_pack_m",
                                        "Completing purchase after sync: GPA.local-1 spacecash_pack_s"}));
    // The ledger lists purchases in the order they were bought, so the small pack stays first even
    // though it was finished second.
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished", "android.spacecash_pack_m finished"}));
    EXPECT_TRUE(f.fallback->WaitingList().empty());
}

TEST(PurchaseFallback, EachPurchaseIsFinishedInTheFrameTheAcknowledgementReachesItsOwnRecord) {
    ScratchFolder data, store;
    LeaveOpenPurchases(data.Path(), store.Path(), 2);
    ShopFlowFixture f(data.Path(), store.Path());
    f.Start();
    ASSERT_EQ(f.fallback->WaitingList().size(), 2u);
    // The id is read while the entry is still waiting, since a finished purchase leaves the list.
    // Acknowledging exactly this id covers the first record and stops short of the second.
    const std::uint64_t firstRecord = f.fallback->WaitingList()[0].transactionId;
    f.Db().ApplyAckTransactions(firstRecord);
    f.Step();
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished", "android.spacecash_pack_m open"}));
    f.Acknowledge();
    f.Step();
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished", "android.spacecash_pack_m finished"}));
}

TEST(PurchaseFallback, AFreshInstallWaitsForItsFirstRecordBeforeGranting) {
    ScratchFolder store;
    {
        ShopFlowFixture first({}, store.Path());
        first.Start({StoreOutcome::OfflineAfterCharge});
        first.shop->InitiatePurchase(first.Config("spacecash_pack_s"), nullptr);
    }
    ShopFlowFixture f({}, store.Path());  // a new data folder: the reinstall kept only the store
    // Without the seed LIVE stays at transaction 0, and the fallback does not initialise however
    // many frames pass.
    f.Start({}, /*seed=*/false);
    f.Step(10);
    EXPECT_FALSE(f.fallback->Initialized());
    EXPECT_EQ(f.Db().LatestLiveTransaction(), 0u);
    // This record moves LIVE off 0; the next frame initialises the fallback, which then grants the
    // open pack and its 100 SpaceCash.
    PremiumPurchaseTransaction_v6 first(2, f.clock->UtcNow());
    ASSERT_TRUE(f.Db().ApplyTransaction(first));
    f.Step();
    EXPECT_TRUE(f.fallback->Initialized());
    EXPECT_EQ(f.LiveSpaceCash(), 100);
}

TEST(PurchaseFallback, APurchaseDeliveredAgainGrantsNothingTwiceAndIsFinishedAfterItsNewRecord) {
    ScratchFolder data, store;
    {
        // Granted and acknowledged, but the app ended before the store heard of it.
        ShopFlowFixture first(data.Path(), store.Path());
        first.Start({StoreOutcome::Success});
        first.Buy("spacecash_pack_s");
        // The charge is already in the ledger. Failing from the current write count leaves it
        // intact and stops later writes, so the entry stays open although the record was
        // acknowledged.
        first.ledgerFiles.failFrom = first.ledgerFiles.writes;  // the finish never reaches the ledger
        first.Acknowledge();
        first.Step(3);
        EXPECT_EQ(first.Ledger(), (Ledger{"android.spacecash_pack_s open"}));
    }
    ShopFlowFixture f(data.Path(), store.Path());
    f.Start();
    // The balance is still 100, not 200, yet the repeated delivery waits on a record of its own,
    // and the store hears of it only after that one is acknowledged.
    EXPECT_EQ(f.LiveSpaceCash(), 100);
    ASSERT_EQ(f.fallback->WaitingList().size(), 1u);
    f.Acknowledge();
    f.Step();
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
    EXPECT_EQ(f.AckSpaceCash(), 100);
    EXPECT_EQ(f.Db().Inventory().premiumPurchases.Consumables().size(), 1u);
}

TEST(PurchaseFallback, AnAcknowledgementThatPassedTheRecordWithoutItFinishesNothingAndGrantsAgain) {
    ScratchFolder data, store;
    LeaveOpenPurchases(data.Path(), store.Path(), 1);
    ShopFlowFixture f(data.Path(), store.Path());
    f.Start();
    ASSERT_EQ(f.fallback->WaitingList().size(), 1u);
    const std::uint64_t record = f.fallback->WaitingList()[0].transactionId;

    // A restore from the server: its numbering is ahead and its image never got the purchase.
    TransactionDBManager& db = f.Db();
    // The steps depend on their order: the databases are emptied, the new id is written between
    // the begin and end of the recovery, and the manager is initialised again before it is used.
    ASSERT_TRUE(db.ResetDBs());
    db.BeginServerRecovery();
    ASSERT_TRUE(db.OverwriteDBId(record + 40));
    ASSERT_TRUE(db.EndServerRecovery());
    engine::RoutineHandle start = f.stepper.Start(db.Initialize());
    f.stepper.StepUntil([&] { return !start.IsRunning(); }, 1000);
    ASSERT_TRUE(db.IsReady());
    // The precondition of the case: by number alone the old record now counts as acknowledged,
    // although the restored inventory lacks the purchase.
    ASSERT_GE(db.LatestAckTransaction(), record);

    f.Step();
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s open"})) << "the backend never had it";
    EXPECT_EQ(f.LiveSpaceCash(), 100) << "granted again on the restored game";
    EXPECT_EQ(f.Db().Inventory().premiumPurchases.Consumables().size(), 1u);
    ASSERT_EQ(f.fallback->WaitingList().size(), 1u);
    // The new grant is numbered after the restored id: with an old record of 2 the restore stands
    // at 42, so the new one must be 43 or more.
    EXPECT_GT(f.fallback->WaitingList()[0].transactionId, record + 40);
    f.Acknowledge();
    f.Step();
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
}

// Answers a settable acknowledged id; nothing else is used by the sync screen.
class SettableAck : public ITransactionDBManager {
public:
    std::uint64_t LatestAckTransaction() const override { return ack; }
    // LIVE and ACK answer the same id, so this manager never shows a record still waiting.
    std::uint64_t LatestLiveTransaction() const override { return ack; }
    bool CanReapplyAcknowledgedDB(std::uint64_t) override { return false; }
    void ApplyAckTransactions(std::uint64_t) override {}
    ::TransactionManager& TransactionManager() override { return TransactionDBManager::Instance().TransactionManager(); }
    std::uint64_t ack = 0;
};

TEST(PremiumShopSyncBar, FillsFromTheAckAtShowTimeToTheRecordAndClosesTheFrameTheAckReachesIt) {
    const struct {
        bool fastBefore;
        std::vector<std::uint64_t> acks;  // one per frame
        // Each value is (ack - 100) / (110 - 100), held at 1: 105 gives 0.5, 109 gives 0.9, and
        // 111 gives 1 rather than 1.1. The list must be as long as the acks, as both are read with
        // one index.
        std::vector<float> bar;          // the bar's target after each frame
        int closedAfter;                 // frames until the answer; 0: none
    } cases[] = {
        {false, {100, 105, 109, 110}, {0, 0.5f, 0.9f, 1}, 4},
        {true, {105, 111}, {0.5f, 1}, 2},  // a jump past the record closes it as well
        {false, {100, 100, 100}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.acks.size());
        ShopFlowFixture f;
        f.Start();
        SettableAck ack;
        ack.ack = 100;
        // The mode lives in a singleton and outlasts the fixture, so every case sets its own
        // starting value.
        KestrelV2GameDBService::Instance().SetFastSyncMode(c.fastBefore);
        auto config = std::make_shared<PremiumShopSyncScreen::Config>();
        config->transactionId = 110;
        int closed = 0, frame = 0;
        PremiumShopSyncScreen* screen = nullptr;
        config->ClosedCallback = [&] {
            // Keeps the frame number, counted from 1, so that 0 can mean the screen never
            // answered.
            closed = frame;
            screen->OnHide(true);  // as the controller's pop does
        };
        engine::Object* object = f.engine.Templates().Instantiate(PremiumShopSyncScreen::TemplateName, &f.menu->GetObject());
        ASSERT_NE(object, nullptr);
        screen = object->GetComponent<PremiumShopSyncScreen>();
        ASSERT_NE(screen, nullptr);
        // The manager must be in place before OnShow, which takes the acknowledged id of that
        // moment, 100, as the empty end of the bar.
        screen->manager = &ack;
        screen->Init(config);
        screen->OnShow(true);
        EXPECT_EQ(screen->StartTransaction(), 100u);
        EXPECT_TRUE(KestrelV2GameDBService::Instance().FastSyncMode());
        SimpleProgressBar* bar = screen->progressBar.Get();
        ASSERT_NE(bar, nullptr);
        bar->easingTime = 0;  // so that Progress shows each frame's fraction at once
        for (std::size_t i = 0; i < c.acks.size(); ++i) {
            ack.ack = c.acks[i];
            frame = static_cast<int>(i) + 1;
            f.Step();
            EXPECT_FLOAT_EQ(bar->Progress(), c.bar[i]) << "frame " << frame;
        }
        EXPECT_EQ(closed, c.closedAfter);
        // Closing puts back the mode found at show time; the case that never reaches 110 stays
        // open and leaves fast sync on.
        EXPECT_EQ(KestrelV2GameDBService::Instance().FastSyncMode(), c.closedAfter != 0 ? c.fastBefore : true);
    }
    // The last case ends with fast sync on, which would otherwise carry over into later tests of
    // this process.
    KestrelV2GameDBService::Instance().SetFastSyncMode(false);
}

}  // namespace
