#include "ui/tower/bg_ui.h"

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/tower/tower_backdrop.h"

void BGUI::RegisterTemplates(engine::TemplateRegistry& templates) {
    const char* names[] = {"Background_Tower_01", "Background_Tower_02", "Background_Tower_03"};
    std::uint32_t seed = 1;
    for (const char* name : names) {
        templates.Register(name, [seed](engine::Object& root) {
            engine::RectTransform::Ensure(root).FillParent();
            TowerBackdrop* backdrop = root.AddComponent<TowerBackdrop>();
            backdrop->seed = seed;
            backdrop->raycastTarget = false;
        });
        ++seed;
    }
}

void BGUI::OnCreate() {
    if (ITowerBackground::Instance() == nullptr) ITowerBackground::SetInstance(this);
}

void BGUI::OnDestroy() {
    if (ITowerBackground::Instance() == this) ITowerBackground::SetInstance(nullptr);
}

void BGUI::ChangeBackground(const TowerBalancing& balancing) {
    if (engine::Object* shown = current.Get()) GetObject().GetWorld().Destroy(shown);
    current = engine::ObjectHandle(GetEngine().Templates().Instantiate(balancing.BackgroundTemplate(), &GetObject()));
}
