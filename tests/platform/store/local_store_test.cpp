#include "platform/store/local_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/scratch_folder.h"

namespace platform {
namespace {

// Fails every ledger write from the chosen one on.
class FaultyLedgerFiles : public StoreLedgerFiles {
public:
    bool Replace(const std::filesystem::path& file, const std::string& text) override {
        if (failFrom >= 0 && writes++ >= failFrom) return false;
        return StoreLedgerFiles::Replace(file, text);
    }
    int failFrom = -1;
    int writes = 0;
};

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() {
        std::ofstream(scratch.Path() / "catalogue.json") << R"({"products": [
            {"storeProductId": "pack", "kind": 1, "title": "Pack", "localizedPrice": "0.99", "isoCurrencyCode": "EUR"},
            {"storeProductId": "boost", "kind": 0, "title": "Boost", "localizedPrice": "3.99", "isoCurrencyCode": "EUR"},
            {"storeProductId": "vip", "kind": 2, "title": "VIP", "localizedPrice": "9.99", "isoCurrencyCode": "EUR"}]})";
    }

    // A fresh store on the same folders, as after a restart.
    std::unique_ptr<LocalStore> Start(std::vector<StoreOutcome> outcomes = {}) {
        auto store = std::make_unique<LocalStore>(scratch.Path() / "catalogue.json", scratch.Path() / "store", files);
        store->QueueOutcomes(std::move(outcomes));
        store->SetHandlers(
            [this](const StorePurchase& purchase, bool answersRequest) {
                events.push_back((answersRequest ? "answer " : "delivered ") + purchase.entries.at(0).transactionId);
            },
            [this](std::string_view, std::string_view reason) { events.push_back("failed " + std::string(reason)); });
        std::string error;
        initialized = store->Initialize(error);
        return store;
    }

    std::vector<std::string> LedgerStates() const {
        std::ifstream in(scratch.Path() / "store" / "ledger.json");
        if (!in) return {};
        std::vector<std::string> states;
        const nlohmann::json ledger = nlohmann::json::parse(in);
        for (const auto& entry : ledger["transactions"]) {
            states.push_back(entry["tid"].get<std::string>() + " " + entry["storeProductId"].get<std::string>() + " " +
                             entry["state"].get<std::string>());
        }
        return states;
    }

    ScratchFolder scratch;
    FaultyLedgerFiles files;
    std::vector<std::string> events;
    bool initialized = false;
};

TEST_F(StoreFixture, EachOutcomeAnswersAndChargesAsTheStoreWould) {
    const struct {
        StoreOutcome outcome;
        std::vector<std::string> events;
        std::vector<std::string> ledger;
    } cases[] = {
        {StoreOutcome::Success, {"answer GPA.local-1"}, {"GPA.local-1 pack open"}},
        {StoreOutcome::Cancel, {"failed UserCancelled"}, {}},
        {StoreOutcome::Failure, {"failed PaymentDeclined"}, {}},
        {StoreOutcome::Owned, {"failed ItemAlreadyOwned"}, {}},
        {StoreOutcome::Offline, {"failed NetworkUnavailable"}, {}},
        {StoreOutcome::Pending, {}, {"GPA.local-1 pack pending"}},
        {StoreOutcome::Deferred, {"failed PaymentDeferred"}, {"GPA.local-1 pack pending"}},
        {StoreOutcome::OfflineAfterCharge, {"failed NetworkUnavailable"}, {"GPA.local-1 pack open"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(scratch.Path() / "store");
        events.clear();
        auto store = Start({c.outcome});
        ASSERT_TRUE(initialized);
        store->Purchase("pack");
        EXPECT_EQ(events, c.events) << static_cast<int>(c.outcome);
        EXPECT_EQ(LedgerStates(), c.ledger) << static_cast<int>(c.outcome);
    }
}

TEST_F(StoreFixture, ChargedPurchasesComeBackAtEveryStartUntilFinished) {
    auto store = Start({StoreOutcome::OfflineAfterCharge, StoreOutcome::Pending});
    store->Purchase("pack");
    store->Purchase("boost");
    store.reset();

    events.clear();
    store = Start();
    store->Update(100);  // handlers existed already; nothing is delivered before Update
    EXPECT_EQ(events, (std::vector<std::string>{"delivered GPA.local-1", "delivered GPA.local-2"}));
    EXPECT_EQ(LedgerStates(), (std::vector<std::string>{"GPA.local-1 pack open", "GPA.local-2 boost open"}));

    EXPECT_FALSE(store->Finish("GPA.local-3"));
    EXPECT_TRUE(store->Finish("GPA.local-2"));
    EXPECT_FALSE(store->Finish("GPA.local-2"));  // only an open transaction is finished
    EXPECT_EQ(LedgerStates(), (std::vector<std::string>{"GPA.local-1 pack open", "GPA.local-2 boost finished"}));

    events.clear();
    store = Start();
    store->Update(200);
    EXPECT_EQ(events, (std::vector<std::string>{"delivered GPA.local-1"}));
    // An open consumable and a bought non-consumable are refused uncharged.
    events.clear();
    store->QueueOutcomes({StoreOutcome::Success, StoreOutcome::Success});
    store->Purchase("pack");
    store->Purchase("boost");
    EXPECT_EQ(events, (std::vector<std::string>{"failed ItemAlreadyOwned", "failed ItemAlreadyOwned"}));
}

TEST_F(StoreFixture, PendingAndDeferredPaymentsAreDeliveredOnce) {
    auto store = Start({StoreOutcome::Pending, StoreOutcome::Deferred});
    store->Purchase("pack");
    store->Purchase("boost");
    EXPECT_EQ(events, (std::vector<std::string>{"failed ExistingPurchasePending"}));
    store->ReleasePending();
    store->ReleasePending();
    store->Update(1000);
    store->Purchase("boost");  // the request was answered; this one gets the deferred outcome
    store->Update(1000 + LocalStore::DeferredDelaySeconds - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed ExistingPurchasePending", "answer GPA.local-1",
                                                "failed PaymentDeferred"}));
    events.clear();
    store->Update(1000 + LocalStore::DeferredDelaySeconds);
    store->Update(2000);
    EXPECT_EQ(events, (std::vector<std::string>{"delivered GPA.local-2"}));
    EXPECT_EQ(LedgerStates(), (std::vector<std::string>{"GPA.local-1 pack open", "GPA.local-2 boost open"}));
}

TEST_F(StoreFixture, TheDialogAnswersOnceAndAFailedWriteChargesNothing) {
    auto store = Start();
    store->Purchase("vip");
    ASSERT_NE(store->DialogProduct(), nullptr);
    EXPECT_EQ(store->DialogProduct()->title, "VIP");
    store->DialogCancel();
    store->DialogCancel();
    EXPECT_EQ(events, (std::vector<std::string>{"failed UserCancelled"}));

    files.failFrom = files.writes;
    store->Purchase("vip");
    store->DialogBuy();
    EXPECT_EQ(events.back(), "failed StoreUnavailable");
    EXPECT_TRUE(LedgerStates().empty());

    files.failFrom = -1;
    store->Purchase("vip");
    store->DialogBuy();
    EXPECT_EQ(events.back(), "answer GPA.local-1");
    files.failFrom = files.writes;
    EXPECT_FALSE(store->Finish("GPA.local-1"));
    EXPECT_EQ(store->Ledger().at(0).state, "open");
    EXPECT_EQ(LedgerStates(), (std::vector<std::string>{"GPA.local-1 vip open"}));
}

TEST_F(StoreFixture, ADamagedLedgerOrAnUnavailableStoreFailsInitialisation) {
    Start({StoreOutcome::Unavailable});
    EXPECT_FALSE(initialized);
    std::filesystem::create_directories(scratch.Path() / "store");
    std::ofstream(scratch.Path() / "store" / "ledger.json") << R"({"transactions": [{"tid": 1}]})";
    auto store = Start();
    EXPECT_FALSE(initialized);
    store->Purchase("pack");
    EXPECT_EQ(events, (std::vector<std::string>{"failed ProductUnavailable"}));
    // The damaged file is left as it was.
    std::ifstream in(scratch.Path() / "store" / "ledger.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"transactions": [{"tid": 1}]})");
    EXPECT_EQ(ParseStoreOutcome("offline-after-charge"), StoreOutcome::OfflineAfterCharge);
    EXPECT_EQ(ParseStoreOutcome("Success"), std::nullopt);
}

}  // namespace
}  // namespace platform
