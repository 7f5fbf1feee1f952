/*
 * Runs the restore component against a server played by the test and compares the game's database
 * before, after and over a restart. The fixture's constructor builds an old game on disk and the
 * server's partition texts; StartRestore then creates the component, and RunRestore takes turns
 * between one frame and Serve, which answers what was sent in it. Arm chooses the step and the
 * fault that Serve applies, so it has to come before the requests of a case. The database
 * managers, credentials, config and screens are process-wide, so the destructor takes them down
 * and a test that runs several cases brings them back itself.
 */
#include "backend/sync_down_context.h"

#include "backend/backend_service_fixture.h"
#include "backend/kestrel_v2_game_db_service.h"
#include "backend/sync_screens.h"
#include "engine/core/template_registry.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "foundation/context_config_store.h"
#include "platform/credential_store.h"
#include "statedb/partitions/partition_json.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller.h"

#include <map>
#include <set>

namespace {

// Differs from serverToken, so a partition request that carries the wrong one of the two tokens
// shows up in the comparison.
constexpr const char* installToken = "hdr.payload-of-this-install.sig";

// What a restart would find, compared as one.
struct Snapshot {
    // After a restore both ids equal the greatest version of the three partitions and the journal
    // is empty: versions 17, 40 and 25 give 40, 40 and 0.
    std::uint64_t live = 0;
    std::uint64_t ack = 0;
    std::size_t journal = 0;
    std::int32_t spaceCash = 0;
    std::int32_t sessions = 0;
    NullableString userId;
    NullableString password;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Printed when a comparison of two snapshots fails. The password is left out of the text, so two
// snapshots that differ in nothing else print the same line.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "live " << s.live << " ack " << s.ack << " journal " << s.journal << " cash " << s.spaceCash
               << " sessions " << s.sessions << " user " << s.userId.value_or("<none>");
}

// The two drops strike once per armed step and let the retry through; the other faults hit each
// request of that step. The last two alter a partition reply, so they mean nothing for the login.
enum class Fault { None, DropBefore, DropAfter, Error, WrongClass, Silent, WrongPartitionId, Unreadable };

// The server's copy of one partition: its text with the given database version and game version.
template <class T>
std::string PartitionText(const T& partition, std::uint64_t v, const std::string& gameVersion) {
    OrderedJson json = OrderedJson::parse(PartitionToJson(partition));
    json["gameVersion"] = gameVersion;
    // The 64-bit version travels as two signed 32-bit words. 40 becomes h 0 and l 40, 0xFFFFFFFF
    // becomes h 0 and l -1, and 2^32 becomes h 1 and l 0, so a reader has to take the low word as
    // unsigned before joining them.
    json["v"] = {{"h", static_cast<std::int32_t>(v >> 32)}, {"l", static_cast<std::int32_t>(v)}, {"u", 1}};
    return json.dump();
}

// The game's database with an old game on it, the restore scene's component on the in-memory
// socket, and a server played by the test that answers the login and the three partitions, with
// one fault on one step when asked.
class SyncDownTest : public BackendServiceTest {
protected:
    // The order matters: files, app facts and credentials are put in place and the old singletons
    // dropped before StartDatabase, so that the database opens on this test's own folder and not
    // on what an earlier test left in memory.
    SyncDownTest() {
        engine::AppFacts facts = engine::BuildAppFacts();
        // The server's tower partition has exactly this version, so an equal version must be
        // accepted. Compared as plain text "1.4.0" would rank above "1.10.2"; compared by parts, 4
        // is below 10 and the inventory is accepted too.
        facts.version = "1.10.2";
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path(), facts));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallTransactionCatalogue();
        TransactionV1Manager::ResetInstance();
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        tokens.token = installToken;
        service->SetAuthTokenProvider(&tokens);
        uploads = std::make_unique<KestrelV2GameDBService>(*service, tokens);
        StartDatabase();
        EXPECT_TRUE(manager().StoreUserCredentials("old-user", "old-password"));
        for (const char* id : {"ZV_1", "ZV_2", "ZV_3"}) {
            ZorvekIdTransaction record{std::string(id)};
            EXPECT_TRUE(manager().ApplyTransaction(record));
        }
        // Taken after the credentials and the three records are in, so "unchanged" later covers
        // them as well.
        oldGame = Now();

        serverInventory.currencies.AddSpaceCash(250);
        for (int i = 0; i < 7; ++i) serverStatistics.sessions.IncCount();
        // The greatest version, 40, sits in the partition asked for second. Code that took the
        // version of the first or the last partition would end at 17 or 25 and fail against
        // newGame.
        partitionTexts = {{"inventory", PartitionText(serverInventory, 17, "1.4.0")},
                          {"tower", PartitionText(Towers(), 40, "1.10.2")},
                          {"statistics", PartitionText(serverStatistics, 25, "0.0")}};

        RegisterSyncScreens(world.Templates());
        world.GetWorld().CreateObject("Menu")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
    }
    // The world's objects go first because the restore component holds plain pointers to uploads
    // and the service. The token provider is cleared because tokens is a member of this class and
    // is gone before the base class's service. Clearing the config keeps it from the test that
    // needs none.
    ~SyncDownTest() override {
        ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
        world.GetWorld().DestroyEverything();
        uploads.reset();
        service->SetAuthTokenProvider(nullptr);
        TransactionDBManager::ResetInstances();
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetApp(nullptr);
        engine::SetFiles(nullptr);
    }

    static TransactionDBManager& manager() { return TransactionDBManager::Instance(); }
    // Initialize finishes over several steps, so the stepper has to run until the manager reports
    // ready; reading a snapshot before that would not show the loaded game.
    void StartDatabase() {
        auto run = stepper.Start(manager().Initialize());
        EXPECT_TRUE(stepper.StepUntil([&] { return manager().IsReady(); }, 100));
    }
    Snapshot Now() {
        // The values fill Snapshot by position, as do newGame and the restoredGame rows, so a
        // field added or moved there has to move in these lists as well.
        return {manager().LatestLiveTransaction(),
                manager().LatestAckTransaction(),
                manager().TransactionManager().GetTransactions(0, 100000).size(),
                manager().Inventory().currencies.SpaceCash(),
                manager().Statistics().sessions.Count(),
                manager().User().UserID(),
                manager().User().Password()};
    }
    // The state a fresh start over the folder finds.
    Snapshot AfterRestart() {
        // Dropping the instances forces the next read to come from what was stored, not from
        // memory. References taken from manager() earlier must not be used after this; calling
        // manager() again gives the new instance. The credential store stays, as it would on a
        // device.
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        StartDatabase();
        return Now();
    }

    SyncDownContext* StartRestore(SyncDownContextConfig config) {
        // The config is stored before the component exists. The pointers and screens below are set
        // right after AddComponent and before the caller's next step, so the component can use
        // them from that step on.
        ContextConfigStore::Instance().StoreConfig(config);
        auto* restore = world.GetWorld().CreateObject("SyncDown")->AddComponent<SyncDownContext>();
        restore->socket = service.get();
        restore->uploads = uploads.get();
        restore->infoScreen = engine::ComponentHandle<IScreen>(
            world.Templates().Asset(SyncDownInfoScreen::TemplateName)->GetComponent<IScreen>());
        restore->oldVersionScreen = engine::ComponentHandle<IScreen>(
            world.Templates().Asset(OldVersionInfoScreen::TemplateName)->GetComponent<IScreen>());
        return restore;
    }
    // Steps until the restore has shown its outcome, serving every request.
    void RunRestore(SyncDownContext& restore, double limitSeconds = 400) {
        // The limit leaves room for a step that gets no reply to run into its time-out; with
        // half-second frames it would be 800 rounds. Reaching the limit raises no failure here:
        // the caller notices it by the missing text.
        for (int frame = 0; frame < static_cast<int>(limitSeconds / stepper.Delta()); ++frame) {
            stepper.Step();
            Serve();
            // Two endings have to be watched, because the old-version screen leaves InfoText empty
            // and waiting for the text alone would run to the limit.
            if (!restore.InfoText().empty() || ScreenController::MenuInstance()->GetCurrentScreenId() ==
                                                   std::optional<std::string>(OldVersionInfoScreen::TemplateName)) {
                return;
            }
        }
    }

    // Steps: 0 the login, 1 to 3 the partitions in the order they are asked for.
    void Serve() {
        for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
            auto& sent = backend.Connection(c).sent;
            // How many messages of this connection have been handled. A connection not seen before
            // starts at 0 in the map, so a request repeated over a new connection after a drop is
            // served like a first one.
            std::size_t& next = served[c];
            for (; next < sent.size(); ++next) {
                const OrderedJson request = OrderedJson::parse(sent[next]);
                // Answered before the fault is looked at, so an armed step disturbs the login or a
                // partition but not the ping traffic.
                if (request["type"] == "ping") {
                    Answer(request, {{"type", "pong"}}, c);
                    continue;
                }
                int step = -1;
                OrderedJson reply;
                if (request["subType"] == "loginPassword") {
                    step = 0;
                    // Recorded before a fault is applied, so a login repeated after a drop is
                    // counted twice; the same holds for partitionRequests.
                    logins.push_back(request);
                    reply = {{"type", "auth"}, {"subType", "tokenUpdate"}, {"authToken", serverToken}};
                } else if (request["subType"] == "getUserPartition") {
                    const std::string id = request["partitionId"].get<std::string>();
                    step = id == "inventory" ? 1 : id == "tower" ? 2 : 3;
                    partitionRequests.push_back(request);
                    reply = {{"type", "gameDB"}, {"subType", "userPartition"}, {"partition", partitionTexts[id]},
                             {"partitionId", id}};
                } else {
                    // Other requests get no answer, but they count as handled and are not looked
                    // at again.
                    continue;
                }
                // A drop that has struck is remembered in faultUsed, and the retry of that step
                // gets the real reply. The other faults are not remembered, so a retry after
                // silence meets silence again and the step can end in its error.
                const Fault fault = step == faultStep && !faultUsed.contains(step) ? fault_ : Fault::None;
                if (fault == Fault::DropBefore || fault == Fault::DropAfter) faultUsed.insert(step);
                switch (fault) {
                    case Fault::None: Answer(request, reply, c); break;
                    case Fault::DropBefore: backend.Connection(c).Fail("connection reset"); break;
                    case Fault::DropAfter:
                        // The reply is delivered before the connection fails, so this step's data
                        // has arrived and the restore has to go on from there over a new
                        // connection.
                        Answer(request, reply, c);
                        backend.Connection(c).Fail("connection reset");
                        break;
                    case Fault::Error:
                        Answer(request, {{"type", "error"}, {"errorCode", 400}, {"errorText", "refused"}}, c);
                        break;
                    case Fault::WrongClass: Answer(request, {{"type", "user"}, {"subType", "setPropertiesResult"}}, c); break;
                    case Fault::Silent: break;
                    case Fault::WrongPartitionId:
                        // Names a partition other than the one asked for at each step: inventory
                        // is answered as tower, tower and statistics as inventory.
                        reply["partitionId"] = step == 1 ? "tower" : "inventory";
                        Answer(request, reply, c);
                        break;
                    case Fault::Unreadable:
                        // The partition is a JSON text inside the reply's JSON. Cutting off the
                        // inner text leaves the reply itself readable, so the failure appears when
                        // the partition is checked and not when the message is received.
                        reply["partition"] = R"({"currencies": [1, 2)";
                        Answer(request, reply, c);
                        break;
                }
            }
        }
    }

    // Clearing faultUsed matters when the same step is armed again: without it, a drop that struck
    // in an earlier case would not strike in this one.
    void Arm(int step, Fault fault) {
        faultStep = step;
        fault_ = fault;
        faultUsed.clear();
    }

    ScratchFolder folder;
    FakeTokenProvider tokens;
    std::unique_ptr<KestrelV2GameDBService> uploads;
    Snapshot oldGame;
    // The state after restoring the constructor's server copy for the current user: greatest
    // version 40, empty journal, the server's 250 cash and 7 sessions, and the credentials the
    // device already had.
    const Snapshot newGame{40, 40, 0, 250, 7, std::string("old-user"), std::string("old-password")};
    Inventory serverInventory;
    Statistics serverStatistics;
    std::map<std::string, std::string> partitionTexts;
    const std::string serverToken = MakeToken("old-user", 4102444800);
    std::vector<OrderedJson> logins;
    std::vector<OrderedJson> partitionRequests;

private:
    std::map<std::size_t, std::size_t> served;
    int faultStep = -1;
    Fault fault_ = Fault::None;
    std::set<int> faultUsed;
};

// The fault matrix of a restore of the current account and of a move to another account: a
// connection dropped before or after any request or reply only delays it; a refusal, a wrong reply
// or a time-out of any step shows that step's text, and a partition of the wrong id or one that
// does not read fails the check. Only a success changes the database, and a restart finds exactly
// what the restore left.
TEST_F(SyncDownTest, EveryFaultOfEveryStepEitherRestoresOrShowsItsErrorWithTheDatabaseUnchanged) {
    // Each action runs 27 cases: one without a fault, five faults at four steps and two at the
    // three partition steps. The actions differ in the credentials expected afterwards, not in the
    // game data.
    const struct {
        const char* name;
        SyncDownContextConfig config;
        Snapshot restoredGame;
    } actions[] = {
        {"current user", {.action = SyncDownContextConfig::SyncAction::SyncCurrentUser}, newGame},
        {"exchange user",
         {.action = SyncDownContextConfig::SyncAction::ExchangeUser, .userId = "other-user", .password = "other-password"},
         {40, 40, 0, 250, 7, std::string("other-user"), std::string("other-password")}},
    };
    for (const auto& action : actions) {
    SCOPED_TRACE(action.name);
    // Indexed by the step numbers of Serve and also used to build the expected text, for example
    // "Error 400 while retrieving Partition tower!" for a refusal at step 2.
    const char* stepNames[] = {"logging in", "retrieving Partition inventory", "retrieving Partition tower",
                               "retrieving Partition statistics"};
    struct Row {
        Fault fault;
        const char* name;
        int firstStep;  // the faults make sense from this step on
    };
    const Row rows[] = {
        {Fault::None, "no fault", 0},
        {Fault::DropBefore, "dropped before the reply", 0},
        {Fault::DropAfter, "dropped after the reply", 0},
        {Fault::Error, "refused", 0},
        {Fault::WrongClass, "another reply class", 0},
        {Fault::Silent, "no reply", 0},
        {Fault::WrongPartitionId, "another partition's id", 1},
        {Fault::Unreadable, "a text that does not read", 1},
    };
    for (const Row& row : rows) {
        for (int step = row.firstStep; step < 4; ++step) {
            if (row.fault == Fault::None && step > 0) break;
            SCOPED_TRACE(std::string(row.name) + " at " + stepNames[step]);
            Arm(step, row.fault);
            // Each case starts from the old game.
            ASSERT_EQ(Now(), oldGame);
            SyncDownContext* restore = StartRestore(action.config);
            // One frame without serving: the restore has begun but has no reply yet, so the upload
            // must already be stopped at this point.
            stepper.Step();
            EXPECT_FALSE(uploads->SyncAllowed()) << "no upload while the restore runs";
            RunRestore(*restore);

            std::string expected;
            switch (row.fault) {
                case Fault::None:
                case Fault::DropBefore:
                case Fault::DropAfter: expected = "Successfully restored Data!"; break;
                case Fault::Error: expected = std::string("Error 400 while ") + stepNames[step] + "!"; break;
                // A reply of another class and a missing reply both show -1, while a refusal shows
                // the code the server sent.
                case Fault::WrongClass: expected = std::string("Error -1 while ") + stepNames[step] + "!"; break;
                case Fault::Silent: expected = std::string("Error -1 while ") + stepNames[step] + "!"; break;
                case Fault::WrongPartitionId:
                case Fault::Unreadable: expected = "Error while validating downloaded data!"; break;
            }
            EXPECT_EQ(restore->InfoText(), expected);
            const bool restored = expected == "Successfully restored Data!";
            // After a success just the user is compared here; the full state is checked after the
            // restart below. After a failure the running database has to match in full already.
            EXPECT_EQ(Now().userId, restored ? action.restoredGame.userId : oldGame.userId);
            if (!restored) EXPECT_EQ(Now(), oldGame);

            // Closing the information screen reboots, whatever it said.
            BackButtonStack::Instance().Notify();
            stepper.Step(4);
            EXPECT_EQ(restore->Status(), "Rebooting Game...");
            EXPECT_TRUE(uploads->SyncAllowed());
            // The component is removed before AfterRestart drops the managers it worked with.
            world.GetWorld().Destroy(&restore->GetObject());
            stepper.Step();

            EXPECT_EQ(AfterRestart(), restored ? action.restoredGame : oldGame);
            if (restored) {
                // Back to the old game for the next case.
                manager().ResetDBs();
                // Rebuilds the old game through the same recovery calls that replace a whole
                // database: empty statistics, id 0 and the old credentials, which an exchange of
                // users has overwritten. The three records can be applied only after StartDatabase
                // has made the manager ready again.
                manager().BeginServerRecovery();
                ::Statistics none;
                manager().OverwriteStatistics(none);
                manager().OverwriteDBId(0);
                manager().OverwriteUserCredentials("old-user", "old-password");
                ASSERT_TRUE(manager().EndServerRecovery());
                StartDatabase();
                for (const char* id : {"ZV_1", "ZV_2", "ZV_3"}) {
                    ZorvekIdTransaction record{std::string(id)};
                    ASSERT_TRUE(manager().ApplyTransaction(record));
                }
                // The rebuilt game becomes the new reference, so the next case compares with the
                // ids this rebuild gave and not with those of the first start.
                oldGame = Now();
            }
            // Later cases start from the state this one leaves, so going on after a failure would
            // report errors that are not their own.
            if (HasFailure()) return;
        }
    }
    }
}

// The login uses the credentials of the action; the partition requests carry the token of that
// login, never this install's; and the credentials the restore stores are the ones it logged in
// with.
TEST_F(SyncDownTest, ExchangeUserLogsInAsTheOtherAccountAndKeepsItsCredentials) {
    SyncDownContext* restore = StartRestore({.action = SyncDownContextConfig::SyncAction::ExchangeUser,
                                             .userId = "other-user",
                                             .password = "other-password"});
    RunRestore(*restore);
    ASSERT_EQ(restore->InfoText(), "Successfully restored Data!");
    // One login serves all three partitions; a second one would mean the token was asked for again
    // between them.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["userId"], "other-user");
    EXPECT_EQ(logins[0]["password"], "other-password");
    ASSERT_EQ(partitionRequests.size(), 3u);
    std::vector<std::string> order;
    for (const OrderedJson& request : partitionRequests) {
        order.push_back(request["partitionId"].get<std::string>());
        EXPECT_EQ(request["authToken"], serverToken);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"inventory", "tower", "statistics"}));
    EXPECT_EQ(manager().User().UserID(), "other-user");
    EXPECT_EQ(manager().User().Password(), "other-password");
    ExpectNoLogShows("other-password");
    ExpectNoLogShows("old-password");
}

// Versions: the database version is the greatest "v" as an unsigned 64-bit number; the game
// version is compared part by part, a text that is no version counts as 0.0 with a warning, and
// one above the app's stops the restore on the old-version screen with nothing written.
TEST_F(SyncDownTest, VersionsOfTheServerCopyDecideTheDatabaseIdAndWhetherItIsTaken) {
    // Versions and game versions stand in the order inventory, tower, statistics. In the second
    // case the low words are -1 and 0 and the high words 0 and 1, so comparing low words alone or
    // as signed numbers picks the wrong partition. In the last case 1.10.3 is above the app's
    // 1.10.2, and dbId is not looked at.
    const struct {
        const char* what;
        std::uint64_t v[3];
        const char* gameVersion[3];
        bool taken;
        std::uint64_t dbId;
    } cases[] = {
        {"17, 40, 25 give 40", {17, 40, 25}, {"1.4.0", "1.10.2", "0.0"}, true, 40},
        {"a high word wins", {0xFFFFFFFFu, std::uint64_t{1} << 32, 3}, {"1.0", "1.0", "1.0"}, true, std::uint64_t{1} << 32},
        {"no version counts as 0.0", {1, 2, 3}, {"abc", "1.0", ""}, true, 3},
        {"a newer game", {1, 2, 3}, {"1.10.3", "1.0", "1.0"}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        partitionTexts = {{"inventory", PartitionText(serverInventory, c.v[0], c.gameVersion[0])},
                          {"tower", PartitionText(Towers(), c.v[1], c.gameVersion[1])},
                          {"statistics", PartitionText(serverStatistics, c.v[2], c.gameVersion[2])}};
        // The cases do not go back to the old game, so the reference is taken anew. The third case
        // therefore restores id 3 over a database at 2^32: the server's version is taken even when
        // it is lower than the local one.
        const Snapshot before = Now();
        SyncDownContext* restore = StartRestore({.action = SyncDownContextConfig::SyncAction::SyncCurrentUser});
        RunRestore(*restore);
        if (c.taken) {
            EXPECT_EQ(restore->InfoText(), "Successfully restored Data!");
            EXPECT_EQ(manager().LatestAckTransaction(), c.dbId);
        } else {
            EXPECT_TRUE(restore->InfoText().empty());
            EXPECT_EQ(ScreenController::MenuInstance()->GetCurrentScreenId(), OldVersionInfoScreen::TemplateName);
            EXPECT_EQ(Now(), before);
            EXPECT_FALSE(uploads->SyncAllowed()) << "the upload stays stopped";
            // Its back key does nothing.
            BackButtonStack::Instance().Notify();
            stepper.Step(4);
            EXPECT_EQ(ScreenController::MenuInstance()->GetCurrentScreenId(), OldVersionInfoScreen::TemplateName);
        }
        if (std::string(c.what) == "no version counts as 0.0") {
            EXPECT_TRUE(logs.Contains("Partition inventory has the game version \"abc\", which is no version; it counts as 0.0."));
        }
        // A screen left on the controller would reach the next case: with the old-version screen
        // still current, RunRestore would return after its first frame.
        ScreenController::MenuInstance()->PopAllScreens();
        stepper.Step(4);
        world.GetWorld().Destroy(&restore->GetObject());
        stepper.Step();
    }
}

TEST_F(SyncDownTest, WithoutAConfigTheRestoreSaysUnknownErrorAndChangesNothing) {
    // Built by hand because StartRestore would store a config. The outcome shows within two steps
    // with no server reply, so the restore gives up before it depends on one.
    auto* restore = world.GetWorld().CreateObject("SyncDown")->AddComponent<SyncDownContext>();
    restore->socket = service.get();
    restore->uploads = uploads.get();
    restore->infoScreen = engine::ComponentHandle<IScreen>(
        world.Templates().Asset(SyncDownInfoScreen::TemplateName)->GetComponent<IScreen>());
    stepper.Step(2);
    EXPECT_EQ(restore->InfoText(), "Unknown Error.");
    EXPECT_TRUE(logins.empty());
    EXPECT_EQ(Now(), oldGame);
}

}  // namespace
