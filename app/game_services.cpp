#include "game_services.h"

#include "game/conditions/game_conditions.h"
#include "transactions/records/transaction_catalogue.h"

void InstallGameServices() {
    InstallTransactionCatalogue();
    RegisterGameConditions();
}
