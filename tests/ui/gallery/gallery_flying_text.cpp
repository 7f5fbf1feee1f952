/*
 * Builds the pooled credits text and runs its short life. PlayAnim starts a run by resetting the
 * clock, the text and the alpha; OnUpdate then moves the text up, fades it and finally hands it
 * back to the pool.
 */
#include "gallery_flying_text.h"

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/pooled_object_manager.h"

#include <algorithm>

void GalleryFlyingText::Register(engine::TemplateRegistry& templates, const char* name, engine::Color color,
                                 float size) {
    // The lambda copies the pointer and not the characters, so `name` must stay valid for as long
    // as the template can be built; a string literal does.
    templates.Register(name, [name, color, size](engine::Object& root) {
        engine::RectTransform& rect = engine::RectTransform::Ensure(root);
        rect.SetAnchors({0, 0}, {0, 0});
        // Placed by its centre, where the ship unloads.
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({Width, Height});
        auto* group = root.AddComponent<engine::CanvasGroup>();
        auto* text = root.AddComponent<engine::Text>();
        text->fontSize = size;
        text->bold = true;
        text->color = color;
        text->horizontalAlign = engine::HorizontalAlign::Center;
        text->verticalAlign = engine::VerticalAlign::Middle;
        text->raycastTarget = false;
        auto* flying = root.AddComponent<GalleryFlyingText>();
        flying->poolingId = name;
        flying->label = engine::ComponentHandle<engine::Text>(text);
        flying->fade = engine::ComponentHandle<engine::CanvasGroup>(group);
    });
}

void GalleryFlyingText::PlayAnim(const std::string& text) {
    elapsed = 0;
    if (engine::Text* shown = label.Get()) shown->text = text;
    // A reused text was faded out by its last run, so it has to be made opaque again.
    if (engine::CanvasGroup* group = fade.Get()) group->alpha = 1;
}

void GalleryFlyingText::OnUpdate(double deltaSeconds) {
    const float dt = static_cast<float>(deltaSeconds);
    elapsed += dt;
    if (elapsed >= LifeSeconds) {
        if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(this);
        // After the release the object belongs to the pool, so it must not be moved or faded any
        // more.
        return;
    }
    const engine::Vec2 at = GetObject().Position();
    // Screen y grows downwards, so rising subtracts: half a second takes 25 units off y.
    GetObject().SetPosition({at.x, at.y - RiseSpeed * dt});
    // Up to 0.6 s the clamp holds the alpha at 1. At 0.8 s the fraction is 0.2 / 0.4, which gives
    // an alpha of 0.5.
    if (engine::CanvasGroup* group = fade.Get())
        group->alpha = 1 - std::clamp((elapsed - FadeStartSeconds) / (LifeSeconds - FadeStartSeconds), 0.0f, 1.0f);
}
