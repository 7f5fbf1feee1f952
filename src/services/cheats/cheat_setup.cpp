/*
 * Hangs the testing actions on the cheat menu tree and carries them out. Setup only stores
 * callables, so nothing runs until the menu invokes one. Warping time and switching towers share
 * one path: a ClearSceneContext goes into the ContextConfigStore first, then Lifecycle is asked
 * for the clear scene. Resetting the save bypasses that path, emptying the data folder and ending
 * the process on the spot.
 */
#include "services/cheats/cheat_setup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/system/application.h"
#include "foundation/context_config_store.h"
#include "foundation/logger.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "game/tower/tower_context.h"
#include "platform/device_folder.h"
#include "platform/local_notification_service.h"
#include "services/cheats/cheat_controller.h"
#include "services/cheats/cheat_manager.h"
#include "services/cheats/cheats_build.h"

// Both counters live only as long as the process; sessionIdx stays within 0 to 3 between calls.
int CheatSetup::sessionIdx = 0;
int CheatSetup::dayIdx = 0;

namespace {

Logger& Log() {
    static Logger log("Cheats");
    return log;
}

// "Tower_" and the number in two digits, as the tower ids are written.
std::string TowerIdOf(std::int64_t number) {
    // The longest 64-bit number takes 20 characters with its sign, so prefix, number and
    // terminator need at most 27 bytes. 7 gives "Tower_07", 123 gives "Tower_123".
    char id[32];
    std::snprintf(id, sizeof id, "Tower_%02lld", static_cast<long long>(number));
    return id;
}

}  // namespace

void CheatSetup::Setup() {
    if constexpr (!CheatsBuiltIn) return;
    CheatCategory& root = CheatManager::Instance().Root();
    root.FindOrAddCategory("Savegame")
        .AddCategory("Reset savegame")
        .WithDescription("Deletes the whole save and quits")
        .WithFn(CheatCategory::Fn(&CheatSetup::resetSavegame))
        .IsFinal();
    root.FindOrAddCategory("Time")
        .AddCategory("Next session")
        .WithDescription("3 hours on; every fourth session a new day, 12 hours on")
        .WithFn(CheatCategory::Fn(&CheatSetup::cheatNextSession))
        .HideResult()
        .IsFinal();
    root.FindOrAddCategory("Tower")
        .AddCategory("Switch tower")
        .WithDescription("The tower's number (1 for Tower_01)")
        .WithFn(CheatCategory::ParamFn([](std::int64_t number) { return switchTower(TowerIdOf(number)); }));
    root.FindOrAddCategory("Notifications")
        .AddCategory("Scheduled notifications")
        .WithFn(CheatCategory::Fn(&CheatSetup::listNotifications));
}

bool CheatSetup::DeleteFolderContents(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    // A missing folder counts as emptied. A plain file or a symbolic link given as `folder`
    // answers false and is left untouched.
    if (error || !std::filesystem::is_directory(status)) return !std::filesystem::exists(status);
    bool allGone = true;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return false;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::path path = entry.path();
        // Read without following links: a link to a folder is a link, not a folder.
        const std::filesystem::file_status entryStatus = std::filesystem::symlink_status(path, error);
        if (error) {
            allGone = false;
            continue;
        }
        // A folder must be emptied before remove can take it. The recursive call stands left of &&
        // so that an earlier failure doesn't short-circuit it and leave this sub-folder's contents
        // behind.
        if (std::filesystem::is_directory(entryStatus)) allGone = DeleteFolderContents(path) && allGone;
        if (!std::filesystem::remove(path, error) || error) {
            Log().Error("Could not delete " + path.string());
            allGone = false;
        }
    }
    return allGone;
}

std::string CheatSetup::resetSavegame() {
    // The data folder itself may be given through a link; what lies inside is deleted without
    // following any further link.
    std::error_code error;
    // Resolved first because DeleteFolderContents refuses a starting path that is itself a link.
    // If resolving fails, the path is used as given.
    std::filesystem::path folder = std::filesystem::canonical(engine::App().DataFolder(), error);
    if (error) folder = engine::App().DataFolder();
    if (!DeleteFolderContents(folder)) Log().Error("The save was not wholly deleted from " + folder.string());
    // _Exit runs no exit handlers or static destructors and need not flush C streams, so buffered
    // output is written out here.
    std::fflush(nullptr);
    std::_Exit(0);
    return "Done!";
}

std::string CheatSetup::cheatNextSession() {
    ++sessionIdx;
    engine::TimeSpan warp = engine::TimeSpan::FromSeconds(3 * 3600);
    // From 0, three calls warp 3 hours each and leave 1, 2 and 3; the fourth reaches 4, wraps to
    // 0, raises dayIdx and warps 12 hours instead. The overlay then reads "Day: 1 Session: 0".
    if (sessionIdx >= 4) {
        sessionIdx = 0;
        ++dayIdx;
        warp = engine::TimeSpan::FromSeconds(12 * 3600);
    }
    const TowerContext* tower = TowerContext::Instance();
    ContextConfigStore::Instance().StoreConfig(
        ClearSceneContext::TimeWarp(tower ? tower->CurrentTower() : nullptr, warp));
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToClearScene();
    if (CheatController* controller = CheatController::Instance()) {
        controller->SetOverlayText("Day: " + std::to_string(dayIdx) + " Session: " + std::to_string(sessionIdx));
    }
    return "done";
}

std::string CheatSetup::switchTower(const std::string& towerId) {
    const TowerContext* tower = TowerContext::Instance();
    const TowerBalancing* balancing = tower ? tower->GetTowerBalancingById(towerId) : nullptr;
    // A missing tower context and an unknown id both end here, before anything is stored or any
    // scene change is requested.
    if (balancing == nullptr) return "Failed to switch.";
    ContextConfigStore::Instance().StoreConfig(ClearSceneContext::SwitchTower(balancing));
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToClearScene();
    return "done";
}

std::string CheatSetup::listNotifications() {
    // What the device holds now, as its stand-in wrote it.
    const platform::DeviceFolder* device = platform::Device();
    const auto scheduled = device ? device->ReadJson(platform::LocalNotificationService::FileName) : std::nullopt;
    std::string list;
    // No device, no readable file or JSON that isn't an array leaves the list empty, which is
    // answered as "none". Within an entry, an absent text field shows as empty and an absent id as
    // 0.
    if (scheduled && scheduled->is_array()) {
        for (const auto& entry : *scheduled) {
            list += entry.value("name", std::string()) + " (" + std::to_string(entry.value("id", 0)) + "): \"" +
                    entry.value("title", std::string()) + "\" due " + entry.value("due", std::string()) + "\n";
        }
    }
    return list.empty() ? "none" : list;
}
