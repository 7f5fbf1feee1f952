#include "game_services.h"

#include "backend/game_service_adapters.h"
#include "game/conditions/game_conditions.h"
#include "game/platform_services.h"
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

void InstallBackendServices(const std::string& backendAddress, const std::optional<std::string>& caFile) {
    InstallBackendClient(backendAddress, caFile);
}
