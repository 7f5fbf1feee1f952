// The store stand-in as ./run starts the game: its folder beside the data folder, its flags, and a
// purchase the store charged while the game never recorded it, granted at the next run.

#include "command_output.h"
#include "seeded_player.h"
#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Json = nlohmann::json;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The exit status is ignored here. A failed command that prints nothing parses to a discarded
// value, which the callers' is_object checks turn away.
Json PrintedJson(const std::string& command) {
    int status = 0;
    return Json::parse(Capture("timeout 60 " + command + " 2>/dev/null", status), nullptr, false);
}

// Reads the file afresh on each call, so it shows the store as of now; null when there is no
// ledger yet.
Json Ledger(const std::string& storeDir) {
    std::ifstream in(storeDir + "/ledger.json");
    return in ? Json::parse(in, nullptr, false) : Json();
}

// A headless run of `frames` frames through the run script, with its own backend in `backendDir`
// and the store in `storeDir`; its exit status.
int RunWithBackend(ScratchFolder& scratch, const std::string& name, const std::string& data, const std::string& storeDir,
                   const std::string& backendDir, int frames) {
    // Script and log are named after the run, so two runs in one scratch folder keep their logs
    // apart.
    const std::string script = scratch.File(name + ".script");
    std::ofstream(script) << "wait " << frames << "\n";
    const std::string command = "timeout 120 env ST_BACKEND_DIR=" + Quoted(backendDir) + " " + Quoted(ST_RUN_WITH_BACKEND) + " " +
                                Quoted(ST_BUILD_DIR) + " --headless --input " + Quoted(script) + " --data-dir " + Quoted(data) +
                                " --store-dir " + Quoted(storeDir) + " >" + Quoted(scratch.File(name + ".log")) + " 2>&1";
    const int raw = std::system(command.c_str());
    // system returns a wait status, not an exit code. A shell ended by a signal becomes -1, while
    // a run that timeout cut off exits normally with 124.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// How many records of the class the journal holds, as the state tool lists them.
int JournalCount(const std::string& journal, const std::string& recordClass) {
    // The status does not matter to the count: a tool that prints nothing counts as 0, which lets
    // the caller poll before the journal exists.
    int status = 0;
    const std::string listed = Capture(Quoted(ST_DB_TOOL) + " journal " + Quoted(journal) + " 2>/dev/null", status);
    int count = 0;
    // The closing quote makes the name match whole, so a class ending in _v6 is not found in one
    // ending in _v60. The blank after the colon has to match the tool's output.
    const std::string key = "\"class\": \"" + recordClass + "\"";
    for (std::size_t at = listed.find(key); at != std::string::npos; at = listed.find(key, at + 1)) ++count;
    return count;
}

// Replaces the ledger with a single open transaction, so it has to run before the game starts on
// this folder.
void WriteOpenPack(const std::string& store) {
    std::filesystem::create_directories(store);
    std::ofstream(store + "/ledger.json")
        << R"({"transactions": [{"tid": "GPA.local-1", "storeProductId": "android.spacecash_pack_s", "state": "open"}]})";
}

TEST(StoreRun, APurchaseChargedWithoutARecordIsGrantedOnceAtTheNextRunAndFinishedOnceTheBackendHasIt) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data"), store = scratch.File("store"), backend = scratch.File("backend");
    StoreAcceptedConsent(data);
    // What "offline-after-charge" leaves: the store charged, the game heard a failure.
    WriteOpenPack(store);

    // Both runs use the same data, store and backend folders and must end with the same figures.
    // The second one proves the grant is not repeated: the balance stays 100 instead of reaching
    // 200.
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        // The run has to last long enough for the backend's acknowledgement to arrive, because the
        // checks below need it.
        ASSERT_EQ(RunWithBackend(scratch, run, data, store, backend, 2700), 0);
        const Json game = PrintedJson(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
        ASSERT_TRUE(game.is_object());
        EXPECT_EQ(game["ack"], game["live"]);
        EXPECT_EQ(game["inventory"]["premiumPurchases"]["consumables"].size(), 1u) << game["inventory"].dump();
        EXPECT_EQ(game["inventory"]["currencies"]["spaceCash"], 100);
        EXPECT_EQ(Ledger(store)["transactions"][0]["state"], "finished");
        // Reads the backend's own saved state, so the grant is confirmed on that side
        // independently of the game's save.
        const Json server = PrintedJson(Quoted(ST_BACKEND_TOOL) + " show --state-dir " + Quoted(backend));
        ASSERT_EQ(server["users"].size(), 1u);
        EXPECT_EQ(server["users"][0]["inventory"]["currencies"]["spaceCash"], 100);
    }
}

// Covers the gap between the game recording the purchase and the backend acknowledging it. The
// first start is killed inside that gap; the second, with a working backend, must close it without
// granting again.
TEST(StoreRun, KilledWhileTheBackendHoldsItsAcknowledgementTheGrantStaysOneAndIsFinishedAtTheNextRun) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data"), store = scratch.File("store"), backend = scratch.File("backend");
    StoreAcceptedConsent(data);
    WriteOpenPack(store);
    // No backend answers on port 9, so the acknowledgement never comes.
    const pid_t game = fork();
    if (game == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // The game is started directly, without a shell or timeout in between, so the pid from
        // fork is the game's own and the kill below hits it.
        execl(ST_GAME_EXECUTABLE, ST_GAME_EXECUTABLE, "--headless", "--data-dir", data.c_str(), "--store-dir", store.c_str(),
              "--backend", "ws://127.0.0.1:9", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game, 0);
    const std::string journal = data + "/v2_transactions.dat";
    bool recorded = false;
    // Polls up to 200 times at 100 ms, so about 20 seconds plus the time the state tool takes.
    for (int tries = 0; tries < 200 && !recorded; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        recorded = JournalCount(journal, "PremiumPurchaseTransaction_v6") > 0;
    }
    // SIGKILL cannot be caught, so the game gets no chance to pause or tidy up; what is on disk is
    // what it had written by then.
    kill(game, SIGKILL);
    // Once the process is reaped, nothing writes to the folders any more while the ledger is read
    // and the next run starts.
    waitpid(game, nullptr, 0);
    // Checked only after the kill, so a failure here leaves no game running behind the test.
    ASSERT_TRUE(recorded);
    // The record alone must not finish the transaction. Left open, it is still there for the next
    // run to finish.
    EXPECT_EQ(Ledger(store)["transactions"][0]["state"], "open");

    ASSERT_EQ(RunWithBackend(scratch, "restart", data, store, backend, 2700), 0);
    const Json state = PrintedJson(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["ack"], state["live"]);
    EXPECT_EQ(state["inventory"]["premiumPurchases"]["consumables"].size(), 1u);
    // The restarted game meets the open transaction again, with the purchase already in its
    // journal. A second grant would show as 200.
    EXPECT_EQ(state["inventory"]["currencies"]["spaceCash"], 100);
    EXPECT_EQ(Ledger(store)["transactions"][0]["state"], "finished");
    const Json server = PrintedJson(Quoted(ST_BACKEND_TOOL) + " show --state-dir " + Quoted(backend));
    ASSERT_EQ(server["users"].size(), 1u);
    EXPECT_EQ(server["users"][0]["inventory"]["currencies"]["spaceCash"], 100);
}

// The ledger starts out absent here: the purchase is made by the journey itself, so the store has
// to write the transaction.
TEST(StoreRun, APackBoughtInTheShopIsGrantedOnceAndFinishedOnceTheBackendHasIt) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data"), store = scratch.File("store"), backend = scratch.File("backend");
    // Seeded past the tutorials because a lesson would block the buttons the journey taps. This
    // also stores the consent.
    ASSERT_TRUE(SeedPlayerPastTheTutorials(data));
    // Built by hand because RunWithBackend only plays a waiting script; this run needs a journey
    // and a scripted store outcome.
    const std::string command = "timeout 120 env ST_BACKEND_DIR=" + Quoted(backend) + " " + Quoted(ST_RUN_WITH_BACKEND) + " " +
                                Quoted(ST_BUILD_DIR) + " --headless --input " + Quoted(std::string(ST_JOURNEYS_DIR) + "/buy_pack.txt") +
                                " --data-dir " + Quoted(data) + " --store-dir " + Quoted(store) + " --store-outcomes success >" +
                                Quoted(scratch.File("buy.log")) + " 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "see " << scratch.File("buy.log");
    const Json state = PrintedJson(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["inventory"]["premiumPurchases"]["consumables"].size(), 1u);
    EXPECT_EQ(state["inventory"]["currencies"]["spaceCash"], 100);
    EXPECT_EQ(state["ack"], state["live"]);
    EXPECT_EQ(Ledger(store)["transactions"].size(), 1u);
    EXPECT_EQ(Ledger(store)["transactions"][0]["state"], "finished");
}

TEST(StoreRun, NoAdsBoughtOnTheBannersProductScreenIsOwnedAndFinished) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data"), store = scratch.File("store"), backend = scratch.File("backend");
    ASSERT_TRUE(SeedPlayerPastTheTutorials(data));
    const std::string command = "timeout 120 env ST_BACKEND_DIR=" + Quoted(backend) + " " + Quoted(ST_RUN_WITH_BACKEND) + " " +
                                Quoted(ST_BUILD_DIR) + " --headless --input " + Quoted(std::string(ST_JOURNEYS_DIR) + "/buy_no_ads.txt") +
                                " --data-dir " + Quoted(data) + " --store-dir " + Quoted(store) + " --store-outcomes success >" +
                                Quoted(scratch.File("buy.log")) + " 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "see " << scratch.File("buy.log");
    const Json state = PrintedJson(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
    ASSERT_TRUE(state.is_object());
    // A reference into state, which therefore has to outlive it. Being const, the lookups add no
    // keys, so the whole path must exist.
    const Json& owned = state["inventory"]["premiumPurchases"]["nonConsumables"];
    ASSERT_EQ(owned.size(), 1u) << state.dump();
    // Searches the entry's whole text, so the check does not depend on which field holds the
    // product's name.
    EXPECT_NE(owned.dump().find("no_ads"), std::string::npos) << owned.dump();
    EXPECT_EQ(state["ack"], state["live"]);
    ASSERT_EQ(Ledger(store)["transactions"].size(), 1u);
    // The ledger uses the store's id with its "android." prefix, while the inventory check above
    // looks for the bare name.
    EXPECT_EQ(Ledger(store)["transactions"][0]["storeProductId"], "android.no_ads");
    EXPECT_EQ(Ledger(store)["transactions"][0]["state"], "finished");
}

// The list starts with a valid outcome, so the test also shows that entries after the first are
// checked. One frame keeps the run short should the flag be accepted.
TEST(StoreRun, AnUnknownStoreOutcomeIsABadFlag) {
    int status = 0;
    const std::string output =
        Capture(Quoted(ST_GAME_EXECUTABLE) + " --headless --frames 1 --store-outcomes success,sometimes 2>&1", status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("unknown outcome \"sometimes\""), std::string::npos) << output;
}

}  // namespace
