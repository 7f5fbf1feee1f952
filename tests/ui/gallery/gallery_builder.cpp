/*
 * Creates gallery elements by placing a box first and then adding the components that draw it.
 * Fills, panels and labels give up pointer hits, so they cannot take a tap meant for a button.
 * ThemedButton combines the same pieces and records its label for later recolouring.
 */
#include "gallery_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

engine::Object* GalleryBuilder::Box(const char* name, engine::Object* parent, engine::Rect box) {
    engine::Object* object = world_.CreateObject(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    // Both anchors share one point, so the size delta is the element's own size and does not
    // depend on the parent's.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({box.w, box.h});
    rect.SetAnchoredPosition({box.x, box.y});
    return object;
}

engine::Image* GalleryBuilder::Fill(const char* name, engine::Object* parent, engine::Rect box, engine::Color color) {
    engine::Image* image = Box(name, parent, box)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Image* GalleryBuilder::Panel(const char* name, engine::Object* parent, engine::Rect box,
                                     const engine::PanelLook& look) {
    engine::Image* image = Box(name, parent, box)->AddComponent<engine::Image>();
    // The look is drawn for this box size, so code that resizes the panel later needs a new sprite
    // as well.
    image->sprite = engine::Sprite::FromPanel(name, look, {box.w, box.h});
    image->raycastTarget = false;
    return image;
}

engine::Text* GalleryBuilder::Caption(engine::Object* parent, float x, float y, float width, std::string text) {
    return Label("Caption", parent, {x + 4, y, width, 22}, std::move(text), theme_.textSizes.small,
                 theme_.colors.textMuted);
}

engine::Button* GalleryBuilder::ThemedButton(const char* name, engine::Object* parent, engine::Rect box,
                                             const engine::ButtonLook& look, const char* text) {
    engine::Object* object = Box(name, parent, box);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPanel(std::string(name) + ".normal", look.normal, {box.w, box.h});
    auto* button = object->AddComponent<engine::Button>();
    button->spriteState.pressedSprite =
        engine::Sprite::FromPanel(std::string(name) + ".pressed", look.pressed, {box.w, box.h});
    button->spriteState.disabledSprite =
        engine::Sprite::FromPanel(std::string(name) + ".disabled", look.disabled, {box.w, box.h});
    // The label is a child of the button, so its box starts at 0, 0 and not at the button's
    // position on the page.
    auto* label = Label(name, object, {0, 0, box.w, box.h}, text, look.textSize, look.text,
                        engine::HorizontalAlign::Center);
    label->bold = true;
    // Right after this call ButtonLabels().back() is this button's label; making another themed
    // button changes that. The pointers do not own the labels.
    labels_.push_back(label);
    return button;
}
