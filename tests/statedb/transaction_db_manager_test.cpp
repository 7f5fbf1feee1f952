/*
 * Runs the game's TransactionDBManager through whole lives of the app: first start, play, storing
 * an account, replacing the database by the server's copy, and restarts. The fixture puts the
 * database files in a scratch folder and the credential file in another, so that tests can list
 * and search the first without meeting the second. CountSessionRecord stands in for play: each one
 * applied raises the version and the session count by one. The longest test measures one
 * undisturbed recovery, then repeats it with a crash at every byte and a failure at every write
 * call.
 */
#include "statedb/transaction_db_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "statedb/statedb_fixtures.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

namespace {

// The smallest change of the game's image that travels through the journal: one more session.
// Binary after the V2 header: nothing.
class CountSessionRecord : public TransactionV2 {
public:
    static constexpr std::int32_t CommandId = 904;

    std::string_view TypeName() const override { return "CountSessionRecord"; }
    // Each record moves the version on by exactly one, which is why three of them lead to version
    // 3 in the expected states below.
    std::int32_t DBIncrement() const override { return 1; }
    std::string ToJson() const override { return "{}"; }
    bool fromJson(std::string_view) override { return false; }
    bool CheckPreConditions(TransactionDBBase&) override { return true; }
    // The cast is unchecked, so this record may only be applied to a TransactionDB.
    void Apply(TransactionDBBase& db, bool) override { static_cast<TransactionDB&>(db).Statistics().sessions.IncCount(); }
};

// A credential storage that takes nothing, as a locked key store would.
class RefusingCredentialStore : public platform::CredentialStore {
public:
    std::optional<std::string> Load(const std::string&) override { return std::nullopt; }
    bool Store(const std::string&, const std::string&) override { return false; }
    bool Remove(const std::string&) override { return false; }
};

const char* const DatabaseFiles[] = {"v2_LIVEa.db", "v2_LIVEb.db", "v2_ACKa.db", "v2_ACKb.db"};

// The game's manager over a scratch data folder, with the password file of the desktop credential
// storage in a second folder outside it, as on a device.
class GameDatabaseManagerTest : public ::testing::Test, public StateDbTest {
protected:
    // "probe" is only a name for asking where the scratch files live; no such file is created. The
    // base class is built before this member, so PathOf can already be used.
    GameDatabaseManagerTest() : dataFolder(std::filesystem::path(PathOf("probe")).parent_path()) {
        engine::SetApp(std::make_shared<engine::RecordingApplication>(dataFolder));
        platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(CredentialFile()));
        TransactionRegistry::SetClassSource(
            [] { return TransactionRegistry::ClassList{TransactionClassOf<CountSessionRecord>()}; });
        // The singletons are dropped last, so the next manager is created with the application,
        // credential storage and record class set above.
        TransactionV1Manager::ResetInstance();
        TransactionDBManager::ResetInstances();
    }
    // Managers go first, while the credential storage and application they were started with are
    // still set. The members, and with them the scratch folder, are destroyed after this body.
    ~GameDatabaseManagerTest() override {
        TransactionDBManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetApp(nullptr);
    }

    std::filesystem::path CredentialFile() const { return secrets.Path() / "credentials"; }

    // The next run of the app: files, journals, managers and the credential storage read afresh.
    void RestartApp() {
        Restart();
        TransactionDBManager::ResetInstances();
        // A new store object over the same file: the password is found again only if it was really
        // written there, not because an old object still held it.
        platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(CredentialFile()));
    }

    // Returns the manager kept for the prefix, so a second call gives the same one unless
    // ResetInstances came between.
    TransactionDBManager& Start(const NullableString& prefix) {
        TransactionDBManager& manager = TransactionDBManager::GetInstance(prefix);
        // An ASSERT would need a void function, so a failed start is reported here and the caller
        // goes on.
        EXPECT_TRUE(frames.RunToEnd(manager.Initialize()));
        return manager;
    }

    std::vector<std::string> DataFileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified; sorting lets tests compare the list with a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The names of the data folder's files whose bytes contain `text`.
    std::vector<std::string> DataFilesContaining(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& name : DataFileNames()) {
            const std::vector<std::uint8_t> bytes = Read(name);
            if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end()) found.push_back(name);
        }
        return found;
    }

    // Version of the copy saved under `copyName`, as a fresh image loads it; nullopt when no file
    // of it is intact.
    static std::optional<std::uint64_t> SavedVersion(const NullableString& prefix, const char* copyName) {
        TransactionDB db;
        db.SetPrefix(prefix);
        db.SetName(std::string(copyName));
        // TryLoad fails only when neither file is intact, so a single damaged file still gives a
        // version.
        if (!db.TryLoad()) return std::nullopt;
        return db.LatestTransaction();
    }

    std::filesystem::path dataFolder;
    ScratchFolder secrets;
};

TEST_F(GameDatabaseManagerTest, FirstStartWithNoFilesEndsReadyAndEmptyAndSavesNoCopy) {
    struct Case {
        const char* what;
        NullableString prefix;
        std::string journal;
    };
    const Case cases[] = {
        {"the game's database", std::string("v2"), "v2_transactions.dat"},
        {"the previous backend's database", std::nullopt, "transactions.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share the folder and the managers, so each starts with neither; a leftover
        // file would break the final check for an empty folder.
        ClearFolder();
        TransactionDBManager::ResetInstances();
        TransactionDBManager& manager = Start(c.prefix);
        EXPECT_TRUE(manager.IsReady());
        EXPECT_EQ(manager.LatestLiveTransaction(), 0u);
        EXPECT_EQ(manager.LatestAckTransaction(), 0u);
        EXPECT_FALSE(manager.User().HasCredentials());
        EXPECT_EQ(manager.Statistics().sessions.Count(), 0);
        EXPECT_TRUE(manager.Towers().GetTowerIds().empty());
        EXPECT_EQ(manager.Inventory().currencies.SpaceCash(), 0);
        EXPECT_TRUE(JournalVersions(c.journal).empty());
        // Nothing changed, so nothing was written: no copy, and no journal made by looking for one.
        EXPECT_EQ(DataFileNames(), std::vector<std::string>{});
    }
}

TEST_F(GameDatabaseManagerTest, ManagersAreKeptPerPrefixAndNullAndEmptyAreOne) {
    TransactionDBManager& game = TransactionDBManager::Instance();
    EXPECT_EQ(&game, &TransactionDBManager::GetInstance(std::string("v2")));
    EXPECT_EQ(game.Prefix(), "v2");
    // A null and an empty prefix lead to the same manager, just as they lead to the same file
    // names.
    EXPECT_EQ(&TransactionDBManager::GetInstance(std::nullopt), &TransactionDBManager::GetInstance(std::string()));
    EXPECT_NE(&TransactionDBManager::GetInstance(std::nullopt), &game);
    EXPECT_NE(&TransactionDBManager::GetInstance(std::string("v3")), &game);

    ASSERT_TRUE(frames.RunToEnd(game.Initialize()));
    EXPECT_TRUE(TransactionDBManager::Instance().IsReady());
    TransactionDBManager::ResetInstances();
    // The instance is fetched anew because `game` refers to the manager from before the reset. The
    // new one starts at Unknown although the old one was ready.
    EXPECT_EQ(TransactionDBManager::Instance().CurrentState(), State::Unknown);
}

// Walks through a recovery in its required order: ResetDBs, BeginServerRecovery, the Overwrite
// calls, EndServerRecovery, then Initialize. The steps out of turn in between must be refused.
TEST_F(GameDatabaseManagerTest, ServerRecoveryAt40LeavesBothCopiesThereAndTheDownloadedPartitionsInLive) {
    TransactionDBManager& manager = Start(std::string("v2"));
    ASSERT_TRUE(manager.StoreUserCredentials("old-user", "old-password"));
    for (int i = 0; i < 3; ++i) {
        CountSessionRecord record;
        ASSERT_TRUE(manager.ApplyTransaction(record));
    }
    // A made-up backup beside the journal, so the later check that it is gone has something to
    // remove.
    WriteFile("v2_transactions.bak", {1, 2, 3});
    EXPECT_FALSE(manager.OverwriteDBId(40)) << "no recovery is open yet";

    ::Statistics statistics;
    for (int i = 0; i < 7; ++i) statistics.sessions.IncCount();
    ::Towers towers;
    towers.GetTower("Tower_03").GetFloor(2).SetLevel(5);
    ::Inventory inventory;
    inventory.currencies.AddSpaceCash(250);

    ASSERT_TRUE(manager.ResetDBs());
    manager.BeginServerRecovery();
    EXPECT_EQ(manager.CurrentState(), State::Server_Recovery);
    CountSessionRecord refused;
    // Play is locked out while the recovery is open, so no local record can slip in between the
    // downloaded parts.
    EXPECT_FALSE(manager.ApplyTransaction(refused));
    EXPECT_TRUE(manager.OverwriteInventory(inventory));
    EXPECT_TRUE(manager.OverwriteTowers(towers));
    EXPECT_TRUE(manager.OverwriteStatistics(statistics));
    EXPECT_TRUE(manager.OverwriteDBId(40));
    ASSERT_TRUE(manager.EndServerRecovery());
    EXPECT_FALSE(manager.OverwriteTowers(::Towers())) << "the recovery is closed";

    // Ending the recovery does not make the manager ready. It keeps this state until Initialize
    // runs again below.
    EXPECT_EQ(manager.CurrentState(), State::Server_Recovery);
    EXPECT_EQ(SavedVersion(std::string("v2"), "ACK"), 40u);
    EXPECT_EQ(SavedVersion(std::string("v2"), "LIVE"), 40u);
    EXPECT_FALSE(FileExists("v2_transactions.dat"));
    EXPECT_FALSE(FileExists("v2_transactions.bak"));

    // Works before Initialize because the recovery is closed. While it is still open the same call
    // is refused, as StoringCredentialsReportsEveryFailure shows.
    ASSERT_TRUE(manager.StoreUserCredentials("new-user", "new-password"));
    ASSERT_TRUE(frames.RunToEnd(manager.Initialize()));
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(manager.LatestLiveTransaction(), 40u);
    EXPECT_EQ(manager.Statistics().sessions.Count(), 7);
    EXPECT_EQ(manager.Towers().GetTower("Tower_03").GetFloor(2).Level(), 5);
    EXPECT_EQ(manager.Inventory().currencies.SpaceCash(), 250);
    EXPECT_EQ(manager.User().UserID(), "new-user");
    EXPECT_EQ(manager.User().Password(), "new-password");

    // Play goes on from the downloaded version.
    CountSessionRecord next;
    ASSERT_TRUE(manager.ApplyTransaction(next));
    // A record carries the version it was applied to, not the one it leads to: 40 here, while the
    // image moves on to 41.
    EXPECT_EQ(next.DBVersion(), 40u);
    EXPECT_EQ(manager.Statistics().sessions.Count(), 8);
}

// What a restart finds, compared as one: both versions, the content, the account.
struct GameSnapshot {
    std::uint64_t live = 0;
    std::uint64_t ack = 0;
    std::int32_t sessions = 0;
    NullableString userId;
    NullableString password;

    // The defaulted comparison takes in new fields by itself, but operator<< and SnapshotOf have
    // to be extended by hand.
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

std::ostream& operator<<(std::ostream& out, const GameSnapshot& s) {
    // The password is a test value; shown so a mixed state is plain to read.
    return out << "live " << s.live << " ack " << s.ack << " sessions " << s.sessions << " user "
               << s.userId.value_or("<none>") << " password " << s.password.value_or("<none>");
}

// The values are matched by position. Both versions have the same type, so swapping them would
// still compile.
GameSnapshot SnapshotOf(TransactionDBManager& manager) {
    return {manager.LatestLiveTransaction(), manager.LatestAckTransaction(), manager.Statistics().sessions.Count(),
            manager.User().UserID(), manager.User().Password()};
}

// The replacement of the whole database by the server's copy is one committed step: a crash at any
// byte or a failed write anywhere in it, then a fresh start, finds exactly the old game or exactly
// the new one with its account, never an empty game or the new game without its password.
TEST_F(GameDatabaseManagerTest, ServerRecoveryEndsInExactlyTheOldOrTheNewGameWhereverItStops) {
    // Live is 3 and ack 0, because the three records were applied locally and none was
    // acknowledged.
    const GameSnapshot oldGame{3, 0, 3, std::string("old-user"), std::string("old-password")};
    const GameSnapshot newGame{40, 40, 7, std::string("new-user"), std::string("new-password")};
    // Builds the old game from nothing for every run. ClearFolder covers only the data folder, so
    // the credential file is removed separately. It returns a pointer so that `manager` can be set
    // to the new instance each time.
    const auto setUp = [&] {
        ClearFolder();
        std::filesystem::remove(CredentialFile());
        TransactionDBManager::ResetInstances();
        platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(CredentialFile()));
        TransactionDBManager& manager = Start(std::string("v2"));
        EXPECT_TRUE(manager.StoreUserCredentials("old-user", "old-password"));
        for (int i = 0; i < 3; ++i) {
            CountSessionRecord record;
            EXPECT_TRUE(manager.ApplyTransaction(record));
        }
        return &manager;
    };
    // Does not check the steps in between, since an injected failure can hit any of them. Only the
    // answer of EndServerRecovery says whether the new game was committed.
    const auto replace = [](TransactionDBManager& manager) {
        ::Statistics statistics;
        for (int i = 0; i < 7; ++i) statistics.sessions.IncCount();
        manager.ResetDBs();
        manager.BeginServerRecovery();
        manager.OverwriteStatistics(statistics);
        manager.OverwriteTowers(::Towers());
        manager.OverwriteInventory(::Inventory());
        manager.OverwriteDBId(40);
        // The account is handed over inside the recovery, so it becomes valid together with the
        // game data and not in a later step that a crash could cut off.
        manager.OverwriteUserCredentials("new-user", "new-password");
        return manager.EndServerRecovery();
    };
    // `mayBeOld` is false only for the undisturbed run, where finding the old game would mean that
    // the recovery was lost.
    const auto restartAndCheck = [&](bool mayBeOld) {
        RestartApp();
        TransactionDBManager& fresh = Start(std::string("v2"));
        // Inside a lambda, ASSERT leaves only the lambda. The loops below therefore ask
        // HasFailure() themselves.
        ASSERT_TRUE(fresh.IsReady());
        const GameSnapshot found = SnapshotOf(fresh);
        if (mayBeOld) {
            EXPECT_TRUE(found == oldGame || found == newGame) << found;
        } else {
            EXPECT_EQ(found, newGame);
        }
        // Whichever game was found, the start must have cleared up the staged files and the staged
        // password, or a later start could meet the remains of this recovery.
        for (const char* staged : {"v2_STAGEa.db", "v2_STAGEb.db"}) EXPECT_FALSE(FileExists(staged)) << staged;
        EXPECT_FALSE(platform::Credentials().Load(fresh.LiveDB()->StagedCredentialKey()).has_value());
    };

    // Unhindered: the new game, and the old database's journal is gone with it.
    TransactionDBManager* manager = setUp();
    // The counters also contain the writes of setUp, so the difference around `replace` gives the
    // recovery's own bytes and calls, which become the bounds of the two loops.
    const std::uint64_t bytesBefore = Faults().BytesWritten();
    const int callsBefore = Faults().WriteCalls();
    ASSERT_TRUE(replace(*manager));
    const std::uint64_t bytes = Faults().BytesWritten() - bytesBefore;
    const int calls = Faults().WriteCalls() - callsBefore;
    EXPECT_FALSE(FileExists("v2_transactions.dat"));
    restartAndCheck(false);

    // The bounds are inclusive: n = 0 stops before the first byte, and n = bytes leaves enough
    // room for the whole recovery.
    for (std::uint64_t n = 0; n <= bytes; ++n) {
        SCOPED_TRACE("crash at byte " + std::to_string(n));
        manager = setUp();
        // Set after setUp, so the budget counts only the recovery's bytes and the old game is
        // complete on disk.
        Faults().CrashAfterBytes(n);
        replace(*manager);
        // Takes the failure away before the restart, so the next start can write what it needs to
        // finish or undo the recovery.
        Faults().Heal();
        restartAndCheck(true);
        // One failing position is enough; without this the remaining positions would bury its
        // message.
        if (HasFailure()) return;
    }
    // A failed call differs from a crash: the later writes still go through, so the manager can
    // react within the same run.
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("write call " + std::to_string(k) + " fails");
        manager = setUp();
        Faults().FailWriteCall(k);
        const bool committed = replace(*manager);
        Faults().Heal();
        // A refused commit says so and keeps the old game in this run as well.
        if (!committed && SnapshotOf(*manager).userId == oldGame.userId) {
            // If the user is still the old one, the rest must be old as well, including versions
            // and session count: no mixture in memory.
            EXPECT_EQ(SnapshotOf(*manager), oldGame);
        }
        restartAndCheck(true);
        if (HasFailure()) return;
    }
}

TEST_F(GameDatabaseManagerTest, StoredCredentialsSurviveARestartAndNeverReachAFileOrTheLog) {
    const std::string password = "pa55-w0rd-Q7x";
    // Created before the first start, so the log lines of both runs are searched at the end.
    RecordingLog log;
    {
        TransactionDBManager& manager = Start(std::string("v2"));
        CountSessionRecord record;
        ASSERT_TRUE(manager.ApplyTransaction(record));
        ASSERT_TRUE(manager.StoreUserCredentials("user-7", password));
    }
    RestartApp();
    TransactionDBManager& manager = Start(std::string("v2"));
    EXPECT_TRUE(manager.IsReady());
    // One record was applied before the restart, and it must be found again with the account
    // beside it.
    EXPECT_EQ(manager.LatestLiveTransaction(), 1u);
    EXPECT_EQ(manager.Statistics().sessions.Count(), 1);
    EXPECT_EQ(manager.User().UserID(), "user-7");
    EXPECT_EQ(manager.User().Password(), password);
    // The account goes into the ACK copy as well as the LIVE copy.
    EXPECT_EQ(manager.AckDB()->User().UserID(), "user-7");
    EXPECT_EQ(manager.AckDB()->User().Password(), password);

    // The user id shows that the copies were written and are searched; the password is not there.
    EXPECT_EQ(DataFilesContaining("user-7"), (std::vector<std::string>{"v2_ACKa.db", "v2_ACKb.db", "v2_LIVEa.db", "v2_LIVEb.db"}));
    EXPECT_TRUE(DataFilesContaining(password).empty());
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        // The user id may stand in the database files but not in the log; the password in neither.
        EXPECT_EQ(line.find("user-7"), std::string::npos) << line;
    }
}

TEST_F(GameDatabaseManagerTest, TwoPrefixesNeverShareCredentials) {
    ASSERT_TRUE(Start(std::string("v2")).StoreUserCredentials("user-v2", "secret-v2"));
    // Also starts the manager without a prefix, which gives it a chance to pick up the other one's
    // account before the restart.
    Start(std::nullopt);
    RestartApp();
    TransactionDBManager& previous = Start(std::nullopt);
    // The credential file now holds the password for "v2", so finding none here shows that entries
    // are kept apart by prefix.
    EXPECT_FALSE(previous.User().Password().has_value());
    EXPECT_FALSE(previous.User().HasCredentials());

    ASSERT_TRUE(previous.StoreUserCredentials("user-old", "secret-old"));
    RestartApp();
    TransactionDBManager& game = Start(std::string("v2"));
    // Both managers run side by side, so the second account must neither have replaced the first
    // nor be mixed with it.
    TransactionDBManager& old = Start(std::nullopt);
    EXPECT_EQ(game.User().UserID(), "user-v2");
    EXPECT_EQ(game.User().Password(), "secret-v2");
    EXPECT_EQ(old.User().UserID(), "user-old");
    EXPECT_EQ(old.User().Password(), "secret-old");
}

// Each case prepares one reason for StoreUserCredentials to fail, and the call must return false
// in all four.
TEST_F(GameDatabaseManagerTest, StoringCredentialsReportsEveryFailure) {
    struct Case {
        const char* what;
        std::function<void(GameDatabaseManagerTest&, TransactionDBManager&)> arrange;
        bool writesCopies;  // whether the copies may be written at all
    };
    const Case cases[] = {
        {"before the copies are loaded", [](GameDatabaseManagerTest&, TransactionDBManager&) {}, false},
        {"while a recovery is open",
         [](GameDatabaseManagerTest& test, TransactionDBManager& manager) {
             ASSERT_TRUE(test.frames.RunToEnd(manager.Initialize()));
             ASSERT_TRUE(manager.ResetDBs());
             // The recovery stays open on purpose: no EndServerRecovery follows, so the call meets
             // it half done.
             manager.BeginServerRecovery();
         },
         false},
        {"a copy cannot be written",
         [](GameDatabaseManagerTest& test, TransactionDBManager& manager) {
             ASSERT_TRUE(test.frames.RunToEnd(manager.Initialize()));
             // Set after Initialize, so the first write that fails belongs to
             // StoreUserCredentials.
             test.Faults().FailWriteCall(1);
         },
         true},
        {"the credential storage refuses the password",
         [](GameDatabaseManagerTest& test, TransactionDBManager& manager) {
             ASSERT_TRUE(test.frames.RunToEnd(manager.Initialize()));
             // Exchanged only after a normal start, so that just the storing of the password meets
             // the refusal.
             platform::SetCredentials(std::make_shared<RefusingCredentialStore>());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearFolder();
        TransactionDBManager::ResetInstances();
        // Puts a working storage back after a case that replaced it.
        platform::SetCredentials(std::make_shared<platform::FileCredentialStore>(CredentialFile()));
        // Uses Instance() and not Start(), because the first case needs a manager that has not
        // been initialized.
        TransactionDBManager& manager = TransactionDBManager::Instance();
        c.arrange(*this, manager);
        EXPECT_FALSE(manager.StoreUserCredentials("user-9", "secret-9"));
        Faults().Heal();
        if (!c.writesCopies) {
            // In these cases the refusal has to come before any write, so not one of the four
            // files may exist.
            for (const char* name : DatabaseFiles) EXPECT_FALSE(FileExists(name)) << name;
        }
        // Even when the storage refuses it, the password does not fall back into a file.
        EXPECT_TRUE(DataFilesContaining("secret-9").empty());
    }
}

}  // namespace
