// The game synced with the local backend as ./run starts them: the game, the backend and the
// state tools as child processes on the loopback interface, each run bounded in time.

#include "stored_consent.h"
#include "support/loopback/loopback_server.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The exit status of `command` run by the shell with a time limit; -1 when it did not exit.
int RunBounded(const std::string& command, int limitSeconds) {
    const int raw = std::system(("timeout " + std::to_string(limitSeconds) + " " + command).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// What `command` printed, read as JSON; null when it printed no JSON.
Json PrintedJson(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("timeout 60 " + command + " 2>/dev/null").c_str(), "r"), pclose);
    std::string text;
    char buffer[65536];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) text += buffer;
    return Json::parse(text, nullptr, false);
}

Json GameState(const std::string& dataDir) { return PrintedJson(Quoted(ST_DB_TOOL) + " show " + Quoted(dataDir)); }

Json BackendState(const std::string& stateDir) {
    return PrintedJson(Quoted(ST_BACKEND_TOOL) + " show --state-dir " + Quoted(stateDir));
}

// The run script over the build, the backend's state in `stateDir`; the output goes to `log`.
int RunWithBackend(const std::string& stateDir, const std::string& arguments, const std::string& log, int limitSeconds) {
    return RunBounded("env ST_BACKEND_DIR=" + Quoted(stateDir) + " " + Quoted(ST_RUN_WITH_BACKEND) + " " + Quoted(ST_BUILD_DIR) +
                   " " + arguments + " >" + Quoted(log) + " 2>&1",
               limitSeconds);
}

// The backend executable serving `stateDir` over wss:// with the given certificate and key, as a
// child process, until destroyed; `Url` is empty when it did not start.
class TlsBackend {
public:
    TlsBackend(const std::string& stateDir, const std::string& certificate, const std::string& key, const std::string& log) {
        int printed[2];
        if (pipe(printed) != 0) return;
        child = fork();
        if (child == 0) {
            dup2(printed[1], STDOUT_FILENO);
            close(printed[0]);
            close(printed[1]);
            std::freopen(log.c_str(), "w", stderr);
            execl(ST_BACKEND_TOOL, ST_BACKEND_TOOL, "serve", "--state-dir", stateDir.c_str(), "--tls-cert", certificate.c_str(),
                  "--tls-key", key.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(printed[1]);
        // Its first line is its address.
        char c = 0;
        while (child > 0 && read(printed[0], &c, 1) == 1 && c != '\n') url += c;
        close(printed[0]);
    }
    ~TlsBackend() {
        if (child <= 0) return;
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    TlsBackend(const TlsBackend&) = delete;
    TlsBackend& operator=(const TlsBackend&) = delete;

    const std::string& Url() const { return url; }

private:
    pid_t child = -1;
    std::string url;
};

// The towers partition with every floor left out that nothing has touched: the game's floor lookup
// creates a missing floor empty when a screen or condition reads it, and whether such a read came
// before the copy was last saved depends on the frame it fell in. An untouched floor is the same
// as an absent one; the server only ever makes the floors its records name.
Json WithoutUntouchedFloors(Json partition) {
    if (!partition.is_object() || !partition.contains("towers")) return partition;
    for (Json& tower : partition["towers"]) {
        if (!tower.contains("floors")) continue;
        Json kept = Json::array();
        for (const Json& floor : tower["floors"]) {
            const bool untouched = floor.value("isClaimed", false) == false && floor.value("level", 0) == 0 &&
                                   floor.value("researchLevel", 0) == 0 && floor.value("assignedCrewMembers", Json::array()).empty() &&
                                   floor.value("boughtShips", Json::array()).empty();
            if (!untouched) kept.push_back(floor);
        }
        tower["floors"] = std::move(kept);
    }
    return partition;
}

// The game's database and the backend's one user agree: every record is acknowledged and the
// server's image holds the same version and partitions.
void ExpectSynced(const Json& game, const Json& backend) {
    ASSERT_TRUE(game.is_object());
    ASSERT_TRUE(backend.is_object());
    EXPECT_EQ(game["state"], "Ready");
    EXPECT_GT(game["live"].get<long long>(), 0);
    EXPECT_EQ(game["ack"], game["live"]);
    EXPECT_EQ(game["journal"], 0);
    ASSERT_EQ(backend["users"].size(), 1u) << backend.dump(2);
    const Json& user = backend["users"][0];
    EXPECT_EQ(user["transactionId"], game["live"]);
    for (const char* partition : {"statistics", "towers", "inventory"}) {
        EXPECT_EQ(WithoutUntouchedFloors(user[partition]), WithoutUntouchedFloors(game[partition])) << partition;
    }
}

// The arguments of a headless run of `frames` frames through an input script (the consent is
// stored, so the script only waits): its frames run on a manual clock without sleeping, so the
// upload's holds pass in a fraction of the real time, and its end uploads as a closed window does.
std::string ScriptedRun(ScratchFolder& scratch, const std::string& name, int frames, const std::string& data) {
    const std::string script = scratch.File(name + ".script");
    std::ofstream(script) << "wait " << frames << "\n";
    return "--headless --input " + Quoted(script) + " --data-dir " + Quoted(data);
}

TEST(BackendSync, AFreshPlayerEndsSyncedAndALaterRunResumesOnTheSameAccount) {
    ScratchFolder scratch;
    const std::string state = scratch.File("backend");
    const std::string data = scratch.File("data");
    StoreAcceptedConsent(data);
    // Long enough for the first batch to leave on its own, about 35 seconds in.
    ASSERT_EQ(RunWithBackend(state, ScriptedRun(scratch, "first", 2700, data), scratch.File("first.log"), 120), 0);
    const Json first = GameState(data);
    ExpectSynced(first, BackendState(state));
    const std::string userId = BackendState(state)["users"][0]["userId"];

    // The backend the first run started is gone; the next run starts another over the same state.
    ASSERT_EQ(RunWithBackend(state, ScriptedRun(scratch, "second", 2700, data), scratch.File("second.log"), 120), 0);
    const Json second = GameState(data);
    ExpectSynced(second, BackendState(state));
    EXPECT_GT(second["live"].get<long long>(), first["live"].get<long long>());
    EXPECT_EQ(BackendState(state)["users"][0]["userId"], userId);
}

TEST(BackendSync, ACutA504AChunkedAnswerAndAGarbageFrameEndSyncedAllTheSame) {
    ScratchFolder scratch;
    const std::string state = scratch.File("backend");
    const std::string data = scratch.File("data");
    StoreAcceptedConsent(data);
    const std::string faults = R"([)"
                               R"({"pair": "gameDB/applyTransactions", "nth": 1, "action": "cut"},)"
                               R"({"pair": "gameDB/applyTransactions", "nth": 2, "action": "error", "code": 504, "text": "Gateway Timeout"},)"
                               R"({"pair": "gameDB/applyTransactions", "nth": 3, "action": "chunk", "pieces": 3},)"
                               R"({"pair": "gameDB/getLastTransactionId", "nth": 1, "action": "garbage", "bytes": 40}])";
    ASSERT_EQ(RunBounded("env ST_BACKEND_FAULTS=" + Quoted(faults) + " ST_BACKEND_DIR=" + Quoted(state) + " " +
                             Quoted(ST_RUN_WITH_BACKEND) + " " + Quoted(ST_BUILD_DIR) + " " +
                             ScriptedRun(scratch, "faults", 4200, data) + " >" + Quoted(scratch.File("faults.log")) + " 2>&1",
                         120),
              0);
    ExpectSynced(GameState(data), BackendState(state));
}

// Every fault the backend can play on the upload ends the same way: once the runs are over the
// player is synced, the server's image equals the game's, so no record was applied twice (the
// server replays each record onto its image, and a second apply would show in the partitions).
TEST(BackendSync, EachFaultOnTheUploadEndsSyncedWithNothingAppliedTwice) {
    const std::string upload = R"("pair": "gameDB/applyTransactions", )";
    const auto once = [&](const std::string& action) { return "[{" + upload + R"("nth": 1, )" + action + "}]"; };
    // Long enough on the manual clock for the first batch, a 30-second timeout and a resend.
    constexpr int Frames = 6000;
    const struct {
        const char* name;
        std::vector<std::string> runs;  // the fault rules of each run in turn, each with a started backend
        int frames = Frames;
    } rows[] = {
        {"the answer dropped", {once(R"("action": "drop")")}},
        {"the connection cut after handling", {once(R"("action": "cut")")}},
        {"the connection closed after handling", {once(R"("action": "close")")}},
        {"the answer delayed past the timeout", {once(R"("action": "delay", "seconds": 40)")}},
        {"a 504 instead of handling", {once(R"("action": "error", "code": 504, "text": "Gateway Timeout")")}},
        // The upload backs off for two minutes after an answer it has no rule for; the run outlasts it.
        {"a 401 in the middle of the session",
         {once(R"("action": "error", "code": 401, "text": "Invalid or expired auth token")")}, 10'000},
        {"a garbage frame before the answer", {once(R"("action": "garbage", "bytes": 64)")}},
        {"an oversized frame before the answer", {once(R"("action": "oversize", "bytes": 5000000)")}},
        {"the answer in good chunks, out of order with a repeat",
         {once(R"("action": "chunk", "pieces": 4, "order": "reverse", "repeat": [2])")}},
        {"the answer in broken chunks", {once(R"("action": "chunk", "pieces": 3, "omit": [1])")}},
        {"a client stopped after the server applied a batch but before its answer",
         {"[{" + upload + R"("action": "drop"}])", "[]"}},
        {"a backend restarted between runs", {"[]", "[]"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchFolder scratch;
        const std::string state = scratch.File("backend");
        const std::string data = scratch.File("data");
        StoreAcceptedConsent(data);
        for (std::size_t run = 0; run < row.runs.size(); ++run) {
            const std::string name = "run" + std::to_string(run);
            ASSERT_EQ(RunBounded("env ST_BACKEND_FAULTS=" + Quoted(row.runs[run]) + " ST_BACKEND_DIR=" + Quoted(state) + " " +
                                     Quoted(ST_RUN_WITH_BACKEND) + " " + Quoted(ST_BUILD_DIR) + " " +
                                     ScriptedRun(scratch, name, row.frames, data) + " >" + Quoted(scratch.File(name + ".log")) + " 2>&1",
                                 120),
                      0);
        }
        ExpectSynced(GameState(data), BackendState(state));
    }
}

TEST(BackendSync, OverTlsTheGameSyncsOnlyWithTheCertificateAuthorityItIsGiven) {
    ScratchFolder scratch;
    const TestCertificate certificate = MakeCertificate("IP:127.0.0.1");
    std::ofstream(scratch.File("cert.pem")) << certificate.certificatePem;
    std::ofstream(scratch.File("key.pem")) << certificate.keyPem;
    const std::string state = scratch.File("backend");
    std::filesystem::create_directories(state);
    const TlsBackend backend(state, scratch.File("cert.pem"), scratch.File("key.pem"), scratch.File("serve.log"));
    ASSERT_EQ(backend.Url().rfind("wss://127.0.0.1:", 0), 0u) << backend.Url();
    const auto runGame = [&](const std::string& name, const std::string& data, const std::string& extra) {
        StoreAcceptedConsent(data);
        return RunBounded(Quoted(ST_GAME_EXECUTABLE) + " --backend " + backend.Url() + extra + " " +
                              ScriptedRun(scratch, name, 600, data) + " >" + Quoted(scratch.File(name + ".log")) + " 2>&1",
                          120);
    };

    // The system's store does not know the test's authority: nothing is sent, nothing is lost.
    const std::string untrusted = scratch.File("untrusted");
    ASSERT_EQ(runGame("untrusted", untrusted, ""), 0);
    const Json refused = GameState(untrusted);
    ASSERT_TRUE(refused.is_object());
    EXPECT_EQ(refused["ack"], 0);
    EXPECT_EQ(refused["journal"], refused["live"]);
    EXPECT_EQ(BackendState(state)["users"].size(), 0u);

    const std::string trusted = scratch.File("trusted");
    ASSERT_EQ(runGame("trusted", trusted, " --backend-ca " + Quoted(scratch.File("cert.pem"))), 0);
    ExpectSynced(GameState(trusted), BackendState(state));
}

TEST(BackendSync, WithoutAnAnsweringBackendEveryRecordStaysInTheJournalUntilOneAnswers) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data");
    StoreAcceptedConsent(data);
    const int offline = RunBounded(Quoted(ST_GAME_EXECUTABLE) + " --backend ws://127.0.0.1:9 " +
                                       ScriptedRun(scratch, "offline", 600, data) + " >" +
                                       Quoted(scratch.File("offline.log")) + " 2>&1",
                                   120);
    ASSERT_EQ(offline, 0);
    const Json game = GameState(data);
    ASSERT_TRUE(game.is_object());
    EXPECT_GT(game["live"].get<long long>(), 0);
    EXPECT_EQ(game["ack"], 0);
    EXPECT_EQ(game["journal"], game["live"]);

    const std::string state = scratch.File("backend");
    ASSERT_EQ(RunWithBackend(state, ScriptedRun(scratch, "online", 600, data), scratch.File("online.log"), 120), 0);
    ExpectSynced(GameState(data), BackendState(state));

    // The run ends with the game's own status, and the backend it started ends with it.
    EXPECT_EQ(RunWithBackend(state, "--headless --frames ten", scratch.File("bad.log"), 60), 2);
    EXPECT_FALSE(std::filesystem::exists(state + "/address")) << "the started backend's address is gone with it";
}

}  // namespace
