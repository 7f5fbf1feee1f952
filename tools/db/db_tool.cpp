#include "db_tool.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "platform/credential_store.h"
#include "partitions_json.h"
#include "scratch_copy.h"
#include "foundation/hashed_file_util.h"
#include "game/platform_services/google_play_settings_manager.h"
#include "game/platform_services/notification_manager.h"
#include "platform/utc_text.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "services/settings/local_settings_manager.h"
#include "statedb/transaction_db.h"
#include "statedb/transaction_db_manager_base.h"
#include "statedb/transaction_reader.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Usage = "usage: spacetowers-db show DIR [--prefix P] | spacetowers-db journal FILE";

// For as long as it lives, the game code sees the scratch folder as its data folder and keeps
// secrets in memory: the database start-up may repair files and move an old password into the
// credential store, and neither may reach the originals or the user's real store.
class ScratchEnvironment {
public:
    explicit ScratchEnvironment(const std::filesystem::path& folder) {
        engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
        platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
        TransactionManager::ResetInstances();
    }
    ~ScratchEnvironment() {
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetFiles(nullptr);
        engine::SetApp(nullptr);
    }
    ScratchEnvironment(const ScratchEnvironment&) = delete;
    ScratchEnvironment& operator=(const ScratchEnvironment&) = delete;
};

// Runs a routine frame by frame until it ends; false when it has not ended after `maxFrames`.
bool RunToEnd(engine::Routine routine, std::int64_t maxFrames) {
    engine::RoutineScheduler scheduler;
    const engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        if (frame > maxFrames) return false;
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// The records a journal holds from its start up to its end or its first damaged entry.
std::uint64_t CountValidEntries(TransactionReader reader) {
    std::uint64_t count = 0;
    while (!reader.EndReached() && !reader.HasError()) {
        if (reader.ReadNext()) ++count;
    }
    return count;
}

// The type id at the start of an entry's payload, after the marker and the length.
std::int32_t TypeIdOf(engine::ByteView entry) {
    if (entry.size() < 9) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(entry[5]) | static_cast<std::uint32_t>(entry[6]) << 8 |
                                     static_cast<std::uint32_t>(entry[7]) << 16 |
                                     static_cast<std::uint32_t>(entry[8]) << 24);
}

// The consent record by its field names; null when no intact copy is stored.
Json ConsentJson() {
    DSGVOManager_v2 consent;
    consent.ReadOrResetState();
    if (!consent.HasSavedConfig()) return nullptr;
    Json shown = Json::object();
    shown["AcceptedPersonalAds"] = consent.AcceptedPersonalAds();
    shown["AcceptedAnalytics"] = consent.AcceptedAnalytics();
    shown["AcceptedAge"] = consent.AcceptedAge();
    shown["AcceptedFirstPopup"] = consent.AcceptedFirstPopup();
    shown["Accepted"] = consent.Accepted();
    shown["AreYouSurePersonalAds"] = static_cast<std::int32_t>(consent.AreYouSurePersonalAds());
    shown["MoreInfoPersonalAds"] = static_cast<std::int32_t>(consent.MoreInfoPersonalAds());
    shown["MoreInfoAnalytics"] = static_cast<std::int32_t>(consent.MoreInfoAnalytics());
    return shown;
}

// The device switches as the game reads them; null when the file is missing.
Json SettingsJson() {
    if (!engine::Files().Exists(LocalSettingsManager::FileName)) return nullptr;
    LocalSettingsManager::ResetInstance();
    const LocalSettingsManager& settings = LocalSettingsManager::Instance();
    Json shown = Json::object();
    shown["Music"] = settings.Music();
    shown["SFX"] = settings.SFX();
    shown["SleepMode"] = settings.SleepMode();
    shown["TextsOn"] = settings.TextsOn();
    LocalSettingsManager::ResetInstance();
    return shown;
}

// The games service's sign-in choice by its field names; null when the file is missing.
Json GamesServiceJson() {
    if (!engine::Files().Exists(GooglePlaySettingsManager::FileName)) return nullptr;
    GooglePlaySettingsManager::ResetInstance();
    const GooglePlaySettingsManager& settings = GooglePlaySettingsManager::Instance();
    Json shown = Json::object();
    shown["hasStoredGoogleSignIn"] = settings.HasStoredGoogleSignIn();
    shown["signInAutomatic"] = settings.SignInAutomatic();
    GooglePlaySettingsManager::ResetInstance();
    return shown;
}

// The saved notification schedule, each entry by its field names; null when no intact copy is
// stored.
Json NotificationScheduleJson() {
    const std::optional<engine::Bytes> payload = HashedFileUtil::LoadSecure(NotificationManager::ScheduleFileName);
    if (!payload) return nullptr;
    const std::optional<std::vector<NotificationManager::ScheduleEntry>> entries =
        NotificationManager::DecodeSchedule(*payload);
    if (!entries) return nullptr;
    Json shown = Json::array();
    for (const auto& [name, due] : *entries) shown.push_back({{"name", name}, {"due", platform::UtcText(due)}});
    return shown;
}

// Whether the platform's credential storage holds a password for the database of `prefix` in
// `folder`, under the folder as given (the game keys it by the path it was started with) or as an
// absolute path. Only reads; the password itself is never shown.
bool HasStoredPassword(const std::filesystem::path& folder, const std::string& prefix) {
    platform::FileCredentialStore store(platform::FileCredentialStore::DefaultFile());
    std::error_code code;
    for (const std::filesystem::path& spelling : {folder, std::filesystem::absolute(folder, code)}) {
        const std::optional<std::string> secret = store.Load(platform::DatabaseCredentialKey(spelling.string(), prefix));
        if (secret && !secret->empty()) return true;
    }
    return false;
}

// One journal line, spelled {"offset": 12, "type": 31, "db": 7, "class": "...", "json": {...}}.
std::string OneLine(const Json& object) {
    std::string line = "{";
    for (const auto& [key, value] : object.items()) {
        if (line.size() > 1) line += ", ";
        line += Json(key).dump() + ": " + value.dump();
    }
    return line + "}";
}

}  // namespace

int ShowDatabase(const std::filesystem::path& folder, const std::string& prefix, std::ostream& out,
                 std::ostream& err) {
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        err << "spacetowers-db: " << folder.string() << " is not a readable folder\n";
        return ExitUnreadable;
    }
    std::string error;
    auto scratch = ScratchCopy::Create(error);
    if (!scratch || !scratch->CopyFilesOf(folder, error)) {
        err << "spacetowers-db: " << error << "\n";
        return ExitUnreadable;
    }

    const bool passwordStored = HasStoredPassword(folder, prefix);
    ScratchEnvironment environment(scratch->Path());
    const NullableString filePrefix = prefix.empty() ? NullableString() : NullableString(prefix);
    TransactionDBManagerBase<TransactionDB> manager(filePrefix);
    // The start-up waits a frame at a time; a journal of any size ends long before this bound.
    if (!RunToEnd(manager.Initialize(), 100'000'000)) {
        err << "spacetowers-db: the database start-up did not end\n";
        return ExitUnreadable;
    }

    const TransactionDB* live = manager.LiveDB();
    Json result = Json::object();
    result["state"] = std::string(StateName(manager.CurrentState()));
    result["live"] = manager.LatestLiveTransaction();
    result["ack"] = manager.LatestAckTransaction();
    // After a successful repair the journal holds exactly the records the start-up read and
    // replayed; only a journal the repair could not rewrite is read again to count what it holds.
    ::TransactionManager& journal = manager.TransactionManager();
    result["journal"] = journal.Repaired() ? static_cast<std::uint64_t>(manager.JournalRecordsAtStart())
                                           : CountValidEntries(journal.GetTransactionReader());
    result["userId"] = live->User().UserID() ? Json(*live->User().UserID()) : Json(nullptr);
    result["credentials"] = passwordStored ? "stored" : "missing";
    AddPartitionsJson(*live, result);
    result["consent"] = ConsentJson();
    result["settings"] = SettingsJson();
    result["gamesService"] = GamesServiceJson();
    result["notificationSchedule"] = NotificationScheduleJson();
    out << result.dump(2) << "\n";
    return ExitRead;
}

int ShowJournal(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        err << "spacetowers-db: " << file.string() << " is not a readable file\n";
        return ExitUnreadable;
    }
    std::string error;
    auto scratch = ScratchCopy::Create(error);
    const std::string copyName = "journal.dat";
    if (!scratch || !scratch->CopyFile(file, copyName, error)) {
        err << "spacetowers-db: " << error << "\n";
        return ExitUnreadable;
    }

    ScratchEnvironment environment(scratch->Path());
    TransactionReader reader(copyName);
    while (true) {
        const TransactionPtr record = reader.ReadNext();
        Json line = Json::object();
        line["offset"] = reader.LastOffset();
        if (record) {
            line["type"] = TypeIdOf(reader.LastEntry());
            line["db"] = record->DBVersion();
            line["class"] = std::string(record->TypeName());
            // The record as the backend receives it.
            line["json"] = Json::parse(record->ToJson(), nullptr, /*allow_exceptions=*/false);
        } else if (reader.SkippedStrayByte()) {
            line["skipped"] = "marker";
        } else if (reader.HasError()) {
            line["error"] = reader.ErrorReason();
            out << OneLine(line) << "\n";
            return ExitDamagedJournal;
        } else {
            return ExitRead;
        }
        out << OneLine(line) << "\n";
    }
}

int RunDbTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The start-up's progress lines are for the game's log; what the copies and the journal hold
    // is the tool's output. Warnings and errors (a damaged copy, a repaired journal) still show.
    Logger::maxLogSeverity = LogSeverity::Warning;
    if (args.size() == 2 && args[0] == "journal") return ShowJournal(args[1], out, err);
    if (args.size() == 2 && args[0] == "show") return ShowDatabase(args[1], "v2", out, err);
    if (args.size() == 4 && args[0] == "show" && args[2] == "--prefix") return ShowDatabase(args[1], args[3], out, err);
    err << Usage << "\n";
    return ExitUnreadable;
}
