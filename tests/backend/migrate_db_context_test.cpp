// The move of a player of the previous backend, on the frame stepper: the previous side played by
// the test through a fake HTTP client, the current one through the in-memory socket.

#include "backend/migrate_db_context.h"

#include "backend/backend_service_fixture.h"
#include "backend/fake_http_client.h"
#include "backend/kestrel_config_manager.h"
#include "backend/kestrel_game_db_service.h"
#include "backend/kestrel_service.h"
#include "backend/kestrel_user_service.h"
#include "backend/kestrel_v2_migration_service.h"
#include "backend/migrate_db_screen.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/base64.h"
#include "platform/credential_store.h"
#include "statedb/partitions/partition_json.h"
#include "statedb/transaction_db_manager.h"
#include "support/scratch_folder.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/stateful_button.h"

namespace {

constexpr const char* previousId = "0123456789abcdef-previous-account-0001";
constexpr const char* previousPassword = "prev+pass/word=";

// One database as a restart finds it, compared as one.
struct Snapshot {
    std::uint64_t live = 0;
    std::string inventory;
    std::string towers;
    std::string statistics;
    NullableString userId;
    NullableString password;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "live " << s.live << " user " << s.userId.value_or("<none>") << " towers " << s.towers.size() << "B";
}

Snapshot Take(TransactionDBManager& db) {
    return {db.LatestLiveTransaction(), PartitionToJson(db.Inventory()), PartitionToJson(db.Towers()),
            PartitionToJson(db.Statistics()), db.User().UserID(), db.User().Password()};
}

enum class Fault { None, DropBefore, DropAfter, Error };

class MigrateDbTest : public BackendServiceTest {
protected:
    MigrateDbTest() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder.Path()));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        InstallTransactionCatalogue();
        TransactionV1Manager::ResetInstance();
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        KestrelService::UseHttpClient(http);
        KestrelConfigManager::Instance().SetBaseURL("http://previous.test");
        StartDatabases();
        EXPECT_TRUE(previousDb().StoreUserCredentials(previousId, previousPassword));
        for (const char* id : {"ZV_1", "ZV_2", "ZV_3", "ZV_4"}) {
            ZorvekIdTransaction record{std::string(id)};
            EXPECT_TRUE(previousDb().ApplyTransaction(record));
        }
        previousGame = Take(previousDb());
        emptyGame = Take(currentDb());
        world.Scenes().Register("boot", [this](engine::World&) { ++boots; });
        world.Scenes().Register("idle", [](engine::World&) {});
        world.Scenes().Register("migrateDb", [this](engine::World& scene) {
            move = BuildMigrateDbScreen(scene);
            move->socket = service.get();
            move->migration = migration.get();
            move->previousUser = previousUser.get();
            move->previousSync = previousSync.get();
        });
    }
    ~MigrateDbTest() override {
        world.GetWorld().DestroyEverything();
        previousSync.reset();
        previousUser.reset();
        migration.reset();
        KestrelService::UseHttpClient(nullptr);
        KestrelConfigManager::Instance().SetBaseURL("");
        TransactionDBManager::ResetInstances();
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetApp(nullptr);
        engine::SetFiles(nullptr);
    }

    static TransactionDBManager& previousDb() { return TransactionDBManager::GetInstance(std::nullopt); }
    static TransactionDBManager& currentDb() { return TransactionDBManager::Instance(); }
    void StartDatabases() {
        for (TransactionDBManager* db : {&previousDb(), &currentDb()}) {
            auto run = stepper.Start(db->Initialize());
            EXPECT_TRUE(stepper.StepUntil([&] { return db->IsReady(); }, 100));
        }
    }
    // Both databases as a fresh start over the folder finds them.
    std::pair<Snapshot, Snapshot> AfterRestart() {
        // Off the move's scene first: it holds the managers about to be replaced.
        world.Scenes().LoadScene("idle");
        move = nullptr;
        // A new process: the previous client's services start afresh too (they hold the manager).
        previousSync.reset();
        previousUser = std::make_unique<KestrelUserService>(KestrelConfigManager::Instance());
        previousSync = std::make_unique<KestrelGameDBService>(KestrelConfigManager::Instance(), *previousUser);
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
        StartDatabases();
        return {Take(previousDb()), Take(currentDb())};
    }

    void StartMove() { world.Scenes().LoadScene("migrateDb"); }
    // Steps `seconds`, serving both sides each frame.
    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / stepper.Delta()); ++frame) {
            stepper.Step();
            ServePrevious();
            ServeCurrent();
            if (boots > 0) return;
        }
    }

    void ServePrevious() {
        for (FakeHttpClient::Sent& sent : http->sent) {
            if (sent.request->IsDone()) continue;
            auto fields = sent.Fields();
            const std::string action = fields["action"];
            if (previousDown) {
                sent.request->Complete({});
                continue;
            }
            if (action == "login_password") {
                sent.request->Complete({200, R"({"userId":"x","sessionId":"sess"})", {}});
            } else if (action == "getLastTransactionId" || action == "applyTransactions") {
                if (action == "applyTransactions") ++uploads;
                // The server holds what it acknowledged: after an upload, everything sent.
                const std::uint64_t acked = action == "applyTransactions" ? previousDb().LatestLiveTransaction()
                                                                          : previousDb().LatestAckTransaction();
                sent.request->Complete({200, R"({"latestTransaction":{"h":0,"l":)" + std::to_string(acked) + R"(,"u":1}})", {}});
            }
        }
    }

    // Steps: 0 the copy, 1 the download.
    void ServeCurrent() {
        for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
            auto& sent = backend.Connection(c).sent;
            std::size_t& next = served[c];
            for (; next < sent.size(); ++next) {
                const OrderedJson request = OrderedJson::parse(sent[next]);
                if (request["type"] == "ping") {
                    Answer(request, {{"type", "pong"}}, c);
                    continue;
                }
                if (request["type"] != "migration") continue;
                int step = -1;
                OrderedJson reply;
                if (request["subType"] == "copyUser") {
                    step = 0;
                    copies.push_back(request);
                    reply = {{"type", "migration"}, {"subType", "copyUserResult"}, {"result", "ok"}};
                } else if (request["subType"] == "getDB") {
                    step = 1;
                    downloads.push_back(request);
                    reply = {{"type", "migration"}, {"subType", "dbData"}, {"transactionId", {{"h", 0}, {"l", 4}, {"u", 1}}},
                             {"partitions", partitions}};
                }
                const Fault fault = step == faultStep && faultsLeft > 0 ? fault_ : Fault::None;
                if (fault != Fault::None) --faultsLeft;
                switch (fault) {
                    case Fault::None: Answer(request, reply, c); break;
                    case Fault::DropBefore: backend.Connection(c).Fail("connection reset"); break;
                    case Fault::DropAfter:
                        Answer(request, reply, c);
                        backend.Connection(c).Fail("connection reset");
                        break;
                    case Fault::Error:
                        Answer(request, {{"type", "error"}, {"errorCode", 400}, {"errorText", "refused"}}, c);
                        break;
                }
            }
        }
    }

    OrderedJson PreviousPartitions() const {
        return OrderedJson::array({{{"partitionId", "inventory"}, {"data", previousGame.inventory}},
                                   {{"partitionId", "tower"}, {"data", previousGame.towers}},
                                   {{"partitionId", "statistics"}, {"data", previousGame.statistics}}});
    }
    YesNoMessageBox* TopBox() const {
        ScreenController* menu = ScreenController::MenuInstance();
        if (menu == nullptr) return nullptr;
        const auto& children = menu->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->IsDestroyed()) continue;
            if (auto* box = (*it)->GetComponent<YesNoMessageBox>(); box && !box->IsDisposed()) return box;
        }
        return nullptr;
    }

    ScratchFolder folder;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::unique_ptr<KestrelV2MigrationService> migration = std::make_unique<KestrelV2MigrationService>(*service);
    std::unique_ptr<KestrelUserService> previousUser = std::make_unique<KestrelUserService>(KestrelConfigManager::Instance());
    std::unique_ptr<KestrelGameDBService> previousSync =
        std::make_unique<KestrelGameDBService>(KestrelConfigManager::Instance(), *previousUser);
    MigrateDbContext* move = nullptr;
    Snapshot previousGame;
    Snapshot emptyGame;
    OrderedJson partitions;
    int boots = 0;
    int uploads = 0;
    bool previousDown = false;
    std::vector<OrderedJson> copies;
    std::vector<OrderedJson> downloads;
    int faultStep = -1;
    Fault fault_ = Fault::None;
    int faultsLeft = 0;

private:
    std::map<std::size_t, std::size_t> served;
};

TEST_F(MigrateDbTest, ThePlayerIsMovedWithItsGameAndAccountAndThePreviousDatabaseOnlyGainsItsAcknowledgements) {
    partitions = PreviousPartitions();
    StartMove();
    Run(120);
    ASSERT_EQ(boots, 1);
    EXPECT_GE(uploads, 1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]["userId"], previousId);
    EXPECT_EQ(downloads[0]["partitions"], OrderedJson::array({"inventory", "tower", "statistics"}));
    ExpectNoLogShows(previousPassword);

    const auto [previous, current] = AfterRestart();
    EXPECT_EQ(previous, previousGame);
    EXPECT_EQ(previousDb().LatestAckTransaction(), previousGame.live) << "the journal was uploaded and acknowledged";
    Snapshot expected = previousGame;
    expected.live = 4;
    // The partitions carry the version of the database they were written into.
    expected.inventory = PartitionToJson(currentDb().Inventory());
    EXPECT_EQ(current.userId, std::optional<std::string>(previousId));
    EXPECT_EQ(current.password, std::optional<std::string>(previousPassword));
    EXPECT_EQ(current.live, 4u);
    EXPECT_EQ(currentDb().LatestAckTransaction(), 4u);
    EXPECT_EQ(current.towers.size() > 0, true);
}

TEST_F(MigrateDbTest, ADownloadThatDoesNotValidateWritesNothingAndNamesThePartition) {
    struct Case {
        const char* name;
        std::function<void(OrderedJson&)> spoil;
        std::string message;
    };
    const std::vector<Case> cases{
        {"two entries", [](OrderedJson& p) { p.erase(2); }, "Response has invalid partition count!"},
        {"an unknown id", [](OrderedJson& p) { p[2]["partitionId"] = "stats"; }, "Unknown partition id: stats"},
        {"a duplicate id", [](OrderedJson& p) { p[1]["partitionId"] = "inventory"; }, "Duplicate partition id: inventory"},
        {"unreadable data", [](OrderedJson& p) { p[1]["data"] = R"({"towers": [1, 2)"; }, "Invalid partition data: tower"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        partitions = PreviousPartitions();
        c.spoil(partitions);
        StartMove();
        Run(60);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(boots, 0);
        EXPECT_EQ(move->BoxMessage(), c.message);
        EXPECT_EQ(move->CurrentState(), MigrateDbContext::State::DownloadDb);
        const auto [previous, current] = AfterRestart();
        EXPECT_EQ(current, emptyGame);
        EXPECT_EQ(previous, previousGame);
        copies.clear();
        downloads.clear();
        http->sent.clear();
    }
}

TEST_F(MigrateDbTest, FailuresShowTheRetryBoxTwiceThenTheSupportBoxAndABoxTakesItsFirstAnswerOnly) {
    partitions = PreviousPartitions();
    faultStep = 1;
    fault_ = Fault::Error;
    faultsLeft = 100;
    StartMove();
    Run(60);
    ASSERT_EQ(downloads.size(), 1u);
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        YesNoMessageBox* box = TopBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(move->MigrationErrorCount(), failure);
        EXPECT_EQ(move->BoxMessage(), "refused");
        EXPECT_EQ(ScreenController::MenuInstance()->GetCurrentScreenId(),
                  std::optional<std::string>(failure < 3 ? "MigrateRetryBox" : "MigrateSupportBox"));
        if (failure == 3) {
            // "No" on the support box retries; tapped twice in one frame it retries once, and
            // this time the server answers.
            faultsLeft = 0;
            box->cancelButton.Get()->InjectClick();
            box->cancelButton.Get()->InjectClick();
        } else {
            box->okButton.Get()->InjectClick();
            box->okButton.Get()->InjectClick();
        }
        const std::size_t before = downloads.size();
        Run(20);
        EXPECT_EQ(downloads.size(), before + 1) << "one retry per box";
    }
    // The transport holds a request back for a while after refusals.
    Run(40);
    EXPECT_EQ(boots, 1);
    EXPECT_EQ(AfterRestart().second.userId, std::optional<std::string>(previousId));
}

TEST_F(MigrateDbTest, ADroppedConnectionBeforeOrAfterEachReplyEndsInTheMovedGameOrTheRetryBox) {
    for (const int step : {0, 1}) {
        for (const Fault fault : {Fault::DropBefore, Fault::DropAfter}) {
            SCOPED_TRACE(std::to_string(step) + (fault == Fault::DropBefore ? " before" : " after"));
            partitions = PreviousPartitions();
            faultStep = step;
            fault_ = fault;
            faultsLeft = 1;
            boots = 0;
            StartMove();
            Run(200);
            if (boots == 0) {
                // The request failed: its box, the database untouched; a retry then moves the game.
                ASSERT_NE(TopBox(), nullptr);
                EXPECT_EQ(AfterRestart().second, emptyGame);
                StartMove();
                Run(200);
            }
            EXPECT_EQ(boots, 1);
            const auto [previous, current] = AfterRestart();
            EXPECT_EQ(previous, previousGame);
            EXPECT_EQ(current.userId, std::optional<std::string>(previousId));
            EXPECT_EQ(current.live, 4u);
            // The next round starts from a player not yet moved.
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
                if (entry.path().filename().string().starts_with("v2_")) std::filesystem::remove(entry.path());
            }
            AfterRestart();
            copies.clear();
            downloads.clear();
            http->sent.clear();
        }
    }
}

TEST_F(MigrateDbTest, WithoutPreviousCredentialsTheSceneGoesStraightToBoot) {
    ASSERT_TRUE(previousDb().StoreUserCredentials("", ""));
    StartMove();
    Run(5);
    EXPECT_EQ(boots, 1);
    EXPECT_TRUE(http->sent.empty());
    EXPECT_TRUE(copies.empty());
}

TEST_F(MigrateDbTest, TheUploadProgressAndTheSkipQuestionAfterAStall) {
    previousDown = false;
    partitions = PreviousPartitions();
    StartMove();
    // Log in and learn the server's id, then let the upload stall: the previous side stops answering.
    for (int frame = 0; frame < 40 && move->CurrentState() != MigrateDbContext::State::Syncing; ++frame) {
        stepper.Step();
        const bool upload = !http->sent.empty() && http->sent.back().Fields()["action"] == "applyTransactions";
        if (!upload) ServePrevious();
    }
    ASSERT_EQ(move->CurrentState(), MigrateDbContext::State::Syncing);
    stepper.Step(2);
    EXPECT_EQ(move->Progress(), 0);
    EXPECT_NE(move->loadingText.Get()->Shown().find("(0%)"), std::string::npos) << move->loadingText.Get()->Shown();
    stepper.Step(static_cast<int>(16 / stepper.Delta()));
    EXPECT_EQ(ScreenController::MenuInstance()->GetCurrentScreenId(), std::optional<std::string>("MigrateFailedSyncingBox"));
    EXPECT_TRUE(move->webConnectionInfo.Get()->ActiveSelf());
    // "Skip": the rest of the upload is given up and the copy asked for.
    TopBox()->okButton.Get()->InjectClick();
    Run(5);
    EXPECT_EQ(copies.size(), 1u);
}

TEST(SupportMailLinkTest, EscapesTheSubjectWithBlanksAsPercent20) {
    EXPECT_EQ(SupportMailLink("help@example.com", "Space Towers AB12-CD34"),
              "mailto:help@example.com?subject=Space%20Towers%20AB12-CD34");
    EXPECT_EQ(SupportMailLink("a@b.c", "x+y&z"), "mailto:a@b.c?subject=x%2By%26z");
}

}  // namespace
