#pragma once
// The background of the tower scene: one copy of the current tower's background template under
// this component's object, replaced when the tower changes. The first one made serves; a later
// one removes its own object.
//
//   BGUI::RegisterTemplates(engine.Templates());            // "Background_Tower_01", ...
//   ITowerBackground::Instance()->ChangeBackground(tower);   // the hub, at its start

#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/tower/tower_view_hooks.h"

namespace engine {
class TemplateRegistry;
}

class BGUI final : public engine::Component, public ITowerBackground {
public:
    // Registers the background templates of the game's towers.
    static void RegisterTemplates(engine::TemplateRegistry& templates);

    // The background that serves, or null.
    static BGUI* Instance() { return instance; }

    // Destroys the background shown, if any, and places a new copy of the tower's background
    // template; a tower whose template does not exist keeps the screen empty (the registry logs
    // the name).
    void ChangeBackground(const TowerBalancing& balancing) override;

    // The background object shown now, or null.
    engine::Object* Current() const { return current.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static BGUI* instance;

    engine::ObjectHandle current;
};
