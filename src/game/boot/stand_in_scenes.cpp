#include "game/boot/stand_in_scenes.h"

#include "engine/core/engine.h"
#include "foundation/context_config_store.h"
#include "game/lifecycle/lifecycle.h"
#include "game/sync_down_config.h"

void MigrateDbStandIn::OnStart() {
    // Moving a player needs the previous backend, which this build cannot reach; the start goes
    // on with the database as it is.
    GetEngine().Scenes().LoadScene(Lifecycle::BootScene);
}

void SymbolMatchStandIn::OnStart() {
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToLastTower();
}

void SyncDownStandIn::OnStart() {
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToBoot();
}
