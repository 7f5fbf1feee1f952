#include "game_services.h"

#include "games_service_view.h"

#include "backend/game_service_adapters.h"
#include "game/conditions/game_conditions.h"
#include "game/platform_services.h"
#include "platform/device_folder.h"
#include "platform/local_games_service.h"
#include "platform/local_notification_service.h"
#include "services/consent/dsgvo_manager_v2.h"
#include "services/settings/local_settings_manager.h"
#include "ui/framework/hud_fx_settings.h"
#include "transactions/records/transaction_catalogue.h"

void InstallGameServices() {
    InstallTransactionCatalogue();
    RegisterGameConditions();
    SetConsentState(DSGVOManager_v2::SharedInstance());
    std::shared_ptr<LocalSettingsManager> settings = LocalSettingsManager::SharedInstance();
    SetDeviceSettings(settings);
    SetHudFxSettings(settings);
}

void InstallDeviceServices(const std::optional<std::string>& launchedFrom) {
    platform::DeviceFolder* device = platform::Device();
    if (!device) {
        platform::SetGamesService(nullptr);
        platform::SetNotificationService(nullptr);
        return;
    }
    auto games = std::make_shared<platform::LocalGamesService>(*device);
    games->SetViewPresenter([](const std::string& title, const std::vector<std::string>& lines) {
        ShowGamesServiceView(title, lines);
    });
    platform::SetGamesService(std::move(games));
    platform::SetNotificationService(std::make_shared<platform::LocalNotificationService>(*device, launchedFrom));
}

void InstallBackendServices(const std::string& backendAddress) { InstallBackendClient(backendAddress); }
