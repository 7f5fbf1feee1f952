/*
 * Builds a player by running the game's own database code against an empty data folder, so what it
 * leaves there is what the game would have written. The account is registered under the state
 * folder's lock, then a process-wide environment is installed that points files, application and
 * credentials at the right places. The database manager is initialized through a private
 * scheduler, takes the records of the made-up session one by one and at last stores the account's
 * credentials. Each step needs the one before it, and the first failure ends the run with 1 and a
 * message, leaving the finished steps in place.
 */
#include "previous_player.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_store.h"
#include "engine/core/routine_scheduler.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "platform/credential_store.h"
#include "state_files.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/minigame_records.h"
#include "transactions/records/shop_purchase_records.h"

namespace {

// While it lives, the game's database code works on `dataDir` as the game itself would, with the
// platform's real credential storage, so the game finds the password where it looks.
class DataFolderEnvironment {
public:
    // The services are installed before the managers are reset, so an instance made from here on
    // finds this folder and not one from an earlier use. These are process-wide settings, so two
    // such objects must not live at once.
    explicit DataFolderEnvironment(const std::filesystem::path& dataDir) {
        engine::SetApp(std::make_shared<engine::RecordingApplication>(dataDir));
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(dataDir));
        platform::SetCredentials(
            std::make_shared<platform::FileCredentialStore>(platform::FileCredentialStore::DefaultFile()));
        TransactionManager::ResetInstances();
        TransactionDBManager::ResetInstances();
    }
    // Goes in the reverse order: the managers are dropped while the files and credentials they may
    // use are still installed.
    ~DataFolderEnvironment() {
        TransactionDBManager::ResetInstances();
        TransactionManager::ResetInstances();
        platform::SetCredentials(nullptr);
        engine::SetFiles(nullptr);
        engine::SetApp(nullptr);
    }
    // A copy's destructor would take the process-wide services down a second time.
    DataFolderEnvironment(const DataFolderEnvironment&) = delete;
    DataFolderEnvironment& operator=(const DataFolderEnvironment&) = delete;
};

// Drives the routine with simulated frames at 60 per second, without waiting in real time. The
// limit of 1,000,000 frames is about 16,667 simulated seconds, after which a routine that never
// ends is given up. True means only that the routine ended, which is why the caller also asks
// IsReady.
bool RunToEnd(engine::Routine routine) {
    engine::RoutineScheduler scheduler;
    const engine::RoutineHandle handle = scheduler.Start(std::move(routine));
    for (std::int64_t frame = 1; handle.IsRunning(); ++frame) {
        if (frame > 1'000'000) return false;
        scheduler.BeginFrame(frame, static_cast<double>(frame) / 60.0);
        scheduler.RunRoutinePass();
        scheduler.RunEndOfFramePass();
    }
    return true;
}

// A short session: floors claimed and upgraded, SpaceCash from a level-up, microchips from a
// video bonus (a level-up's reward credits SpaceCash and items only), items bought.
std::vector<std::unique_ptr<ITransaction>> SessionOfPlay(engine::DateTime time) {
    std::vector<std::unique_ptr<ITransaction>> played;
    // Claims floors 2, 3 and 4 at costs of 200, 300 and 400.
    for (std::int32_t floor = 2; floor <= 4; ++floor) {
        auto claim = std::make_unique<ClaimFloorTransaction_v3>(std::string("tower_1"), floor);
        claim->SetCost(100.0 * floor, 0, time);
        played.push_back(std::move(claim));
    }
    // Has to follow the claims, since it names floor 2 of the same tower.
    auto upgrade = std::make_unique<UpgradeFloorTransaction_v2>(std::string("tower_1"), 2, 3);
    upgrade->SetCost(50, 0, time);
    played.push_back(std::move(upgrade));
    RewardEntry cash;
    cash.currencyType = CurrencyTypes::SpaceCash;
    cash.amount = 250;
    played.push_back(std::make_unique<PlayerLevelUpTransaction>(2, time, cash));
    played.push_back(std::make_unique<WatchVideoMiniGameTransaction>(40));
    played.push_back(std::make_unique<PurchaseItemTransaction>(ItemTypes::Boost_x2_1h, 2, 50));
    return played;
}

}  // namespace

int MakePreviousPlayer(const std::filesystem::path& stateDir, const std::filesystem::path& dataDir, std::ostream& out,
                       std::ostream& err) {
    std::error_code code;
    std::filesystem::create_directories(stateDir, code);
    // Held until the function returns, so no server can start on the folder while the account is
    // being added.
    auto lock = state_files::FolderLock::Acquire(stateDir / "backend.lock");
    if (!lock) {
        err << "spacetowers-backend: a server uses the state folder " << stateDir.string() << "\n";
        return 1;
    }
    std::filesystem::create_directories(dataDir, code);
    // With an error code given, is_empty answers false on failure, so a folder that cannot be
    // listed is refused too.
    if (!std::filesystem::is_directory(dataDir) || !std::filesystem::is_empty(dataDir, code)) {
        err << "spacetowers-backend: " << dataDir.string() << " is not an empty folder\n";
        return 1;
    }
    AccountStore accounts(stateDir, "previous_users.json");
    std::string error;
    if (!accounts.Load(error)) {
        err << "spacetowers-backend: " << error << "\n";
        return 1;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    const UserAccount* account = accounts.Register(std::nullopt, now.count());
    if (account == nullptr) {
        err << "spacetowers-backend: the previous account cannot be stored\n";
        return 1;
    }

    // Has to stand before the first GetInstance. Being declared after the lock and the accounts,
    // it is torn down before them, and the manager reference below must not be used beyond its
    // life.
    DataFolderEnvironment environment(dataDir);
    TransactionDBManager& previous = TransactionDBManager::GetInstance(std::nullopt);
    if (!RunToEnd(previous.Initialize()) || !previous.IsReady()) {
        err << "spacetowers-backend: the previous database cannot be made in " << dataDir.string() << "\n";
        return 1;
    }
    // The records are applied in the order of play, and the first one refused stops the command.
    for (const auto& record : SessionOfPlay(engine::UtcNow())) {
        if (!previous.ApplyTransaction(*record)) {
            err << "spacetowers-backend: the record " << record->TypeName() << " was refused\n";
            return 1;
        }
    }
    if (!previous.StoreUserCredentials(account->userId, account->password)) {
        err << "spacetowers-backend: the previous account's credentials cannot be stored\n";
        return 1;
    }
    // The password is left out of the output.
    out << nlohmann::ordered_json{{"userId", account->userId}, {"handle", account->handle}}.dump() << "\n";
    return 0;
}
