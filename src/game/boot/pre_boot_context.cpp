/*
 * Looks for a live transaction in the "v2" database first and then in the unnamed one; the first
 * hit decides which scene is loaded.
 */
#include "game/boot/pre_boot_context.h"

#include "engine/core/engine.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/transaction_registry.h"

void PreBootContext::OnStart() { StartRoutine(Start()); }

engine::Routine PreBootContext::Start() {
    TransactionRegistry::SetBuildHash(ClientBuildConfigManager::Instance().BuildHash());

    TransactionDBManager& newDb = TransactionDBManager::GetInstance(std::string("v2"));
    // An already opened database is not initialized again.
    if (newDb.CurrentState() == State::Unknown) co_await newDb.Initialize();
    if (newDb.LatestLiveTransaction() != 0) {
        GetEngine().Scenes().LoadScene(Lifecycle::BootScene);
        co_return;
    }

    // Opened only when "v2" holds no progress, so a player who has some there never reaches the
    // migration.
    TransactionDBManager& oldDb = TransactionDBManager::GetInstance(std::nullopt);
    if (oldDb.CurrentState() == State::Unknown) co_await oldDb.Initialize();
    GetEngine().Scenes().LoadScene(oldDb.LatestLiveTransaction() != 0 ? MigrateScene : Lifecycle::BootScene);
}
