/*
 * Registers the tutorial screens' templates, loads the list and gives it to a runner on a new
 * object.
 */
#include "tutorial/tutorial_scene.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "foundation/logger.h"
#include "tutorial/tutorial_context.h"
#include "tutorial/tutorial_screen.h"

void AddTutorialRunner(engine::World& world, const std::string& listId) {
    TutorialScreen::Register(world.GetEngine().Templates());
    const engine::AssetResult<TutorialConfigList> list = engine::Assets().Load<TutorialConfigList>(listId);
    if (!list) {
        Logger("Tutorial").Error(list.error);
        return;
    }
    engine::Object* object = world.CreateObject("TutorialContext");
    // The list is set right after the component is added because the runner first reads it in
    // OnStart.
    object->AddComponent<TutorialContext>()->tutorials = list.asset;
}
