/*
 * Registers the tower backgrounds as code-built templates and shows one of them at a time. Each
 * template is a backdrop with a planet layer on top that drifts by parallax. The first BGUI
 * created becomes the shared instance and, if no other background service is set, the one behind
 * ITowerBackground; ChangeBackground then swaps the copy under its object.
 */
#include "ui/tower/bg_ui.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/tower/parallax.h"
#include "ui/tower/tower_backdrop.h"

namespace {

// How far the planet drifts for each unit the column scrolls: far enough away to move slowly.
constexpr float PlanetDrift = 0.1f;

}  // namespace

void BGUI::RegisterTemplates(engine::TemplateRegistry& templates) {
    const char* names[] = {"Background_Tower_01", "Background_Tower_02", "Background_Tower_03"};
    std::uint32_t seed = 1;
    for (const char* name : names) {
        // Captures seed by value, so the three templates keep 1, 2 and 3 although the builders run
        // after the loop has moved on.
        templates.Register(name, [seed](engine::Object& root) {
            engine::RectTransform::Ensure(root).FillParent();
            TowerBackdrop* backdrop = root.AddComponent<TowerBackdrop>();
            backdrop->seed = seed;
            backdrop->raycastTarget = false;

            engine::Object* layer = root.GetWorld().CreateObject("Planet", &root);
            engine::RectTransform::Ensure(*layer).FillParent();
            TowerBackdropPlanet* planet = layer->AddComponent<TowerBackdropPlanet>();
            planet->seed = seed;
            planet->raycastTarget = false;
            Parallax* drift = layer->AddComponent<Parallax>();
            drift->reference.type = ParallaxReference::ReferenceType::StationContext;
            drift->factor = PlanetDrift;
        });
        ++seed;
    }
}

BGUI* BGUI::instance = nullptr;

void BGUI::OnCreate() {
    // A later instance leaves before it registers itself, and OnDestroy clears only pointers equal
    // to this, so its removal does not disturb the one that serves.
    if (instance != nullptr && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    if (ITowerBackground::Instance() == nullptr) ITowerBackground::SetInstance(this);
}

void BGUI::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (ITowerBackground::Instance() == this) ITowerBackground::SetInstance(nullptr);
}

void BGUI::ChangeBackground(const TowerBalancing& balancing) {
    if (engine::Object* shown = current.Get()) GetObject().GetWorld().Destroy(shown);
    current = engine::ObjectHandle(GetEngine().Templates().Instantiate(balancing.BackgroundTemplate(), &GetObject()));
}
