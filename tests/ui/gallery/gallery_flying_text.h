#pragma once
// The gallery's flying credits text: shows the amount it is given, rises and fades out over its
// life, then goes back to its pool. The tower's own flying text plays an animation made in the
// editor; this one does the same with a few lines, so the HUD effects layer can be shown without
// the tower.

#include "engine/core/object_handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "ui/framework/hud_flying_text.h"

namespace engine {
class TemplateRegistry;
}

class GalleryFlyingText : public Poolable, public IHudFlyingText {
public:
    static constexpr float LifeSeconds = 1.0f;
    static constexpr float RiseSpeed = 50;         // screen units per second
    static constexpr float FadeStartSeconds = 0.6f;
    static constexpr float Width = 160, Height = 40;

    // Registers a template of the text under `name`, in the colour and size given.
    static void Register(engine::TemplateRegistry& templates, const char* name, engine::Color color, float size);

    void PlayAnim(const std::string& text) override;
    void OnPooledInit() override { elapsed = 0; }
    void OnPooledRelease() override {}

    engine::ComponentHandle<engine::Text> label;
    engine::ComponentHandle<engine::CanvasGroup> fade;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    float elapsed = 0;
};
