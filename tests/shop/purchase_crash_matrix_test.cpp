// A charged purchase is granted exactly once whenever the app dies. Each case runs the purchase
// in a child process that ends with _exit at one step; a second child, a fresh process on the
// same data and store folders, is the next start. It syncs with the test's backend until the
// store has finished the purchase, then checks the grant in LIVE, ACK and the backend's copy,
// the ledger, and that no finish was written before the backend held the purchase.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shop_flow_fixture.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"

namespace {

using platform::StoreOutcome;

// The backend, played by the test: its own database (prefix "srv") in the data folder, fed the
// client's journal records in order, and the highest client id it has taken, kept in a file so
// that it survives the kills.
class TestBackend {
public:
    explicit TestBackend(ShopFlowFixture& f) : f(f), receivedFile(f.data / "backend_received.txt") {
        std::ifstream in(receivedFile);
        if (in) in >> received;
        engine::RoutineHandle start = f.stepper.Start(Db().Initialize());
        f.stepper.StepUntil([&] { return !start.IsRunning(); }, 1000);
    }

    TransactionDBManager& Db() const { return TransactionDBManager::GetInstance(std::string("srv")); }

    // The backend applies every record it has not taken yet.
    void Upload() {
        TransactionReader reader(f.Db().TransactionManager().GetFileName());
        while (!reader.EndReached() && !reader.HasError()) {
            TransactionPtr record = reader.ReadNext();
            if (record == nullptr) continue;
            // A record carries the version it was applied on; it brings the copy to the next one.
            const std::uint64_t id = record->DBVersion() + static_cast<std::uint64_t>(record->DBIncrement());
            if (id <= received) continue;
            Db().ApplyTransaction(*record);
            received = id;
        }
        std::ofstream(receivedFile, std::ios::trunc) << received;
    }
    // Its acknowledgement reaches the client.
    void Acknowledge() { f.Db().ApplyAckTransactions(received); }

    bool Holds(const std::string& tid) const {
        return Db().Inventory().premiumPurchases.ContainsTransactionId(NullableString(tid));
    }

private:
    ShopFlowFixture& f;
    std::filesystem::path receivedFile;
    std::uint64_t received = 0;
};

enum class Kill {
    AfterCharge,               // the store charged; the game never heard of it
    AfterDeliveryBeforeApply,  // the purchase reached the game; nothing was written
    AfterJournalAppend,        // the record is in the journal
    AfterBackendApplied,       // the backend applied the batch; its acknowledgement was dropped
    AfterAckBeforeFinish,      // acknowledged; the finish never reached the store
    AfterFinish,               // everything done
    MidLedgerWrite,            // torn while the store wrote the finish
    WhilePendingWaits,         // the payment had not cleared
};

const char* Name(Kill kill) {
    static const char* const names[] = {"AfterCharge",       "AfterDeliveryBeforeApply", "AfterJournalAppend",
                                        "AfterBackendApplied", "AfterAckBeforeFinish",   "AfterFinish",
                                        "MidLedgerWrite",    "WhilePendingWaits"};
    return names[static_cast<int>(kill)];
}

struct Product {
    const char* productId;
    const char* storeProductId;
    PremiumPurchaseType type;
};

constexpr int KillNotReached = 3;

// Runs `body` in a child process; answers its exit status.
int InChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(KillNotReached);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Notes in a file of the data folder any finish the store writes before the backend holds it.
void WatchFinishes(ShopFlowFixture& f, TestBackend& backend, std::function<void()> thenKill = nullptr) {
    f.ledgerFiles.beforeWrite = [&f, &backend, thenKill](const std::filesystem::path& file, const std::string& text) {
        const nlohmann::json ledger = nlohmann::json::parse(text);
        for (const auto& entry : ledger["transactions"]) {
            if (entry["state"] == "finished" && !backend.Holds(entry["tid"].get<std::string>())) {
                std::ofstream(f.data / "finished_too_early.txt", std::ios::app) << entry["tid"].get<std::string>() << "\n";
            }
        }
        if (thenKill) {
            // A torn write leaves its scratch file half written beside the old ledger.
            std::ofstream(file.string() + ".torn") << text.substr(0, text.size() / 2);
            thenKill();
        }
    };
}

void KilledRun(const std::filesystem::path& data, const std::filesystem::path& store, const Product& product, Kill kill) {
    ShopFlowFixture f(data, store);
    TestBackend backend(f);
    WatchFinishes(f, backend);
    switch (kill) {
    case Kill::AfterCharge:
        f.ledgerFiles.afterWrite = [](const std::string&) { _exit(0); };
        f.Start({StoreOutcome::Success});
        f.Buy(product.productId);
        return;
    case Kill::AfterDeliveryBeforeApply:
        f.Start({StoreOutcome::Success});
        f.faults->CrashAfterBytes(0);  // the process is gone before the record's first byte
        f.Buy(product.productId);
        _exit(0);
    case Kill::AfterJournalAppend:
        f.Start({StoreOutcome::Success});
        f.Buy(product.productId);
        _exit(0);
    case Kill::AfterBackendApplied:
        f.Start({StoreOutcome::Success});
        f.Buy(product.productId);
        backend.Upload();
        _exit(0);
    case Kill::AfterAckBeforeFinish:
    case Kill::MidLedgerWrite:
        f.Start({StoreOutcome::Success});
        f.Buy(product.productId);
        backend.Upload();
        if (kill == Kill::AfterAckBeforeFinish) {
            f.ledgerFiles.beforeWrite = [](const std::filesystem::path&, const std::string&) { _exit(0); };
        } else {
            WatchFinishes(f, backend, [] { _exit(0); });
        }
        backend.Acknowledge();
        f.Step(5);
        return;
    case Kill::AfterFinish:
        f.Start({StoreOutcome::Success});
        f.Buy(product.productId);
        backend.Upload();
        backend.Acknowledge();
        f.Step(5);
        _exit(0);
    case Kill::WhilePendingWaits:
        f.Start({StoreOutcome::Pending});
        f.Buy(product.productId);
        f.Step(30);
        _exit(0);
    }
}

// The next start: syncs until the store finished the purchase, then checks. Exits 0 when all
// holds; prints each fault.
void Restart(const std::filesystem::path& data, const std::filesystem::path& store, const Product& product) {
    int faults = 0;
    const auto check = [&](bool holds, const std::string& what) {
        if (holds) return;
        std::fprintf(stderr, "    fault: %s\n", what.c_str());
        ++faults;
    };
    {
        ShopFlowFixture f(data, store);
        TestBackend backend(f);
        WatchFinishes(f, backend);
        f.Start();
        for (int round = 0; round < 20; ++round) {
            f.Step(2);
            backend.Upload();
            backend.Acknowledge();
            f.Step(2);
        }
        const std::vector<std::string> ledger = f.Ledger();
        check(ledger == std::vector<std::string>{std::string(product.storeProductId) + " finished"},
              "the ledger holds one finished purchase (" + std::to_string(ledger.size()) + " entries)");
        check(!std::filesystem::exists(data / "finished_too_early.txt"), "a finish came before the backend had the record");
        check(f.Db().LatestAckTransaction() == f.Db().LatestLiveTransaction(),
              "ack " + std::to_string(f.Db().LatestAckTransaction()) + " equals live " + std::to_string(f.Db().LatestLiveTransaction()) +
                  " (backend " + std::to_string(backend.Db().LatestLiveTransaction()) + ")");
        const PremiumPurchaseConfig& config = f.Config(product.productId);
        const auto grantedOnce = [&](Inventory& inventory, const char* copy) {
            const InventoryPremiumPurchases& bought = inventory.premiumPurchases;
            switch (product.type) {
            case PremiumPurchaseType::Consumable:
                check(bought.Consumables().size() == 1, std::string(copy) + ": one consumable");
                check(inventory.currencies.SpaceCash() == config.spaceCash, std::string(copy) + ": the pack's SpaceCash once");
                break;
            case PremiumPurchaseType::NonConsumable:
                check(bought.NonConsumables().size() == 1, std::string(copy) + ": one non-consumable");
                break;
            case PremiumPurchaseType::Subscription:
                check(bought.Subscriptions().size() == 1, std::string(copy) + ": one subscription");
                break;
            }
        };
        grantedOnce(f.Db().Inventory(), "LIVE");
        grantedOnce(f.Db().AckDB()->Inventory(), "ACK");
        grantedOnce(backend.Db().Inventory(), "backend");
    }
    _exit(faults == 0 ? 0 : 1);
}

TEST(PurchaseCrashMatrix, AChargedPurchaseIsGrantedOnceAndFinishedAfterTheBackendHasItWhereverTheAppDies) {
    const Product products[] = {
        {"spacecash_pack_s", "android.spacecash_pack_s", PremiumPurchaseType::Consumable},
        {"no_ads", "android.no_ads", PremiumPurchaseType::NonConsumable},
        {"vip_monthly", "android.vip_monthly", PremiumPurchaseType::Subscription},
    };
    const Kill kills[] = {Kill::AfterCharge,      Kill::AfterDeliveryBeforeApply, Kill::AfterJournalAppend,
                          Kill::AfterBackendApplied, Kill::AfterAckBeforeFinish,  Kill::AfterFinish,
                          Kill::MidLedgerWrite,   Kill::WhilePendingWaits};
    for (const Product& product : products) {
        for (const Kill kill : kills) {
            SCOPED_TRACE(std::string(product.productId) + " killed " + Name(kill));
            ScratchFolder data, store;
            EXPECT_EQ(InChild([&] { KilledRun(data.Path(), store.Path() / "store", product, kill); }), 0)
                << "the kill point was reached";
            EXPECT_EQ(InChild([&] { Restart(data.Path(), store.Path() / "store", product); }), 0) << "see the faults above";
        }
    }
}

}  // namespace
