#pragma once
// The menus of the tower scene: the crew screens the hangar opens and the tower map the hub opens.
// The tower scene's set-up registers their templates before it builds the scene, so the hangar's
// template finds the crew screen, and hands the hub its map afterwards.
//
//   TowerMenus::RegisterTemplates(world.GetEngine().Templates());
//   BuildTowerScene(world);
//   TowerMenus::AddTo(world);

namespace engine {
class TemplateRegistry;
class World;
}  // namespace engine

class TowerMenus {
public:
    static void RegisterTemplates(engine::TemplateRegistry& templates);
    // Gives the tower scene's hub, built into the loaded scene, the screens of the menus.
    static void AddTo(engine::World& world);

    static void RegisterCrewTemplates(engine::TemplateRegistry& templates);
    static void RegisterMapTemplates(engine::TemplateRegistry& templates);
};
