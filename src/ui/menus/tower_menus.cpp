/*
 * Registers the crew and map templates, then links the map screen to the tower hubs among the
 * loaded scene's roots. The map template must be registered before AddTo, which looks it up by
 * name.
 */
#include "ui/menus/tower_menus.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/tower/tower_context.h"
#include "ui/menus/map_screen.h"

void TowerMenus::RegisterTemplates(engine::TemplateRegistry& templates) {
    RegisterCrewTemplates(templates);
    RegisterMapTemplates(templates);
}

void TowerMenus::AddTo(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    for (engine::Object* root : world.LoadedScene().roots) {
        TowerContext* hub = root->IsDestroyed() ? nullptr : root->GetComponent<TowerContext>();
        if (hub == nullptr) continue;
        engine::Object* map = templates.Asset(MapScreen::TemplateName);
        // Points at the registry's asset, not at an instance; without a map template the handle is
        // empty.
        hub->mapScreen = engine::ComponentHandle<IScreen>(map != nullptr ? map->GetComponent<IScreen>() : nullptr);
    }
}
