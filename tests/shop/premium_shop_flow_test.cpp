/*
 * Drives purchases from the request through the store's answer, the written record and the
 * backend's acknowledgement to the finished store entry. Most tests start the fixture with
 * scripted store outcomes, buy, step some frames, acknowledge where needed, and then compare the
 * open screens, the store's ledger, the SpaceCash and the answers given to the caller. SpaceCash
 * appears as soon as the record is live, while the store entry stays open until the
 * acknowledgement. Purchases that no request waits for take the fallback's path and show no
 * screen. The last two tests address the shop context itself, for its lookups and its list of
 * unasked purchases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/kestrel_v2_game_db_service.h"
#include "shop_flow_fixture.h"
#include "support/recording_log.h"
#include "ui/framework/back_button_stack.h"

namespace {

using platform::StoreOutcome;

constexpr const char* Pack = "spacecash_pack_s";  // 100 SpaceCash
// Screens are compared by template name, bottom of the stack first, so {Block, Sync} means the
// sync screen lies above the block screen.
constexpr const char* Block = PremiumShopBlockScreen::TemplateName;
constexpr const char* Error = PremiumShopErrorScreen::TemplateName;
constexpr const char* Sync = PremiumShopSyncScreen::TemplateName;

using Screens = std::vector<std::string>;
using Ledger = std::vector<std::string>;

// Returns the message key if the config has one and the plain error text otherwise. Store reasons
// such as "PaymentDeclined" and the shop's own keys such as "purchase.error.no_product" can so be
// compared in the same way. Without an error screen it returns a readable marker, which a failed
// comparison then prints.
std::string ShownError(ShopFlowFixture& f) {
    const PremiumShopErrorScreen* screen = f.Top<PremiumShopErrorScreen>();
    if (screen == nullptr || screen->ShownConfig() == nullptr) return "(no error screen)";
    const auto* config = screen->ShownConfig();
    return config->messageKey.empty() ? config->errorText : config->messageKey;
}

void TapOk(ShopFlowFixture& f) {
    PremiumShopErrorScreen* screen = f.Top<PremiumShopErrorScreen>();
    // A failed assertion leaves only this helper; the calling test goes on and reports its own
    // differences.
    ASSERT_NE(screen, nullptr);
    screen->okButton->InjectClick();
    f.Step(3);
}

TEST(PremiumShopFlow, APackIsGrantedAtOnceAndFinishedOnlyOnceTheBackendHoldsIt) {
    ShopFlowFixture f;
    f.Start({StoreOutcome::Success});
    // Fast sync is set to off so that the test knows what it must return to: the flow turns it on
    // while it waits and restores it at the end.
    KestrelV2GameDBService::Instance().SetFastSyncMode(false);
    const std::uint64_t before = f.Db().LatestLiveTransaction();

    f.Buy(Pack);
    EXPECT_EQ(f.Screens(), (Screens{Block, Sync}));
    EXPECT_EQ(f.LiveSpaceCash(), 100);
    // The grant and the record belong together: one purchase moves the live transaction on by
    // exactly one.
    EXPECT_EQ(f.Db().LatestLiveTransaction(), before + 1);
    EXPECT_TRUE(KestrelV2GameDBService::Instance().FastSyncMode());
    // Many frames pass without an acknowledgement, because time alone must neither finish the
    // purchase nor answer the caller.
    f.Step(120);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s open"})) << "finished before the backend had it";
    EXPECT_TRUE(f.answers.empty());

    // The acknowledgement releases all that was held back: the store entry is finished, both
    // screens close and the caller hears true.
    f.Acknowledge();
    f.Step(3);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
    EXPECT_EQ(f.Screens(), Screens{});
    EXPECT_EQ(f.answers, (std::vector<bool>{true}));
    EXPECT_EQ(f.AckSpaceCash(), 100);
    EXPECT_FALSE(KestrelV2GameDBService::Instance().FastSyncMode()) << "fast sync is put back as it was";
    EXPECT_EQ(f.store->LastDeveloperPayload(), R"({"userId":"N/A","stage":"live"})");
}

TEST(PremiumShopFlow, EachStoreAnswerShowsItsScreenWritesItsRecordAndLeavesItsLedger) {
    // Offline and OfflineAfterCharge show the same text but differ in the ledger: after a charge
    // an open entry remains, so the paid purchase can still be delivered. A deferred payment
    // leaves a pending entry.
    const struct {
        StoreOutcome outcome;
        std::string error;  // what the error screen says; empty when none is shown
        Ledger ledger;      // right after the store answered
        int records;
    } cases[] = {
        {StoreOutcome::Cancel, "UserCancelled", {}, 0},
        {StoreOutcome::Failure, "PaymentDeclined", {}, 0},
        {StoreOutcome::Owned, "ItemAlreadyOwned", {}, 0},
        {StoreOutcome::Offline, "NetworkUnavailable", {}, 0},
        {StoreOutcome::OfflineAfterCharge, "NetworkUnavailable", {"android.spacecash_pack_s open"}, 0},
        {StoreOutcome::Deferred, "PaymentDeferred", {"android.spacecash_pack_s pending"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each case builds its own fixture, so ledger, answers and transaction ids of one outcome
        // do not reach the next.
        ShopFlowFixture f;
        f.Start({c.outcome});
        const std::uint64_t before = f.Db().LatestLiveTransaction();
        f.Buy(Pack);
        EXPECT_EQ(f.Screens(), (Screens{Block, Error}));
        EXPECT_EQ(ShownError(f), c.error);
        EXPECT_EQ(f.Ledger(), c.ledger);
        // No row expects a record, so the live transaction must stay where it was, even for the
        // case that was charged.
        EXPECT_EQ(f.Db().LatestLiveTransaction(), before + c.records);
        TapOk(f);
        EXPECT_EQ(f.Screens(), Screens{});
        EXPECT_EQ(f.answers, (std::vector<bool>{false}));
        EXPECT_EQ(f.LiveSpaceCash(), 0);
    }
}

// Unlike a deferred payment, a pending one shows no error and gives no answer. The request stays
// alive, and so the sync screen can follow once the charge comes through.
TEST(PremiumShopFlow, APendingPaymentHoldsTheBlockScreenUntilItIsCharged) {
    ShopFlowFixture f;
    f.Start({StoreOutcome::Pending});
    f.Buy(Pack);
    f.Step(60);
    // The block screen stands alone here, since there is no record yet whose acknowledgement a
    // sync screen could wait for.
    EXPECT_EQ(f.Screens(), (Screens{Block}));
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s pending"}));
    EXPECT_EQ(f.LiveSpaceCash(), 0);

    f.store->ReleasePending();
    f.Step(2);
    EXPECT_EQ(f.Screens(), (Screens{Block, Sync}));
    EXPECT_EQ(f.LiveSpaceCash(), 100);
    f.Acknowledge();
    f.Step(3);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
    EXPECT_EQ(f.answers, (std::vector<bool>{true}));
}

TEST(PremiumShopFlow, ADeferredPaymentIsGrantedInTheBackgroundWhenItClears) {
    ShopFlowFixture f;
    f.Start({StoreOutcome::Deferred});
    f.Buy(Pack);
    // The tap closes the request with a false answer, so the later payment meets nobody waiting.
    TapOk(f);
    // One second more than the delay puts the clock clearly past it, so the test does not depend
    // on what happens at the exact limit.
    f.clock->Advance(engine::TimeSpan::FromSeconds(platform::LocalStore::DeferredDelaySeconds + 1));
    f.Step(2);
    EXPECT_EQ(f.LiveSpaceCash(), 100);
    EXPECT_EQ(f.Screens(), Screens{}) << "no request waits, so no screen";
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s open"}));
    // The background grant keeps the same rule as the flow: the entry is finished only after the
    // acknowledgement.
    f.Acknowledge();
    f.Step(2);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
}

TEST(PremiumShopFlow, ASecondRequestForAProductIsAnsweredAtOnceAndTheFirstGoesOn) {
    ShopFlowFixture f;
    f.Start();  // no outcome: the store's dialog waits for the player
    std::vector<std::string> answers;
    // Notes "bought" for a success and the reason for a refusal. The order of the notes shows
    // which request was answered first.
    const auto note = [&](bool ok, const std::string& reason, const auto&) { answers.push_back(ok ? "bought" : reason); };
    f.shop->InitiatePurchase(f.Config(Pack), note);
    f.shop->InitiatePurchase(f.Config(Pack), note);
    // No frame is stepped between the request and this check, so the refusal comes from within the
    // second call. The first request is still silent.
    EXPECT_EQ(answers, (std::vector<std::string>{"ExistingPurchasePending"}));
    f.store->DialogBuy();
    EXPECT_EQ(answers, (std::vector<std::string>{"ExistingPurchasePending", "bought"}));

    // In the flow the refusal shows its error screen.
    f.Buy("spacecash_pack_m");
    // This product has not been bought above, so the refusal can only come from the request one
    // line earlier.
    f.Buy("spacecash_pack_m");
    EXPECT_EQ(ShownError(f), "ExistingPurchasePending");
}

TEST(PremiumShopFlow, ARefusedRecordShowsItsOwnErrorAnswersFalseAndLeavesThePurchaseOpen) {
    ShopFlowFixture f;
    f.Start();
    f.Buy(Pack);
    const std::uint64_t before = f.Db().LatestLiveTransaction();
    // The fault is armed after Start and Buy, so that writes made by those do not use up the count
    // of one.
    f.faults->FailWriteCall(1);  // the journal append of the purchase record
    f.store->DialogBuy();
    f.Step(3);
    EXPECT_EQ(f.Db().LatestLiveTransaction(), before);
    EXPECT_EQ(f.Screens(), (Screens{Block, Error}));
    EXPECT_EQ(ShownError(f), "purchase.error.not_recorded");
    TapOk(f);
    EXPECT_EQ(f.Screens(), Screens{});
    EXPECT_EQ(f.answers, (std::vector<bool>{false}));
    // Without a record nothing was granted. Finishing the entry now would drop a paid purchase, so
    // it has to stay open in the store.
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s open"}));
}

TEST(PremiumShopFlow, ThePurchaseOfNoCataloguedProductWritesNothingAndStaysOpen) {
    ShopFlowFixture f;
    f.Start();
    const std::uint64_t before = f.Db().LatestLiveTransaction();
    // Answered to a waiting request.
    f.Buy(Pack);
    // The event names a product the shop knows, but its only receipt names one it does not. The
    // receipts decide what is granted, so the waiting request gets an error.
    PremiumShopContext::PremiumShopPurchaseData data;
    data.eventArgs.productId = Pack;
    data.eventArgs.transactionId = "T-odd";
    data.receipts = {{"T-odd", "android.not_in_the_shop"}};
    f.shop->ProcessPurchase(data);
    f.Step(3);
    EXPECT_EQ(ShownError(f), "purchase.error.no_product");
    // Delivered on its own, and without any entry.
    f.store->QueueDelivery({"android.not_in_the_shop", "T-odd2", {{"T-odd2", "android.not_in_the_shop"}}});
    // This is the opposite case: the product is known but there are no receipt entries, so again
    // there is nothing to record. Neither delivery may end up in the fallback's waiting list.
    f.store->QueueDelivery({"android.spacecash_pack_s", "T-empty", {}});
    f.Step(3);
    EXPECT_EQ(f.Db().LatestLiveTransaction(), before);
    EXPECT_TRUE(f.fallback->WaitingList().empty());
    EXPECT_EQ(f.LiveSpaceCash(), 0);
}

TEST(PremiumShopFlow, TheRecordHoldsOneEntryPerCataloguedEntryAndNoSubscriptionWithoutItsPeriod) {
    ShopFlowFixture f;
    f.Start();
    PremiumShopContext::PremiumShopPurchaseData data;
    data.eventArgs = {"vip_monthly", "android.vip_monthly", "T1", 9.99, "9.99", "EUR"};
    // Of the four entries two survive. T1 is a subscription without a period and T4 is not
    // catalogued, so both are dropped; T2 has its period, and T3 is matched by its Apple id.
    platform::StorePurchaseEntry periodless{"T1", "android.vip_monthly"};
    platform::StorePurchaseEntry withPeriod{"T2", "android.vip_monthly", true, 1'800'000'000, 1'802'592'000, true};
    platform::StorePurchaseEntry pack{"T3", "ios.spacecash_pack_s"};
    platform::StorePurchaseEntry unknown{"T4", "android.unknown"};
    data.receipts = {periodless, withPeriod, pack, unknown};
    std::vector<std::string> granted;
    const auto record = f.shop->BuildPurchaseRecord(data, granted);
    ASSERT_NE(record, nullptr);
    // The ids of the entries that made it into the record come back through the second argument,
    // in receipt order.
    EXPECT_EQ(granted, (std::vector<std::string>{"T2", "T3"}));
    ASSERT_EQ(record->Purchases().size(), 2u);
    EXPECT_EQ(record->Purchases()[0].ty.value_or(""), "Subscription");
    EXPECT_EQ(record->Purchases()[0].st, 1'800'000'000);
    // The receipt carried "ios.spacecash_pack_s", but the record holds the catalogue's own id.
    EXPECT_EQ(record->Purchases()[1].pid.value_or(""), "spacecash_pack_s");
    EXPECT_EQ(record->Purchases()[1].sc, 100);
    EXPECT_NE(record->ToJson().find(R"("tpid":"vip_monthly")"), std::string::npos) << record->ToJson();

    // When each entry is dropped the result is null and not an empty record, so a caller must
    // check it before writing.
    data.receipts = {periodless, unknown};
    EXPECT_EQ(f.shop->BuildPurchaseRecord(data, granted), nullptr);
}

TEST(PremiumShopFlow, AnAnswerAfterTheFlowsScreensWentWithTheirSceneGoesTheFallbacksWay) {
    ShopFlowFixture f;
    f.Start();
    f.Buy(Pack);
    // The flow's screens hang under the menu object and go with it, while the shop and the
    // fallback live on. The frame stepped next lies between this and the store's answer.
    f.engine.GetWorld().Destroy(&f.menu->GetObject());
    f.Step();
    f.store->DialogBuy();
    f.Step(2);
    EXPECT_EQ(f.LiveSpaceCash(), 100);
    // The purchase is granted, and it waits in the fallback's list until the acknowledgement lets
    // it be finished.
    EXPECT_EQ(f.fallback->WaitingList().size(), 1u);
    f.Acknowledge();
    f.Step(2);
    EXPECT_EQ(f.Ledger(), (Ledger{"android.spacecash_pack_s finished"}));
    // The caller's callback went down with the flow, so it is not called at all, not even with
    // false.
    EXPECT_TRUE(f.answers.empty());
}

TEST(PremiumShopFlow, TheErrorScreenAnswersOnceToItsButtonTheBackKeyAndATapBeside) {
    // Each of the three ways of closing gets to be first once, followed by the other two as late
    // answers: 0,1,2, then 1,2,0, then 2,0,1.
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        ShopFlowFixture f;
        f.Start({StoreOutcome::Cancel});
        f.Buy(Pack);
        PremiumShopErrorScreen* screen = f.Top<PremiumShopErrorScreen>();
        ASSERT_NE(screen, nullptr);
        // Handles: the first answer pops the screen, which may take its buttons with it.
        const engine::ComponentHandle<SimpleButton> catcher = screen->clickCatcher;
        const engine::ComponentHandle<StatefulButton> ok = screen->okButton;
        const auto press = [&](int which) {
            // The handles are read again at each press, since the press before may have destroyed
            // the button. The back key needs no such test, as it goes to the stack and not to a
            // component.
            if (which == 0 && ok.Get() != nullptr) ok->InjectClick();
            if (which == 1) BackButtonStack::Instance().Notify();
            if (which == 2 && catcher.Get() != nullptr) catcher->InjectClick();
        };
        for (int i = 0; i < 3; ++i) press((first + i) % 3);
        f.Step(3);
        // Exactly one answer is expected, so the two late presses must have no effect.
        EXPECT_EQ(f.answers, (std::vector<bool>{false}));
        EXPECT_EQ(f.Screens(), Screens{});
    }
}

TEST(PremiumShopContextLookups, GetConfigByIdSearchesEveryIdOfNonConsumablesThenConsumablesThenSubscriptions) {
    // The ids overlap on purpose. "boost" is the first config's own id and also the pack's Apple
    // id, and "android.shared" belongs to both boost and vip. The non-consumable wins both times
    // because its list is searched first.
    PremiumPurchaseConfig boost{"boost", "android.shared", "ios.boost"};
    PremiumPurchaseConfig pack{"pack", "android.pack", "boost"};  // its Apple id is the boost's own id
    PremiumPurchaseConfig vip{"vip", "android.shared", "ios.vip"};
    ShopFlowFixture f;
    // The fixture is not started here; the shop is a bare component whose three lists the test
    // fills itself.
    auto* shop = f.engine.GetWorld().CreateObject("Shop")->AddComponent<PremiumShopContext>();
    shop->nonComsumables = {&boost};
    shop->consumables = {&pack};
    shop->subscriptions = {&vip};
    const struct {
        std::string id;
        const PremiumPurchaseConfig* found;
    } cases[] = {
        {"boost", &boost}, {"android.shared", &boost}, {"ios.vip", &vip}, {"android.pack", &pack},
        {"vip", &vip},     {"Vip", nullptr},           {"", nullptr},     {"android.unknown", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(shop->GetConfigById(c.id), c.found) << c.id;
    EXPECT_EQ(IPremiumShopContext::Instance(), shop);

    std::vector<std::string> pending;
    // A null callback must be accepted. With a callback the answer arrives inside the call, as no
    // frame is stepped before the check.
    shop->RestorePurchases(nullptr);
    shop->RestorePurchases([&](bool ok) { pending.push_back(ok ? "restored" : "failed"); });
    EXPECT_EQ(pending, (std::vector<std::string>{"restored"}));
    EXPECT_EQ(PremiumShopContext::DeveloperPayload{"u-42"}.ToJson(), R"({"userId":"u-42","stage":"live"})");
}

TEST(PremiumShopContextLookups, UnaskedPurchasesWaitInTheShopAndAreHandedOutOnce) {
    ShopFlowFixture f;
    // With no fallback running, nothing collects the delivery, so it has to remain in the shop's
    // own list.
    f.Start({}, /*seed=*/false);  // no game yet: the fallback does not start
    int raised = 0;
    const engine::Subscription listening =
        f.shop->UnhandledPurchase.Subscribe(engine::Action::Lambda([&] { ++raised; }));
    f.store->QueueDelivery({"android.spacecash_pack_s", "T1", {{"T1", "android.spacecash_pack_s"}}});
    f.Step();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(f.fallback->Initialized());
    // Reading the list also empties it, which is why the second call finds nothing. A caller must
    // keep what it gets, or the purchases are lost to it.
    EXPECT_EQ(f.shop->GetPendingPurchases().size(), 1u);
    EXPECT_TRUE(f.shop->GetPendingPurchases().empty());
}

}  // namespace
