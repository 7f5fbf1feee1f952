/*
 * Compares what the database tool prints with data folders written by the game's own code.
 * RestoreDatabase or a journal put together byte by byte prepares a folder, RunTool starts the
 * executable and collects its exit code and both streams, and Snapshot shows whether the folder
 * was changed. Two tests call ShowJournal and ShowDatabase in this process instead, because they
 * register a record class the executable does not have. The game's services and the class source
 * are global to the process, so a test that sets them has to put them back.
 */
#include "db_tool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/digests.h"
#include "platform/credential_store.h"
#include "foundation/hashed_file_util.h"
#include "game/platform_services/google_play_settings_manager.h"
#include "game/platform_services/notification_manager.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "services/settings/local_settings_manager.h"
#include "statedb/journal_entry.h"
#include "statedb/transaction_db.h"
#include "statedb/transaction_db_manager_base.h"
#include "support/scratch_folder.h"
#include "transactions/records/session_records.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "transactions/transaction_v2.h"

namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// The blob of a new database image, derived by hand from the image and partition blob tables
// (every version int, then every field at its empty value).
const char* const FreshDatabaseHex =
    "04000000 01000000 00 00"
    "0c000000 00 05000000 000000000000 00 00000000 01000000 00000000 00000000 00000000 01000000 00000000"
    "01000000 00000000 01000000 00000000 00000000 00 01000000 00000000 01000000 00000000 01000000 00000000"
    "01000000 00000000 01000000 00000000 00000000 00000000 01000000 00000000"
    "03000000 00 01000000 00000000 00000000"
    "04000000 00 04000000 0000000000000000 00000000 00000000 00000000 00000000 00000000 00000000"
    "03000000 00000000 00000000 00000000 01000000 00000000";

// The spaces only group the digits for the reader and are dropped before pairing, so they may
// stand anywhere: "0100 0000" gives the four bytes 1, 0, 0, 0.
Bytes FromHex(const std::string& hex) {
    std::string digits;
    for (const char c : hex) {
        if (c != ' ') digits += c;
    }
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Maps each file name to its full content, so an added, removed or altered file makes two
// snapshots differ. Time stamps are not compared, and subfolders are not entered.
std::map<std::string, Bytes> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = Bytes(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

struct ToolRun {
    // Stays -1 when the command did not exit normally, which matches none of the codes the tests
    // expect.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built executable, as support staff would.
ToolRun RunTool(const std::vector<std::string>& args) {
    // The output goes to a folder of its own; in the data folder it would show up as a change in
    // the snapshots.
    ScratchFolder capture;
    std::string command = ST_DB_TOOL_PATH;
    // The quotes let a path with spaces through and keep an empty argument, which the empty prefix
    // test needs. An argument must not contain a single quote itself.
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " > '" + capture.File("out") + "' 2> '" + capture.File("err") + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // On POSIX std::system returns a wait status, not the exit code: exit code 2 arrives as 512 on
    // Linux, and WEXITSTATUS takes the 2 out of it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(capture.File("out"));
    run.out.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream err(capture.File("err"));
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// Drives a routine to its end without waiting in real time, since the clock is worked out from the
// frame number: frame 60 is second 1. A routine still running after 10,000 frames, about 167
// simulated seconds, counts as stuck and gives false.
bool RunToEnd(engine::Routine routine) {
    engine::RoutineScheduler scheduler;
    const engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        if (frame > 10'000) return false;
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// The game's services pointed at a data folder, as the game would run on it.
class GameOnFolder {
public:
    // The services are set for the whole process, so only one of these objects may live at a time:
    // the destructor of a second one would take them away from the first. The transaction managers
    // are reset after the services are in place, so that none from an earlier test carries on.
    explicit GameOnFolder(const std::filesystem::path& folder) {
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
        // Passwords stay in memory here, so a restore puts nothing into the credentials file the
        // tool reads.
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        TransactionManager::ResetInstances();
    }
    ~GameOnFolder() {
        // The managers go first, while the files and the application they were used with are still
        // set.
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetFiles(nullptr);
        engine::SetApp(nullptr);
    }
};

// Writes the database the way a restore from the backend does: reset, fill the recovery copy,
// end the recovery (which saves ACK and LIVE).
void RestoreDatabase(const std::filesystem::path& folder, const std::function<void(TransactionDB&)>& fill) {
    // Declared before the manager, so the services outlast it.
    GameOnFolder game(folder);
    TransactionDBManagerBase<TransactionDB> manager(std::string("v2"));
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(RunToEnd(manager.Initialize()));
    ASSERT_TRUE(manager.ResetDBs());
    // `fill` has to finish between begin and end, as the end is what writes the recovery copy to
    // disk.
    fill(manager.BeginServerRecovery());
    ASSERT_TRUE(manager.EndServerRecovery());
}

// The account of the database: its user id from the image, and whether the platform's storage
// holds its password, which is never printed.
TEST(SpacetowersDb, ShowsTheUserIdAndWhetherThePasswordIsStored) {
    ScratchFolder data;
    ScratchFolder secrets;
    const std::filesystem::path credentialFile = secrets.Path() / "credentials";
    const char* previous = std::getenv("ST_CREDENTIALS_FILE");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("ST_CREDENTIALS_FILE", credentialFile.c_str(), 1);
    RestoreDatabase(data.Path(), [](TransactionDB& db) { db.User().KeepCredentials("user-31", "pw-31-secret"); });
    platform::FileCredentialStore store(credentialFile);
    // The key is made from the folder and the prefix, so it has to be built from the same path the
    // tool is given below and from its default prefix.
    const std::string key = platform::DatabaseCredentialKey(data.Path().string(), "v2");

    // The order matters: the second case removes the password that the first one stored. The user
    // id comes from the image and is the same in both.
    const struct {
        const char* what;
        bool stored;
    } cases[] = {{"stored", true}, {"missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            ASSERT_TRUE(store.Store(key, "pw-31-secret"));
        } else {
            ASSERT_TRUE(store.Remove(key));
        }
        // The child process inherits the environment variable set above and so reads the same
        // credentials file.
        const ToolRun run = RunTool({"show", data.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json shown = Json::parse(run.out);
        EXPECT_EQ(shown["userId"], "user-31");
        EXPECT_EQ(shown["credentials"], c.what);
        EXPECT_EQ(run.out.find("pw-31-secret"), std::string::npos);
    }
    if (saved) {
        ::setenv("ST_CREDENTIALS_FILE", saved->c_str(), 1);
    } else {
        ::unsetenv("ST_CREDENTIALS_FILE");
    }
}

TEST(SpacetowersDb, FreshDatabaseSavedByTheManagerHasTheImageLayoutAndShowsReady) {
    ScratchFolder data;
    RestoreDatabase(data.Path(), [](TransactionDB&) {});

    const auto files = Snapshot(data.Path());
    ASSERT_TRUE(files.contains("v2_LIVEa.db"));
    const Bytes& live = files.at("v2_LIVEa.db");
    // int32 length, image (version 1, latestTransaction 0, the fresh blob), MD5 of the image.
    const Bytes image = FromHex(std::string("01000000 0000000000000000 ") + FreshDatabaseHex);
    // 4 bytes of length, the image, then 16 bytes of MD5. The image is 12 bytes longer than the
    // fresh blob: 4 for its version and 8 for latestTransaction.
    ASSERT_EQ(live.size(), 4 + image.size() + 16);
    EXPECT_EQ(Bytes(live.begin() + 4, live.end() - 16), image);
    const auto digest = engine::Md5(image);
    ASSERT_TRUE(digest);
    EXPECT_EQ(Bytes(live.end() - 16, live.end()), Bytes(digest->begin(), digest->end()));

    const ToolRun run = RunTool({"show", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json shown = Json::parse(run.out);
    EXPECT_EQ(shown["state"], "Ready");
    EXPECT_EQ(shown["live"], 0);
    EXPECT_EQ(shown["ack"], 0);
    EXPECT_EQ(shown["journal"], 0);
    // The expected partitions come from default objects, so a new field with a default needs no
    // edit here, though the hex blob above does.
    EXPECT_EQ(shown["statistics"], Json::parse(Statistics().ToJson()));
    EXPECT_EQ(shown["towers"], Json::parse(Towers().ToJson()));
    EXPECT_EQ(shown["inventory"], Json::parse(Inventory().ToJson()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : shown.items()) keys.push_back(key);
    // ordered_json keeps the order of the output, so this list fixes the order of the keys as well
    // as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "live", "ack", "journal", "userId", "credentials", "statistics", "towers", "inventory",
                                              "consent", "settings", "gamesService", "notificationSchedule"}));
    EXPECT_TRUE(shown["consent"].is_null()) << "no consent record";
    EXPECT_TRUE(shown["settings"].is_null()) << "no settings file";
    EXPECT_TRUE(shown["gamesService"].is_null()) << "no sign-in choice";
    EXPECT_TRUE(shown["notificationSchedule"].is_null()) << "no schedule";
    EXPECT_EQ(Snapshot(data.Path()), files) << "the tool changed the data folder";
}

TEST(SpacetowersDb, ConsentSettingsAndDeviceFilesShowByTheirFieldNames) {
    ScratchFolder data;
    RestoreDatabase(data.Path(), [](TransactionDB&) {});
    {
        GameOnFolder game(data.Path());
        DSGVOManager_v2 consent;
        consent.SetMoreInfoAnalytics(DSGVOManager_v2::FlowState::Decline);
        ASSERT_TRUE(consent.AcceptDSGVO(false, true, true));
        // Reset before, so that the instance is made on this folder's services, and after, so that
        // a later user does not get one made here. The sign-in settings below get the same
        // treatment.
        LocalSettingsManager::ResetInstance();
        LocalSettingsManager::Instance().SetMusic(false);
        LocalSettingsManager::ResetInstance();
        GooglePlaySettingsManager::ResetInstance();
        GooglePlaySettingsManager::Instance().SetSignedIn(false);
        GooglePlaySettingsManager::ResetInstance();
        // Unix seconds are turned into ticks and moved to DateTime's own origin. 2027 begins at
        // 1,798,761,600, which leaves 238,400 s: 2 days, 18 hours, 13 minutes and 20 seconds.
        const engine::DateTime due = engine::DateTime::Utc(engine::UnixEpochTicks + 1'799'000'000LL * engine::TicksPerSecond);
        ASSERT_TRUE(HashedFileUtil::SaveSecure(NotificationManager::ScheduleFileName,
                                               NotificationManager::EncodeSchedule({{"D1", due}})));
    }
    const auto files = Snapshot(data.Path());

    const ToolRun run = RunTool({"show", data.Path().string(), "--prefix", "v2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json shown = Json::parse(run.out);
    // Flow states print as numbers: MoreInfoAnalytics 2 is the Decline set above, and the two that
    // were not touched stay 0.
    EXPECT_EQ(shown["consent"], Json::parse(R"({"AcceptedPersonalAds": false, "AcceptedAnalytics": true, "AcceptedAge": true,
        "AcceptedFirstPopup": false, "Accepted": true, "AreYouSurePersonalAds": 0, "MoreInfoPersonalAds": 0,
        "MoreInfoAnalytics": 2})"));
    // Only Music was changed; the other three show their defaults.
    EXPECT_EQ(shown["settings"], Json::parse(R"({"Music": false, "SFX": true, "SleepMode": true, "TextsOn": true})"));
    // Declining sign-in is a stored choice too, so this is an object and not the null of a fresh
    // folder.
    EXPECT_EQ(shown["gamesService"], Json::parse(R"({"hasStoredGoogleSignIn": true, "signInAutomatic": false})"));
    // 1,799,000,000 Unix seconds
    EXPECT_EQ(shown["notificationSchedule"], Json::parse(R"([{"name": "D1", "due": "2027-01-03T18:13:20Z"}])"));
    EXPECT_EQ(Snapshot(data.Path()), files) << "the tool changed the data folder";
}

TEST(SpacetowersDb, RestoredPartitionsShowInTheirJsonForm) {
    const std::string towersJson =
        R"({"sequenceToken":"tok","gameVersion":"1.2.0","v":{"h":0,"l":40,"u":1},)"
        R"("globalBoosts":{"boostData":[{"type":1,"start":10,"end":20}]},)"
        R"("towers":[{"towerId":"Tower_01","boosts":{"boostData":[]},)"
        R"("suspendState":{"pendingIdleReward":false,"leaveTime":5,"floors":[]},"crew":{"member":[]},)"
        R"("floors":[{"floorId":1,"level":3,"isClaimed":true,"researchLevel":0,"boughtShips":[2],)"
        R"("assignedCrewMembers":[]}]}]})";
    ScratchFolder data;
    // Sends the JSON through the partition, the blob on disk and the tool's own reading of it.
    // Boosts, floors and ships are filled in so that a list lost on the way would show.
    RestoreDatabase(data.Path(), [&](TransactionDB& recovery) {
        std::string error;
        recovery.Towers() = *Towers::FromJson(towersJson, error);
        recovery.Inventory().currencies.AddSpaceCash(12);
        // Ending the recovery saves both copies, so this 40 comes back as `live` and as `ack`.
        recovery.SetLatestTransaction(40);
    });
    const auto before = Snapshot(data.Path());

    const ToolRun run = RunTool({"show", data.Path().string(), "--prefix", "v2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json shown = Json::parse(run.out);
    EXPECT_EQ(shown["live"], 40);
    EXPECT_EQ(shown["ack"], 40);
    // The blob does not keep the backend's stamps (gameVersion, v); everything else comes back.
    Json expected = Json::parse(towersJson);
    // The two stamps return as their defaults, so they are replaced in the expectation and the
    // rest is compared in full.
    expected["gameVersion"] = "0.0";
    expected["v"] = Json::parse(R"({"h":0,"l":0,"u":1})");
    EXPECT_EQ(shown["towers"], expected);
    EXPECT_EQ(shown["inventory"]["currencies"]["spaceCash"], 12);
    EXPECT_EQ(Snapshot(data.Path()), before);
}

TEST(SpacetowersDb, EmptyPrefixReadsThePreviousBackendsFiles) {
    ScratchFolder data;
    {
        GameOnFolder game(data.Path());
        // These names have no prefix, so only an explicit empty one leads to them.
        for (const char* name : {"LIVE", "ACK"}) {
            TransactionDB db;
            db.SetName(std::string(name));
            db.Statistics().sessions.IncCount();
            db.SetLatestTransaction(3);
            ASSERT_TRUE(db.Save());
        }
    }
    const ToolRun previous = RunTool({"show", data.Path().string(), "--prefix", ""});
    ASSERT_EQ(previous.exitCode, 0) << previous.err;
    EXPECT_EQ(Json::parse(previous.out)["statistics"]["sessions"]["count"], 1);
    EXPECT_EQ(Json::parse(previous.out)["live"], 3);

    // The same folder with the default prefix holds no database of that name. That is no error:
    // the tool shows a fresh one at 0, which also proves that an empty prefix is not treated as an
    // absent one.
    const ToolRun current = RunTool({"show", data.Path().string()});
    ASSERT_EQ(current.exitCode, 0) << current.err;
    EXPECT_EQ(Json::parse(current.out)["live"], 0);
}

// Frames any payload as a journal entry, for content that no record class could encode. The length
// is written low byte first and the MD5 covers the payload alone: 12 bytes of payload give the
// length 0C 00 00 00 and an entry of 1 + 4 + 12 + 16 = 33 bytes.
Bytes Entry(const Bytes& payload) {
    Bytes entry{journal_entry::Marker};
    const auto n = static_cast<std::uint32_t>(payload.size());
    for (int shift = 0; shift < 32; shift += 8) entry.push_back(static_cast<std::uint8_t>(n >> shift));
    entry.insert(entry.end(), payload.begin(), payload.end());
    const auto digest = engine::Md5(payload);
    entry.insert(entry.end(), digest->begin(), digest->end());
    return entry;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SpacetowersDb, ExitStatusTellsReadDamagedAndUnreadable) {
    ScratchFolder data;
    // A stray byte, then an intact entry whose type id no record class carries.
    Bytes journal{0x07};
    // The type id is stored low byte first, so 39 30 00 00 is 12345. The digest is correct, which
    // leaves the unknown type as the only reason to reject the entry.
    const Bytes unknown = Entry(FromHex("39300000 0000000000000000"));
    journal.insert(journal.end(), unknown.begin(), unknown.end());
    WriteFile(data.File("v2_transactions.dat"), journal);

    const ToolRun damaged = RunTool({"journal", data.File("v2_transactions.dat")});
    EXPECT_EQ(damaged.exitCode, 1);
    // The stray byte takes offset 0 and the entry starts at 1. The reader reports the byte and
    // goes on to the next entry, but the run still ends with 1.
    EXPECT_EQ(damaged.out, "{\"offset\": 0, \"skipped\": \"marker\"}\n{\"offset\": 1, \"error\": \"unreadable record\"}\n");

    // A journal without entries is readable and gives 0; a path that does not exist gives 2 below.
    WriteFile(data.File("empty.dat"), {});
    const ToolRun empty = RunTool({"journal", data.File("empty.dat")});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");

    // A journal and a folder that do not exist, a command without its path, an option without its
    // value, an unknown command, and no arguments at all.
    const std::vector<std::vector<std::string>> unreadable = {
        {"journal", data.File("missing.dat")},
        {"show", data.File("missing-folder")},
        {"show"},
        {"show", data.Path().string(), "--prefix"},
        {"list", data.Path().string()},
        {},
    };
    for (const auto& args : unreadable) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args[0]);
        // One line break means one line of explanation; standard output stays empty, so nothing
        // there can be taken for a result.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(data.File("missing.dat"))) << "the tool created the file it was asked to read";
}

// A record class known to this process, so the journal command has entries it can decode.
class ProbeRecord : public TransactionV2 {
public:
    static constexpr std::int32_t CommandId = 950;
    std::string_view TypeName() const override { return "ProbeRecord"; }
    // Applying a record changes no game data, so a replay shows only in the token and in the
    // version, which moves on by one per entry.
    std::int32_t DBIncrement() const override { return 1; }
    std::string ToJson() const override { return "{}"; }
    bool fromJson(std::string_view) override { return false; }
    bool CheckPreConditions(TransactionDBBase&) override { return true; }
    void Apply(TransactionDBBase&, bool) override {}
};

TEST(SpacetowersDb, JournalPrintsOffsetTypeAndVersionOfEachEntry) {
    // Set before the manager is reset, so that the next one is made with this class list. Both are
    // put back at the end, or later tests would work with ProbeRecord as the only class.
    TransactionRegistry::SetClassSource([] { return TransactionRegistry::ClassList{TransactionClassOf<ProbeRecord>()}; });
    TransactionV1Manager::ResetInstance();

    ScratchFolder data;
    Bytes journal;
    std::vector<std::size_t> offsets;
    for (const std::uint64_t version : {7u, 8u}) {
        ProbeRecord record;
        record.SetDBVersion(version);
        record.SetPreviousToken(std::string("tok"));
        const auto entry = journal_entry::Encode(record);
        ASSERT_TRUE(entry);
        // Taken before the entry is appended, so it is where the entry starts. The stray byte
        // after it then lies one below the start of the next entry.
        offsets.push_back(journal.size());
        journal.insert(journal.end(), entry->begin(), entry->end());
        journal.push_back(0x00);  // a stray byte after each entry
    }
    Bytes damaged = journal_entry::Encode(ProbeRecord()).value();
    // The last byte belongs to the digest, so length and payload remain intact and the entry can
    // fail on the digest only.
    damaged.back() ^= 0xff;
    const std::size_t damagedOffset = journal.size();
    journal.insert(journal.end(), damaged.begin(), damaged.end());
    WriteFile(data.File("journal"), journal);

    std::ostringstream out, err;
    EXPECT_EQ(ShowJournal(data.File("journal"), out, err), 1);
    const auto at = [](std::size_t offset) { return "{\"offset\": " + std::to_string(offset); };
    // The strays are expected at offsets[1] - 1 and damagedOffset - 1. The second good entry after
    // the first stray shows that reading resumes behind it.
    EXPECT_EQ(out.str(), at(offsets[0]) + ", \"type\": 950, \"db\": 7, \"class\": \"ProbeRecord\", \"json\": {}}\n" +
                             at(offsets[1] - 1) + ", \"skipped\": \"marker\"}\n" +
                             at(offsets[1]) + ", \"type\": 950, \"db\": 8, \"class\": \"ProbeRecord\", \"json\": {}}\n" +
                             at(damagedOffset - 1) + ", \"skipped\": \"marker\"}\n" +
                             at(damagedOffset) + ", \"error\": \"digest mismatch\"}\n");

    TransactionRegistry::SetClassSource(nullptr);
    TransactionV1Manager::ResetInstance();
}

TEST(SpacetowersDb, ShowReplaysTheJournalOntoLiveAndCountsItsValidEntries) {
    TransactionRegistry::SetClassSource([] { return TransactionRegistry::ClassList{TransactionClassOf<ProbeRecord>()}; });
    TransactionV1Manager::ResetInstance();

    ScratchFolder data;
    RestoreDatabase(data.Path(), [](TransactionDB&) {});
    Bytes journal;
    NullableString token;
    // The records form a chain: versions 0, 1, 2 from a fresh database, the first without a token
    // and each later one with the token its predecessor hands on.
    for (const std::uint64_t version : {0u, 1u, 2u}) {
        ProbeRecord record;
        record.SetDBVersion(version);
        record.SetPreviousToken(token);
        token = record.NextSequenceToken();
        const auto entry = journal_entry::Encode(record);
        ASSERT_TRUE(entry);
        journal.insert(journal.end(), entry->begin(), entry->end());
    }
    journal.push_back(0x01);  // a torn append at the end, which the repair cuts off
    WriteFile(data.File("v2_transactions.dat"), journal);
    const auto before = Snapshot(data.Path());

    std::ostringstream out, err;
    // Returns 0 although the journal ends in a torn byte, because the repair deals with it;
    // listing a journal with a stray byte gave 1 above.
    ASSERT_EQ(ShowDatabase(data.Path(), "v2", out, err), 0) << err.str();
    const Json shown = Json::parse(out.str());
    EXPECT_EQ(shown["state"], "Ready");
    EXPECT_EQ(shown["live"], 3);
    // The replay goes onto LIVE only. ACK keeps the 0 it was saved with, and the three entries
    // still count as journal.
    EXPECT_EQ(shown["ack"], 0);
    EXPECT_EQ(shown["journal"], 3);
    // After the loop `token` is what the third record hands on, so this fails if an entry was left
    // out of the replay.
    EXPECT_EQ(shown["statistics"]["sequenceToken"], *token);
    EXPECT_EQ(Snapshot(data.Path()), before) << "the repair reached the original journal";

    TransactionRegistry::SetClassSource(nullptr);
    TransactionV1Manager::ResetInstance();
}

// Support staff read standard error for problems; a healthy journal has none to report, however
// long it is.
TEST(SpacetowersDb, HealthyLongJournalLeavesStandardErrorEmpty) {
    // The executable is started here, so the records have to be of a class it knows as well, and
    // ProbeRecord would not do.
    InstallTransactionCatalogue();
    TransactionV1Manager::ResetInstance();
    constexpr std::uint64_t Records = 10'000;

    ScratchFolder data;
    NullableString token;
    {
        GameOnFolder game(data.Path());
        Bytes journal;
        for (std::uint64_t version = 0; version < Records; ++version) {
            // The date is the same for all records, so they differ only in version and token.
            SessionStartTransaction_v2 record(engine::DateTime::Utc(637450560000000000));
            record.SetDBVersion(version);
            record.SetPreviousToken(token);
            token = record.NextSequenceToken();
            const auto entry = journal_entry::Encode(record);
            ASSERT_TRUE(entry);
            journal.insert(journal.end(), entry->begin(), entry->end());
        }
        WriteFile(data.File("v2_transactions.dat"), journal);
    }

    const ToolRun shown = RunTool({"show", data.Path().string()});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.err, "");
    const Json state = Json::parse(shown.out);
    EXPECT_EQ(state["state"], "Ready");
    // Each record raises the version by one, so the version reached equals the number of records.
    EXPECT_EQ(state["live"], Records);
    EXPECT_EQ(state["journal"], Records);
    EXPECT_EQ(state["statistics"]["sequenceToken"], *token);

    const ToolRun listed = RunTool({"journal", data.File("v2_transactions.dat")});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.err, "");
    // One line per entry and none beyond that, so nothing was reported as skipped.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), static_cast<std::ptrdiff_t>(Records));

    TransactionRegistry::SetClassSource(nullptr);
    TransactionV1Manager::ResetInstance();
}

}  // namespace
