#include "game_services.h"

#include "backend/game_service_adapters.h"
#include "game/conditions/game_conditions.h"
#include "transactions/records/transaction_catalogue.h"

void InstallGameServices() {
    InstallTransactionCatalogue();
    RegisterGameConditions();
}

void InstallBackendServices(const std::string& backendAddress) { InstallBackendClient(backendAddress); }
