#include "game/lifecycle/clear_scene_context.h"

#include <memory>

#include "foundation/context_config_store.h"
#include "foundation/logger.h"
#include "game/lifecycle/lifecycle.h"

void ClearSceneContext::OnStart() {
    ContextConfigStore& store = ContextConfigStore::Instance();
    const std::shared_ptr<ContextConfig> config = store.GetConfig<ContextConfig>();
    store.ClearConfig<ContextConfig>();

    Lifecycle* lifecycle = Lifecycle::Instance();
    if (!lifecycle) {
        static Logger log("ClearSceneContext");
        log.Error("No Lifecycle to switch with.");
        return;
    }
    // A record without a tower cannot say where to go; it counts as no record.
    if (!config || !config->Tower()) {
        lifecycle->SwitchToBoot();
        return;
    }
    lifecycle->SwitchToTower(config->Tower()->Id());
}
