/*
 * Puts concrete implementations behind the process-wide interfaces that the rest of the game asks,
 * one function per group of services. The device's ad network takes two steps:
 * InstallDeviceServices creates it and keeps it in LocalAds(), and InstallDeviceStandIns later
 * attaches its overlay to a world, so the second does nothing for ads unless the first has run
 * with a device folder. The backend functions pass an address and an optional CA file on to their
 * clients.
 */
#include "game_services.h"

#include "backend/kestrel_config_manager.h"
#include "backend/kestrel_service.h"
#include "platform/beast_http_client.h"

#include "games_service_view.h"
#include "engine/core/world.h"

#include "backend/game_service_adapters.h"
#include "foundation/library_initializer_table.h"
#include "game/ad_statistics.h"
#include "game/ads/rewarded_ads_statistics.h"
#include "game/conditions/game_conditions.h"
#include "game/platform_services.h"
#include "platform/ads/local_ad_sdk.h"
#include "platform/device_folder.h"
#include "platform/device_id/device_id_plugin.h"
#include "platform/local_games_service.h"
#include "platform/local_notification_service.h"
#include "services/cheats/cheat_controller.h"
#include "services/cheats/cheat_setup.h"
#include "services/cheats/cheats_build.h"
#include "services/cheats/debug_screen_controller.h"
#include "services/ads/local_ad_overlay.h"
#include "services/ads/max_app_lovin_manager.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "services/device_id/device_advertising_id_source.h"
#include "services/device_id/device_id_manager.h"
#include "services/settings/local_settings_manager.h"
#include "services/tracking/tracking_libraries.h"
#include "ui/framework/hud_fx_settings.h"
#include "transactions/records/transaction_catalogue.h"
#include "tutorial/tutorial_config_lookup.h"

namespace {

// The device's ad network: the local stand-in over the device folder, none without one.
std::shared_ptr<platform::LocalAdSdk>& LocalAds() {
    // Created on first use and returned by reference, so that InstallDeviceServices can replace or
    // clear the very pointer that InstallDeviceStandIns reads.
    static std::shared_ptr<platform::LocalAdSdk> sdk;
    return sdk;
}

// The static flag limits the table to one registration per process, however often
// InstallGameServices is called.
void RegisterAdLibraries() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    LibraryInitializerTable::Register("Ads", "MaxAppLovinManager", "InitAdLib", &MaxAppLovinManager::InitAdLib);
}

}  // namespace

void InstallGameServices() {
    InstallTransactionCatalogue();
    RegisterAdLibraries();
    // The telemetry reads the ads' counters and the device's advertising id from here on.
    IAdStatistics::SetInstance(std::make_shared<RewardedAdsStatistics>());
    IAdvertisingIdSource::SetInstance(std::make_shared<DeviceAdvertisingIdSource>());
    RegisterGameConditions();
    SetConsentState(DSGVOManager_v2::SharedInstance());
    // One settings object is handed to both setters below, so the device settings and the HUD
    // effects work from the same instance.
    std::shared_ptr<LocalSettingsManager> settings = LocalSettingsManager::SharedInstance();
    SetDeviceSettings(settings);
    SetHudFxSettings(settings);
    // The hub reports the journal's store purchases from here on; its libraries start with the
    // consent the start-up hands it.
    TrackingHub::Instance();
    RegisterTrackingLibraries();
    // Created before the first scene, so every button made later is gated by the tutorial.
    InstallTutorial();
}

// Both branches write the same slots: games, notifications, ads and device ids. A later call
// therefore leaves no service from an earlier device folder in place.
void InstallDeviceServices(const std::optional<std::string>& launchedFrom) {
    platform::DeviceFolder* device = platform::Device();
    if (!device) {
        platform::SetGamesService(nullptr);
        platform::SetNotificationService(nullptr);
        // The kept pointer is cleared along with the platform's slot; otherwise
        // InstallDeviceStandIns would attach an overlay for a network that is no longer installed.
        LocalAds().reset();
        platform::SetAds(nullptr);
        platform::SetDeviceIds(nullptr);
        return;
    }
    auto games = std::make_shared<platform::LocalGamesService>(*device);
    // The presenter has to be set before the service is handed over, because the move below leaves
    // `games` null.
    games->SetViewPresenter([](const std::string& title, const std::vector<std::string>& lines) {
        ShowGamesServiceView(title, lines);
    });
    platform::SetGamesService(std::move(games));
    platform::SetNotificationService(std::make_shared<platform::LocalNotificationService>(*device, launchedFrom));
    // The new network is stored first and then passed on from there, so the overlay and the game's
    // ad calls share one object.
    LocalAds() = std::make_shared<platform::LocalAdSdk>(device, platform::LocalAdSetup::FromDeviceSetup(device->Setup()));
    platform::SetAds(LocalAds());
    platform::SetDeviceIds(std::make_shared<platform::LocalDeviceIdPlugin>(*device));
}

void InstallDeviceStandIns(engine::World& world) {
    if (LocalAds()) LocalAdOverlay::Attach(world, LocalAds());
    // Its receiver is made with it, on an object kept for the whole run.
    DeviceIdManager::Instance();
}

void InstallBackendServices(const std::string& backendAddress, const std::optional<std::string>& caFile) {
    InstallBackendClient(backendAddress, caFile);
}

// The transport and the address live in different places, so both are set here: the HTTP client on
// KestrelService, the base address on KestrelConfigManager. Without a CA file the client's options
// keep their default.
void InstallPreviousBackend(const std::string& baseAddress, const std::optional<std::string>& caFile) {
    platform::BeastHttpOptions http;
    if (caFile) http.caFile = *caFile;
    KestrelService::UseHttpClient(std::make_shared<platform::BeastHttpClient>(std::move(http)));
    KestrelConfigManager::Instance().SetBaseURL(baseAddress);
}

void InstallCheatTools(engine::World& world) {
    // Only the return belongs to the `if constexpr`. The statements after it are compiled in every
    // build, so the cheat classes must still compile and link where cheats are off.
    if constexpr (!CheatsBuiltIn) return;
    CheatSetup::Setup();
    CheatController::Create(world);
    // An existing debug screen is kept, so a repeated call does not add a second one.
    if (!DebugScreenController::Instance()) world.CreateObject("DebugScreen")->AddComponent<DebugScreenController>();
}
