#include "game_services.h"

#include "engine/core/world.h"

#include "backend/game_service_adapters.h"
#include "game/conditions/game_conditions.h"
#include "game/platform_services.h"
#include "services/cheats/cheat_controller.h"
#include "services/cheats/cheat_setup.h"
#include "services/cheats/cheats_build.h"
#include "services/cheats/debug_screen_controller.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "services/settings/local_settings_manager.h"
#include "services/tracking/tracking_libraries.h"
#include "ui/framework/hud_fx_settings.h"
#include "transactions/records/transaction_catalogue.h"

void InstallGameServices() {
    InstallTransactionCatalogue();
    RegisterGameConditions();
    SetConsentState(DSGVOManager_v2::SharedInstance());
    std::shared_ptr<LocalSettingsManager> settings = LocalSettingsManager::SharedInstance();
    SetDeviceSettings(settings);
    SetHudFxSettings(settings);
    // The hub reports the journal's store purchases from here on; its libraries start with the
    // consent the start-up hands it.
    TrackingHub::Instance();
    RegisterTrackingLibraries();
}

void InstallBackendServices(const std::string& backendAddress) { InstallBackendClient(backendAddress); }

void InstallCheatTools(engine::World& world) {
    if constexpr (!CheatsBuiltIn) return;
    CheatSetup::Setup();
    CheatController::Create(world);
    if (!DebugScreenController::Instance()) world.CreateObject("DebugScreen")->AddComponent<DebugScreenController>();
}
