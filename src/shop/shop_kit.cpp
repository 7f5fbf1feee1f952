/*
 * Small builders that create a text, a badge or a modal panel under a given parent, and a walk up
 * the object tree to the controller of the enclosing screen. Texts and badges are taken out of
 * raycasting, so they never catch a tap meant for a button.
 */
#include "shop/shop_kit.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/simple_button.h"

namespace ShopKit {

engine::Text* PlainText(const UiKit& kit, engine::Object* parent, engine::Rect box, float size, engine::Color color) {
    engine::Object* object = kit.Box("Text", parent, box);
    engine::Text* text = object->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->bold = true;
    text->horizontalAlign = engine::HorizontalAlign::Center;
    text->verticalAlign = engine::VerticalAlign::Middle;
    text->raycastTarget = false;
    return text;
}

engine::Image* Badge(const UiKit& kit, engine::Object* parent, engine::Rect box, engine::Color color) {
    engine::PanelLook look = kit.Theme().panel;
    look.top = look.bottom = color;
    look.radius = kit.Theme().radii.medium;
    engine::Image* badge = kit.Panel("Image", parent, box, look);
    badge->raycastTarget = false;
    return badge;
}

ModalParts Modal(const UiKit& kit, engine::Object& root, engine::Vec2 size, const char* outsideId) {
    ModalParts parts;
    parts.panel = &kit.ModalPanel(root, size)->GetObject();
    // The surface fills the whole root, the panel's area included, so it goes in as the first
    // sibling: the panel then lies above it and gets its own taps.
    engine::Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    outside->SetSiblingIndex(0);
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    parts.outside = outside->AddComponent<SimpleButton>();
    parts.outside->idPrefix = outsideId;
    return parts;
}

AbstractScreenController* ControllerOf(const engine::Object& object) {
    // The walk starts at the object itself, and the nearest screen decides, even if its controller
    // is null.
    for (const engine::Object* at = &object; at != nullptr; at = at->Parent()) {
        if (const IScreen* screen = at->GetComponent<IScreen>()) return screen->ScreenController();
    }
    return nullptr;
}

}  // namespace ShopKit
